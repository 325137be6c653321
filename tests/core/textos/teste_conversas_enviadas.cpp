// Conversations a new user has in the first hour, through the mind with the
// texts that ship and a network trained on them (fixed seed and clock). Each
// table is one conversation; a turn checks what matters to the user: whether
// she understood, what she says and what she sends to the pet.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Arquivo.h"
#include "core/mente/ZeluMente.h"

namespace zelu {
namespace {

std::string LerRecurso(const std::string& nome) {
  auto t = LerArquivo(std::string(ZELU_FONTE_DIR) + "/resources/" + nome);
  return t ? *t : std::string();
}

bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

bool TemDigito(const std::string& s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

const char* const kCatalogo = R"({
  "alimentos": [
    {"id": "pizza", "nome": "Pizza", "tipo": "comida", "preco": 20, "comida": 40},
    {"id": "agua", "nome": "Água", "tipo": "copo", "preco": 2, "sede": 30}],
  "remedios": [{"id": "xarope_azul", "nome": "Xarope azul", "tipo": "xarope", "preco": 15, "palavra": "azul"}],
  "atividades": [
    {"id": "videogame", "nome": "Video game", "tipo": "atividade", "preco": 1500, "acao": "jogar"},
    {"id": "pula_pula", "nome": "Pula-pula", "tipo": "atividade", "preco": 1500, "acao": "pula_pula"}]})";

std::string Estado(const std::string& fazendo, int energia, int comida, const std::string& estoque) {
  return R"({"dinheiro": 120, "fazendo": ")" + fazendo + R"(", "ocupada": )" +
         (fazendo == "dormindo" ? "true" : "false") + R"(, "barras": {"saude": 80, "banho": 70, "energia": )" +
         std::to_string(energia) + R"(, "humor": 55, "comida": )" + std::to_string(comida) +
         R"(, "sede": 45, "banheiro": 90, "experiencia": 30}, "estoque": )" + estoque + "}";
}

// One turn: the phrase and what must hold of the answer. Empty fields are not checked.
struct TTurno {
  TTurno(std::string f, std::string i = {}, std::string d = {}, std::string n = {}, std::string a = "-", int s = 5)
      : frase(std::move(f)),
        intencao(std::move(i)),
        diz(std::move(d)),
        naoDiz(std::move(n)),
        acao(std::move(a)),
        segundosDepois(s) {}
  std::string frase;
  std::string intencao;  // expected intent; "!x" means anything but x
  std::string diz;       // must be in the text
  std::string naoDiz;    // must not be in the text
  std::string acao;      // expected action ("-": not checked)
  int segundosDepois;    // since the previous phrase
};

class ConversasEnviadas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One training for the whole suite: the first mind trains and saves the
    // network, every other mind loads it.
    static const std::string pasta = [] {
      auto p = std::filesystem::temp_directory_path() / ("zelu_conversas_" + std::to_string(::getpid()));
      std::filesystem::create_directories(p);
      return p.string();
    }();
    FPasta = pasta;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(FPasta); }

  void SetUp() override {
    FAgora = CriarDataHora(2026, 12, 20, 15, 30);
    mente = std::make_unique<TMente>(LerRecurso("intencoes.txt"), LerRecurso("respostas.txt"));
    mente->DefinirArquivoRede(FPasta + "/rede.bin");
    mente->DefinirSemente(20261221);
    mente->DefinirRelogio([this] { return FAgora; });
    mente->Preparar();
    ASSERT_TRUE(mente->Treinada());
    ASSERT_TRUE(mente->AtualizarCatalogo(kCatalogo));
    ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 70, 70, R"({"pizza": 2, "agua": -1})")));
  }

  void Passar(int segundos) {
    double s = SegundosLocais(FAgora) + segundos;
    const int64_t t = static_cast<int64_t>(s);
    FAgora = CriarDataHora(FAgora.ano, FAgora.mes, FAgora.dia, static_cast<int>(t / 3600 % 24),
                           static_cast<int>(t / 60 % 60), static_cast<int>(t % 60));
  }

  void Conversar(const std::vector<TTurno>& turnos) {
    for (const TTurno& t : turnos) {
      Passar(t.segundosDepois);
      const TResposta r = mente->Responder(t.frase);
      const std::string onde = "\"" + t.frase + "\" -> " + r.intencao + ": " + r.texto;
      if (!t.intencao.empty()) {
        if (t.intencao[0] == '!') {
          EXPECT_NE(r.intencao, t.intencao.substr(1)) << onde;
        } else {
          EXPECT_EQ(r.intencao, t.intencao) << onde;
        }
      }
      if (!t.diz.empty()) {
        EXPECT_TRUE(Contem(r.texto, t.diz)) << onde << " [falta: " << t.diz << "]";
      }
      if (!t.naoDiz.empty()) {
        EXPECT_FALSE(Contem(r.texto, t.naoDiz)) << onde << " [sobra: " << t.naoDiz << "]";
      }
      if (t.acao != "-") {
        EXPECT_EQ(r.acao, t.acao) << onde;
      }
      ultima = r;
    }
  }

  static inline std::string FPasta;
  TDataHora FAgora;
  std::unique_ptr<TMente> mente;
  TResposta ultima;
};

TEST_F(ConversasEnviadas, OQueElaNaoEntendeNaoViraRespostaErrada) {
  std::string colagem;
  while (colagem.size() < 2000)
    colagem += "Lorem ipsum dolor sit amet, eu gosto de pizza, vai dormir e depois come. Meu nome é Ana. ";
  Conversar({
      {"oi", "oi", "", "", ""},
      {"xablau pimpolho", "nao_entendi", "", "", ""},
      {"tomabanho", "!nao_entendi"},  // known words typed together are still known
      {colagem, "nao_entendi", "", "", ""},
      {"que dia é hoje?", "p_data", "20 de dezembro", "", ""},
      {"que dia da semana é hoje?", "p_data", "domingo", "", ""},
      {"qual a data de hoje", "p_data", "dezembro", "", ""},
  });
  EXPECT_TRUE(ultima.opcao.empty());
  EXPECT_TRUE(mente->Gostos().empty());  // nothing of the paste was taken in
  EXPECT_TRUE(mente->Usuario().empty());

  // The length limit: a phrase of known words is read up to its last word allowed.
  std::string frase;
  for (size_t i = 0; i < kMaxPalavrasParaEntender; ++i) frase += "oi ";
  Conversar({{frase, "!nao_entendi"}, {frase + "oi", "nao_entendi"}});

  // A long message of many different words is not guessed at by the network.
  const char* const kPalavras[] = {
      "segue",   "anexo",      "relatório",      "mensal", "conforme",   "solicitado",  "reunião",
      "ontem",   "números",    "vendas",         "custos", "projeções",  "próximo",     "trimestre",
      "dúvida",  "disposição", "atenciosamente", "equipe", "financeiro", "planilha",    "revisada",
      "gerente", "regional",   "aprovação",      "prazo",  "sexta",      "cordialmente"};
  std::string carta;
  for (size_t i = 0; i < kMaxPalavrasParaAdivinhar; ++i) carta += std::string(kPalavras[i]) + " ";
  EXPECT_GT(mente->Classificar(carta).confianca, 0.0f) << carta;  // still the network's reading
  const TClassificacao longa = mente->Classificar(carta + kPalavras[kMaxPalavrasParaAdivinhar]);
  EXPECT_EQ(longa.intencao, "nao_entendi");
  EXPECT_EQ(longa.confianca, 0.0f);
}

TEST_F(ConversasEnviadas, PerguntaDeAprenderSoQuandoAFraseSeguinteRepeteAPrimeira) {
  Conversar({
      {"qual é a capital da França?", "", "", "", ""},
      {"hoje meu dia foi bem puxado no trampo", "!aprendi", "", "Posso guardar", ""},
  });
  EXPECT_TRUE(mente->PerguntaPendente().empty());

  Conversar({
      {"xablau pimpolho", "nao_entendi"},
      {"tô muito triste hoje", "usuario_triste", "", "Posso guardar"},
  });
  EXPECT_TRUE(mente->PerguntaPendente().empty());

  // A question is restated as a question, a request as a request.
  Conversar({
      {"qual é a capital da França?", ""},
      {"vai pra caminha", "dormir", "", "capital", "dormir"},
      {"xablau sonolenta?", "nao_entendi"},
      {"tá com sono?", "p_sono", "xablau sonolenta"},
  });
  EXPECT_FALSE(mente->PerguntaPendente().empty());
  Conversar({{"não", ""}});

  // A clear request said soon after is a restatement; said much later it is not.
  struct TCaso {
    int segundos;
    bool pergunta;
  };
  for (const TCaso c : {TCaso{30, true}, TCaso{static_cast<int>(kSegundosParaAprender) - 1, true},
                        TCaso{static_cast<int>(kSegundosParaAprender) + 1, false}}) {
    Conversar({{"xablau dormente", "nao_entendi"}, {"vai dormir", "dormir", "", "", "dormir", c.segundos}});
    EXPECT_EQ(mente->PerguntaPendente().empty(), !c.pergunta) << c.segundos;
    EXPECT_EQ(Contem(ultima.texto, "xablau dormente"), c.pergunta) << c.segundos << ": " << ultima.texto;
    Conversar({{"não", ""}});
  }
}

TEST_F(ConversasEnviadas, OQueElaDizEOQueElaFazConcordam) {
  ASSERT_TRUE(mente->AtualizarEstado(Estado("dormindo", 29, 70, R"({"pizza": 2})")));
  Conversar({
      {"vai dormir", "dormir", "zz", "", ""},
      {"dança pra mim!", "dancar", "zz", "", ""},
  });
  EXPECT_TRUE(ultima.pose.empty());
  Conversar({{"faz uma pose", "fazer_pose", "zz", "", ""}});
  EXPECT_TRUE(ultima.pose.empty());
  Conversar({{"acorda", "acordar", "", "", "acordar"}});

  // Awake, with an empty fridge: she says so at once and sends nothing.
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 29, 30, R"({"pizza": 0})")));
  Conversar({
      {"acorda", "acordar", "", "", ""},
      {"come alguma coisa", "comer", "", "vou comer", ""},
      {"bebe alguma coisa", "beber", "beber", "vou beber", ""},
  });

  // Waking up after a short sleep is no "energia renovada".
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(Contem(mente->ResponderFeito(R"({"acao":"dormir","estado":"feito"})").texto, "renovada"));
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 95, 30, "{}")));
  std::set<std::string> vistas;
  for (int i = 0; i < 6; ++i) vistas.insert(mente->ResponderFeito(R"({"acao":"dormir","estado":"feito"})").texto);
  EXPECT_GE(vistas.size(), 2u);

  // A skipped request is said in her words, with the action in words too.
  const TResposta r = mente->ResponderFeito(R"({"acao":"jogar","estado":"pulado","motivo":"Não tem videogame"})");
  EXPECT_TRUE(Contem(r.texto, "jogar videogame")) << r.texto;
  EXPECT_FALSE(Contem(r.texto, "Pulei o pedido")) << r.texto;
}

TEST_F(ConversasEnviadas, BarrasDitasComoGenteDizNumerosSoQuandoPedidos) {
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 45, 56, R"({"pizza": 2})")));
  const std::vector<std::string> perguntas = {"tá com fome?",           "tá com sono?",   "tá com sede?",
                                              "como você tá?",          "você tá feliz?", "como está sua saúde?",
                                              "tá precisando de banho?"};
  for (const std::string& p : perguntas) {
    const TResposta r = mente->Responder(p);
    EXPECT_FALSE(TemDigito(r.texto)) << p << " -> " << r.intencao << ": " << r.texto;
  }
  Conversar({{"tá com fome?", "p_fome", "", "56"}, {"quanto dinheiro você tem?", "p_dinheiro", "120"}});
}

TEST_F(ConversasEnviadas, MesmaPerguntaVariasVezesNaoRepeteALinha) {
  struct TCaso {
    const char* fazendo;
    const char* frase;
  };
  for (const TCaso c : {TCaso{"dormindo", "como você tá?"}, TCaso{"dormindo", "o que você tá fazendo?"},
                        TCaso{"à toa", "que horas são?"}, TCaso{"à toa", "kkkk"}}) {
    ASSERT_TRUE(mente->AtualizarEstado(Estado(c.fazendo, 70, 70, "{}")));
    // A group of one line said the same thing every time.
    std::string anterior;
    for (int i = 0; i < 6; ++i) {
      const std::string texto = mente->Responder(c.frase).texto;
      EXPECT_NE(texto, anterior) << c.frase;
      anterior = texto;
    }
  }
}

TEST_F(ConversasEnviadas, ElaFalaDoPontoDeVistaDela) {
  Conversar({{"me lembra de ligar pra minha mãe amanhã às 9h", "criar_lembrete", "sua mãe", "minha mãe"}});
  EXPECT_TRUE(Contem(ultima.comando, "minha mãe")) << ultima.comando;  // the reminder keeps the user's words

  Conversar({{"me lembra que eu tenho dentista às 15h", "criar_lembrete", "que você tem dentista"},
             {"me lembra de te dar comida daqui a 5 minutos", "criar_lembrete", "me dar comida"}});

  Conversar({
      {"quando eu disser oi sumida, responda que eu te amo", "aprendi_resposta"},
      {"oi sumida", "resposta_ensinada", "Você me ama"},
      {"quando eu disser banana, responda que é minha fruta preferida", "aprendi_resposta"},
      {"banana", "resposta_ensinada", "É sua fruta preferida"},
      {"quando eu disser bom dia flor, responde 'bom dia, meu bem!'", "aprendi_resposta"},
      {"bom dia flor", "resposta_ensinada", "bom dia, meu bem!"},
  });
}

TEST_F(ConversasEnviadas, SemGeneroQueOUsuarioNaoDisse) {
  Conversar({{"meu nome é Joana", "meu_nome", "Joana"}});
  for (int i = 0; i < 6; ++i)
    Conversar(
        {{"kkkk", "riso", "", "engraçado"}, {"tô cansada", "", "", "Tadinho"}, {"tô com medo", "", "", "tranquilo"}});
}

TEST_F(ConversasEnviadas, NomesDoCatalogoEmMinusculasNaFrase) {
  Conversar({
      {"pula pula", "pula_pula", "pula-pula", "Pula-pula", ""},
      {"compra o videogame", "", "video game", "Video game"},
  });
}

TEST_F(ConversasEnviadas, GostoPrecisaDeUmaLetra) {
  Conversar({
      {"te amo 😍❤️", "!usuario_gosta"},
      {"eu amo 🍕🍕", "!usuario_gosta"},
  });
  EXPECT_TRUE(mente->Gostos().empty());
  Conversar({{"eu amo pizza", "usuario_gosta", "pizza"}});
  EXPECT_EQ(mente->Gostos(), TStringArray{"pizza"});
  Conversar({{"eu odeio segunda-feira", "usuario_nao_gosta", "segunda-feira"}});
  EXPECT_EQ(mente->NaoGostos(), TStringArray{"segunda-feira"});
}

// ---------------------------------------------------------------- following the conversation

TEST_F(ConversasEnviadas, PerguntaDeAprenderNuncaParaColagemInsultoEmojiOuOutraLingua) {
  std::string email;
  for (int i = 0; i < 6; ++i) email += "Prezados, segue em anexo o relatório mensal conforme combinado na reunião. ";
  const std::vector<std::string> primeiras = {email, "vai se lascar, pet",    "🙈",
                                              "🙈🙈🙈", "let's play now please", "xpto fnark"};
  for (const std::string& primeira : primeiras) {
    Conversar({{primeira, "", "", "Posso"}, {"vai tomar banho agora", "banho", "", "Posso guardar"}});
    EXPECT_TRUE(mente->PerguntaPendente().empty()) << primeira;
    EXPECT_LT(ultima.texto.size(), 200u) << ultima.texto;
    Conversar({{"sim", "", "", "Aprendi"}});
    EXPECT_TRUE(mente->Aprendidas().empty()) << primeira;
  }
  // An insult is never taken for a request, nor offered as one.
  Conversar({{"vai se ferrar, sua chata", "insulto", "", "você quer"}});

  // A long phrase she is told she got wrong is quoted short.
  std::string longa = "hoje eu acordei cedo, tomei café, peguei o ônibus lotado e cheguei atrasado no trabalho ";
  longa += "porque o trânsito estava parado na avenida principal";
  Conversar({{longa}, {"não era isso", "corrigir"}});
  EXPECT_LT(ultima.texto.size(), 140u) << ultima.texto;
  EXPECT_FALSE(Contem(ultima.texto, "avenida principal")) << ultima.texto;
}

TEST_F(ConversasEnviadas, MeLembraDeEhSempreUmLembrete) {
  Conversar({
      {"depois me lembra de regar a horta", "lembrete_quando", "regar a horta", "", ""},
      {"quinta às 8", "criar_lembrete", "quinta-feira, dia 24, às 08:00"},
  });
  EXPECT_TRUE(ultima.fila.empty());
  EXPECT_TRUE(Contem(ultima.comando, "\"data\" : \"2026-12-24\"")) << ultima.comando;
  EXPECT_TRUE(Contem(ultima.comando, "\"texto\" : \"Regar a horta\"")) << ultima.comando;

  // A new request while one waits for its time is a request of its own.
  Conversar({
      {"me lembra de passear com o cachorro mais tarde", "lembrete_quando", "passear com o cachorro", "", ""},
      {"me lembra de comprar ração daqui a pouquinho", "criar_lembrete", "daqui a 15 minutos", "cachorro", ""},
  });
  EXPECT_TRUE(ultima.fila.empty());
  EXPECT_EQ(ultima.comando, "LEMBRETE DAQUI 15.000 Comprar ração");

  // Her words for what to remind of.
  Conversar({
      {"me lembra da reunião às 18h", "criar_lembrete", "da reunião às 18:00"},
      {"me lembra do dentista amanhã às 9", "criar_lembrete", "do dentista amanhã às 09:00"},
      {"me lembra das contas às 19h", "criar_lembrete", "das contas às 19:00"},
      {"me lembra que eu tenho prova às 20h", "criar_lembrete", "que você tem prova às 20:00"},
      {"me lembra de que tenho aula às 21h", "criar_lembrete", "que você tem aula às 21:00"},
  });
}

TEST_F(ConversasEnviadas, PerguntasDeCalendarioRespondidasPeloRelogio) {
  // Sunday 2026-12-20.
  Conversar({
      {"hoje é dia quanto?", "p_data", "20 de dezembro"},
      {"e amanhã, que dia vai ser?", "p_data_amanha", "segunda-feira, 21 de dezembro"},
      {"depois de amanhã é que dia?", "p_data_depois", "terça-feira, 22 de dezembro"},
      {"estamos em que ano?", "p_ano", "2026"},
      {"qual o mês que a gente tá?", "p_mes", "dezembro"},
      {"quantos dias faltam pro natal?", "p_natal", "5 dias"},
      {"o natal cai em que dia da semana?", "p_natal", "sexta-feira"},
      {"quanto falta pra virada do ano?", "p_ano_novo", "12 dias"},
      {"e quanto falta pro meu aniversário?", "p_aniversario_usuario", "aniversário"},
  });
  // On each side of Christmas.
  FAgora = CriarDataHora(2026, 12, 24, 10, 0);
  Conversar({{"quanto falta pro natal?", "p_natal", "amanhã"}});
  FAgora = CriarDataHora(2026, 12, 25, 10, 0);
  Conversar({{"quanto falta pro natal?", "p_natal", "Natal"}});
  EXPECT_FALSE(Contem(ultima.texto, "Faltam")) << ultima.texto;
  FAgora = CriarDataHora(2026, 12, 26, 10, 0);
  Conversar({{"quanto falta pro natal?", "p_natal", "364 dias"}});
  // The last minutes of the year are counted in minutes.
  FAgora = CriarDataHora(2026, 12, 31, 23, 56);
  Conversar({{"quanto falta pro ano novo?", "p_ano_novo", "4 minutos"}});
}

TEST_F(ConversasEnviadas, PerguntaCurtaComEContinuaOAssunto) {
  // Sunday 2026-12-20.
  Conversar({
      {"hoje é que dia?", "p_data", "20 de dezembro"},
      {"e depois de amanhã?", "p_data_depois", "terça-feira"},
      {"e na quarta?", "p_dia_semana", "quarta-feira, dia 23"},
      {"e no domingo?", "p_dia_semana", "domingo, dia 27"},  // today's weekday is next week's
      {"e a virada?", "p_ano_novo", "12 dias"},
      {"quanto tá a pizza?", "p_preco", "20"},
      {"e a água?", "p_preco", "2"},
      {"tá com sede?", "p_sede"},
      {"e fome?", "p_fome"},
  });
  // Without a subject to go on, the same words are no calendar question.
  Conversar({{"oi", "oi"}, {"e amanhã?", "!p_data_amanha"}});

  // The birthday told after she asks is kept, and she knows it when asked again.
  Conversar({
      {"sabe quando é meu aniversário?", "p_aniversario_usuario", "Quando"},
      {"é dia 3 de março", "aniversario_anotado", "3 de março"},
      {"e quanto falta pro meu aniversário?", "p_aniversario_usuario", "73 dias"},
  });
  Conversar({{"meu aniversário é 21/12", "aniversario_anotado", "21 de dezembro"},
             {"quanto falta pro meu aniversário?", "p_aniversario_usuario", "amanhã"}});
}

TEST_F(ConversasEnviadas, TextoDoLembreteSemConversaEComPreposicaoCerta) {
  // Monday 2026-12-21, 10:00.
  FAgora = CriarDataHora(2026, 12, 21, 10, 0);
  Conversar({
      {"e me lembra de lavar o carro amanhã às 8", "criar_lembrete", "lavar o carro", "do e"},
      {"ah na vdd me lembra de buscar o bolo às 17h", "criar_lembrete", "buscar o bolo", "vdd"},
      {"me lembra tb da farmácia às 18h", "criar_lembrete", "farmácia", "tb"},
      {"me lembra de pagar a escola sexta 7h", "criar_lembrete", "sexta-feira, dia 25, às 07:00"},
      {"me lembra de ligar pro dentista daqui uma semana", "criar_lembrete", "dia 28"},
  });
  EXPECT_TRUE(Contem(ultima.comando, "\"texto\" : \"Ligar pro dentista\"")) << ultima.comando;
  Conversar({{"ah, me lembra amanhã 9h de regar", "criar_lembrete", "amanhã às 09:00"}});
  EXPECT_TRUE(Contem(ultima.comando, "\"texto\" : \"Regar\"")) << ultima.comando;
}

TEST_F(ConversasEnviadas, PassoQueElaParaNaoEntraNaFila) {
  Conversar({{"para de estudar e vai dormir", "dormir", "", "", "dormir"}});
  EXPECT_TRUE(ultima.fila.empty());
  Conversar({{"chega de jogar, vai tomar banho e depois come", "fila"}});
  ASSERT_EQ(ultima.fila.size(), 2u);
  EXPECT_EQ(ultima.fila[0].acao, "banho");
  EXPECT_EQ(ultima.fila[1].acao, "comer");
  Conversar({{"não estuda agora, vai dormir", "dormir", "", "", "dormir"}});
  EXPECT_TRUE(ultima.fila.empty());
}

TEST_F(ConversasEnviadas, NoticiaDeleOuDeOutroNaoViraOutraIntencao) {
  Conversar({
      {"minha sogra vem passar o natal aqui", "comentario"},
      {"meu pagamento só sai dia 30", "comentario"},
      {"meu primo vai jantar com a gente", "comentario", "", "apetite"},
      {"meu chuveiro queimou", "comentario", "", "nome"},
      {"i'm really tired tonight", "nao_entendi"},
      // His own news keeps its reading.
      {"meu pai tá gripado", "!comentario", "", "Tô"},
      {"tô com fome", "usuario_fome"},
  });
  ASSERT_TRUE(mente->AtualizarEstado(Estado("dormindo", 30, 70, "{}")));
  Conversar({{"vai tirar um cochilo", "dormir"}, {"beleza, dorme bem", "dorme_bem", "zz"}});
  // With her bath low, a smell in the room is about her bath.
  ASSERT_TRUE(mente->AtualizarEstado(R"({"fazendo": "à toa", "barras": {"banho": 10, "energia": 70, "humor": 60}})"));
  Conversar({{"eca, que cheiro esquisito", "p_banho"}});
}

TEST_F(ConversasEnviadas, RabiscoNuncaViraSinonimoDeSaudacao) {
  for (const char* rabisco : {"plim plom xuxu", "zuzuzu blep", "tchubiru bibi"}) {
    Conversar({{rabisco, "nao_entendi"}, {"olá", "oi", "", "Posso guardar"}});
    EXPECT_TRUE(mente->PerguntaPendente().empty()) << rabisco;
  }
}

TEST_F(ConversasEnviadas, SorteEFantasma) {
  Conversar({{"me deseja boa sorte amanhã", "motivacao"}});
  ASSERT_TRUE(mente->AtualizarEstado(R"({"fazendo": "fantasma", "morta": true, "barras": {"saude": 0}})"));
  Conversar({{"cê ainda tá viva?", "p_saude", "fantasma"}});
  // A ghost can only be reborn: what she is asked is refused with the offer,
  // a queue that does not start with it too; her ghostly nap stays.
  Conversar({{"come uma pizza", "comer", "fantasma", "", ""}, {"joga video game", "jogar", "renascer", "", ""}});
  Conversar({{"come e depois toma banho", "", "", "", ""}});
  EXPECT_TRUE(ultima.fila.empty());
  Conversar({{"como faço pra vc voltar?", "p_como_esta", "renascer"}});
  Conversar({{"vai dormir", "dormir", "", "", "dormir"},
             {"come uma pizza", "comer", "", "", ""},
             {"sim", "renascer", "", "", "renascer"}});
  Conversar({{"renasce e depois come", "fila"}});
  ASSERT_EQ(ultima.fila.size(), 2u);
  EXPECT_EQ(ultima.fila[0].acao, "renascer");
}

TEST_F(ConversasEnviadas, OQueOUsuarioContaDeSiEhDele) {
  Conversar({
      {"fui, vou estudar pra prova", "tchau", "", "", ""},
      {"vou tomar um banho e já volto", "!banho", "", "", ""},
      {"preciso trabalhar agora", "usuario_trabalhando", "", "", ""},
      {"vou estudar até tarde hoje", "usuario_estudando", "", "", ""},
      {"não consigo dormir", "usuario_sem_sono", "", "Boa noite", ""},
      {"tô com saudade do meu irmão", "usuario_saudade", "", "sua falta", ""},
      {"que saudade de você", "usuario_saudade"},
      {"meu pai tá doente", "", "", "Tô", ""},
      // Said to her, the same words are requests.
      {"vai estudar um pouco", "estudar", "", "", "estudar"},
  });
  EXPECT_TRUE(ultima.fila.empty());
  ASSERT_TRUE(mente->AtualizarEstado(Estado("dormindo", 30, 70, "{}")));
  Conversar({{"tá dormindo?", "!p_saude", "", "saudável"}});
}

TEST_F(ConversasEnviadas, NomeEApelidoSaoChamadoNuncaPassoOuGosto) {
  Conversar({
      {"seu nome vai ser Pipoca", "dar_nome"},
      {"te amo, pipoca", "!usuario_gosta"},
      {"eu adoro você, fofinha", "!usuario_gosta"},
  });
  EXPECT_TRUE(mente->Gostos().empty());
  ASSERT_TRUE(mente->AtualizarEstado(Estado("dormindo", 30, 70, "{}")));
  Conversar({{"acorda, preguiçosa", "acordar", "", "", "acordar"}});
  EXPECT_TRUE(ultima.fila.empty());
  Conversar({{"dorminhoca!", "oi", "", "", ""}, {"vem cá, dorminhoca", "!dormir", "", "", ""}});
  EXPECT_TRUE(ultima.fila.empty());
  Conversar({{"pipoca, levanta e come alguma coisa", "fila"}});
  ASSERT_EQ(ultima.fila.size(), 2u);
  EXPECT_EQ(ultima.fila[0].acao, "acordar");
  EXPECT_EQ(ultima.fila[1].acao, "comer");
  // Still a taste when it is no name of hers.
  Conversar({{"eu amo pipoca doce", "usuario_gosta"}});
}

TEST_F(ConversasEnviadas, PalavrasDoDiaADia) {
  Conversar({
      {"até mais tarde, amiga", "tchau"},
      {"fala aí, tudo certo?", "!nao_entendi"},
      {"suave por aí?", "p_como_esta"},
      {"good night!", "boa_noite"},
      {"where is my phone?", "nao_entendi"},  // another language, not a guess
      {"oq tu tá fznd?", "p_fazendo"},
      {"quanto custa a pizza?", "p_preco", "A pizza custa $20"},
      {"feliz natal!!", "festas"},
      {"suave", "usuario_bem"},
      {"tô de boa", "usuario_bem"},
      {"de boa aí?", "p_como_esta"},
      {"tmj", "obrigado"},
  });
}

// Her Portuguese: she never asks in a tense that does not match ("você queria
// que eu vá"), a sentence starts with a capital, one step is not "primeiro".
TEST_F(ConversasEnviadas, PortuguesDela) {
  // An item she takes is said with its article; a count without one.
  Conversar({{"compra uma pizza", "comprar", "Comprei uma pizza"},
             {"toma o xarope azul", "remedio", "o xarope azul"},
             {"compra duas pizzas", "comprar", "2 pizzas", "uma"}});
  // An activity is named without one.
  for (int i = 0; i < 3; ++i) {
    Conversar({{"quanto custa o video game?", "p_preco", "ideo game", "o video game"}});
    EXPECT_FALSE(Contem(ultima.texto, "O video game")) << ultima.texto;
  }
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 70, 70, R"({"pizza": 0})")));
  Conversar({{"come a pizza", "comer", "", "", ""}});
  const std::string texto = ultima.texto;
  for (size_t i = 0; i + 1 < texto.size(); ++i) {
    if (i == 0 || (i >= 2 && texto[i - 1] == ' ' && (texto[i - 2] == '!' || texto[i - 2] == '?'))) {
      EXPECT_FALSE(texto[i] >= 'a' && texto[i] <= 'z') << texto;
    }
  }
  for (int i = 0; i < 4; ++i) Conversar({{"toma banho depois", "fila", "", "Primeiro"}});
  std::set<std::string> perguntas;
  for (int i = 0; i < 12; ++i) {
    Conversar({{"xablau dormente", "nao_entendi"}, {"vai dormir", "dormir"}});
    perguntas.insert(ultima.texto);
    EXPECT_FALSE(Contem(ultima.texto, "queria que")) << ultima.texto;
    EXPECT_FALSE(Contem(ultima.texto, "querendo que")) << ultima.texto;
    Conversar({{"não", ""}});
  }
  EXPECT_GE(perguntas.size(), 2u);
}

// ---------------------------------------------------------------- what he tells and what she asked

TEST_F(ConversasEnviadas, NoticiaDeleTemOTomCerto) {
  // Sad news gets sympathy, happy news joy, a plan a send-off; never another subject.
  Conversar({
      {"meu tio tá internado no hospital", "", "", "Parabéns"},
      {"a minha cachorra sumiu ontem", "comentario_triste", "sinto"},
      {"minha bisavó faleceu", "comentario_triste", "", "nada sério"},
      {"perdi meu emprego hoje", "comentario_triste"},
      {"minha prima teve um bebê, nasceu ontem", "comentario_feliz"},
      {"minha gata teve filhotes", "filhotes", "", "Imagina"},
      {"fui promovido no trabalho", "!comentario_triste"},
      {"vou num churrasco com a galera hoje", "comentario_plano", "", "barras"},
      {"vou na pelada com os amigos mais tarde", "!duvida", "", "você quer"},
      {"meu irmão tá morando com a minha mãe", "comentario"},
      {"saindo pra trabalhar agora", "usuario_trabalhando", "", "", ""},
      {"vou pro aniversário da minha tia", "comentario_plano", "", "Parabéns"},
      {"meus pais vão viajar amanhã", "comentario", "", "Tchau"},
      {"fui ao médico hoje", "comentario", "", "Tchau"},
      {"meu chefe brigou comigo", "comentario_triste"},
      {"hoje meu cachorro tá doente", "p_saude", "melhoras", "Tô"},
      {"o cachorro do vizinho latiu a noite toda", "!boa_noite"},
      // His own news said with the subject's own word keeps its subject.
      {"meu time perdeu de novo", "papo_futebol"},
      {"hoje é meu aniversaro", "usuario_aniversario"},
  });
  EXPECT_TRUE(ultima.fila.empty());
}

TEST_F(ConversasEnviadas, NaoENaoPedePraNaoFazer) {
  Conversar({
      // One clause negated, the other still the request.
      {"não estuda agora, vai dormir", "dormir", "", "", "dormir"},
      {"não vai dormir agora não", "nao_faz", "dormir", "", ""},
      {"não vai tomar banho agora não", "nao_faz", "banho", "", ""},
      {"não consigo dormir", "usuario_sem_sono"},
  });
  EXPECT_TRUE(ultima.fila.empty());
  // Why she does not do something is answered from her state.
  ASSERT_TRUE(mente->AtualizarEstado(R"({"pode_trabalhar": "estudar", "barras": {"energia": 70}})"));
  Conversar({{"pq vc não vai trabalhar?", "por_que_nao", "", "economias"}});
  EXPECT_EQ(mente->OfertaAcao(), "estudar");
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 10, 70, "{}")));
  Conversar({{"por que você não vai tomar banho?", "por_que_nao", "cansada"}});
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 80, 70, "{}")));
  Conversar({{"por que você não vai dormir?", "por_que_nao", "que eu vá dormir"}, {"sim", "dormir", "", "", "dormir"}});
}

TEST_F(ConversasEnviadas, RespostaSegueAPerguntaDela) {
  Conversar({
      {"dormiu bem?", "p_dormiu", "", "energia"},
      {"sim", "sim", "", "Combinado"},
      {"e aí, descansou bem essa noite?", "p_dormiu"},
      {"não", "nao"},
  });
  EXPECT_TRUE(ultima.acao.empty());
  // "vai lá" to her own "Posso dormir?" is a yes.
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 15, 70, "{}")));
  for (const char* sim : {"vai lá", "manda ver!", "vai lá então"}) {
    Conversar({{"tá com sono?", "p_sono"}});
    ASSERT_EQ(mente->OfertaAcao(), "dormir");
    Conversar({{sim, "dormir", "", "", "dormir"}});
  }
  // The evening's hello is no good-night wish.
  FAgora = CriarDataHora(2026, 12, 20, 20, 10);
  for (const char* ola : {"boa noite pet, cheguei", "boa noite, voltei!", "oi, boa noite"}) {
    Conversar({{ola, "boa_noite"}});
    for (const char* adeus : {"Dorme bem", "anjinhos", "Até amanhã"})
      EXPECT_FALSE(Contem(ultima.texto, adeus)) << ola << " -> " << ultima.texto;
  }
}

TEST_F(ConversasEnviadas, CalendarioDoDiaDoMes) {
  // Monday 2026-12-21.
  FAgora = CriarDataHora(2026, 12, 21, 10, 5);
  Conversar({
      {"que dia da semana cai o dia 20?", "p_dia_semana", "quarta-feira, dia 20 de janeiro"},
      {"e depois de amanhã?", "p_data_depois", "23 de dezembro"},
      {"o dia 21 cai que dia da semana?", "p_dia_semana", "segunda-feira, dia 21 de dezembro"},
      {"o dia 22 é que dia?", "p_dia_semana", "terça-feira"},
      {"dia 15 de março cai em que dia?", "p_dia_semana", "segunda-feira, dia 15 de março"},
      {"em que dia do mês a gente tá hoje", "p_data", "21 de dezembro"},
      {"e amanhã?", "p_data_amanha", "22 de dezembro"},
  });
}

TEST_F(ConversasEnviadas, LembreteComHoraSoltaEDataLogoDepois) {
  // Monday 2026-12-21, 10:05.
  FAgora = CriarDataHora(2026, 12, 21, 10, 5);
  Conversar({
      {"me lembra de tomar remedio lá pelas 6", "criar_lembrete", "tomar remédio às 18:00", "lá"},
      {"me lembra de buscar as crianças", "lembrete_quando"},
      {"umas 5 da tarde", "criar_lembrete", "17:00"},
  });
  EXPECT_TRUE(Contem(ultima.comando, "\"texto\" : \"Buscar as crianças\"")) << ultima.comando;
  Conversar({
      {"me lembra de ir na academia", "lembrete_quando"},
      {"8 da noite", "criar_lembrete", "20:00", "Dorme"},
      {"me lembra 5 de abril do niver da minha mãe", "criar_lembrete", "5 de abril"},
      {"me lembra de eu sair pra academia às 19h", "criar_lembrete", "de sair pra academia", "você sair"},
      {"me lembra do relatorio às 15h", "criar_lembrete", "relatório"},
  });
  EXPECT_TRUE(Contem(ultima.comando, "\"data\" : \"2026-12-21\"")) << ultima.comando;
}

TEST_F(ConversasEnviadas, PortuguesDelaNaFila) {
  Conversar({{"vai ao banheiro e depois dorme", "fila", "ao banheiro", "ou ir ao"}});
  // The same step twice is one step, done now.
  Conversar({{"dorme e depois vai dormir mais um pouco", "dormir", "", "depois dormir", "dormir"}});
  EXPECT_TRUE(ultima.fila.empty());
  // "bebê" after an article is no order to drink.
  Conversar({{"minha prima teve um bebê", "!beber", "", "", ""}});
}

// His day, his plans and his team's score are his, told to her: answered by
// what they say, never as an order or a canned line about her.
TEST_F(ConversasEnviadas, ODiaEOsPlanosDele) {
  Conversar({
      {"hoje o trampo foi bem pesado", "dia_ruim", "", "Trabalha", ""},
      {"a prova de hoje foi tranquila", "dia_bom", "", "", ""},
      {"o dia não foi ruim não", "dia_bom"},
      {"como foi seu dia?", "!dia_ruim"},  // asked to her
      {"que dia lindo", "!dia_bom"},       // no "foi": a remark, not his day
      {"tô pensando em fazer natação mês que vem", "plano_dele", "", "descansa", ""},
      {"quero começar a academia", "plano_dele"},
      {"vou dormir agora", "!plano_dele"},
      {"amanhã tenho entrevista de emprego", "boa_sorte", "orte"},
      {"tenho prova de matemática sexta", "boa_sorte"},
      {"a prova foi difícil", "dia_ruim"},  // over: no luck wished
      {"você tem prova amanhã?", "!boa_sorte"},
      {"meu time perdeu feio ontem", "papo_futebol", "", "Golaço", ""},
      {"meu time ganhou de 3", "papo_futebol", "", "torço pro time que ganhar", ""},
      {"hj à noite vou sair com a galera", "comentario_plano"},
      {"comprei um carro novo", "comentario_feliz", "", "", ""},
      {"compra uma pizza", "comprar", "", "", "comprar"},
      {"dormi super mal", "usuario_cansado"},
      {"fui demitido", "comentario_triste"},
      {"vou ser tio", "comentario_feliz"},
      {"terminei com a minha namorada", "comentario_triste"},
      {"choveu o dia todo aqui", "clima"},
      {"minha cabeça tá doendo", "usuario_doente"},
      {"meu pai tá com dor nas costas", "!usuario_doente"},
      {"vou no mercado, quer alguma coisa?", "quer_algo", "", "apetite"},
  });
  EXPECT_TRUE(ultima.fila.empty());
}

// Said while she sleeps or beside her: an apology, an invitation, an item
// offered and affection are not the verbs they contain.
TEST_F(ConversasEnviadas, DesculpaConviteEOferta) {
  ASSERT_TRUE(mente->AtualizarEstado(Estado("dormindo", 30, 70, R"({"pizza": 2})")));
  Conversar({
      {"foi mal te acordar", "desculpa", "zz", "", ""},
      {"desculpa por ter te acordado", "desculpa", "", "", ""},
      {"desculpa, mas acorda agora", "acordar", "", "", "acordar"},
  });
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 70, 20, R"({"pizza": 2, "agua": -1})")));
  Conversar({
      {"bora assistir um filme comigo mais tarde?", "convite", "", "", ""},
      {"quer ir na praia cmg amanhã?", "convite", "", "", ""},
  });
  EXPECT_TRUE(ultima.fila.empty());
  Conversar({
      {"quer jogar videogame comigo?", "jogar"},  // something she does herself
      {"bora almoçar comigo?", "comer", "", "", "comer"},
      {"quer mais uma pizza?", "comer", "", "", "comer"},
      {"aceita uma água?", "beber", "", "", "beber"},
      {"quer comprar pizza?", "!comer"},
      {"toma um abraço", "carinho", "", "", ""},
      {"toma uma água", "beber", "", "", "beber"},
      {"te amo", "carinho", "", "Abraço"},
  });
  EXPECT_EQ(ultima.item, "");
}

// "e mais uma pizza" right after a request is the same request again; a
// drink after a meal is not eaten, and nothing follows a mere remark.
TEST_F(ConversasEnviadas, OutroItemDoMesmoPedido) {
  Conversar({
      {"come uma pizza", "comer", "", "", "comer"},
      {"e mais uma pizza", "comer", "", "", "comer"},
      {"e uma água", "!comer"},
      {"tá gostosa?", "comida_gostosa"},
      {"toma o xarope azul", "remedio"},
      {"o azul tb", "remedio"},
      {"oi", "oi"},
      {"tá gostosa?", "!comida_gostosa"},
      {"e a pizza tb", "!comer", "", "", ""},
  });
  EXPECT_EQ(ultima.item, "");

  // A yes to a doubt about a phrase naming food is no lesson for another action.
  Conversar({{"pizza banhada", "duvida"}, {"sim", "!duvida"}});
  EXPECT_TRUE(ultima.aprendizado.empty()) << ultima.aprendizado;
}

// "quanto é?" and "compra" after an item was spoken of take that item; a count
// buys one now and queues the rest, while the money lasts.
TEST_F(ConversasEnviadas, CompraDoItemDeQueSeFalou) {
  Conversar({{"compra", "comprar", "", "", ""}, {"quanto é?", "!p_preco"}});
  Conversar({{"come uma pizza", "comer", "", "", "comer"},
             {"quanto é?", "p_preco", "20"},
             {"compra", "comprar", "pizza", "", "comprar"}});
  EXPECT_EQ(ultima.item, "pizza");
  EXPECT_TRUE(ultima.fila.empty());
  Conversar({{"quanto vc tem?", "p_dinheiro", "100"}});
  struct TCaso {
    const char* frase;
    const char* diz;
    const char* acao;
    size_t naFila;
  };
  for (const TCaso& c :
       {TCaso{"compra 6 pizzas", "6 pizzas", "comprar", 5}, TCaso{"compra 7 pizzas", "$140", "", 0},
        TCaso{"compra 10 águas", "10 águas", "comprar", 9}, TCaso{"compra duas águas", "2 águas", "comprar", 1},
        TCaso{"compra 11 águas", "água", "comprar", 0}}) {
    ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 70, 70, R"({"pizza": 2, "agua": 0})")));
    Conversar({{c.frase, "comprar", c.diz, "", c.acao}});
    EXPECT_EQ(ultima.fila.size(), c.naFila) << c.frase;
    for (const TPedidoFila& p : ultima.fila) EXPECT_EQ(p.acao, "comprar") << c.frase;
  }
  Conversar({{"compra uma pizza", "comprar"}, {"e duas águas", "comprar", "2 águas", "", "comprar"}});
}

// What he tells of himself, a meal together and a "cheiro" are read as said.
TEST_F(ConversasEnviadas, OQueEleEEOQueEleOferece) {
  Conversar({
      {"eu sou professor", "usuario_sou", "", "nome"},
      {"sou enfermeira", "usuario_sou"},
      {"sou a Ana", "meu_nome", "Ana"},
      {"sou inteligente", "!usuario_sou"},
      {"bora tomar café da manhã?", "comer", "", "", "comer"},
      {"vamos jantar?", "comer", "", "", "comer"},
      {"vou jantar agora", "!comer", "", "", ""},
      {"toma um cheiro", "carinho", "", "", ""},
      {"credo, que cheiro é esse?", "!carinho"},
  });
}

// Questions about her own life get their own answers, not her list of tastes;
// a remark on her ways is no order.
TEST_F(ConversasEnviadas, PerguntasSobreAVidaDela) {
  Conversar({
      {"vc gosta de música?", "gosta_sim", "música"},
      {"vc gosta de musica?", "gosta_sim", "música"},  // her accents on his word
      {"você curte funk?", "gosta_talvez", "funk"},
      {"vc gosta de pizza tb?", "gosta_sim", "pizza"},  // from the catalog
      {"vc gosta de injeção?", "gosta_nao", "injeção"},
      {"vc gosta do seu trabalho?", "gosta_dela", "o meu trabalho"},
      {"e de sorvete?", "gosta_sim", "sorvete"},  // the same question of another thing
      {"vc gosta de mim?", "p_gosta_de_mim"},
      {"vc gosta d mim, ne?", "p_gosta_de_mim"},
      {"que cor vc mais gosta", "p_favorito_cor"},
      {"minha cachorra teve filhotes", "filhotes"},
      {"minha cachorra tá doente", "!filhotes"},
      {"do que vc gosta?", "p_gosta"},
      {"o que vc fez hoje?", "p_fez_hoje"},
      {"oq vc fez hj", "p_fez_hoje"},
      {"o que vc quer de presente?", "p_presente"},
      {"qual sua comida preferida?", "p_favorito_comida"},
      {"qual seu estilo de música?", "p_favorito_musica"},
      {"qual meu filme favorito?", "!p_favorito_filme"},
      {"vc trabalha com o que?", "p_trabalho_dela"},
      {"vc tem medo de quê?", "p_medo"},
      {"qual seu salário", "p_dinheiro", "120"},
      {"vc come demais kkkk", "jeito_dela", "", "", ""},
      {"vc come muito?", "!jeito_dela", "", "", ""},
      {"vc come e depois dorme", "fila"},
      // Praise of her looks or of what she does is praise, never the request it names.
      {"amei essa roupa", "elogio", "", "", ""},
      {"veste a roupa de ioga", "roupa"},
      {"nossa vc é engraçada", "elogio"},
      {"vc dança muito bem", "elogio", "", "", ""},
      {"vc joga mal", "!elogio"},
  });
  // What she needs, from her state: asked how to help, or why she looks so.
  ASSERT_TRUE(mente->AtualizarEstado(R"({"fazendo": "à toa", "barras": {"saude": 20, "comida": 80, "energia": 70}})"));
  Conversar({{"o que eu faço pra vc melhorar?", "p_como_esta", "remédio"},
             {"pq vc tá assim?", "p_como_esta", "remédio"},
             {"o que eu faço hoje?", "!p_como_esta"}});
}

// How she is and why, from her state.
TEST_F(ConversasEnviadas, ComoElaEstaEPorQue) {
  ASSERT_TRUE(mente->AtualizarEstado(
      R"({"fazendo": "à toa", "barras": {"saude": 20, "comida": 80, "banho": 10, "energia": 70, "humor": 70}})"));
  Conversar({
      {"o que você tem?", "p_saude", "remédio"},
      {"q q vc tem", "p_saude"},
      {"o que você tem na geladeira?", "p_geladeira"},
      {"pq vc ficou doente?", "por_que_doente", "remédio"},
      {"por que você tá tão suja?", "por_que_suja", "banho"},
      {"pq vc tá com fome?", "por_que_fome", "", "Posso comer"},
      {"por que você não estuda?", "!por_que_estuda"},
      {"por que você estuda tanto?", "por_que_estuda"},
      {"quanto você ganha?", "p_dinheiro"},
      {"tô sem sono", "usuario_sem_sono", "", "cochilo"},
      {"você tá sem sono?", "!usuario_sem_sono"},
  });
  ASSERT_TRUE(mente->AtualizarEstado(Estado("dormindo", 20, 70, "{}")));
  Conversar({{"pq vc tá dormindo até agora?", "por_que_sono", "zz"}});
  ASSERT_TRUE(mente->AtualizarEstado(R"({"fazendo": "fantasma", "morta": true, "barras": {"saude": 0}})"));
  Conversar({{"pq vc morreu?", "por_que_morreu", "renascer"}, {"sim", "renascer", "", "", "renascer"}});
}

TEST_F(ConversasEnviadas, DiaDaSemanaPerguntado) {
  // Sunday 2026-12-20.
  Conversar({
      {"hoje é domingo ou segunda?", "p_data", "domingo"},
      {"amanhã é segunda?", "p_data_amanha", "segunda"},
      {"é sábado hoje?", "p_data", "domingo"},
      {"depois de amanhã é terça?", "p_data_depois", "terça", "Não"},
      // Yes or no first; a weekday alone asks its next date, a week on for today's.
      {"amanhã é segunda né?", "p_data_amanha", "segunda", "Não"},
      {"depois de amanhã é quarta?", "p_data_depois", "Não"},
      {"que dia cai quinta?", "p_dia_semana", "dia 24"},
      {"sexta-feira é dia quanto?", "p_dia_semana", "dia 25"},
      {"que dia é domingo?", "p_dia_semana", "dia 27"},
      {"quinta é dia 24?", "p_dia_semana", "dia 24"},
      {"e sábado?", "p_dia_semana", "dia 26"},
      {"o que vc vai fazer sexta?", "!p_dia_semana", "", "dia 25"},
  });
}

// A time after "me chama de" is no name; a name is.
TEST_F(ConversasEnviadas, MeChamaDeNovoEhLembrete) {
  FAgora = CriarDataHora(2026, 12, 20, 23, 0);
  Conversar({
      {"se eu não levantar, me chama de novo às 7", "criar_lembrete", "acordar"},
      {"me chama de manhã", "!meu_nome"},
      {"me chama de novo 6:45", "criar_lembrete"},
  });
  EXPECT_TRUE(mente->Usuario().empty());
  EXPECT_TRUE(Contem(ultima.comando, "\"texto\" : \"Acordar\"")) << ultima.comando;
  Conversar({{"eu sou professora", "!meu_nome"}});
  EXPECT_TRUE(mente->Usuario().empty());
  Conversar({{"me chama de Bia", "meu_nome", "Bia"}});
  EXPECT_EQ(mente->Usuario(), "Bia");
  // An hour after her "quando?": the hour, not that many hours.
  Conversar({{"me lembra de tomar o remédio", "lembrete_quando"}, {"umas 21h", "criar_lembrete", "21:00", "horas"}});
  EXPECT_TRUE(Contem(ultima.comando, "\"hora\" : \"21:00\"")) << ultima.comando;
  // The saved text gets the accents she knows; a word she does not know stays as typed.
  Conversar({{"me lembra de trocar a agua do xurumelo amanha", "criar_lembrete"}});
  EXPECT_TRUE(Contem(ultima.comando, "\"Trocar a água do xurumelo\"")) << ultima.comando;
  Conversar({{"me lembra de tomar o remedio daqui 10 min", "criar_lembrete"}});
  EXPECT_EQ(ultima.comando, "LEMBRETE DAQUI 10.000 Tomar o remédio");
}

// "na vdd 6:30" right after a reminder moves it (a new one on the same day,
// the list opened for the old one); much later it is no correction.
TEST_F(ConversasEnviadas, HoraDoLembreteCorrigida) {
  FAgora = CriarDataHora(2026, 12, 20, 22, 0);
  Conversar({{"me acorda amanhã às 6", "criar_lembrete"}, {"na vdd 6:30", "criar_lembrete", "amanhã às 06:30"}});
  EXPECT_TRUE(
      Contem(ultima.comando, R"("texto" : "Acordar", "hora" : "06:30", "repetir" : "uma_vez", "data" : "2026-12-21")"))
      << ultima.comando;
  EXPECT_EQ(ultima.janela, "lembretes");
  Conversar({{"melhor às 7", "criar_lembrete", "", "", "-", static_cast<int>(kSegundosParaAprender)}});
  EXPECT_TRUE(Contem(ultima.comando, R"("hora" : "07:00")")) << ultima.comando;
  Conversar({{"melhor às 8", "!criar_lembrete", "", "", "-", static_cast<int>(kSegundosParaAprender) + 1}});
  EXPECT_TRUE(ultima.comando.empty());
  // A vague answer to her "quando?" gets the question again; the hour then completes it.
  Conversar({{"me lembra de regar a horta", "lembrete_quando"},
             {"mais tarde", "lembrete_quando", "hora"},
             {"às 23h", "criar_lembrete"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "Regar a horta", "hora" : "23:00")")) << ultima.comando;
  // Anything else after her "quando?" is read on its own.
  Conversar({{"me lembra de regar a horta", "lembrete_quando"}, {"valeu, gatinha", "!lembrete_quando"}});
  // "não, deixa pra amanhã" answers her "quando?"; said to a request, it is a plain no.
  Conversar({{"me lembra de pagar a luz", "lembrete_quando"}, {"não, deixa pra amanhã", "criar_lembrete"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "Pagar a luz", "hora" : "09:00")")) << ultima.comando;
  Conversar({{"vai estudar", "estudar"}, {"não, deixa pra amanhã", "nao", "", "", ""}});
  // The words of the correction stay out of the text.
  Conversar(
      {{"me lembra de ligar pro banco", "lembrete_quando"}, {"na verdade deixa pra amanhã às 10", "criar_lembrete"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "Ligar pro banco")")) << ultima.comando;
}

// "tem X?" says what is in stock, or the shop price; a price or a purchase
// asked right after takes that thing; what is just bought is hers.
TEST_F(ConversasEnviadas, OQueElaTemEOQueDaPraComprar) {
  Conversar({
      {"tem pizza aí?", "p_tem_item", "(2)"},
      {"quanto sai?", "p_preco", "$20"},
      {"e o azul, você tem?", "p_tem_item", "$15"},
      {"quanto custa ele?", "p_preco", "$15"},
      {"compra ele", "comprar", "", "", "comprar"},
  });
  EXPECT_EQ(ultima.item, "xarope_azul");
  Conversar({{"tem video game?", "p_tem_item", "$1.500"}, {"o que tem na geladeira?", "!p_tem_item"}});
  // A price asked of an activity orders nothing; the purchase after it takes that thing.
  Conversar({{"quanto é o pula-pula?", "p_preco", "$1.500", "", ""}, {"compra ele", "comprar", "pula-pula"}});
  // Her money against the price, on each side of it.
  struct TCaso {
    int dinheiro;
    bool da;
  };
  for (const TCaso c : {TCaso{20, true}, TCaso{19, false}}) {
    std::string estado = Estado("à toa", 70, 70, R"({"pizza": 0})");
    estado.replace(estado.find("120"), 3, std::to_string(c.dinheiro));
    ASSERT_TRUE(mente->AtualizarEstado(estado));
    Conversar({{"dá pra comprar uma pizza?", "p_pode_comprar", c.da ? "$20" : "altam $1"}});
    EXPECT_EQ(ultima.acao, "") << c.dinheiro;
  }
  std::string rica = Estado("à toa", 70, 70, R"({"videogame": 0})");
  rica.replace(rica.find("120"), 3, "2000");
  ASSERT_TRUE(mente->AtualizarEstado(rica));
  Conversar({{"vamos jogar videogame?", "jogar", "$1.500", "", ""},
             {"compra o video game", "comprar", "", "", "comprar"},
             {"agora bora jogar videogame", "jogar", "", "comprar", "jogar"},
             {"tem video game?", "p_tem_item", "", "$"}});
}

// "boa noite" opening a talk between 18h and 22h is the evening's hello; inside
// a talk, or later, a good night. Hellos say what she needs.
TEST_F(ConversasEnviadas, BoaNoiteQueAbreAConversaEOEstadoDela) {
  auto ola = [](const std::string& t) { return Contem(t, "chegou") || Contem(t, "voltou") || Contem(t, "esperando"); };
  struct TCaso {
    int hora, minuto, intervalo;
    bool abre;
  };
  const int nova = static_cast<int>(kSegundosParaNovaConversa);
  for (const TCaso c : {TCaso{17, 59, nova + 1, false}, TCaso{18, 0, nova + 1, true}, TCaso{21, 59, nova + 1, true},
                        TCaso{22, 0, nova + 1, false}, TCaso{19, 0, nova - 1, false}}) {
    const int antes = c.hora * 3600 + c.minuto * 60 - c.intervalo;
    FAgora = CriarDataHora(2026, 12, 20, antes / 3600, antes / 60 % 60, antes % 60);
    Conversar({{"oi", "oi", "", "", "-", 0}, {"boa noite", "boa_noite", "", "", "", c.intervalo}});
    EXPECT_EQ(ola(ultima.texto), c.abre) << c.hora << ":" << c.minuto << " " << ultima.texto;
  }
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 70, 10, R"({"pizza": 2})")));
  Conversar({{"oi", "oi", "comer"}, {"e aí, tudo joia?", "p_como_esta", "fome"}, {"sim", "comer", "", "", "comer"}});
}

// A bare hour or part of the day right after a reminder moves it; the same
// hour only confirms; the "wait" before it is no insult.
TEST_F(ConversasEnviadas, HoraSoltaDepoisDoLembrete) {
  FAgora = CriarDataHora(2026, 12, 20, 22, 0);
  Conversar({{"me lembra de pôr o lixo pra fora amanhã às 8", "criar_lembrete"},
             {"não, pera, 7 e meia", "criar_lembrete", "07:30"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "Pôr o lixo pra fora", "hora" : "07:30")")) << ultima.comando;
  Conversar({{"lá pelas 9", "criar_lembrete", "09:00"}, {"à noite", "criar_lembrete", "amanhã"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "Pôr o lixo pra fora", "hora" : "20)")) << ultima.comando;
  // A bare hour in the morning after an afternoon reminder is the afternoon's
  // when that is within 3 h of the hour it corrects.
  FAgora = CriarDataHora(2026, 12, 20, 14, 0);
  struct Caso {
    const char* primeiro;
    const char* correcao;
    const char* hora;
  };
  const Caso casos[] = {
      {"me lembra de tirar a roupa do varal às 6 da tarde", "não pera, às 6 e meia", "18:30"},
      {"me lembra de tirar a roupa do varal às 6 da tarde", "às 9", "21:00"},           // 3 h after
      {"me lembra de tirar a roupa do varal às 6 da tarde", "às 9 e 5", "09:05"},       // just past 3 h
      {"me lembra de tirar a roupa do varal às 6 da tarde", "às 7 da manhã", "07:00"},  // said so
      {"me lembra da reunião às 15h", "às 11", "11:00"},
  };
  for (const Caso& c : casos) {
    Conversar({{c.primeiro, "criar_lembrete"}, {c.correcao, "criar_lembrete"}});
    EXPECT_TRUE(Contem(ultima.comando, std::string("\"hora\" : \"") + c.hora)) << c.correcao << ": " << ultima.comando;
  }
  FAgora = CriarDataHora(2026, 12, 20, 22, 0);
  Conversar({{"me lembra sexta de pagar o gás", "criar_lembrete", "09:00"}, {"9h", "criar_lembrete", "09:00"}});
  EXPECT_TRUE(ultima.comando.empty()) << ultima.comando;  // saved already
  Conversar({{"me lembra sexta de pagar o gás", "criar_lembrete"},
             {"umas 10", "!criar_lembrete", "", "", "-", static_cast<int>(kSegundosParaAprender) + 1}});
  EXPECT_TRUE(ultima.comando.empty()) << ultima.comando;
  // Acronyms in capitals, in the bubble and in the saved text; other short words as typed.
  Conversar({{"me lembra de levar o rg amanhã às 9", "criar_lembrete", "levar o RG"},
             {"me lembra de ir no banco amanhã às 10", "criar_lembrete", "de ir no banco"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "Ir no banco")")) << ultima.comando;
  Conversar({{"amanhã às 11 me lembra: cnh vence", "criar_lembrete", "CNH vence"}});
  EXPECT_TRUE(Contem(ultima.comando, R"("texto" : "CNH vence")")) << ultima.comando;
  // "q vem" is the day's, not the text's; "niver" takes its article.
  Conversar({{"me lembra na terça q vem às 10 de buscar o bolo", "criar_lembrete", "", "q vem"},
             {"me lembra dia 3 do niver da minha tia", "criar_lembrete", "niver da sua tia", "de niver"}});
}

// Short everyday questions and wishes read as said.
TEST_F(ConversasEnviadas, PerguntasCurtasDoDiaADia) {
  Conversar({
      {"que dia foi ontem?", "p_data_ontem", "sábado, 19 de dezembro"},
      {"que dia é hoje?", "p_data"},
      {"virou o dia já, né? que dia é agora", "p_data", "20 de dezembro"},
      {"e ontem?", "p_data_ontem", "19"},
      {"boa sorte pra gente nessa", "sorte_recebida"},
      {"vc tá faturando muito?", "p_dinheiro", "$120"},
      {"que idade você tem, hein?", "p_idade"},
      {"o que houve contigo?", "p_saude"},
      {"a água é grátis?", "p_preco", "$2"},
      {"e a pizza, tem?", "p_tem_item"},
  });
  // A pasted text is never quoted back when he says it went wrong.
  const std::string colagem =
      "Bom dia equipe, envio abaixo a pauta da reunião de amanhã com os fornecedores da filial norte, "
      "peço que confirmem presença até o meio-dia e tragam os orçamentos impressos. Obrigado, Marcos";
  Conversar({{colagem, "nao_entendi", "", "", ""}, {"foi mal, colei errado", "corrigir", "", "pauta"}});
  EXPECT_TRUE(mente->PerguntaPendente().empty());
}

// A slip owned up to, playing together, an outfit put on, insults only where
// an insulting word is, weekdays never typo-read, complaints heard out.
TEST_F(ConversasEnviadas, DeslizesBrincadeirasEQueixas) {
  Conversar({
      {"come uma pizza", "comer"},
      {"ignora, mandei errado", "corrigir", "", "pizza"},
      {"bora brincar comigo?", "jogar", "video game"},
      {"bota o pijama", "roupa", "", "", "roupa"},
  });
  EXPECT_EQ(ultima.item, "pijama");
  Conversar({
      {"sua tonta", "insulto"},
      {"e sábado é natal?", "p_natal", "sexta-feira"},
      {"sexta tem festa lá em casa", "!sentar", "", "", ""},
      {"a gente se fala na sexta", "tchau"},
      {"minha vizinha é muito chata", "comentario_chato"},
      {"to preocupado", "!duvida", "", "", ""},
  });
  // A free thing is said to be free; one with a price, its price.
  std::string catalogo = kCatalogo;
  for (const auto& [preco, diz] : {std::pair{"\"preco\": 0", "graça"}, std::pair{"\"preco\": 2", "$2"}}) {
    catalogo.replace(catalogo.find("\"preco\"", catalogo.find("\"agua\"")), 10, preco);
    ASSERT_TRUE(mente->AtualizarCatalogo(catalogo));
    Conversar({{"a água é grátis?", "p_preco", diz}});
  }
}

// Teasing, praise said alone, an outing, his bedtime and her team are read as
// said; an order after the teasing still stands.
TEST_F(ConversasEnviadas, ProvocacaoElogioEPasseio) {
  Conversar({
      {"vc é muito gulosa", "provocacao"},
      {"sua dorminhoca, vai estudar", "estudar", "", "", "estudar"},
      {"que fofinha", "elogio"},
      {"vamos dar um passeio de bicicleta?", "convite"},
      {"vou capotar, tô moído", "usuario_vai_dormir"},
      {"boa noite, vou deitar", "boa_noite"},
      {"e você torce pra qual time?", "p_time"},
      {"fui, beijos", "tchau"},
  });
  // How long her task takes, only while she is at one.
  for (const auto& [fazendo, intencao] : {std::pair{"estudando", "falta_pouco"}, std::pair{"à toa", "!falta_pouco"}}) {
    std::string estado = Estado(fazendo, 70, 70, R"({"pizza": 2})");
    estado.replace(estado.find("\"ocupada\": false"), 16,
                   std::string("\"ocupada\": ") + (fazendo[0] == 'e' ? "true" : "false"));
    ASSERT_TRUE(mente->AtualizarEstado(estado));
    Conversar({{"quanto tempo falta?", intencao, "", "", ""}});
  }
  // When the reminder just made is.
  Conversar({{"me lembra de buscar as fotos amanhã às 16h", "criar_lembrete"},
             {"que dia vai ser isso?", "lembrete_quando_foi", "amanhã às 16:00"}});
  Conversar({{"oi", "oi"}, {"que dia vai ser isso?", "!lembrete_quando_foi", "", "", ""}});
}

// English she gets when it is most of the phrase; emoji by their face, food
// only as a question.
TEST_F(ConversasEnviadas, InglesEEmoji) {
  Conversar({
      {"what are you doing?", "p_fazendo"},
      {"sweet dreams", "dorme_bem"},
      {"ok thank u", "obrigado"},
      {"thank you so much", "obrigado"},
      {"thank you for the help today my friend", "!obrigado"},
      {"te vejo amanhã", "tchau"},
      {"te vejo feliz", "!tchau"},
      {"\xF0\x9F\x98\xB4", "usuario_cansado"},                // 😴
      {"\xE2\x9D\xA4\xEF\xB8\x8F", "carinho", "", "Abraço"},  // ❤️
      {"\xF0\x9F\x8D\x95", "duvida", "", "", ""},             // 🍕
  });
  EXPECT_EQ(ultima.acao, "");
  Conversar({{"sim", "comer", "", "", "comer"}});
  EXPECT_TRUE(ultima.aprendizado.empty());  // an emoji is never a lesson
  // A thumbs-up is a yes to her offer.
  ASSERT_TRUE(mente->AtualizarEstado(Estado("à toa", 70, 10, R"({"pizza": 2})")));
  Conversar({{"tá com fome?", "p_fome", "?"}, {"\xF0\x9F\x91\x8D", "comer", "", "", "comer"}});
}

}  // namespace
}  // namespace zelu

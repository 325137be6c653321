// Checks over the two texts that ship inside the program: the training phrases
// and the pet's lines. A typo in a tag, a condition or a section name never
// fails the build, it only makes the pet mute or odd in some state, so every
// such slip is caught here.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/Arquivo.h"
#include "core/base/Unicode.h"
#include "core/comandos/ZeluComandos.h"
#include "core/comandos/ZeluTempo.h"
#include "core/mente/Textos.h"
#include "core/mente/ZeluMente.h"
#include "core/rede/ZeluRede.h"

namespace zelu {
namespace {

std::string LerRecurso(const std::string& nome) {
  auto t = LerArquivo(std::string(ZELU_FONTE_DIR) + "/resources/" + nome);
  return t ? *t : std::string();
}

const std::string& TextoIntencoes() {
  static const std::string t = LerRecurso("intencoes.txt");
  return t;
}
const std::string& TextoRespostas() {
  static const std::string t = LerRecurso("respostas.txt");
  return t;
}
const TSecoes& Respostas() {
  static const TSecoes s = LerSecoes(TextoRespostas());
  return s;
}

size_t PontosDeCodigo(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// What the bubble shows of a line: its text without the brace tags.
std::string SemEtiquetas(std::string_view texto) {
  std::string r;
  bool dentro = false;
  for (char c : texto) {
    if (c == '{')
      dentro = true;
    else if (c == '}')
      dentro = false;
    else if (!dentro)
      r += c;
  }
  return r;
}

bool EhSignificados(const TSecao& s) { return s.nome == "o_que_quis_dizer"; }

// ---------------------------------------------------------------- training text

TEST(TextoDeTreino, IntencoesNaOrdemDaRedeComFrasesSuficientes) {
  ASSERT_FALSE(TextoIntencoes().empty()) << "resources/intencoes.txt não foi lido";
  const TSecoes secoes = LerSecoes(TextoIntencoes());
  TStringArray nomes;
  for (const auto& s : secoes) nomes.push_back(s.nome);
  EXPECT_EQ(nomes, NomesDeIntencao);

  for (const auto& s : secoes) {
    EXPECT_GE(s.linhas.size(), 8u) << s.nome;
    EXPECT_LE(s.linhas.size(), 57u) << s.nome;
  }
}

// The same canonical phrase under two intents teaches the network both answers
// at once; an empty canonical phrase teaches it nothing.
TEST(TextoDeTreino, NenhumaFraseVaziaOuEmDuasIntencoes) {
  std::map<std::string, std::string> dona;
  for (const auto& s : LerSecoes(TextoIntencoes())) {
    for (const auto& frase : s.linhas) {
      const std::string canonica = Normalizar(frase);
      EXPECT_FALSE(canonica.empty()) << s.nome << ": " << frase;
      auto [it, nova] = dona.emplace(canonica, s.nome);
      if (!nova) {
        EXPECT_EQ(it->second, s.nome) << "\"" << frase << "\" está em " << it->second << " e em " << s.nome;
      }
    }
  }
}

// The hand-written rules run before the network. A phrase they read as
// something else teaches the network an answer the pet never gives; an action
// phrase that is a plain question is turned into the action's question.
TEST(TextoDeTreino, FrasesConcordamComAsRegras) {
  const TDataHora agora = CriarDataHora(2026, 12, 20, 15);
  for (const auto& s : LerSecoes(TextoIntencoes())) {
    const bool ehAcao = EstaEm(NomesDeAcao, s.nome);
    for (const auto& frase : s.linhas) {
      EXPECT_FALSE(LimpezaPedida(frase)) << s.nome << ": " << frase;
      TPedidoTempo pt;
      EXPECT_FALSE(LerPedidoTempo(frase, pt, agora)) << s.nome << ": " << frase << " -> " << pt.acao;
      std::string janelas, janela;
      JanelaPedida(frase, janelas, janela);
      if (!janela.empty()) {
        EXPECT_EQ(janela, s.nome) << frase;
      }
      std::string acao, detalhe;
      if (AcaoPedida(frase, acao, detalhe)) {
        EXPECT_EQ(acao, s.nome) << frase;
      }
      if (ehAcao) {
        EXPECT_TRUE(EhPedido(frase)) << s.nome << ": pergunta, não pedido: " << frase;
      }
    }
  }
}

// ---------------------------------------------------------------- response text

TEST(TextoDeRespostas, TodaSecaoPedidaExisteENenhumaSobra) {
  ASSERT_FALSE(Respostas().empty()) << "resources/respostas.txt não foi lido";
  for (const auto& nome : NomesDeIntencao) EXPECT_GE(AcharSecao(Respostas(), nome), 0) << nome;
  for (const auto& nome : SecoesDeResposta) EXPECT_GE(AcharSecao(Respostas(), nome), 0) << nome;
  // A misspelt section name would never be asked for.
  for (const auto& s : Respostas())
    EXPECT_TRUE(EstaEm(NomesDeIntencao, s.nome) || EstaEm(SecoesDeResposta, s.nome)) << s.nome;
}

// The first true condition picks its group, and plain lines only answer after
// every condition failed; so each section needs a plain line, plain lines come
// last, and a condition group that shows up again further down is never drawn.
TEST(TextoDeRespostas, TodaSecaoRespondeEmQualquerEstadoSemLinhaMorta) {
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    ASSERT_FALSE(s.linhas.empty()) << s.nome;
    bool temSimples = false;
    std::set<std::string> gruposVistos;
    std::string grupoAtual;
    bool primeiro = true;
    for (const auto& linha : s.linhas) {
      const TLinhaDividida d = DividirLinha(linha);
      if (!d.condicional) {
        temSimples = true;
      } else {
        EXPECT_FALSE(temSimples) << s.nome << ": condição depois das linhas simples: " << linha;
      }
      const std::string grupo = d.condicional ? d.condicao : std::string();
      if (primeiro || grupo != grupoAtual) {
        EXPECT_TRUE(gruposVistos.insert(grupo).second)
            << s.nome << ": o grupo \"" << grupo << "\" volta depois de outro: " << linha;
        grupoAtual = grupo;
        primeiro = false;
      }
    }
    EXPECT_TRUE(temSimples) << s.nome << ": só tem linhas condicionais";
  }
}

TEST(TextoDeRespostas, CondicoesLidasComValoresConhecidos) {
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    for (const auto& linha : s.linhas) {
      const TLinhaResposta l = AnalisarLinha(linha);
      if (!l.condicional) continue;
      EXPECT_FALSE(l.texto.empty()) << s.nome << ": sem texto depois da condição: " << linha;
      ASSERT_FALSE(l.partes.empty()) << linha;
      for (const auto& p : l.partes) {
        EXPECT_TRUE(p.valida) << s.nome << ": parte sem operador: " << linha;
        EXPECT_TRUE(p.numeroLido) << s.nome << ": lado direito não é número: " << linha;
        EXPECT_TRUE(EstaEm(NomesDeCondicao, p.nome)) << s.nome << ": \"" << p.nome << "\": " << linha;
      }
    }
  }
}

TEST(TextoDeRespostas, EtiquetasFechadasENomesConhecidos) {
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    for (const auto& linha : s.linhas) {
      const TLinhaResposta l = AnalisarLinha(linha);
      int abertas = 0;
      for (char c : l.texto) {
        if (c == '{') {
          EXPECT_EQ(abertas, 0) << s.nome << ": chave dentro de chave: " << linha;
          ++abertas;
        } else if (c == '}') {
          EXPECT_EQ(abertas, 1) << s.nome << ": \"}\" sem \"{\": " << linha;
          abertas = 0;
        }
      }
      EXPECT_EQ(abertas, 0) << s.nome << ": etiqueta sem \"}\": " << linha;

      for (const auto& e : l.etiquetas) {
        switch (e.tipo) {
          case TEtiqueta::TTipo::Pose: EXPECT_TRUE(EstaEm(NomesDePose, e.pose)) << s.nome << ": pose " << e.pose; break;
          case TEtiqueta::TTipo::Oferta:
            EXPECT_TRUE(EstaEm(NomesDeAcao, e.acao)) << s.nome << ": oferta " << e.acao;
            break;
          case TEtiqueta::TTipo::Marcador:
            EXPECT_TRUE(EstaEm(NomesDeMarcador, e.nome)) << s.nome << ": marcador {" << e.bruto << "}: " << linha;
            break;
        }
      }
    }
  }
}

// "Prazer, {usuario}!" reads "Prazer, !" while the name is unknown: a value
// that may be empty goes in a prefix tag ("{, usuario}") or under a condition
// that makes sure it is there.
TEST(TextoDeRespostas, ValoresQuePodemFaltarSoComPrefixoOuCondicao) {
  const std::map<std::string, std::string> garantia = {
      {"usuario", "temusuario"}, {"nome", "temnome"}, {"gostos", "gostos"}, {"naogostos", "naogostos"}};
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    for (const auto& linha : s.linhas) {
      const TLinhaResposta l = AnalisarLinha(linha);
      for (const auto& e : l.etiquetas) {
        if (e.tipo != TEtiqueta::TTipo::Marcador || !e.prefixo.empty()) continue;
        auto g = garantia.find(e.nome);
        if (g == garantia.end()) continue;
        bool garantido = false;
        for (const auto& p : l.partes) garantido = garantido || p.nome == g->second;
        EXPECT_TRUE(garantido) << s.nome << ": {" << e.nome << "} sem " << g->second << ": " << linha;
      }
    }
  }
}

TEST(TextoDeRespostas, LinhasCabemNumBalao) {
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    for (const auto& linha : s.linhas) {
      const std::string visivel = SemEtiquetas(DividirLinha(linha).texto);
      EXPECT_LE(PontosDeCodigo(visivel), 220u) << s.nome << ": " << linha;
    }
  }
}

TEST(TextoDeRespostas, SignificadosDasDuvidas) {
  const int i = AcharSecao(Respostas(), "o_que_quis_dizer");
  ASSERT_GE(i, 0);
  std::set<std::string> vistas;
  for (const auto& linha : Respostas()[i].linhas) {
    const TSignificado sg = LerSignificado(linha);
    EXPECT_TRUE(sg.valida) << linha;
    EXPECT_TRUE(EstaEm(NomesDeIntencao, sg.intencao)) << linha;
    EXPECT_FALSE(sg.palavras.empty()) << linha;
    EXPECT_TRUE(vistas.insert(sg.intencao).second) << "repetida: " << linha;
  }
  // Every action can be offered in a doubt...
  for (const auto& acao : NomesDeAcao) EXPECT_TRUE(vistas.count(acao)) << acao;
  // ...but not the answers that only make sense as a reply.
  for (const char* nunca : {"sim", "nao", "insulto", "riso", "esquecer", "corrigir"})
    EXPECT_FALSE(vistas.count(nunca)) << nunca;
}

// Slots filled only by a request, a finished request, a timed request, a
// taste or a lesson.
const TStringArray kVagas = {"item",  "preco",    "falta", "lista",     "pedido",   "motivo",
                             "tempo", "lembrete", "opcao", "aprendida", "resposta", "gosto"};

// Text as it should reach the bubble: no doubled blanks, no blank before
// punctuation, no empty brackets or money without an amount.
::testing::AssertionResult Limpo(const std::string& t) {
  if (t.empty()) return ::testing::AssertionFailure() << "vazio";
  if (t.front() == ' ' || t.back() == ' ') return ::testing::AssertionFailure() << "blank na ponta";
  for (const char* ruim :
       {"  ", " ,", " .", " :", " !", " ?", "()", "( )", ": .", ":.", "$ ", "$.", "$,", "$!", "\"\""}) {
    if (t.find(ruim) != std::string::npos) return ::testing::AssertionFailure() << "tem \"" << ruim << "\"";
  }
  if (t.back() == '$') return ::testing::AssertionFailure() << "$ sem valor";
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------- through the mind

struct TEstadoTeste {
  const char* nome;
  const char* estado;  // the pet's "ESTADO" document
  int hora;
  bool conhecidos;  // the pet has a name, the user's name and tastes are known
};

const TEstadoTeste kEstados[] = {
    {"antes do primeiro estado", "{}", 14, false},
    {"tudo cheio de manhã",
     R"({"dinheiro": 900, "barras": {"saude": 100, "banho": 100, "energia": 100, "humor": 100,)"
     R"( "comida": 100, "sede": 100, "banheiro": 100, "experiencia": 100}, "pode_trabalhar": ""})",
     8, true},
    {"tudo no fim de madrugada",
     R"({"dinheiro": 0, "barras": {"saude": 5, "banho": 5, "energia": 5, "humor": 5,)"
     R"( "comida": 5, "sede": 5, "banheiro": 5, "experiencia": 5}, "pode_trabalhar": "estudar"})",
     3, false},
    {"dormindo à noite", R"({"fazendo": "dormindo", "ocupada": true})", 23, true},
    {"fantasma", R"({"morta": true, "barras": {"saude": 0}})", 19, false},
};

void PrintTo(const TEstadoTeste& e, std::ostream* os) { *os << e.nome; }

class TextosNaMente : public ::testing::TestWithParam<TEstadoTeste> {
 protected:
  void SetUp() override {
    mente = std::make_unique<TMente>(TextoIntencoes(), TextoRespostas());
    mente->DefinirSemente(20261220);
    const int hora = GetParam().hora;
    mente->DefinirRelogio([hora] { return CriarDataHora(2026, 12, 20, hora, 15); });
    ASSERT_TRUE(mente->AtualizarEstado(GetParam().estado));
    if (GetParam().conhecidos) {
      mente->DefinirNome("Mel");
      mente->DefinirUsuario("Ana");
      mente->DefinirGostos({"pizza", "chocolate"}, {"jiló"});
    }
  }
  std::unique_ptr<TMente> mente;
};

// Every line that can answer in this state renders to tidy text: nothing of a
// tag is left over and no blank is doubled where an empty value was. Lines
// that use the slots of a request or a lesson are checked with their slots
// filled, in the flows below.
TEST_P(TextosNaMente, TodaLinhaRenderizaLimpa) {
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    for (const auto& linha : s.linhas) {
      const TLinhaResposta l = AnalisarLinha(linha);
      if (l.condicional && !mente->CondicaoVale(l.condicao)) continue;
      bool usaVaga = false;
      for (const auto& e : l.etiquetas)
        usaVaga = usaVaga || (e.tipo == TEtiqueta::TTipo::Marcador && EstaEm(kVagas, e.nome));
      TResposta r;
      const std::string texto = mente->Renderizar(l.texto, r);
      EXPECT_FALSE(texto.empty()) << s.nome << ": " << linha;
      EXPECT_EQ(texto.find_first_of("{}"), std::string::npos) << s.nome << ": " << texto;
      if (!usaVaga) {
        EXPECT_TRUE(Limpo(texto)) << s.nome << ": " << texto;
      }
      if (!r.pose.empty()) {
        EXPECT_TRUE(EstaEm(NomesDePose, r.pose)) << s.nome << ": " << r.pose;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Estados, TextosNaMente, ::testing::ValuesIn(kEstados),
                         [](const ::testing::TestParamInfo<TEstadoTeste>& i) {
                           std::string n;
                           for (const char* c = i.param.nome; *c; ++c) n += (*c >= 'a' && *c <= 'z') ? *c : '_';
                           return std::to_string(i.index) + "_" + n;
                         });

// The sections that speak of an item, a price, a finished request or a time,
// answered the way the mind reaches them, with their slots filled.
class TextosNosPedidos : public ::testing::Test {
 protected:
  void SetUp() override {
    mente = std::make_unique<TMente>(TextoIntencoes(), TextoRespostas());
    mente->DefinirSemente(7);
    ASSERT_TRUE(mente->AtualizarCatalogo(R"({
      "alimentos": [
        {"id": "pizza", "nome": "Pizza", "tipo": "comida", "preco": 45, "comida": 40},
        {"id": "suco_laranja", "nome": "Suco de Laranja", "tipo": "copo", "preco": 8, "sede": 30}],
      "remedios": [
        {"id": "xarope_azul", "nome": "Xarope Azul", "tipo": "xarope", "preco": 20, "palavra": "azul"}],
      "atividades": [
        {"id": "pula_pula", "nome": "Pula-pula", "tipo": "atividade", "preco": 1500, "acao": "pula_pula"}]
    })"));
  }
  std::unique_ptr<TMente> mente;
};

TEST_F(TextosNosPedidos, AcoesRecusadasEAceitas) {
  const std::string semNada = R"({"dinheiro": 30, "estoque": {"pizza": 0, "xarope_azul": 0, "pula_pula": 0}})";
  const std::string comTudo =
      R"({"dinheiro": 3000, "estoque": {"pizza": 2, "suco_laranja": -1, "xarope_azul": 1, "pula_pula": 1}})";
  struct TCaso {
    bool temTudo;
    const char* acao;
    const char* frase;
    const char* fala;  // what the answer must name
    bool passa;        // the action goes out to the pet
  };
  const TCaso casos[] = {
      {false, "comprar", "compra uma pizza", "pizza", false},           // sem_dinheiro
      {false, "comer", "come a pizza", "pizza", false},                 // sem_item
      {false, "remedio", "toma o remédio azul", "xarope azul", false},  // sem_remedio
      {false, "pula_pula", "pula pula", "pula-pula", false},            // bloqueada
      {true, "comprar", "compra o pula pula", "pula-pula", false},      // ja_comprada
      {true, "comprar", "compra uma pizza", "pizza", true},
      {true, "comer", "come a pizza", "pizza", true},
      {true, "beber", "bebe o suco de laranja", "suco de laranja", true},
      {true, "remedio", "toma o remédio azul", "xarope azul", true},
  };
  for (const auto& c : casos) {
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(mente->AtualizarEstado(c.temTudo ? comTudo : semNada));
      TResposta r;
      mente->ResponderAcao(c.acao, "", c.frase, r);
      EXPECT_EQ(r.acao, c.passa ? c.acao : "") << c.frase;
      EXPECT_TRUE(Limpo(r.texto)) << c.acao << " / " << c.frase << ": " << r.texto;
      // The item may start the sentence, capitalised ("Pizza custa...").
      EXPECT_NE(MinusculasUnicode(r.texto).find(c.fala), std::string::npos)
          << c.acao << " / " << c.frase << ": " << r.texto;
    }
  }
  // Asked for without an item, the pet asks which one.
  for (const char* acao : {"comprar", "roupa"}) {
    TResposta r;
    mente->ResponderAcao(acao, "", "isso", r);
    EXPECT_TRUE(Limpo(r.texto)) << acao << ": " << r.texto;
    EXPECT_NE(r.texto.find('?'), std::string::npos) << acao << ": " << r.texto;
  }
}

TEST_F(TextosNosPedidos, FilaEPedidosTerminados) {
  for (int i = 0; i < 6; ++i) {
    TResposta r;
    ASSERT_TRUE(mente->ResponderFila("senta aí um pouquinho e depois dorme", r));
    EXPECT_TRUE(Limpo(r.texto)) << r.texto;
    EXPECT_NE(r.texto.find("sentar, depois dormir"), std::string::npos) << r.texto;
  }
  const char* prontos[] = {
      R"({"acao": "comer", "estado": "feito", "arg": "pizza", "texto": "comer pizza"})",
      R"({"acao": "comer", "estado": "feito"})",
      R"({"acao": "remedio", "estado": "feito", "arg": "xarope_azul"})",
      R"({"acao": "acordar", "estado": "feito", "texto": "acordar"})",
      R"({"acao": "banho", "estado": "pulado", "texto": "tomar banho", "motivo": "Sem água"})",
      R"({"acao": "banho", "estado": "pulado", "texto": "tomar banho"})",
      R"({"acao": "dormir", "estado": "parou", "texto": "dormir", "motivo": "Ficou com fome"})",
      R"({"acao": "dormir", "estado": "parou", "texto": "dormir"})",
  };
  for (const char* p : prontos) {
    for (int i = 0; i < 6; ++i) {
      const TResposta r = mente->ResponderFeito(p);
      EXPECT_TRUE(Limpo(r.texto)) << p << ": " << r.texto;
    }
  }
  // Every action that has its own section names what was done.
  for (const auto& acao : NomesDeAcao) {
    if (!mente->TemSecao("feito_" + acao)) continue;
    const TResposta r = mente->ResponderFeito(R"({"acao": ")" + acao + R"(", "estado": "feito"})");
    EXPECT_EQ(r.intencao, "feito_" + acao);
    EXPECT_TRUE(Limpo(r.texto)) << acao << ": " << r.texto;
  }
}

TEST_F(TextosNosPedidos, PedidosComHora) {
  struct TCaso {
    const char* assunto;
    const char* pedido;  // the request's text form: command, when, text
    const char* fala;
  };
  const TCaso casos[] = {
      {"criar_timer", "LEMBRETE TIMER 300\t5 minutos\t", "5 minutos"},
      {"criar_timer", "LEMBRETE TIMER 300 Tirar o bolo\t5 minutos\tTirar o bolo", "tirar o bolo"},
      {"criar_lembrete", "LEMBRETE DAQUI 10.000 Tomar remédio\tdaqui a 10 minutos\tTomar remédio", "tomar remédio"},
      {"criar_lembrete", "LEMBRETE DAQUI 10.000\tdaqui a 10 minutos\t", "daqui a 10 minutos"},
      {"lembrete_quando", "\t\tPagar a conta", "pagar a conta"},
      {"desligar", "DESLIGAR 1800\tdaqui a 30 minutos\t", "daqui a 30 minutos"},
      {"desligar", "DESLIGAR 0\tagora\t", "computador"},
      {"desligar_sim", "DESLIGAR 1800\tdaqui a 30 minutos\t", "daqui a 30 minutos"},
      {"desligar_cancela", "DESLIGAR CANCELA\t\t", ""},
      {"sair", "SAIR 60\tdaqui a 1 minuto\t", "daqui a 1 minuto"},
      {"sair", "SAIR 0\tagora\t", ""},
  };
  for (const auto& c : casos) {
    for (int i = 0; i < 4; ++i) {
      TResposta r;
      mente->ResponderTempo(c.assunto, c.pedido, r);
      EXPECT_TRUE(Limpo(r.texto)) << c.assunto << ": " << r.texto;
      EXPECT_NE(r.texto.find(c.fala), std::string::npos) << c.assunto << ": " << r.texto;
    }
  }
}

TEST_F(TextosNosPedidos, NomesEGostos) {
  for (const char* frase : {"seu nome vai ser Mel", "meu nome é Ana", "eu gosto de pizza", "eu gosto de pizza",
                            "não gosto de jiló", "não gosto de jiló"}) {
    const TResposta r = mente->Responder(frase);
    EXPECT_TRUE(Limpo(r.texto)) << frase << ": " << r.texto;
  }
  TResposta r;
  const std::string gostos = mente->ResponderAssunto("p_meu_gosto", r);
  EXPECT_NE(gostos.find("pizza"), std::string::npos) << gostos;
  EXPECT_NE(gostos.find("jiló"), std::string::npos) << gostos;
}

// A question about a need that is low leaves the action that meets it as an
// offer, so a plain "sim" next makes the pet do it.
TEST(TextosNaMenteOfertas, NecessidadeBaixaOfereceAAcao) {
  struct TCaso {
    const char* pergunta;
    const char* barra;
    const char* acao;
  };
  const TCaso casos[] = {
      {"p_fome", "comida", "comer"},          {"p_sede", "sede", "beber"},
      {"p_sono", "energia", "dormir"},        {"p_banho", "banho", "banho"},
      {"p_banheiro", "banheiro", "banheiro"}, {"p_saude", "saude", "remedio"},
      {"p_humor", "humor", "jogar"},          {"p_experiencia", "experiencia", "estudar"},
  };
  for (const auto& c : casos) {
    TMente mente(TextoIntencoes(), TextoRespostas());
    ASSERT_TRUE(mente.AtualizarEstado(std::string(R"({"barras": {")") + c.barra + R"(": 10}})"));
    TResposta r;
    EXPECT_FALSE(mente.ResponderAssunto(c.pergunta, r).empty()) << c.pergunta;
    EXPECT_EQ(mente.OfertaAcao(), c.acao) << c.pergunta;

    // With the need met there is nothing to offer.
    TMente cheia(TextoIntencoes(), TextoRespostas());
    ASSERT_TRUE(cheia.AtualizarEstado(std::string(R"({"barras": {")") + c.barra + R"(": 100}})"));
    TResposta r2;
    EXPECT_FALSE(cheia.ResponderAssunto(c.pergunta, r2).empty()) << c.pergunta;
    EXPECT_EQ(cheia.OfertaAcao(), "") << c.pergunta;
  }
}

// A group of one or two lines repeats itself within a few turns ("Zzz... tô
// bem..." six times in a row); three lines keep the never-twice-in-a-row rule
// from turning into a ping-pong.
TEST(TextoDeRespostas, TodoGrupoTemPeloMenosTresLinhas) {
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    size_t i = 0;
    while (i < s.linhas.size()) {
      const TLinhaDividida d = DividirLinha(s.linhas[i]);
      size_t n = 1;
      while (i + n < s.linhas.size()) {
        const TLinhaDividida e = DividirLinha(s.linhas[i + n]);
        if (e.condicional != d.condicional || e.condicao != d.condicao) break;
        ++n;
      }
      EXPECT_GE(n, 3u) << s.nome << ": grupo \"" << d.condicao << "\" com " << n << " linha(s): " << s.linhas[i];
      i += n;
    }
  }
}

// She says how she feels, not a bar's value: "tô com um pouquinho de fome",
// never "minha comida tá em 56". Money and the clock are what people count.
TEST(TextoDeRespostas, BarrasNuncaViramNumeroNaFala) {
  const TStringArray barras = {"saude", "banho",    "energia",     "humor", "comida",
                               "sede",  "banheiro", "experiencia", "menor"};
  for (const auto& s : Respostas()) {
    if (EhSignificados(s)) continue;
    for (const auto& linha : s.linhas)
      for (const auto& b : barras)
        EXPECT_EQ(DividirLinha(linha).texto.find("{" + b + "}"), std::string::npos) << s.nome << ": " << linha;
  }
}

}  // namespace
}  // namespace zelu

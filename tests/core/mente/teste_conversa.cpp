// Multi-turn dialogues: offers, doubts, the learning question, names, tastes,
// follow-up questions and the rules around the network's guess.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "core/comandos/ZeluTempo.h"

namespace zelu::teste {
namespace {

using Conversa = TMenteFixture;

TEST_F(Conversa, FraseVaziaNaoRespondeEApagaAOferta) {
  ASSERT_TRUE(mente->AtualizarEstado(R"({"barras":{"comida":10}})"));
  Rede("p_fome", 0.9f);
  TResposta r = Diz("tá com fome?");
  EXPECT_EQ(r.texto, "Tô com fome! Comida em 10.");
  EXPECT_EQ(mente->OfertaAcao(), "comer");
  r = Diz("   ");
  EXPECT_EQ(r.texto, "");
  EXPECT_EQ(r.intencao, "");
  EXPECT_EQ(mente->OfertaAcao(), "");
  Rede("sim", 0.95f);
  EXPECT_EQ(Diz("sim").intencao, "sim");
}

TEST_F(Conversa, SimENaoDepoisDeUmaOferta) {
  ASSERT_TRUE(mente->AtualizarEstado(R"({"barras":{"comida":10}})"));
  Rede("p_fome", 0.9f);
  Diz("tá com fome?");
  Rede("sim", 0.95f);
  TResposta r = Diz("sim");
  EXPECT_EQ(r.intencao, "comer");
  EXPECT_EQ(r.acao, "comer");
  EXPECT_EQ(r.texto, "Vou comer alguma coisa.");
  EXPECT_EQ(r.aprendizado, "");  // an offer from a line teaches nothing

  Rede("p_fome", 0.9f);
  Diz("tá com fome?");
  Rede("nao", 0.95f);
  r = Diz("não");
  EXPECT_EQ(r.intencao, "nao");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Tá bom, não.");
}

TEST_F(Conversa, DuvidaConfirmadaEnsinaAFrase) {
  Rede("dormir", 0.5f);
  TResposta r = Diz("vai pra naninha");
  EXPECT_EQ(r.intencao, "duvida");
  EXPECT_EQ(r.opcao, "dormir");
  EXPECT_NEAR(r.confianca, 0.5f, 1e-4);
  EXPECT_EQ(r.texto, "Você quer que eu vá dormir?");
  EXPECT_EQ(r.acao, "");

  Rede("sim", 0.95f);
  r = Diz("sim");
  EXPECT_EQ(r.intencao, "dormir");
  EXPECT_EQ(r.acao, "dormir");
  EXPECT_EQ(r.aprendizado, "vai pra naninha\tdormir");
  EXPECT_EQ(r.texto, "Aprendi: \"vai pra naninha\" é que eu vá dormir. Vou dormir.");
  EXPECT_EQ(r.pose, "Pose_Descanso");
  EXPECT_TRUE(mente->PrecisaTreinar());

  // Learned at once, whatever the network says.
  Rede("oi", 0.9f);
  const TClassificacao c = mente->Classificar("Vai pra NANINHA!");
  EXPECT_EQ(c.intencao, "dormir");
  EXPECT_EQ(c.confianca, 1);
}

TEST_F(Conversa, DuvidaNegadaViraNaoEntendidaEPerguntaDepois) {
  Rede("dormir", 0.5f);
  Diz("vai pra naninha");
  Rede("nao", 0.95f);
  TResposta r = Diz("não");
  EXPECT_EQ(r.intencao, "duvida_nao");
  EXPECT_EQ(r.texto, "Então explica de outro jeito.");
  EXPECT_EQ(mente->NaoEntendida(), "vai pra naninha");

  // The next phrase the network places well brings the learning question.
  Rede("sentar", 0.9f);
  r = Diz("senta");
  EXPECT_EQ(r.acao, "sentar");
  EXPECT_EQ(r.texto, "Sentei. Posso guardar que \"vai pra naninha\" é que eu sente?");
  EXPECT_EQ(mente->PerguntaPendente(), "vai pra naninha\tsentar");

  Rede("sim", 0.95f);
  r = Diz("sim");
  EXPECT_EQ(r.intencao, "aprendi");
  EXPECT_EQ(r.aprendizado, "vai pra naninha\tsentar");
  EXPECT_EQ(r.texto, "Aprendi: \"vai pra naninha\" é que eu sente.");
  ASSERT_EQ(mente->Aprendidas().size(), 1u);
  EXPECT_EQ(mente->Aprendidas()[0], "sentar\tvai pra naninha");
}

TEST_F(Conversa, PerguntaDeAprenderRecusada) {
  Rede("oi", 0.1f);
  TResposta r = Diz("blublu sono?");
  EXPECT_EQ(r.intencao, "nao_entendi");
  EXPECT_EQ(r.texto, "Não entendi.");
  Rede("p_sono", 0.85f);
  r = Diz("tá com sono?");
  EXPECT_EQ(r.texto, "Sono em 50. Posso guardar que \"blublu sono?\" é saber se eu tô com sono?");
  Rede("nao", 0.9f);
  r = Diz("não");
  EXPECT_EQ(r.intencao, "aprendi_nao");
  EXPECT_EQ(r.texto, "Não guardei \"blublu sono?\".");
  EXPECT_TRUE(mente->Aprendidas().empty());
}

TEST_F(Conversa, CorrecaoComNaoRespondeOResto) {
  Rede("dormir", 0.5f);
  Diz("vai pra naninha");
  // "não, ..." answers the rest, and the doubted phrase waits to be learned.
  Rede("sentar", 0.9f);
  TResposta r = Diz("não, eu quis dizer senta");
  EXPECT_EQ(r.acao, "sentar");
  EXPECT_EQ(r.texto, "Sentei. Posso guardar que \"vai pra naninha\" é que eu sente?");
}

TEST_F(Conversa, SimLongoNaoEhSim) {
  Rede("sim", 0.8f, "dormir", 0.15f);
  TResposta r = Diz("sim pode ir pra cama agora");
  EXPECT_EQ(r.intencao, "nao_entendi");
  EXPECT_EQ(r.opcao, "dormir");
  EXPECT_EQ(r.texto, "Não entendi.");
  // Three words or fewer stay a yes.
  EXPECT_EQ(Diz("sim claro").intencao, "sim");
}

TEST_F(Conversa, PerguntaSobreUmaAcaoViraPergunta) {
  Rede("dormir", 0.9f);
  TClassificacao c = mente->Classificar("você tá com sono?");
  EXPECT_EQ(c.intencao, "p_sono");
  EXPECT_EQ(c.bruta, "p_sono");
  c = mente->Classificar("vai pra caminha");
  EXPECT_EQ(c.intencao, "dormir");

  Rede("abrir_loja", 0.9f);
  c = mente->Classificar("não quero essa lojinha aberta");
  EXPECT_EQ(c.intencao, "nao_entendi");
  EXPECT_EQ(c.bruta, "abrir_loja");
  Rede("oi", 0.3f);
  EXPECT_EQ(mente->Classificar("hmm").intencao, "nao_entendi");
}

// The confidence rules, each boundary from both sides: below 0.4 nothing is
// understood; a doubt is asked from 0.2 up to 0.55 when the intent has a
// meaning to offer, and never for one without.
TEST_F(Conversa, LimiaresDeConfianca) {
  struct Caso {
    const char* intencao;
    float p;
    const char* classificada;
    const char* respondida;
  };
  const Caso casos[] = {
      // "oi" has no meaning in the doubt table.
      {"oi", 0.39f, "nao_entendi", "nao_entendi"},
      {"oi", 0.399f, "nao_entendi", "nao_entendi"},
      {"oi", 0.401f, "oi", "oi"},
      {"oi", 0.42f, "oi", "oi"},
      // "dormir" has one: a doubt on either side of 0.4, until 0.55.
      {"dormir", 0.19f, "nao_entendi", "nao_entendi"},
      {"dormir", 0.21f, "nao_entendi", "duvida"},
      {"dormir", 0.39f, "nao_entendi", "duvida"},
      {"dormir", 0.401f, "dormir", "duvida"},
      {"dormir", 0.42f, "dormir", "duvida"},
      {"dormir", 0.54f, "dormir", "duvida"},
      {"dormir", 0.56f, "dormir", "dormir"},
  };
  for (const Caso& c : casos) {
    SetUp();
    Rede(c.intencao, c.p);
    const std::string frase = std::string(c.intencao) == "oi" ? "blublu pode" : "vai pra naninha";
    EXPECT_EQ(mente->Classificar(frase).intencao, c.classificada) << c.intencao << " " << c.p;
    EXPECT_EQ(Diz(frase).intencao, c.respondida) << c.intencao << " " << c.p;
  }
}

TEST_F(Conversa, NomesDoPetEDoUsuario) {
  TResposta r = Diz("seu nome vai ser maria clara");
  EXPECT_EQ(r.intencao, "dar_nome");
  EXPECT_EQ(mente->Nome(), "Maria Clara");
  EXPECT_EQ(r.texto, "Meu nome agora é Maria Clara.");

  Rede("oi", 0.9f);
  r = Diz("seu nome vai ser?");
  EXPECT_NE(r.intencao, "dar_nome");
  EXPECT_EQ(mente->Nome(), "Maria Clara");

  r = Diz("eu sou muito feliz");
  EXPECT_NE(r.intencao, "meu_nome");
  EXPECT_EQ(mente->Usuario(), "");

  r = Diz("oi, me chamo JOÃO mas pode ser jo");
  EXPECT_EQ(r.intencao, "meu_nome");
  EXPECT_EQ(mente->Usuario(), "João");
  EXPECT_EQ(Diz("oi").texto, "Oiê, João!");

  const std::pair<const char*, const char*> casos[] = {
      {"vou te chamar de a zeca", "Zeca"}, {"a partir de agora você é a lulu da pomerânia", "Lulu"},
      {"meu nome é ana beatriz", ""},  // a user-name prefix does not name the pet
      {"seu nome é bem bonito", ""},       {"seu nome é", ""},
  };
  for (const auto& [frase, nome] : casos) EXPECT_EQ(mente->NomeNaFrase(frase, PrefixosNomeDoPet), nome) << frase;

  // A surname is the word right after the name; a comma or a greeting ends it.
  const std::pair<const char*, const char*> doUsuario[] = {
      {"meu nome é ana beatriz", "Ana Beatriz"}, {"meu nome é Joana, prazer", "Joana"}, {"me chamo Rui. e vc", "Rui"},
      {"eu me chamo Lia prazer", "Lia"},         {"me chamo Bia obrigada", "Bia"},
  };
  for (const auto& [frase, nome] : doUsuario)
    EXPECT_EQ(mente->NomeNaFrase(frase, PrefixosNomeDoUsuario), nome) << frase;

  // A name asked for by the network, not by the prefixes, is a question back.
  Rede("dar_nome", 0.9f);
  EXPECT_EQ(Diz("quero te dar um nome").texto, "Que nome você quer me dar?");
}

TEST_F(Conversa, GostosMudamDeLista) {
  TResposta r = Diz("eu gosto de pizza");
  EXPECT_EQ(r.intencao, "usuario_gosta");
  EXPECT_EQ(r.texto, "Anotado: você gosta de pizza.");
  r = Diz("Eu gosto de PIZZA");
  EXPECT_EQ(r.texto, "Eu já sabia que você gosta de pizza.");
  EXPECT_EQ(mente->Gostos(), (TStringArray{"pizza"}));

  r = Diz("não gosto de pizza");
  EXPECT_EQ(r.intencao, "usuario_nao_gosta");
  EXPECT_TRUE(mente->Gostos().empty());
  EXPECT_EQ(mente->NaoGostos(), (TStringArray{"pizza"}));

  struct Caso {
    const char* frase;
    bool achou;
    const char* gosto;
    bool gosta;
  };
  const Caso casos[] = {
      {"eu gosto muito de pizza de calabresa com borda", true, "pizza de calabresa", true},
      {"não gosto de acordar cedo", true, "acordar cedo", false},
      {"eu gosto de você", false, "", true},
      {"eu adoro o sol mas não a chuva", true, "sol", true},
      {"gosto de?", false, "", false},
      {"eu gosto de um", false, "", true},
  };
  for (const Caso& c : casos) {
    std::string gosto;
    bool gosta = false;
    EXPECT_EQ(mente->GostoNaFrase(c.frase, gosto, gosta), c.achou) << c.frase;
    EXPECT_EQ(gosto, c.gosto) << c.frase;
    if (c.achou) {
      EXPECT_EQ(gosta, c.gosta) << c.frase;
    }
  }

  for (int i = 0; i < 25; ++i) Diz("eu gosto de coisa" + std::to_string(i));
  ASSERT_EQ(mente->Gostos().size(), 20u);
  EXPECT_EQ(mente->Gostos().front(), "coisa5");
}

TEST_F(Conversa, EVoceEPorQue) {
  Rede("usuario_triste", 0.9f);
  Diz("tô triste");
  Rede("e_voce", 0.9f);
  TResposta r = Diz("e você?");
  EXPECT_EQ(r.intencao, "p_humor");
  EXPECT_EQ(r.texto, "Humor em 50.");

  // "e você?" after "e você?" falls back to its own section.
  Rede("oi", 0.9f);
  Diz("oi");
  Rede("sentar", 0.9f);
  Diz("senta");
  Rede("e_voce", 0.9f);
  EXPECT_EQ(Diz("e você?").texto, "Eu o quê?");

  ASSERT_TRUE(mente->AtualizarEstado(R"({"pode_trabalhar":"estudar"})"));
  Diz("vai trabalhar");
  Rede("por_que", 0.9f);
  r = Diz("por quê?");
  EXPECT_EQ(r.texto, "Porque ainda não estudei.");
  EXPECT_EQ(r.intencao, "por_que");

  Rede("p_sono", 0.9f);
  Diz("tá com sono?");
  Rede("por_que", 0.9f);
  EXPECT_EQ(Diz("por quê?").texto, "Sono em 50.");
  Rede("oi", 0.9f);
  Diz("oi");
  Rede("por_que", 0.9f);
  EXPECT_EQ(Diz("por quê?").texto, "Porque sim.");
}

TEST_F(Conversa, RepetirRefazOUltimoPedido) {
  ASSERT_TRUE(mente->AtualizarCatalogo(LerFixture("catalogo_teste.json")));
  ASSERT_TRUE(mente->AtualizarEstado(R"({"estoque":{"sopa":1,"chocolate":3}})"));
  Diz("come o chocolate");
  Rede("repetir", 0.9f);
  TResposta r = Diz("de novo");
  EXPECT_EQ(r.intencao, "comer");
  EXPECT_EQ(r.acao, "comer");
  EXPECT_EQ(r.item, "chocolate");
  // A "de novo" the network is unsure of only says the last answer again.
  const std::string dito = r.texto;
  Rede("repetir", kConfiancaSemDuvida - 0.01f);
  r = Diz("de novo");
  EXPECT_EQ(r.intencao, "repetir");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, dito);
  Rede("repetir", kConfiancaSemDuvida);
  EXPECT_EQ(Diz("de novo").acao, "comer");
}

TEST_F(Conversa, JanelasELimpeza) {
  TResposta r = Diz("abre a loja");
  EXPECT_EQ(r.intencao, "abrir_loja");
  EXPECT_EQ(r.janela, "loja");
  EXPECT_FALSE(r.fechar);
  r = Diz("fecha as barras e a loja");
  EXPECT_EQ(r.intencao, "fechar_janela");
  EXPECT_EQ(r.janela, "barras loja");
  EXPECT_TRUE(r.fechar);
  r = Diz("fecha as barras");
  EXPECT_EQ(r.janela, "barras");
  EXPECT_TRUE(r.fechar);
  r = Diz("mostra as contas e a loja");
  EXPECT_EQ(r.janela, "contas loja");
  EXPECT_FALSE(r.fechar);
  r = Diz("limpa tudo");
  EXPECT_TRUE(r.limpar);
  EXPECT_EQ(r.texto, "Limpinho.");
}

TEST_F(Conversa, CorrigirPedeOQueEra) {
  Diz("senta");
  Rede("corrigir", 0.9f);
  TResposta r = Diz("não era isso");
  EXPECT_EQ(r.texto, "Desculpa! O que era senta?");
  EXPECT_EQ(mente->NaoEntendida(), "senta");
}

}  // namespace
}  // namespace zelu::teste

namespace zelu::teste {
namespace {

TEST_F(Conversa, EntradaEstranhaNaoDerruba) {
  // A doubt pending, then a pasted wall of "não": answered, not a stack overflow.
  Rede("dormir", 0.5f);
  Diz("vai pra naninha");
  std::string muro;
  for (int i = 0; i < 20000; ++i) muro += "não, ";
  muro += "senta";
  Rede("oi", 0.9f);
  TResposta r = Diz(muro);
  EXPECT_FALSE(r.texto.empty());

  for (const char* frase : {"\xFF\xFE{oferece:", "{{{{", "?", "não", "\t\r\n", "? morta = 1 : x", "[oi]"}) {
    r = Diz(frase);
    (void)r;
  }
  EXPECT_FALSE(mente->AtualizarEstado("[1,2,3]"));
  EXPECT_FALSE(mente->AtualizarEstado("{quebrado"));
  EXPECT_TRUE(mente->AtualizarEstado(R"({"barras":{"comida":1e300,"saude":"muita"},"dinheiro":-1e300})"));
  EXPECT_EQ(mente->Valor("comida"), "9223372036854775807");
  EXPECT_EQ(mente->Valor("saude"), "100");
  EXPECT_EQ(mente->Valor("dinheiro"), "-9223372036854775808");
}

}  // namespace
}  // namespace zelu::teste

namespace zelu::teste {
namespace {

TEST_F(Conversa, VariasPerguntasNumaMensagem) {
  // Lessons make the classification of each part certain.
  mente->AprenderFrase("você tá com fome?", "p_fome");
  mente->AprenderFrase("com sono?", "p_sono");
  ASSERT_TRUE(mente->AtualizarEstado(R"({"barras":{"comida":60,"energia":20}})"));
  TResposta r = Diz("você tá com fome? e com sono?");
  EXPECT_EQ(r.intencao, "perguntas");
  EXPECT_EQ(r.confianca, 1);
  EXPECT_EQ(r.texto, "Não, comida em 60. Sono em 20.");
  Rede("e_agora", 0.9f);
  EXPECT_EQ(Diz("e agora?").texto, "Sono em 20.");

  // The same subject twice is one subject: not several questions.
  mente->AprenderFrase("e de fome?", "p_fome");
  Rede("oi", 0.9f);
  EXPECT_EQ(Diz("você tá com fome? e de fome?").intencao, "oi");
}

TEST_F(Conversa, PedidosComHoraVemDasRegrasDeTempo) {
  TClassificacao c = mente->Classificar("me lembra de beber água daqui a 10 minutos");
  EXPECT_EQ(c.intencao, "criar_lembrete");
  EXPECT_EQ(c.confianca, 1);
  EXPECT_EQ(TextoParaPedidoTempo(c.detalhe).quando, "daqui a 10 minutos");
  c = mente->Classificar("abre os lembretes");
  EXPECT_EQ(c.intencao, "abrir_lembretes");
  EXPECT_EQ(c.detalhe, "lembretes");
}

}  // namespace
}  // namespace zelu::teste

namespace zelu::teste {
namespace {

// The typo step reads unknown words as the known word meant, but never the
// names the user gave nor the words that split the steps of a request.
TEST_F(Conversa, ErrosDeDigitacaoPoupamNomesEPalavrasDePasso) {
  EXPECT_EQ(mente->PalavrasParaPrever("amora, dorme agroa"), (TStringArray{"AGORA", "DORME", "AGORA"}));
  mente->DefinirNome("Amora");
  EXPECT_EQ(mente->PalavrasParaPrever("amora, dorme agroa"), (TStringArray{"AMORA", "DORME", "AGORA"}));
  mente->DefinirNome("");
  mente->DefinirUsuario("Amora");
  EXPECT_EQ(mente->PalavrasParaPrever("amora"), (TStringArray{"AMORA"}));

  // A lesson's words are known at once; ENTAO, one letter from the learned
  // ENTRO, stays the step word it is.
  EXPECT_EQ(mente->PalavrasParaPrever("eu emtro na loja"), (TStringArray{"EU", "EMTRO", "NA", "LOJA"}));
  mente->AprenderFrase("eu entro na loja", "comprar");
  EXPECT_EQ(mente->PalavrasParaPrever("eu emtro na loja"), (TStringArray{"EU", "ENTRO", "NA", "LOJA"}));
  EXPECT_EQ(mente->PalavrasParaPrever("entao dorme"), (TStringArray{"ENTAO", "DORME"}));
}

}  // namespace
}  // namespace zelu::teste

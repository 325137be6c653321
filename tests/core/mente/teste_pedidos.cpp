// Requests: the checks on actions against the pet's state and catalog, several
// requests in one message, timed requests and the end of a queued request.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace zelu::teste {
namespace {

// Each test here starts with the test catalog already loaded, because the names, prices and item
// ids it expects come from that file. The pet's state is left to the test, which sets it through
// Estado and may replace it halfway.
class Pedidos : public TMenteFixture {
 protected:
  void SetUp() override {
    // The base setup must run first, since the next line already uses mente. If the catalog fails
    // to load, the fatal assertion keeps gtest from running the test body.
    TMenteFixture::SetUp();
    ASSERT_TRUE(mente->AtualizarCatalogo(LerFixture("catalogo_teste.json")));
  }
  // ASSERT_TRUE returns only from this helper, not from the test that called it, so after a
  // rejected JSON the test is marked failed but still runs on with the previous state.
  void Estado(const std::string& json) { ASSERT_TRUE(mente->AtualizarEstado(json)); }
};

// Only the last two groups of three digits get a dot, and whatever lies above the millions stays
// in one piece: 1234567 gives "1.234.567", but 1234567890 gives "1234.567.890". The minus sign
// stays in front and does not count as a digit.
TEST(TextoPreco, PontosDeMilhar) {
  const std::pair<int64_t, const char*> casos[] = {{0, "0"},
                                                   {950, "950"},
                                                   {1234, "1.234"},
                                                   {-1234, "-1.234"},
                                                   {123456, "123.456"},
                                                   {1234567, "1.234.567"},
                                                   {12345678, "12.345.678"},
                                                   {1234567890, "1234.567.890"}};
  for (const auto& [n, texto] : casos) EXPECT_EQ(TMente::TextoPreco(n), texto) << n;
}

// The refusal names what is missing, not only the price: 45 - 30 = 15. The intent stays "comprar"
// while acao is empty, so a caller has to look at acao to know whether anything is to be done.
TEST_F(Pedidos, CompraComOuSemDinheiro) {
  Rede("comprar", 0.95f);
  Estado(R"({"dinheiro":30})");
  TResposta r = Diz("compra um chocolate");
  EXPECT_EQ(r.intencao, "comprar");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Falta 15 para chocolate, custa 45.");

  Estado(R"({"dinheiro":50})");
  r = Diz("compra um chocolate");
  EXPECT_EQ(r.acao, "comprar");
  EXPECT_EQ(r.item, "chocolate");
  EXPECT_EQ(r.texto, "Comprei chocolate por 45.");
  // The purchase is taken from mente's own copy of the money, 50 - 45 = 5, with no new state in
  // between. The same phrase said again therefore lacks 45 - 5 = 40.
  EXPECT_EQ(mente->Valor("dinheiro"), "5");

  // The next purchase, before the pet's next state, sees the money spent.
  r = Diz("compra um chocolate");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Falta 40 para chocolate, custa 45.");
}

// The three amounts sit around the price of 45, to pin that having exactly the price is enough and
// that one less is refused.
TEST_F(Pedidos, CompraComODinheiroJusto) {
  Rede("comprar", 0.95f);
  struct Caso {
    int dinheiro;
    const char* acao;
    const char* texto;
  };
  const Caso casos[] = {
      {44, "", "Falta 1 para chocolate, custa 45."},
      {45, "comprar", "Comprei chocolate por 45."},
      {46, "comprar", "Comprei chocolate por 45."},
  };
  for (const Caso& c : casos) {
    // The money is set again on every pass because a purchase lowers it. Without this, the row for
    // 46 would start from the 0 left by the row for 45.
    Estado("{\"dinheiro\":" + std::to_string(c.dinheiro) + "}");
    TResposta r = Diz("compra um chocolate");
    EXPECT_EQ(r.acao, c.acao) << c.dinheiro;
    EXPECT_EQ(r.texto, c.texto) << c.dinheiro;
  }
}

TEST_F(Pedidos, AtividadesCompradasBloqueadasESemPreco) {
  Rede("comprar", 0.95f);
  // 500 is well above the price of 120, so the refusal can only come from the activity already
  // being in stock.
  Estado(R"({"dinheiro":500,"estoque":{"bola_futebol":1}})");
  TResposta r = Diz("compra a bola de futebol");
  EXPECT_EQ(r.texto, "Já tenho bola de futebol.");
  EXPECT_EQ(r.acao, "");

  // An unlimited stock is not a bought activity.
  Estado(R"({"dinheiro":500,"estoque":{"bola_futebol":-1}})");
  r = Diz("compra a bola de futebol");
  EXPECT_EQ(r.acao, "comprar");
  EXPECT_EQ(r.item, "bola_futebol");

  // Nothing with a price of 0 is ever bought.
  r = Diz("compra agua");
  EXPECT_EQ(r.texto, "Comprar o quê?");
  EXPECT_EQ(r.acao, "");

  // An activity not bought yet locks its action, before any other check.
  Estado(R"({"estoque":{}})");
  // The network's guess is still "comprar" from the start of the test, yet the phrase comes out as
  // "futebol": here the wording decides, not the guess.
  r = Diz("joga futebol");
  EXPECT_EQ(r.intencao, "futebol");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Ainda não tenho bola de futebol, custa 120.");
  r = Diz("joga videogame");
  EXPECT_EQ(r.texto, "Ainda não tenho videogame, custa 1.500.");
}

TEST_F(Pedidos, ComerEBeberEscolhemDoEstoque) {
  // The stock mixes the three kinds of count: a positive number, -1 for unlimited and 0 for used
  // up.
  Estado(R"({"estoque":{"sopa":2,"pao_de_queijo":-1,"chocolate":0,"suco_laranja":3}})");
  struct Caso {
    const char* frase;
    const char* acao;
    const char* item;
    const char* texto;
  };
  const Caso casos[] = {
      {"come", "comer", "sopa", "Vou comer sopa."},      // the most filling in stock
      {"come pão", "comer", "sopa", "Vou comer sopa."},  // "pão" is too short to count
      {"come pão de queijo", "comer", "pao_de_queijo", "Vou comer pão de queijo."},
      {"come o chocolate", "", "chocolate", "Acabou chocolate."},
      {"bebe", "beber", "suco_laranja", "Vou beber suco de laranja."},
  };
  for (const Caso& c : casos) {
    const TResposta r = Diz(c.frase);
    EXPECT_EQ(r.acao, c.acao) << c.frase;
    // The item is the catalog id, while the text shows the display name, as with pao_de_queijo and
    // "pão de queijo". It is filled in even when the action is refused: the used-up chocolate has
    // an item but no action.
    EXPECT_EQ(r.item, c.item) << c.frase;
    EXPECT_EQ(r.texto, c.texto) << c.frase;
  }

  // An empty fridge is said at once, and nothing is sent that the pet would skip.
  Estado(R"({"estoque":{}})");
  TResposta r = Diz("come");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Não tem comida.");
  r = Diz("bebe");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Não tem bebida.");
  // Before the catalog nothing is known: the pet picks.
  ASSERT_TRUE(mente->AtualizarCatalogo("{}"));
  // The stock is still empty at this point, but with no catalog to compare it with, that is no
  // longer read as having no food.
  r = Diz("come");
  EXPECT_EQ(r.acao, "comer");
  EXPECT_EQ(r.item, "");
  EXPECT_EQ(r.texto, "Vou comer alguma coisa.");
}

TEST_F(Pedidos, Remedios) {
  Estado(R"({"estoque":{"remedio_azul":1,"injecao_verde":0}})");
  TResposta r = Diz("toma o remédio azul");
  EXPECT_EQ(r.acao, "remedio");
  EXPECT_EQ(r.item, "azul");  // the word, not the id
  EXPECT_EQ(r.texto, "Tomei remédio azul.");

  r = Diz("toma a injeção verde");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Acabou injeção verde.");

  // With no colour named, the request goes through as long as some medicine is in stock, and the
  // empty item leaves open which one.
  r = Diz("toma o remédio");
  EXPECT_EQ(r.acao, "remedio");
  EXPECT_EQ(r.item, "");
  EXPECT_EQ(r.texto, "Tomei o remédio.");

  Estado(R"({"estoque":{}})");
  EXPECT_EQ(Diz("toma o remédio").texto, "Não tenho remédio nenhum.");

  // Five blue ones are in stock, so this shows that being dead is checked before the stock.
  Estado(R"({"morta":true,"estoque":{"remedio_azul":5}})");
  r = Diz("toma o remédio azul");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Fantasma não toma remédio.");
}

TEST_F(Pedidos, TrabalhoRoupaERenascer) {
  TResposta r = Diz("vai trabalhar");  // a missing "pode_trabalhar" lets it through here
  EXPECT_EQ(r.acao, "trabalhar");
  Estado(R"({"pode_trabalhar":"estudar"})");
  EXPECT_EQ(Diz("vai trabalhar").texto, "Preciso estudar antes.");
  Estado(R"({"pode_trabalhar":"cuidar"})");
  r = Diz("vai trabalhar");
  EXPECT_EQ(r.texto, "Preciso me cuidar antes.");
  EXPECT_EQ(r.acao, "");

  // ResponderAcao writes into the answer it is given, so the answer is cleared first; otherwise
  // fields from the previous reply could remain. The direct call reaches the case of clothes with
  // no item without relying on how a phrase is classified.
  r = TResposta{};
  mente->ResponderAcao("roupa", "", "troca de roupa", r);
  EXPECT_EQ(r.texto, "Qual roupa?");
  EXPECT_EQ(r.acao, "");
  r = Diz("veste o pijama");
  EXPECT_EQ(r.acao, "roupa");
  EXPECT_EQ(r.item, "pijama");

  r = Diz("renasce");
  EXPECT_EQ(r.texto, "Mas eu tô viva!");
  EXPECT_EQ(r.acao, "");
  Estado(R"({"morta":true})");
  EXPECT_EQ(Diz("renasce").acao, "renascer");
}

// Steps come out in lower case, without the filler "aí" and without the words and marks that
// separate them. Separators in a row or at the end leave no empty step: "vai ai e depois e dorme"
// gives just "vai" and "dorme".
TEST_F(Pedidos, DividirPedidos) {
  const std::pair<const char*, TStringArray> casos[] = {
      {"senta aí um pouquinho e depois dorme", {"senta um pouquinho", "dorme"}},
      {"Come, bebe; e então dorme.", {"come", "bebe", "dorme"}},
      {"toma banho depois", {"toma banho"}},
      {"vai ai e depois e dorme", {"vai", "dorme"}},
      {"", {}},
  };
  for (const auto& [frase, passos] : casos) EXPECT_EQ(mente->DividirPedidos(frase), passos) << frase;
}

TEST_F(Pedidos, VariosPedidosVaoParaAFila) {
  TResposta r = Diz("senta aí um pouquinho e depois dorme");
  EXPECT_EQ(r.intencao, "fila");
  EXPECT_EQ(r.confianca, 1);
  // This has to be an ASSERT, because the lines below index the queue and a shorter one would be
  // read out of bounds.
  ASSERT_EQ(r.fila.size(), 2u);
  EXPECT_EQ(r.fila[0].acao, "sentar");
  EXPECT_EQ(r.fila[1].acao, "dormir");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(r.texto, "Anotei: sentar, depois dormir.");

  // Items are matched step by step: "o suco" becomes the id suco_laranja in the queue, while the
  // text uses its full name.
  r = Diz("come o chocolate e bebe o suco");
  ASSERT_EQ(r.fila.size(), 2u);
  EXPECT_EQ(r.fila[0].item, "chocolate");
  EXPECT_EQ(r.fila[1].item, "suco_laranja");
  EXPECT_EQ(r.texto, "Anotei: comer chocolate, depois beber suco de laranja.");

  // One request with a later-marker is queued; without it, it is done now.
  r = Diz("toma banho depois");
  ASSERT_EQ(r.fila.size(), 1u);
  EXPECT_EQ(r.fila[0].acao, "banho");
  EXPECT_EQ(r.acao, "");
  r = Diz("toma banho");
  EXPECT_TRUE(r.fila.empty());
  EXPECT_EQ(r.acao, "banho");
  EXPECT_EQ(r.texto, "Vou tomar banho.");
}

TEST_F(Pedidos, PassoPelaRede) {
  // A step no rule reads is an action only when the network is sure and it is a request.
  Rede("dormir", 0.9f);
  EXPECT_EQ(mente->ClassificarPasso("vai pra caminha").acao, "dormir");
  EXPECT_EQ(mente->ClassificarPasso("você vai pra caminha?").acao, "");
  Rede("dormir", 0.3f);
  EXPECT_EQ(mente->ClassificarPasso("vai pra caminha").acao, "");
  Rede("p_fome", 0.9f);
  // The network is just as sure as in the first case, but "p_fome" is a question and not something
  // to do, so the step has no action.
  EXPECT_EQ(mente->ClassificarPasso("vai pra caminha").acao, "");
}

// Unknown values fall back instead of failing: an item missing from the catalog is dropped,
// leaving "comer", and an unknown action such as "voar" is returned as it is. The medicine row
// passes the catalog id, unlike the bare "azul" that a spoken request puts in r.item.
TEST_F(Pedidos, DescreverPasso) {
  const std::tuple<const char*, const char*, const char*> casos[] = {
      {"pula_pula", "", "pular no pula-pula"},
      {"roupa", "pijama", "vestir o pijama"},
      {"roupa", "diversao", "vestir a roupa de diversão"},
      {"roupa", "banho", "vestir a roupa de banho"},
      {"roupa", "", "trocar de roupa"},
      {"remedio", "remedio_azul", "tomar remédio azul"},
      {"comer", "sopa", "comer sopa"},
      {"comer", "nao_existe", "comer"},
      {"voar", "", "voar"},
  };
  for (const auto& [acao, item, texto] : casos) EXPECT_EQ(mente->DescreverPasso(acao, item), texto) << acao;
}

// Shutting down takes two turns. The first leaves comando empty and stores the offer
// "desligar_sim"; only a yes to that offer produces the command.
TEST_F(Pedidos, DesligarPedeConfirmacao) {
  TResposta r = Diz("desliga o computador daqui a meia hora");
  EXPECT_EQ(r.intencao, "desligar");
  EXPECT_EQ(r.comando, "");
  EXPECT_EQ(r.texto, "Desligo daqui a 30 minutos? Diz sim.");
  EXPECT_EQ(mente->OfertaAcao(), "desligar_sim");

  Rede("sim", 0.95f);
  r = Diz("sim");
  EXPECT_EQ(r.intencao, "desligar_sim");
  // The delay from the first phrase survives until the yes and is sent in seconds: half an hour is
  // 30 minutes, and 30 * 60 = 1800.
  EXPECT_EQ(r.comando, "DESLIGAR 1800");
  EXPECT_EQ(r.nota, "desliga o computador: daqui a 30 minutos");
  EXPECT_EQ(r.texto, "Desligando daqui a 30 minutos.");

  r = Diz("desliga o computador");
  EXPECT_EQ(r.texto, "Desligo agora? Diz sim.");
  Rede("nao", 0.95f);
  r = Diz("não");
  EXPECT_EQ(r.intencao, "nao");
  EXPECT_EQ(r.comando, "");
  // The refusal must also clear the offer, or a later "sim" about something else could still shut
  // the computer down.
  EXPECT_EQ(mente->OfertaAcao(), "");
}

TEST_F(Pedidos, LembreteSemHoraEsperaAProximaFrase) {
  TResposta r = Diz("me lembra de regar as plantas");
  ASSERT_EQ(r.intencao, "lembrete_quando");
  EXPECT_EQ(r.janela, "lembretes");
  EXPECT_EQ(r.texto, "Quando eu te lembro de regar as plantas?");
  // This phrase holds only a time. It becomes a reminder because the subject from the previous
  // turn is kept and joined to it.
  r = Diz("às 15:00");
  EXPECT_EQ(r.intencao, "criar_lembrete");
  // Only fixed fragments of the command are checked. The subject is capitalised in the command but
  // stays in lower case in the note.
  EXPECT_NE(r.comando.find("LEMBRETE SALVAR "), std::string::npos);
  EXPECT_NE(r.comando.find("Regar as plantas"), std::string::npos);
  EXPECT_EQ(r.nota, "lembrete: às 15:00 (regar as plantas)");

  r = Diz("timer de 5 minutos");
  EXPECT_EQ(r.intencao, "criar_timer");
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(r.nota.rfind("timer: ", 0), 0u);
}

TEST_F(Pedidos, FimDeUmPedidoDaFila) {
  struct Caso {
    const char* json;
    const char* intencao;
    const char* texto;
  };
  // When "texto" is missing, the name comes from the action, so "banho" reads "tomar banho". Names
  // and reasons are put in lower case to fit mid-sentence, and a finished "dormir" has an intent
  // of its own instead of the general "feito".
  const Caso casos[] = {
      {R"({"acao":"acordar","estado":"feito"})", "feito", "Pronto: acordar."},
      {R"({"acao":"dormir","estado":"feito","texto":"Dormir"})", "feito_dormir", "Dormi bem."},
      {R"({"acao":"comer","estado":"pulado","texto":"Comer","motivo":"Sem fome"})", "pulado", "Pulei comer: sem fome."},
      {R"({"acao":"banho","estado":"cancelado","motivo":"Acabou a água"})", "parou",
       "Parei tomar banho: acabou a água."},
      // Without "estado" the request stopped; it still names what stopped.
      {R"({"acao":"banho"})", "parou", "Parei tomar banho:."},
  };
  for (const Caso& c : casos) {
    const TResposta r = mente->ResponderFeito(c.json);
    EXPECT_EQ(r.intencao, c.intencao) << c.json;
    EXPECT_EQ(r.texto, c.texto) << c.json;
    EXPECT_EQ(r.confianca, 1);
  }
  // A request that does not say what it was gets no comment ("Parei de ." helps nobody).
  for (const char* ruim : {"", "[1,2]", "{quebrado", "\"feito\"", "{}", R"({"estado":"feito"})",
                           R"({"acao":"","texto":"  "})", R"({"motivo":"sem água"})"}) {
    // Unreadable JSON, JSON that is not an object, and objects naming no request all end in an
    // empty answer. A "texto" of blanks counts as no name.
    const TResposta r = mente->ResponderFeito(ruim);
    EXPECT_EQ(r.texto, "") << ruim;
    EXPECT_EQ(r.intencao, "") << ruim;
  }
}

}  // namespace
}  // namespace zelu::teste

namespace zelu::teste {
namespace {

TEST_F(Pedidos, PrecosAbsurdosNaoQuebramAConta) {
  Rede("comprar", 0.95f);
  // The catalog is accepted although "remedios" is not a list and "atividades" holds no objects;
  // the malformed parts do not keep "ouro" from being loaded.
  ASSERT_TRUE(mente->AtualizarCatalogo(
      R"({"alimentos":[{"id":"ouro","nome":"Ouro","tipo":"comida","preco":1e300}],"remedios":"nada","atividades":[1,"x",null]})"));
  Estado(R"({"dinheiro":50})");
  const TResposta r = Diz("compra o ouro");
  EXPECT_EQ(r.acao, "");
  // A price of 1e300 is held at the largest int64_t, 9223372036854775807, and then written with
  // dots for the last two groups only, as in TextoPreco.
  EXPECT_EQ(mente->Valor("preco"), "9223372036854.775.807");
  EXPECT_EQ(mente->Valor("dinheiro"), "50");
}

}  // namespace
}  // namespace zelu::teste

namespace zelu::teste {
namespace {

// With the shipped texts: a "PRONTO" that does not say which request ended
// gets no comment, instead of "Tive que parar de." with nothing after it.
TEST(PedidosTextosReais, ProntoSemPedidoNaoComenta) {
  const std::string raiz = std::string(ZELU_FONTE_DIR) + "/resources/";
  // This test builds its own TMente from the real text files instead of using the fixture. A file
  // that cannot be read becomes an empty string.
  TMente mente(LerArquivo(raiz + "intencoes.txt").value_or(""), LerArquivo(raiz + "respostas.txt").value_or(""));
  for (const char* json : {"{}", R"({"motivo":"cansada"})", R"({"estado":"feito"})", R"({"estado":"pulado"})"}) {
    for (int vez = 0; vez < 12; ++vez) {  // every variant of the section
      const TResposta r = mente.ResponderFeito(json);
      EXPECT_EQ(r.texto, "") << json;
    }
  }
  // A named request must still get a comment. This also guards the loop above, whose empty answers
  // could come just as well from texts that did not load.
  const TResposta r = mente.ResponderFeito(R"({"acao":"banho","texto":"Tomar banho"})");
  EXPECT_EQ(r.intencao, "parou");
  // The sentence around the name depends on which variant is picked, so only the name is searched
  // for, in lower case although the JSON has "Tomar banho".
  EXPECT_NE(r.texto.find("tomar banho"), std::string::npos) << r.texto;
}

}  // namespace
}  // namespace zelu::teste

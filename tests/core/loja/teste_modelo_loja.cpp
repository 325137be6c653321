/*
 * Drives the shop's model without a window: a test feeds it the pet's state as JSON text, presses
 * its buttons through method calls and reads the result from the view that AtualizarLoja builds.
 * Items are addressed by their position in the received list. The answer of ReceberEstado tells
 * whether the state was ignored, taken with the cart kept, or taken as a new list with an empty
 * cart. Time is passed in as milliseconds, so notices run out without waiting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/loja/ModeloLoja.h"

using namespace zelu::loja;
using TRecebido = TModeloLoja::TRecebido;
using json = nlohmann::ordered_json;

namespace {

// A qtd of -1 stands for an unlimited stock, and the fridge page shows it as "x ∞". The effect is
// the same for every item because no test here looks at it.
json Item(const char* id, const char* nome, const char* grupo, int preco, int qtd) {
  return {{"id", id}, {"nome", nome}, {"grupo", grupo}, {"efeito", "Comida +15"}, {"preco", preco}, {"qtd", qtd}};
}

// A small shop: two foods, a drink, a medicine, free water, two activities.
json Itens() {
  return json::array({Item("banana", "Banana", "comida", 5, 2), Item("pizza", "Pizza", "comida", 25, 0),
                      Item("suco_uva", "Suco de uva", "bebida", 6, 0),
                      Item("injecao_azul", "Injeção azul", "remedio", 30, 1), Item("agua", "Água", "bebida", 0, -1),
                      Item("ioga", "Ioga", "atividade", 200, 1), Item("futebol", "Futebol", "atividade", 250, 0)});
}
// These are positions in Itens(), so both must keep the same order; moving one item there without
// moving its name here makes the tests press the wrong card.
enum { kBanana, kPizza, kSuco, kInjecao, kAgua, kIoga, kFutebol };

// The JSON type keeps keys in insertion order, so two calls with equal arguments dump the same
// text. The repeated-state test needs that. Tests that want a dead pet or a wish's time left add
// those keys to the result.
json Estado(int dinheiro, json itens = Itens()) {
  return {{"dinheiro", dinheiro},
          {"barras", {{"comida", 40.5}, {"sede", 70}, {"saude", 90}}},
          {"desejo", ""},
          {"itens", std::move(itens)}};
}

// Each test starts with $ 100 and an empty cart. The ASSERT in SetUp also pins that a first state
// rebuilds the list, and if it fails the test body does not run.
class ModeloLoja : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m.ReceberEstado(Estado(100).dump()), TRecebido::Remontar); }
  // Builds a fresh view on each call, so it shows the model after the last press. A card read
  // before a press is a copy and does not follow it. at() throws on a wrong index instead of
  // reading past the end.
  TVistaCartao Cartao(size_t i) { return m.AtualizarLoja().cartoes.at(i); }
  TModeloLoja m;
};

}  // namespace

TEST(ModeloLojaSemEstado, EsperaOPet) {
  TModeloLoja m;
  auto v = m.AtualizarLoja();
  EXPECT_EQ(v.titulo, "Loja e geladeira (esperando o pet...)");
  EXPECT_TRUE(v.vazioVisivel);
  EXPECT_EQ(v.vazio, "Esperando o pet...");
  EXPECT_FALSE(v.comprarHabilitado);
  // Neither junk nor a JSON array is a state.
  for (const char* p : {"", "{", "[1,2]", "42", "\"x\""}) {
    // The first two texts do not parse; the other three are valid JSON but not objects. Both kinds
    // leave the model still waiting.
    EXPECT_EQ(m.ReceberEstado(p), TRecebido::Ignorado) << p;
    EXPECT_FALSE(m.TemEstado());
  }
}

// Repeats are found by comparing the text, not the parsed values: SetUp already sent this state,
// so the same bytes are ignored, while one more blank makes it count as new although it means the
// same.
TEST_F(ModeloLoja, EstadoRepetidoEIgnoradoEUmBrancoATmais) {
  const std::string e = Estado(100).dump();
  EXPECT_EQ(m.ReceberEstado(e), TRecebido::Ignorado);
  EXPECT_EQ(m.ReceberEstado(e + " "), TRecebido::Aceito);
  // Not an object: the previous state stays.
  EXPECT_EQ(m.ReceberEstado("[]"), TRecebido::Ignorado);
  EXPECT_EQ(m.Dinheiro(), 100);
}

// The cart survives a new state when the ids match one by one, whatever happens to prices and
// names. Each row edits its own copy of the list in a lambda called on the spot.
TEST_F(ModeloLoja, MesmosIdsMantemOCarrinhoOutrosEsvaziam) {
  struct {
    const char* caso;
    json itens;
    TRecebido esperado;
  } casos[] = {
      {"mesmos ids, outros preços e nomes",
       [] {
         json i = Itens();
         i[0]["preco"] = 7;
         i[1]["nome"] = "Pizza grande";
         return i;
       }(),
       TRecebido::Aceito},
      {"um a mais",
       [] {
         json i = Itens();
         i.push_back(Item("cafe", "Café", "bebida", 4, 0));
         return i;
       }(),
       TRecebido::Remontar},
      {"um a menos",
       [] {
         json i = Itens();
         i.erase(i.size() - 1);
         return i;
       }(),
       TRecebido::Remontar},
      {"um id trocado",
       [] {
         json i = Itens();
         i[2]["id"] = "suco_laranja";
         return i;
       }(),
       TRecebido::Remontar},
      {"dois trocados de lugar",
       [] {
         json i = Itens();
         // The ids are the same set, but an index names an item by its position, so after the swap
         // the cart's counts would belong to the wrong items.
         std::swap(i[0], i[1]);
         return i;
       }(),
       TRecebido::Remontar},
  };
  for (auto& c : casos) {
    // A new model for each row: with a shared one, the ids would be compared with the list left by
    // the row before.
    TModeloLoja n;
    ASSERT_EQ(n.ReceberEstado(Estado(100).dump()), TRecebido::Remontar);
    ASSERT_TRUE(n.MaisUm(kBanana));
    ASSERT_TRUE(n.MaisUm(kPizza));
    EXPECT_EQ(n.ReceberEstado(Estado(100, c.itens).dump()), c.esperado) << c.caso;
    // One banana and one pizza make 2; a rebuilt list leaves 0.
    EXPECT_EQ(n.Contagem(), c.esperado == TRecebido::Aceito ? 2 : 0) << c.caso;
    EXPECT_EQ(n.Itens().size(), c.itens.size()) << c.caso;
  }
}

// The 20th press still works and turns the button off; the 21st returns false and changes nothing.
// Twenty pizzas cost $ 500 and the fixture has $ 100, so money limits the purchase, not the
// adding.
TEST_F(ModeloLoja, MaisParaEmVinte) {
  for (int i = 0; i < 19; ++i) ASSERT_TRUE(m.MaisUm(kPizza));
  EXPECT_TRUE(Cartao(kPizza).maisHabilitado);
  EXPECT_TRUE(m.MaisUm(kPizza));
  EXPECT_EQ(m.Quantidade(kPizza), 20);
  EXPECT_FALSE(Cartao(kPizza).maisHabilitado);
  EXPECT_FALSE(m.MaisUm(kPizza));
  EXPECT_EQ(m.Quantidade(kPizza), 20);
  EXPECT_TRUE(m.MenosUm(kPizza));
  EXPECT_EQ(m.Quantidade(kPizza), 19);
}

// An activity can be had once, so owning it (yoga, qtd 1) blocks the button, while food and
// medicine already owned can be bought again. Water has nothing to buy: it is free and unlimited.
TEST_F(ModeloLoja, AtividadesEItensGratis) {
  struct {
    size_t item;
    const char* nota;
    bool podeAdicionar;
  } casos[] = {
      {kIoga, "já comprada", false},
      {kFutebol, "uma vez só", true},
      {kAgua, "grátis", false},
      {kBanana, "na geladeira: 2", true},
      {kPizza, "", true},
      {kInjecao, "tem: 1", true},
  };
  for (const auto& c : casos) {
    // Read before the press below, because a press that works changes the card: football goes from
    // allowed to refused. The button and MaisUm must agree on every row.
    auto k = Cartao(c.item);
    EXPECT_EQ(k.nota, c.nota) << c.item;
    EXPECT_EQ(k.maisHabilitado, c.podeAdicionar) << c.item;
    EXPECT_EQ(m.MaisUm(c.item), c.podeAdicionar) << c.item;
  }
  // An activity goes in once only.
  EXPECT_EQ(m.Quantidade(kFutebol), 1);
  EXPECT_FALSE(Cartao(kFutebol).maisHabilitado);
  EXPECT_FALSE(m.MaisUm(kFutebol));
  EXPECT_EQ(m.Quantidade(kFutebol), 1);
}

// Football is in the cart when a state arrives saying she already has it. The ids match, so the
// cart is kept in general, but this entry must leave it or she would pay for it twice. The chip
// then loses its number.
TEST_F(ModeloLoja, AtividadeQueChegaSaiDoCarrinho) {
  ASSERT_TRUE(m.MaisUm(kFutebol));
  json i = Itens();
  i[kFutebol]["qtd"] = 1;
  ASSERT_EQ(m.ReceberEstado(Estado(100, i).dump()), TRecebido::Aceito);
  EXPECT_EQ(m.Contagem(), 0);
  EXPECT_FALSE(m.Comprar(1));
  auto v = m.AtualizarLoja();
  EXPECT_EQ(m.Quantidade(kFutebol), 0);
  EXPECT_EQ(v.cartoes[kFutebol].nota, "já comprada");
  EXPECT_EQ(v.chipCarrinho, "Carrinho");
}

// Having exactly the price is enough: 50 for two pizzas leaves 0 and can be bought, while 49 lacks
// 1. A debt adds to what is missing: -1500 with one pizza lacks 1525.
TEST_F(ModeloLoja, DinheiroESobra) {
  struct {
    int dinheiro;
    int pizzas;
    const char* dinheiroTexto;
    bool sobraVisivel;
    TRotulo sobra;
    TRotulo resumo;
    bool comprar;
  } casos[] = {
      {999, 0, "$ 999", false, {}, {"Carrinho vazio", TCor::Fraco}, false},
      {1000,
       1,
       "$ 1.000",
       true,
       {"→  $ 975 depois da compra", TCor::Verde},
       {"Carrinho: 1 item  ·  $ 25", TCor::Texto},
       true},
      {50,
       2,
       "$ 50",
       true,
       {"→  $ 0 depois da compra", TCor::Verde},
       {"Carrinho: 2 itens  ·  $ 50", TCor::Texto},
       true},
      {49, 2, "$ 49", true, {"→  faltam $ 1", TCor::Vermelho}, {"Carrinho: 2 itens  ·  $ 50", TCor::Vermelho}, false},
      {-1500,
       1,
       "$ -1.500",
       true,
       {"→  faltam $ 1.525", TCor::Vermelho},
       {"Carrinho: 1 item  ·  $ 25", TCor::Vermelho},
       false},
  };
  for (const auto& c : casos) {
    TModeloLoja n;
    n.ReceberEstado(Estado(c.dinheiro).dump());
    for (int i = 0; i < c.pizzas; ++i) n.MaisUm(kPizza);
    auto v = n.AtualizarLoja();
    EXPECT_EQ(v.dinheiro, c.dinheiroTexto) << c.dinheiro;
    EXPECT_EQ(v.sobraVisivel, c.sobraVisivel) << c.dinheiro;
    // With an empty cart the label is hidden and its content is not pinned.
    if (c.sobraVisivel) {
      EXPECT_EQ(v.sobra, c.sobra) << c.dinheiro;
    }
    EXPECT_EQ(v.resumo, c.resumo) << c.dinheiro;
    EXPECT_EQ(v.comprarHabilitado, c.comprar) << c.dinheiro;
    // Comes last because a purchase that goes through empties the cart. It must succeed exactly
    // when the button was enabled.
    EXPECT_EQ(n.Comprar(1000).has_value(), c.comprar) << c.dinheiro;
  }
  TModeloLoja n;
  n.ReceberEstado(Estado(10).dump());
  n.MaisUm(kPizza);
  // 25 for the pizza less the 10 in hand.
  EXPECT_EQ(n.AtualizarLoja().status, (TRotulo{"Faltam $ 15. Tire alguma coisa do carrinho.", TCor::Vermelho}));
}

// The cart costs 2 x 5 + 6 + 250 = 266, more than the fixture's 100, hence the richer state before
// buying. The juice goes in first, yet the message follows the order of the item list.
TEST_F(ModeloLoja, CompraNaOrdemDaListaEsvaziaOCarrinho) {
  m.MaisUm(kSuco);
  m.MaisUm(kBanana);
  m.MaisUm(kBanana);
  m.MaisUm(kFutebol);
  m.ReceberEstado(Estado(1000).dump());  // same ids: the cart stays
  auto pedido = m.Comprar(5000);
  ASSERT_TRUE(pedido);
  EXPECT_EQ(*pedido, "COMPRAR banana:2,suco_uva:1,futebol:1");
  EXPECT_EQ(m.Contagem(), 0);
  auto v = m.AtualizarLoja();
  EXPECT_EQ(v.status, (TRotulo{"Pedido enviado! Ela vai pedir pelo celular.", TCor::Verde}));
  EXPECT_FALSE(v.comprarHabilitado);
  EXPECT_FALSE(m.Comprar(5001));  // an empty cart sends nothing
  // The notice lasts 4000 ms from the purchase at 5000, so 8999 is too early. Tique returns true
  // on the call that ends it, and the status then shows the order still under way.
  EXPECT_FALSE(m.Tique(8999));
  EXPECT_TRUE(m.Tique(9000));
  EXPECT_EQ(m.AtualizarLoja().status, (TRotulo{"Ela está pedindo pelo celular...", TCor::Rosa}));
  // Under way until a state says otherwise.
  m.MaisUm(kBanana);
  EXPECT_FALSE(m.Comprar(9000));
  // The added blank makes the text differ from the last one; the same bytes would be ignored and
  // the order would stay under way.
  m.ReceberEstado(Estado(1000).dump() + " ");
  EXPECT_FALSE(m.Comprando());
  EXPECT_EQ(m.Comprar(9001), "COMPRAR banana:1");
  m.ReceberEstado(Estado(1000).dump());
  // The state just received ended the second order too, so what refuses this call is the empty
  // cart.
  EXPECT_FALSE(m.Comprar(9002));
}

// Waiting or a press can end the notice. The + on free water and the − on a pizza that is not in
// the cart change no count, yet they end it as well; choosing a category does not.
TEST_F(ModeloLoja, AvisoDuraQuatroSegundosEAcabaComMaisOuMenos) {
  struct {
    const char* caso;
    int64_t agora;
    // The lambdas capture nothing, so they convert to a plain function pointer; null means the row
    // just waits.
    void (*acao)(TModeloLoja&);
    bool aindaAviso;
  } casos[] = {
      {"3999 ms depois", 3999, nullptr, true},
      {"4000 ms depois", 4000, nullptr, false},
      {"+ logo depois", 1, [](TModeloLoja& n) { n.MaisUm(kPizza); }, false},
      {"− logo depois", 1, [](TModeloLoja& n) { n.MenosUm(kPizza); }, false},
      {"+ que não muda nada", 1, [](TModeloLoja& n) { n.MaisUm(kAgua); }, false},
      {"outra categoria", 1, [](TModeloLoja& n) { n.EscolherCategoria(2); }, true},
      {"outra página", 1, [](TModeloLoja& n) { n.EscolherModo(TPagina::Carrinho); }, false},
      {"limpar", 1, [](TModeloLoja& n) { n.LimparCarrinho(); }, false},
  };
  for (const auto& c : casos) {
    TModeloLoja n;
    n.ReceberEstado(Estado(1000).dump());
    n.MaisUm(kBanana);
    ASSERT_TRUE(n.Comprar(10000));
    if (c.acao) c.acao(n);
    bool acabou = n.Tique(10000 + c.agora);
    auto v = n.AtualizarLoja();
    EXPECT_EQ(v.status.texto == "Pedido enviado! Ela vai pedir pelo celular.", c.aindaAviso) << c.caso;
    // On the rows with a press the notice may already be gone before Tique runs, so its answer is
    // checked just for the waiting rows.
    if (!c.acao) {
      EXPECT_EQ(acabou, !c.aindaAviso) << c.caso;
    }
  }
}

// A filter is one of the four group names, matched exactly: a capital, a trailing blank or a
// plural is refused. A match goes to the shop page and picks the category, counted from 1 in the
// order comida, bebida, remedio, atividade.
TEST_F(ModeloLoja, FiltroMostraUmaCategoria) {
  m.EscolherModo(TPagina::Geladeira);
  EXPECT_TRUE(m.AplicarFiltro("bebida"));
  EXPECT_EQ(m.Pagina(), TPagina::Loja);
  EXPECT_EQ(m.Categoria(), 2);
  auto v = m.AtualizarLoja();
  for (size_t i = 0; i < v.cartoes.size(); ++i) EXPECT_EQ(v.cartoes[i].visivel, i == kSuco || i == kAgua) << i;
  for (const char* f : {"", "Bebida", "bebida ", "bebidas", "geladeira"}) {
    // Set again for each bad filter, to values a match on "bebida" would change, so that a filter
    // wrongly accepted shows up in both checks.
    m.EscolherCategoria(1);
    m.EscolherModo(TPagina::Carrinho);
    EXPECT_FALSE(m.AplicarFiltro(f)) << f;
    EXPECT_EQ(m.Categoria(), 1) << f;
    EXPECT_EQ(m.Pagina(), TPagina::Carrinho) << f;
  }
  const char* grupos[] = {"comida", "bebida", "remedio", "atividade"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_TRUE(m.AplicarFiltro(grupos[c]));
    EXPECT_EQ(m.Categoria(), c + 1);
  }
}

TEST_F(ModeloLoja, PaginasMostramOsCartoesCertos) {
  m.MaisUm(kPizza);
  m.MaisUm(kPizza);
  struct {
    TPagina pagina;
    std::vector<size_t> visiveis;
  } casos[] = {
      {TPagina::Loja, {kBanana, kPizza, kSuco, kInjecao, kAgua, kIoga, kFutebol}},
      {TPagina::Carrinho, {kPizza}},
      {TPagina::Geladeira, {kBanana, kInjecao, kAgua}},  // unlimited shows; activities never
  };
  for (const auto& c : casos) {
    m.EscolherModo(c.pagina);
    auto v = m.AtualizarLoja();
    std::vector<size_t> visiveis;
    for (size_t i = 0; i < v.cartoes.size(); ++i)
      if (v.cartoes[i].visivel) visiveis.push_back(i);
    EXPECT_EQ(visiveis, c.visiveis) << static_cast<int>(c.pagina);
    EXPECT_FALSE(v.vazioVisivel);
  }
  m.EscolherModo(TPagina::Carrinho);
  auto pizza = Cartao(kPizza);
  // On the cart page the price is the total for the line, 2 x 25, and the note gives the unit
  // price.
  EXPECT_EQ(pizza.preco, (TRotulo{"$ 50", TCor::Amarelo}));
  EXPECT_EQ(pizza.nota, "$ 25 cada");
  EXPECT_EQ(pizza.quantidade, (TRotulo{"2", TCor::Verde}));
  EXPECT_EQ(Cartao(kBanana).quantidade, (TRotulo{"0", TCor::Fraco}));
  EXPECT_FALSE(Cartao(kBanana).menosHabilitado);

  m.EscolherModo(TPagina::Geladeira);
  auto v = m.AtualizarLoja();
  EXPECT_EQ(v.chipGeladeira, "Geladeira (3)");  // 2 bananas and 1 injection; water and yoga do not count
  EXPECT_EQ(v.chipCarrinho, "Carrinho (2)");
  EXPECT_FALSE(v.botoesVisiveis);
  EXPECT_EQ(v.resumo.texto, "O que ela tem");
  EXPECT_EQ(v.status, (TRotulo{"Ela pega na geladeira e come (ou bebe) na mesa.", TCor::Fraco}));
  // The word on the button follows the group: food is eaten, medicine taken, drink drunk.
  struct {
    size_t item;
    const char* preco;
    const char* acao;
  } geladeira[] = {{kBanana, "x 2", "Comer"}, {kInjecao, "x 1", "Tomar"}, {kAgua, "x ∞", "Beber"}};
  for (const auto& g : geladeira) {
    EXPECT_TRUE(v.cartoes[g.item].comAcao);
    EXPECT_EQ(v.cartoes[g.item].preco, (TRotulo{g.preco, TCor::Texto}));
    EXPECT_EQ(v.cartoes[g.item].acao, g.acao);
    EXPECT_EQ(v.cartoes[g.item].nota, "");
    EXPECT_TRUE(v.cartoes[g.item].acaoHabilitada);
  }
}

// Water must go to 0 too: its -1 would keep it in the fridge and the page would not be empty.
TEST_F(ModeloLoja, PaginasVazias) {
  json i = Itens();
  for (auto& x : i) x["qtd"] = 0;
  m.ReceberEstado(Estado(100, i).dump());
  struct {
    TPagina pagina;
    int categoria;
    const char* vazio;
  } casos[] = {
      {TPagina::Geladeira, 0, "A geladeira está vazia. Compre na aba Loja!"},
      {TPagina::Carrinho, 0, "O carrinho está vazio. Escolha na aba Loja!"},
  };
  for (const auto& c : casos) {
    m.EscolherModo(c.pagina);
    auto v = m.AtualizarLoja();
    EXPECT_TRUE(v.vazioVisivel);
    EXPECT_EQ(v.vazio, c.vazio);
  }
  TModeloLoja n;
  // A list with no items at all gives the shop page its own text.
  n.ReceberEstado(Estado(100, json::array()).dump());
  EXPECT_EQ(n.AtualizarLoja().vazio, "Nada aqui.");
  EXPECT_TRUE(n.AtualizarLoja().vazioVisivel);
}

// Food and drink share the COMER command; just the notice tells eating from drinking. The notice
// also lowers the name's capital, accents included: "Injeção" becomes "injeção".
TEST_F(ModeloLoja, PedirDaGeladeira) {
  struct {
    size_t item;
    const char* datagrama;
    const char* aviso;
  } casos[] = {
      {kBanana, "COMER banana", "Pedido: comer banana."},
      {kSuco, "COMER suco_uva", "Pedido: beber suco de uva."},
      {kInjecao, "TOMAR injecao_azul", "Pedido: tomar injeção azul."},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(m.PedirItem(c.item, 100), c.datagrama);
    EXPECT_EQ(m.AtualizarLoja().status, (TRotulo{c.aviso, TCor::Verde}));
  }
  // A dead pet takes no requests: the button is off and PedirItem itself refuses.
  json e = Estado(100);
  e["morta"] = true;
  m.ReceberEstado(e.dump());
  m.EscolherModo(TPagina::Geladeira);
  auto v = m.AtualizarLoja();
  EXPECT_FALSE(v.cartoes[kBanana].acaoHabilitada);
  EXPECT_EQ(v.desejo, "Ela virou fantasminha... (Renascer, no menu dela)");
  EXPECT_FALSE(m.PedirItem(kBanana, 200));
}

// The wish carries the text of the item's nome, "Pizza", not its id. 125 seconds left read 02:05.
TEST_F(ModeloLoja, DesejoEBarras) {
  json e = Estado(100);
  e["desejo"] = "Pizza";
  e["desejo_resta"] = 125;
  m.ReceberEstado(e.dump());
  auto v = m.AtualizarLoja();
  EXPECT_EQ(v.desejo, "Desejo: Pizza  (02:05)");
  EXPECT_TRUE(v.cartoes[kPizza].desejado);
  EXPECT_EQ(v.cartoes[kPizza].nome, (TRotulo{"Pizza   ♥ ela quer!", TCor::Rosa}));
  EXPECT_FALSE(v.cartoes[kBanana].desejado);
  EXPECT_EQ(v.cartoes[kBanana].nome, (TRotulo{"Banana", TCor::Texto}));
  // 40.5 rounds to even.
  EXPECT_EQ(v.barras, "Comida 40   ·   Sede 70   ·   Saúde 90");
  // Without "barras" the line stays as it was; with an object lacking bars they read 0.
  e.erase("barras");
  m.ReceberEstado(e.dump());
  EXPECT_EQ(m.AtualizarLoja().barras, "Comida 40   ·   Sede 70   ·   Saúde 90");
  e["barras"] = json::object();
  m.ReceberEstado(e.dump());
  EXPECT_EQ(m.AtualizarLoja().barras, "Comida 0   ·   Sede 0   ·   Saúde 0");
}

// The 7 becomes an item with an empty id and no price instead of being skipped, so positions in
// the model still match those in the JSON list.
TEST_F(ModeloLoja, ElementoQueNaoEObjetoViraItemVazio) {
  json i = Itens();
  i.push_back(7);
  ASSERT_EQ(m.ReceberEstado(Estado(100, i).dump()), TRecebido::Remontar);
  const TItem& vazio = m.Itens().back();
  EXPECT_EQ(vazio.id, "");
  EXPECT_EQ(vazio.preco, 0);
  EXPECT_EQ(m.AtualizarLoja().cartoes.size(), i.size());
}

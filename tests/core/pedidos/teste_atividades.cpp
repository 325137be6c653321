/*
 * Turns a JSON list of items into a menu of requests, then into command texts and screen boxes,
 * and checks each stage. LerLista fills a TEstadoPedidos, and MontarCatalogo makes one flat list
 * from it, in which a section header covers the elements up to the next header. ComandoDoBotao and
 * AlvoDaSecao read single elements of that list, while DiagramarAtividades gives back one box per
 * element at the same index. The helpers below look elements up by their exact caption, so a
 * changed caption breaks lookups as well as text checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/pedidos/Atividades.h"
#include "core/pedidos/EstadoPedidos.h"

namespace zelu {
namespace {

// Wraps raw JSON text as the "itens" object. The state is local and dies on return, so the
// elements must not refer back to it.
TElementosAtividade Catalogo(const std::string& itens) {
  TEstadoPedidos e;
  e.LerLista(R"({"itens":)" + itens + "}");
  return MontarCatalogo(e);
}

// Matches the full caption, including any price or quantity, and returns the first hit or nullptr.
// The pointer goes into c, so the catalogue has to be kept in a variable while it is used.
const TElementoAtividade* Achar(const TElementosAtividade& c, std::string_view legenda) {
  for (const auto& e : c)
    if (e.legenda == legenda) return &e;
  return nullptr;
}

std::vector<std::string> Secoes(const TElementosAtividade& c) {
  std::vector<std::string> r;
  for (const auto& e : c)
    if (e.tipo == TTipoElemento::Secao) r.push_back(e.legenda);
  return r;
}

// The elements between a section header and the next one.
TElementosAtividade DaSecao(const TElementosAtividade& c, std::string_view secao) {
  TElementosAtividade r;
  bool dentro = false;
  for (const auto& e : c) {
    // A header switches the flag and isn't copied itself. Elements before the first header are
    // skipped, and an unknown section gives an empty list.
    if (e.tipo == TTipoElemento::Secao) {
      dentro = e.legenda == secao;
      continue;
    }
    if (dentro) r.push_back(e);
  }
  return r;
}

// The quantities cover the display cases: 3, 1, 0 and -1. The id "agua_x" is unlike its name
// "Pão", so a test can tell which of the two a command uses.
const char* kCheio = R"({"roupa":"pijama","trabalhar":"","morta":false,
  "comidas":[{"id":"banana","nome":"Banana","qtd":3},{"id":"agua_x","nome":"Pão","qtd":-1}],
  "bebidas":[{"id":"suco","nome":"Suco","qtd":0}],
  "remedios":[{"id":"xarope","nome":"Xarope","qtd":1}],
  "bloqueadas":{}})";

TEST(PedidosCatalogo, AntesDoPrimeiroPayloadSoAEspera) {
  // LerLista isn't called, so the state has no list yet and the catalogue is one waiting note.
  TEstadoPedidos e;
  EXPECT_EQ(MontarCatalogo(e),
            (TElementosAtividade{{TTipoElemento::Nota, "Esperando o pet...", {}, {}, TVisual::Normal, {}}}));
}

TEST(PedidosCatalogo, SecoesNaOrdemEComLigacaoALoja) {
  auto c = Catalogo(kCheio);
  EXPECT_EQ(Secoes(c), (std::vector<std::string>{"Atividades", "Cuidados", "Comer", "Beber", "Remédios", "Roupas"}));
  EXPECT_EQ(AlvoDaSecao(*Achar(c, "Atividades")), "loja atividade");
  EXPECT_EQ(AlvoDaSecao(*Achar(c, "Comer")), "loja comida");
  EXPECT_EQ(AlvoDaSecao(*Achar(c, "Beber")), "loja bebida");
  EXPECT_EQ(AlvoDaSecao(*Achar(c, "Remédios")), "loja remedio");
  // An empty target marks a header that doesn't lead to the shop.
  EXPECT_EQ(AlvoDaSecao(*Achar(c, "Cuidados")), "");
  EXPECT_EQ(AlvoDaSecao(*Achar(c, "Roupas")), "");
  std::vector<std::string> atividades;
  for (const auto& e : DaSecao(c, "Atividades")) atividades.push_back(e.legenda);
  EXPECT_EQ(atividades, (std::vector<std::string>{"Estudar", "Trabalhar", "Video Game", "Sentar", "Ioga", "Futebol",
                                                  "Barra fixa", "Pula Pula", "Relaxar", "Esteira", "Dormir"}));
}

TEST(PedidosCatalogo, RenascerSoQuandoMorta) {
  auto viva = DaSecao(Catalogo(kCheio), "Cuidados");
  ASSERT_EQ(viva.size(), 2u);
  EXPECT_EQ(viva[0].acao, "banho");
  EXPECT_EQ(viva[1].acao, "banheiro");
  // "Renascer" is put ahead of the two usual entries, so positions in this section shift when the
  // pet is dead.
  auto morta = DaSecao(Catalogo(R"({"morta":true})"), "Cuidados");
  ASSERT_EQ(morta.size(), 3u);
  EXPECT_EQ(morta[0].legenda, "Renascer");
  EXPECT_EQ(morta[0].acao, "renascer");
}

TEST(PedidosCatalogo, BloqueadasViramBotoesDaLoja) {
  auto c = Catalogo(R"({"bloqueadas":{"ioga":1500,"jogar":300,"estudar":10,"sentar":5}})");
  // The price is part of the caption, with a dot between thousands: 1500 becomes "1.500" and 300
  // stays as it is.
  const auto* ioga = Achar(c, "Ioga  ·  $ 1.500");
  ASSERT_NE(ioga, nullptr);
  EXPECT_EQ(ioga->visual, TVisual::Bloqueado);
  // A locked button opens the shop page in either mode instead of sending a request; ComandoAbrir
  // then puts "ABRIR " in front.
  EXPECT_EQ(ComandoDoBotao(*ioga, false), (TComandoBotao{TComandoBotao::TTipo::AbrirNoPet, "loja atividade"}));
  EXPECT_EQ(ComandoAbrir(ComandoDoBotao(*ioga, true).texto), "ABRIR loja atividade");
  EXPECT_NE(Achar(c, "Video Game  ·  $ 300"), nullptr);
  // Only the lockable entries look at "bloqueadas".
  EXPECT_EQ(Achar(c, "Estudar")->visual, TVisual::Normal);
  EXPECT_EQ(Achar(c, "Sentar")->visual, TVisual::Normal);
  EXPECT_EQ(Achar(c, "Futebol")->acao, "futebol");
}

TEST(PedidosCatalogo, TrabalharConformeOTexto) {
  struct TCaso {
    const char* trabalhar;
    const char* legenda;
    TVisual visual;
  };
  // The reason is matched with case, so "Estudar" falls into the general "se cuidar" text like
  // other non-empty strings. A value that isn't a string, such as 7, counts as no obstacle.
  const std::vector<TCaso> casos = {{"\"\"", "Trabalhar", TVisual::Normal},
                                    {"\"estudar\"", "Trabalhar (precisa estudar)", TVisual::Indisponivel},
                                    {"\"banho\"", "Trabalhar (precisa se cuidar)", TVisual::Indisponivel},
                                    {"\"Estudar\"", "Trabalhar (precisa se cuidar)", TVisual::Indisponivel},
                                    {"7", "Trabalhar", TVisual::Normal}};
  for (const auto& k : casos) {
    auto c = Catalogo(std::string(R"({"trabalhar":)") + k.trabalhar + "}");
    const auto* b = Achar(c, k.legenda);
    ASSERT_NE(b, nullptr) << k.trabalhar;
    EXPECT_EQ(b->visual, k.visual);
    EXPECT_EQ(b->acao, "trabalhar");
    // An unavailable button keeps its action but must not yield a command to send.
    const bool responde = ComandoDoBotao(*b, false).tipo == TComandoBotao::TTipo::Enviar;
    EXPECT_EQ(responde, k.visual == TVisual::Normal) << k.trabalhar;
  }
}

TEST(PedidosCatalogo, GeladeiraComItensEVazia) {
  auto c = Catalogo(kCheio);
  auto comer = DaSecao(c, "Comer");
  ASSERT_EQ(comer.size(), 2u);
  // A quantity of -1 reads "grátis", while 0 is still listed as a number. Commands carry the id,
  // not the displayed name.
  EXPECT_EQ(comer[0].legenda, "Banana  ·  3");
  EXPECT_EQ(comer[1].legenda, "Pão  ·  grátis");
  EXPECT_EQ(ComandoDoBotao(comer[1], false).texto, "PEDIR comer agua_x");
  EXPECT_EQ(DaSecao(c, "Beber")[0].legenda, "Suco  ·  0");
  EXPECT_EQ(ComandoDoBotao(DaSecao(c, "Remédios")[0], true).texto, "FILA remedio xarope");

  // An empty array, a value of the wrong type and an absent key must all end in the same pair: a
  // note and a button to the shop.
  auto vazia = Catalogo(R"({"comidas":[],"bebidas":5})");
  struct TCaso {
    const char* secao;
    const char* nota;
    const char* alvo;
  };
  for (const TCaso& k : {TCaso{"Comer", "Nada para comer na geladeira.", "loja comida"},
                         TCaso{"Beber", "Nada para beber na geladeira.", "loja bebida"},
                         TCaso{"Remédios", "Nenhum remédio.", "loja remedio"}}) {
    auto s = DaSecao(vazia, k.secao);
    ASSERT_EQ(s.size(), 2u) << k.secao;
    EXPECT_EQ(s[0].tipo, TTipoElemento::Nota);
    EXPECT_EQ(s[0].legenda, k.nota);
    EXPECT_EQ(s[1].legenda, "Ir à loja");
    EXPECT_EQ(ComandoDoBotao(s[1], false), (TComandoBotao{TComandoBotao::TTipo::AbrirNoPet, k.alvo}));
  }
}

TEST(PedidosCatalogo, RoupaVestidaEscolhida) {
  struct TCaso {
    const char* itens;
    const char* escolhida;
  };
  // Empty or absent clothing counts as "Uniforme", but an unknown one such as "capa" leaves
  // nothing chosen.
  for (const TCaso& k :
       {TCaso{R"({"roupa":"pijama"})", "Pijama"}, TCaso{R"({"roupa":""})", "Uniforme"}, TCaso{R"({})", "Uniforme"},
        TCaso{R"({"roupa":"diversao"})", "Diversão"}, TCaso{R"({"roupa":"capa"})", ""}}) {
    auto roupas = DaSecao(Catalogo(k.itens), "Roupas");
    ASSERT_EQ(roupas.size(), 8u);
    std::string escolhidas;
    // Joining the captions also catches two chosen buttons, since the combined string would match
    // no expected name.
    for (const auto& r : roupas)
      if (r.visual == TVisual::Escolhido) escolhidas += r.legenda;
    EXPECT_EQ(escolhidas, k.escolhida) << k.itens;
  }
}

TEST(PedidosComandos, ModoDeFilaOuAgora) {
  auto c = Catalogo(kCheio);
  const auto* pijama = Achar(c, "Pijama");
  const auto* estudar = Achar(c, "Estudar");
  EXPECT_EQ(ComandoDoBotao(*pijama, true).texto, "FILA roupa pijama");
  EXPECT_EQ(ComandoDoBotao(*pijama, false).texto, "PEDIR roupa pijama");
  EXPECT_EQ(ComandoDoBotao(*estudar, false).texto, "PEDIR estudar");  // no blank without a detail
  EXPECT_EQ(ComandoDoBotao(*estudar, true).texto, "FILA estudar");
  // A chosen button still asks (the pet decides what it means).
  EXPECT_EQ(ComandoDoBotao(*Achar(c, "Pijama"), false).tipo, TComandoBotao::TTipo::Enviar);
  // Headers and notes are not buttons.
  EXPECT_EQ(ComandoDoBotao(*Achar(c, "Comer"), false).tipo, TComandoBotao::TTipo::Nada);
  // The kMarcaLoja action makes this a shop button: its detail is trimmed, and queue mode doesn't
  // change the command.
  TElementoAtividade loja{TTipoElemento::Botao, "Ir", kMarcaLoja, "  comida ", TVisual::Normal, {}};
  EXPECT_EQ(ComandoDoBotao(loja, true).texto, "loja comida");
  EXPECT_STRNE(DicaModo(true), DicaModo(false));
}

TEST(PedidosDiagrama, LinhasQuebramESecoesEspacam) {
  // Every caption 100 wide: buttons are 126 wide; a row of 300 holds two.
  TElementosAtividade c = {
      {TTipoElemento::Secao, "A", {}, {}, TVisual::Normal, {}},
      {TTipoElemento::Botao, "1", "x", {}, TVisual::Normal, {}},
      {TTipoElemento::Botao, "2", "x", {}, TVisual::Normal, {}},
      {TTipoElemento::Botao, "3", "x", {}, TVisual::Normal, {}},
      {TTipoElemento::Secao, "B", {}, {}, TVisual::Normal, {}},
      {TTipoElemento::Nota, "n", {}, {}, TVisual::Normal, {}},
      {TTipoElemento::Botao, "4", "x", {}, TVisual::Normal, {}},
  };
  // Buttons add 26 to the caption and sit 6 apart: 16 + 126 + 6 = 148. The third would end at 280
  // + 126 = 406, past 300, so it drops 36 to y 60.
  auto d = DiagramarAtividades(c, 300, [](const TElementoAtividade&) { return 100; });
  ASSERT_EQ(d.caixas.size(), c.size());
  EXPECT_EQ(d.caixas[0], (TCaixa{16, 0, 400, 20}));
  EXPECT_EQ(d.caixas[1], (TCaixa{16, 24, 126, 30}));
  EXPECT_EQ(d.caixas[2], (TCaixa{148, 24, 126, 30}));  // 148 + 126 = 274 fits in 300
  EXPECT_EQ(d.caixas[3], (TCaixa{16, 60, 126, 30}));   // wrapped
  // A header starts 14 below the row before it, 60 + 30 + 14 = 104, and its content 24 further
  // down at 128. Its width of 400 ignores the row width.
  EXPECT_EQ(d.caixas[4], (TCaixa{16, 104, 400, 20}));
  EXPECT_EQ(d.caixas[5], (TCaixa{16, 134, 100, 18}));  // a note sits 6 lower
  // Notes get no padding and a gap of 8: 16 + 100 + 8 = 124.
  EXPECT_EQ(d.caixas[6], (TCaixa{124, 128, 126, 30}));
  EXPECT_EQ(d.altura, 128 + 30 + 30);

  // Exactly at the row width stays; one pixel more wraps.
  for (int larguraLinha : {274, 273}) {
    auto e = DiagramarAtividades({c[1], c[2]}, larguraLinha, [](const TElementoAtividade&) { return 100; });
    EXPECT_EQ(e.caixas[1].y, larguraLinha == 274 ? 0 : 36) << larguraLinha;
  }
  // A caption wider than the row is cut to it, on a row of its own.
  for (int32_t texto : {374, 375, 2000}) {
    auto f = DiagramarAtividades({c[1], c[2]}, 416,
                                 [&](const TElementoAtividade& e) { return e.legenda == "1" ? 100 : texto; });
    EXPECT_EQ(f.caixas[1], (TCaixa{16, 36, std::min(texto + 26, 400), 30})) << texto;
  }
}

TEST(PedidosDiagrama, CatalogoLongoCabeNaLargura) {
  TEstadoPedidos e;
  TJson itens = TJson::parse(kCheio);
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    itens["comidas"].push_back(
        {{"id", std::string("c").append(n)}, {"nome", std::string("Comida ").append(n)}, {"qtd", i}});
  }
  e.LerLista(TJson{{"itens", itens}}.dump());
  auto c = MontarCatalogo(e);
  const int32_t linha = 416;
  // size() counts bytes, so accented letters weigh double; the test needs varied widths, not true
  // ones.
  auto d = DiagramarAtividades(c, linha,
                               [](const TElementoAtividade& x) { return static_cast<int32_t>(x.legenda.size() * 7); });
  int32_t ultimoY = -1;
  for (size_t i = 0; i < c.size(); ++i) {
    const auto& k = d.caixas[i];
    // Buttons at the left margin are passed over here; those further right must end within the
    // row, or they should have wrapped.
    if (c[i].tipo == TTipoElemento::Botao && k.x > 16) {
      EXPECT_LE(k.x + k.largura, linha) << c[i].legenda;
    }
    EXPECT_GE(k.y, ultimoY - 6) << c[i].legenda;  // never goes back up (notes sit 6 lower)
    // Keeping the maximum lets a button follow a note: its y is 6 less than the note's, which the
    // check above allows.
    ultimoY = std::max(ultimoY, k.y);
  }
  EXPECT_GT(d.altura, 600);
}

}  // namespace
}  // namespace zelu

/*
 * Feeds JSON payloads to the state behind the requests window and checks what the window would
 * show: queue, finished list, current request, items and enabled buttons. The free readers turn
 * JSON into lists and put defaults where a type is wrong. LerLista takes a whole payload and
 * reports whether to refresh the view and whether to rebuild the catalogue. State carries over
 * from one payload to the next, so a missing part can leave earlier values in place, and tests
 * that reuse one object depend on the order of their payloads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pedidos/EstadoPedidos.h"

namespace zelu {
namespace {

const char* kBase = R"({"nome":"Zelu","fazendo":"dormindo",
  "atual":{"id":7,"texto":"estudar","origem":"menu","estado":"","motivo":"","hora":"10:05","pausado":false},
  "fila":[{"id":8,"texto":"sentar","origem":"conversa","hora":"10:06"},
          {"id":9,"texto":"dormir","origem":"interacoes","hora":"10:07","pausado":true,"motivo":"ela foi interrompida"}],
  "feitos":[{"id":3,"texto":"comer banana","origem":"loja","estado":"feito","hora":"09:00"}],
  "itens":{"roupa":"pijama","trabalhar":"","morta":false,
           "comidas":[{"id":"banana","nome":"Banana","qtd":2}],"bebidas":[],"remedios":[],
           "bloqueadas":{"ioga":1500}}})";

// Members are judged one by one: the string "5" gives id 0 and the number 1 gives pausado false,
// while the valid estado and hora beside them are still read.
TEST(PedidosLer, PedidoComMembrosDeTipoErradoUsaPadroes) {
  auto j = TJson::parse(R"({"id":"5","texto":3,"origem":null,"estado":"feito","motivo":[],"hora":"1","pausado":1})");
  TPedido p = LerPedido(j);
  EXPECT_EQ(p, (TPedido{0, "", "", "feito", "", "1", false}));
  EXPECT_EQ(LerPedido(TJson::parse(R"({"id":2.5})")).id, 2);  // halves to even
  EXPECT_EQ(LerPedido(TJson::parse(R"({"id":3.6,"pausado":true})")), (TPedido{4, "", "", "", "", "", true}));
}

// An invalid element becomes a default entry instead of being dropped, so what follows keeps its
// index: id 2 stays at position 3. A member that is not an array, such as the object under
// "feitos", reads as an empty list.
TEST(PedidosLer, ListasGuardamOLugarDeElementosInvalidos) {
  auto j = TJson::parse(R"({"fila":[{"id":1},5,"x",{"id":2}],"feitos":{"id":1},
    "comidas":[{"id":7,"nome":"Pão","qtd":-1},null,{"id":"uva","nome":"Uva","qtd":0}]})");
  TPedidos fila = LerPedidos(j, "fila");
  ASSERT_EQ(fila.size(), 4u);
  EXPECT_EQ(fila[0].id, 1);
  EXPECT_EQ(fila[1], TPedido{});
  EXPECT_EQ(fila[2], TPedido{});
  EXPECT_EQ(fila[3].id, 2);
  EXPECT_TRUE(LerPedidos(j, "feitos").empty());
  EXPECT_TRUE(LerPedidos(j, "falta").empty());
  // A number as "id" gives an empty id; -1 is free, 0 is a count of 0.
  EXPECT_EQ(LerItens(j, "comidas"), (TItensPet{{"", "Pão", -1}, {}, {"uva", "Uva", 0}}));
  EXPECT_TRUE(LerItens(j, "feitos").empty());
}

// The keys are not in alphabetical order, so a reader or JSON type that sorted them would fail
// here. 1500.4 rounds to 1500, and a value that is not a number gives 0 but keeps its entry.
TEST(PedidosLer, BloqueadasNaOrdemDoObjeto) {
  auto j = TJson::parse(R"({"b":{"relaxar":350,"ioga":1500.4,"jogar":"x","barra":180}, "c":[1]})");
  EXPECT_EQ(LerBloqueadas(j, "b"),
            (TItensPet{{"relaxar", "", 350}, {"ioga", "", 1500}, {"jogar", "", 0}, {"barra", "", 180}}));
  EXPECT_TRUE(LerBloqueadas(j, "c").empty());
  EXPECT_TRUE(LerBloqueadas(j, "d").empty());
}

// An unknown origin passes through unchanged, and the match is case-sensitive, so "Menu" is not
// translated. Prices get a dot before the last three digits and another before the last six. The
// minus sign takes no part in the grouping, or -123456 would gain a dot right after it.
TEST(PedidosTextos, OrigemEPreco) {
  const std::vector<std::pair<std::string, std::string>> origens = {{"menu", "pelo menu"},
                                                                    {"conversa", "pela conversa"},
                                                                    {"sozinha", "sozinha"},
                                                                    {"loja", "pela loja"},
                                                                    {"interacoes", "pelas interações"},
                                                                    {"telefone", "telefone"},
                                                                    {"", ""},
                                                                    {"Menu", "Menu"}};
  for (const auto& [o, t] : origens) EXPECT_EQ(OrigemTexto(o), t) << o;
  const std::vector<std::pair<int32_t, std::string>> precos = {
      {0, "$ 0"},
      {500, "$ 500"},
      {999, "$ 999"},
      {1000, "$ 1.000"},
      {1500, "$ 1.500"},
      {999999, "$ 999.999"},
      {1000000, "$ 1.000.000"},
      {1234567, "$ 1.234.567"},
      {2147483647, "$ 2147.483.647"},  // never more than two dots
      {-500, "$ -500"},
      {-1500, "$ -1.500"},
      {-123456, "$ -123.456"}};
  for (const auto& [p, t] : precos) EXPECT_EQ(PrecoTexto(p), t) << p;
}

// "à" and "ó" take two bytes in UTF-8, so raising only the first byte would leave them unchanged
// or broken. Empty text and a leading digit come back as they were.
TEST(PedidosTextos, PrimeiraMaiusculaConheceUtf8) {
  EXPECT_EQ(PrimeiraMaiuscula("dormindo"), "Dormindo");
  EXPECT_EQ(PrimeiraMaiuscula("à toa"), "À toa");
  EXPECT_EQ(PrimeiraMaiuscula("ótimo dia"), "Ótimo dia");
  EXPECT_EQ(PrimeiraMaiuscula(""), "");
  EXPECT_EQ(PrimeiraMaiuscula("1 coisa"), "1 coisa");
}

// One step of a sequence of payloads and what the window must see after it.
struct TPasso {
  const char* nome;
  std::string payload;
  // In the table remontar is set only where atualizar is too: it needs items that differ from the
  // last ones accepted, while atualizar needs just a valid payload that differs from the previous
  // one.
  bool atualizar, remontar;
  size_t fila, feitos;
  bool atual;
  const char* roupa;
};

TEST(PedidosLerLista, SequenciaDePayloads) {
  TJson j = TJson::parse(kBase);
  // The edits to j pile up: semAtual lacks the current request, semItens lacks the items as well,
  // and filaVazia adds an empty queue to both. That is why no current request is expected through
  // all three steps.
  j.erase("atual");
  const std::string semAtual = j.dump();
  j.erase("itens");
  const std::string semItens = j.dump();
  j["fila"] = TJson::array();
  const std::string filaVazia = j.dump();
  TJson k = TJson::parse(kBase);
  k["itens"]["roupa"] = "ioga";
  const std::string outraRoupa = k.dump();
  k["itens"] = TJson::array();
  const std::string itensNaoObjeto = k.dump();
  // Parsed afresh because the items in k were just replaced by an array; the next payload must
  // carry the original items to show that a change elsewhere does not rebuild the catalogue.
  k = TJson::parse(kBase);
  k["fazendo"] = "sentada";  // same "itens", written in the same order
  const std::string mesmosItens = k.dump();

  const std::vector<TPasso> passos = {
      {"invalido antes do primeiro", "{nada", false, false, 0, 0, false, ""},
      {"primeiro", kBase, true, true, 2, 1, true, "pijama"},
      {"repetido", kBase, false, false, 2, 1, true, "pijama"},
      {"array", "[1,2]", false, false, 2, 1, true, "pijama"},
      {"texto", "\"LISTA\"", false, false, 2, 1, true, "pijama"},
      {"vazio", "", false, false, 2, 1, true, "pijama"},
      {"sem atual", semAtual, true, false, 2, 1, false, "pijama"},
      {"sem itens", semItens, true, false, 2, 1, false, "pijama"},
      {"fila vazia", filaVazia, true, false, 0, 1, false, "pijama"},
      {"outra roupa", outraRoupa, true, true, 2, 1, true, "ioga"},
      {"itens nao objeto", itensNaoObjeto, true, false, 2, 1, true, "ioga"},
      {"volta ao base", kBase, true, true, 2, 1, true, "pijama"},
      {"mesmos itens", mesmosItens, true, false, 2, 1, true, "pijama"},
  };
  // One object lives through all the steps, so moving a step changes what the later ones expect. A
  // payload without an "itens" object leaves the remembered items alone: roupa stays "ioga" after
  // "itens nao objeto", and "volta ao base" rebuilds because "pijama" differs from that.
  TEstadoPedidos e;
  for (const auto& p : passos) {
    SCOPED_TRACE(p.nome);
    TLeituraLista r = e.LerLista(p.payload);
    EXPECT_EQ(r.atualizar, p.atualizar);
    EXPECT_EQ(r.remontar, p.remontar);
    EXPECT_EQ(e.Fila().size(), p.fila);
    EXPECT_EQ(e.Feitos().size(), p.feitos);
    EXPECT_EQ(e.TemAtual(), p.atual);
    EXPECT_EQ(e.Roupa(), p.roupa);
  }
}

TEST(PedidosLerLista, PrimeiroPayloadInvalidoNaoContaComoRecebido) {
  TEstadoPedidos e;
  // Well-formed JSON that is not an object is refused just like broken text, so the waiting title
  // stays up.
  EXPECT_FALSE(e.LerLista("[]").atualizar);
  EXPECT_FALSE(e.Recebido());
  EXPECT_EQ(e.AgoraTitulo(), "Esperando o pet...");
  EXPECT_EQ(e.AgoraTexto(), "");
  TLeituraLista r = e.LerLista("{}");
  EXPECT_TRUE(r.atualizar);
  EXPECT_TRUE(r.remontar);  // the first payload always builds the catalogue
  EXPECT_TRUE(e.Recebido());
}

// TemAtual, not Atual, tells whether a request is running: the last one, id 7, stays stored after
// it has gone. Title and text then fall back to "fazendo", and a "fazendo" that is not text shows
// as "À toa".
TEST(PedidosLerLista, SemAtualGuardaOPedidoMasNaoMostra) {
  TEstadoPedidos e;
  e.LerLista(kBase);
  EXPECT_EQ(e.AgoraTitulo(), "Fazendo agora · pelo menu · 10:05");
  EXPECT_EQ(e.AgoraTexto(), "estudar");
  TJson j = TJson::parse(kBase);
  j["atual"] = "estudar";  // not an object: none
  e.LerLista(j.dump());
  EXPECT_FALSE(e.TemAtual());
  EXPECT_EQ(e.Atual().id, 7);
  EXPECT_EQ(e.AgoraTitulo(), "Agora, sem pedido");
  EXPECT_EQ(e.AgoraTexto(), "Dormindo");
  j["fazendo"] = 3;
  e.LerLista(j.dump());
  EXPECT_EQ(e.AgoraTexto(), "À toa");
}

TEST(PedidosLerLista, ItensLidosDoPayload) {
  TEstadoPedidos e;
  e.LerLista(kBase);
  EXPECT_EQ(e.Nome(), "Zelu");
  EXPECT_EQ(e.TituloJanela(), "Interações com a Zelu");
  EXPECT_EQ(e.Comidas(), (TItensPet{{"banana", "Banana", 2}}));
  EXPECT_EQ(e.Bloqueadas(), (TItensPet{{"ioga", "", 1500}}));
  EXPECT_FALSE(e.Morta());
  EXPECT_EQ(e.Trabalhar(), "");
  // A name that is not text counts as no name, so the title loses its second half rather than
  // showing the old name.
  e.LerLista(R"({"nome":5})");
  EXPECT_EQ(e.TituloJanela(), "Interações");
  EXPECT_EQ(e.Comidas().size(), 1u);  // no "itens": kept
}

// A selection is held as an id and turned back into a row after each payload. Id 9 goes from row 1
// to row 0, then gives -1 once it has left the queue. Rows below 0 or past the end have no id, and
// having no id gives row -1.
TEST(PedidosSelecao, SegueOIdQuandoAOrdemMuda) {
  TEstadoPedidos e;
  e.LerLista(R"({"fila":[{"id":8},{"id":9},{"id":10}]})");
  EXPECT_EQ(e.LinhaDoId(9), 1);
  auto sel = e.IdDaLinha(1);
  e.LerLista(R"({"fila":[{"id":9},{"id":10},{"id":8}]})");
  EXPECT_EQ(e.LinhaDoId(sel), 0);
  e.LerLista(R"({"fila":[{"id":10},{"id":8}]})");
  EXPECT_EQ(e.LinhaDoId(sel), -1);
  EXPECT_EQ(e.LinhaDoId(std::nullopt), -1);
  EXPECT_EQ(e.IdDaLinha(-1), std::nullopt);
  EXPECT_EQ(e.IdDaLinha(2), std::nullopt);
}

TEST(PedidosBotoes, HabilitadosPelaSelecao) {
  TEstadoPedidos e;
  EXPECT_EQ(e.Botoes(-1), TBotoesFila{});
  e.LerLista(kBase);  // current request, two queued, one done
  struct TCaso {
    int linha;
    TBotoesFila b;
  };
  // The second flag needs a row above the selected one and the third a row below it, so with two
  // queued requests rows 0 and 1 have them the other way round. The fourth needs a real selection.
  // The other three do not change with the row.
  const std::vector<TCaso> casos = {
      {-1, {true, false, false, false, true, true}},
      {0, {true, false, true, true, true, true}},
      {1, {true, true, false, true, true, true}},
      {2, {true, false, false, false, true, true}},  // past the end: no selection
  };
  for (const auto& c : casos) EXPECT_EQ(e.Botoes(c.linha), c.b) << c.linha;
  // Empty queue: the hint row selected counts as none; nothing done, nothing current.
  e.LerLista(R"({"fila":[],"feitos":[]})");
  EXPECT_EQ(e.Botoes(0), TBotoesFila{});
  EXPECT_EQ(e.FilaTitulo(), "Na fila");
  e.LerLista(R"({"fila":[{"id":1}],"feitos":[]})");
  // A single queued request has no neighbour on either side, which turns off the second and third
  // flags even though the row is selected.
  EXPECT_EQ(e.Botoes(0), (TBotoesFila{false, false, false, true, true, false}));
  EXPECT_EQ(e.FilaTitulo(), "Na fila (1)");
}

// The position shown is the index plus one. A paused request shows its reason, with the first
// letter raised, in place of the origin and time.
TEST(PedidosLinhas, FilaEFeitos) {
  TLinhaFila l = TEstadoPedidos::LinhaFila({8, "sentar", "conversa", "", "", "10:06", false}, 0);
  EXPECT_EQ(l.posicao, "1.");
  EXPECT_EQ(l.segunda, "pela conversa · 10:06");
  EXPECT_FALSE(l.pausado);
  l = TEstadoPedidos::LinhaFila({9, "dormir", "menu", "", "ela foi interrompida", "10:07", true}, 4);
  EXPECT_EQ(l.posicao, "5.");
  EXPECT_EQ(l.segunda, "pausado: Ela foi interrompida");
  EXPECT_TRUE(l.pausado);

  struct TCaso {
    const char* estado;
    TMarcaFeito tipo;
    const char* marca;
    const char* detalhe;
  };
  // All cases pass the same origin and reason, which shows where each is used: the origin only for
  // "feito", the reason only for "pulado" and "parou". An unknown, empty or differently cased
  // state falls back to the cancelled mark.
  const std::vector<TCaso> casos = {
      {"feito", TMarcaFeito::Feito, "✓", "09:00 · feito pela loja"},
      {"pulado", TMarcaFeito::Pulado, "!", "09:00 · pulado: sem dinheiro"},
      {"parou", TMarcaFeito::Parou, "■", "09:00 · parou: sem dinheiro"},
      {"cancelado", TMarcaFeito::Cancelado, "✕", "09:00 · cancelado"},
      {"esquecido", TMarcaFeito::Cancelado, "✕", "09:00 · cancelado"},
      {"", TMarcaFeito::Cancelado, "✕", "09:00 · cancelado"},
      {"Feito", TMarcaFeito::Cancelado, "✕", "09:00 · cancelado"},
  };
  for (const auto& c : casos) {
    TLinhaFeito f = TEstadoPedidos::LinhaFeito({1, "x", "loja", c.estado, "sem dinheiro", "09:00", false});
    EXPECT_EQ(f.tipo, c.tipo) << c.estado;
    EXPECT_EQ(f.marca, c.marca) << c.estado;
    EXPECT_EQ(f.detalhe, c.detalhe) << c.estado;
  }
}

}  // namespace
}  // namespace zelu

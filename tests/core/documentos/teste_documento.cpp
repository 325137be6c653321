/*
 * Checks the JSON document and the readers built on it for the chat, the shop and the catalog.
 * Text enters through Ler, which replaces the whole document or refuses and leaves it as it was;
 * typed getters then answer by dotted path and fall back to a default on a missing or wrongly
 * typed member. The readers apply their own defaults and rounding on top, so the same member can
 * give different values in the chat and in the shop. A final stress test feeds generated payloads
 * through the parser and then through several readers.
 */
#include "core/documentos/Documento.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace zelu {
namespace {

TDocumento Doc(std::string_view json) {
  TDocumento d;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one. A bad literal is reported and the test goes on with an empty
  // document.
  EXPECT_TRUE(d.Ler(json)) << json;
  return d;
}

TEST(Documento, SoUmObjetoSubstituiODocumentoAnterior) {
  TDocumento d;
  // A fresh document is an empty object rather than null, so getters and Definir work before the
  // first Ler.
  EXPECT_TRUE(d.Json().is_object());
  EXPECT_EQ(d.Serializar(), "{}");
  ASSERT_TRUE(d.Ler(R"({"dinheiro": 12})"));
  // Covers valid JSON that is not an object, empty and truncated text, trailing words after a
  // complete object, and a byte that is not valid UTF-8.
  for (const char* ruim :
       {"[1,2,3]", "12", "\"texto\"", "null", "", "{", R"({"a":1} lixo)", "nada", "{\"a\":\"\xff\"}"})
    EXPECT_FALSE(d.Ler(ruim)) << ruim;
  // The value from before the refused payloads is still there.
  EXPECT_EQ(d.Numero("dinheiro"), 12);
  ASSERT_TRUE(d.Ler(R"({"morta": true})"));
  EXPECT_EQ(d.Numero("dinheiro", -1), -1);  // replaced whole, not merged
}

TEST(Documento, OrdemDosMembrosEhMantida) {
  TDocumento d = Doc(R"({"z":1,"a":2,"m":{"y":1,"b":2}})");
  EXPECT_EQ(d.Serializar(), R"({"z":1,"a":2,"m":{"y":1,"b":2}})");
}

TEST(Documento, LeiturasTipadasCaemNoPadraoComTipoErradoOuAusente) {
  const TDocumento d = Doc(R"({
    "n": 2.5, "i": 7, "b": true, "t": "oi", "o": {"x": {"y": 3}}, "l": [1, 2],
    "txtnum": "5", "nulo": null, "a.b": 9, "barras": {"saude": 80}
  })");
  EXPECT_EQ(d.Numero("n"), 2.5);
  EXPECT_EQ(d.Numero("i"), 7);
  // Text holding digits is not converted, and an explicit null is treated like a missing member:
  // both give the default.
  EXPECT_EQ(d.Numero("txtnum", -1), -1);
  EXPECT_EQ(d.Numero("nulo", -1), -1);
  EXPECT_EQ(d.Numero("falta", 4), 4);
  EXPECT_EQ(d.Numero("o.x.y"), 3);
  EXPECT_EQ(d.Numero("barras.saude"), 80);
  EXPECT_EQ(d.Numero("o.x.y.z", -1), -1);  // through a number
  EXPECT_EQ(d.Numero("t.x", -1), -1);      // through a string
  // An empty step between two dots matches nothing; it is not skipped to reach "o.x.y" or the
  // like.
  EXPECT_EQ(d.Numero("o..y", -1), -1);
  EXPECT_EQ(d.Numero("a.b", -1), -1);  // a dot always walks into an object

  EXPECT_TRUE(d.Booleano("b"));
  // The number 7 is not turned into true: the same member answers true and then false, following
  // the default passed in.
  EXPECT_TRUE(d.Booleano("i", true));
  EXPECT_FALSE(d.Booleano("i"));

  EXPECT_EQ(d.Texto("t"), "oi");
  EXPECT_EQ(d.Texto("i", "x"), "x");
  EXPECT_EQ(d.Texto("falta"), "");

  // The pointer getters answer null when the member has another type, so callers must test the
  // result before using it.
  ASSERT_NE(d.Objeto("o.x"), nullptr);
  EXPECT_EQ(d.Objeto("l"), nullptr);
  ASSERT_NE(d.Lista("l"), nullptr);
  EXPECT_EQ(d.Lista("l")->size(), 2u);
  EXPECT_EQ(d.Lista("o"), nullptr);
}

TEST(Documento, InteiroArredondaParaOParESatura) {
  const TDocumento d = Doc(R"({"a": 2.5, "b": 3.5, "c": -2.5, "d": 1e30, "e": -1e30,
    "f": 18446744073709551615, "g": -9223372036854775808, "h": 41, "i": 2147483648})");
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  EXPECT_EQ(d.Inteiro("a"), 2);
  EXPECT_EQ(d.Inteiro("b"), 4);
  EXPECT_EQ(d.Inteiro("c"), -2);
  EXPECT_EQ(d.Inteiro("d"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(d.Inteiro("e"), std::numeric_limits<int32_t>::min());
  // This is the largest unsigned 64-bit value. It must saturate at the top; a plain cast to a
  // signed type would give -1.
  EXPECT_EQ(d.Inteiro("f"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(d.Inteiro("g"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(d.Inteiro("h"), 41);
  // One past the 32-bit maximum, so it saturates here while Inteiro64 returns it exactly.
  EXPECT_EQ(d.Inteiro("i"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(d.Inteiro64("i"), 2147483648LL);
  EXPECT_EQ(d.Inteiro64("f"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(d.Inteiro64("d"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(d.Inteiro("falta", 9), 9);
}

TEST(Documento, DefinirCriaOCaminhoETrocaOQueNaoEhObjeto) {
  TDocumento d = Doc(R"({"dinheiro": 50, "estoque": 3})");
  EXPECT_TRUE(d.Definir("dinheiro", 5));
  // "estoque" held the number 3, which cannot have members, so it is replaced by an object. The
  // old number is lost.
  EXPECT_TRUE(d.Definir("estoque.agua", -1));
  EXPECT_TRUE(d.Definir("barras.novas.saude", 10));
  // An empty path names no member, so nothing is written and the call answers false.
  EXPECT_FALSE(d.Definir("", 1));
  EXPECT_EQ(d.Numero("dinheiro"), 5);
  EXPECT_EQ(d.Inteiro("estoque.agua"), -1);
  EXPECT_EQ(d.Numero("barras.novas.saude"), 10);
  // Replaced members keep their place in the order, and the newly created "barras" goes to the
  // end.
  EXPECT_EQ(d.Serializar(), R"({"dinheiro":5,"estoque":{"agua":-1},"barras":{"novas":{"saude":10}}})");
}

// ---- The chat ----

TEST(EstadoConversa, SemBarrasSaude100Experiencia0EOResto50) {
  const TDocumento d = Doc(R"({"dinheiro": 10})");
  const TDataHora agora{2026, 12, 20, 21, 5, 0};
  EXPECT_EQ(*ValorDoEstado(d, "saude", agora), 100);
  EXPECT_EQ(*ValorDoEstado(d, "experiencia", agora), 0);
  for (const char* barra : {"banho", "energia", "humor", "comida", "sede", "banheiro"})
    EXPECT_EQ(*ValorDoEstado(d, barra, agora), 50) << barra;
  EXPECT_EQ(*ValorDoEstado(d, "menor", agora), 50);
  EXPECT_EQ(*ValorDoEstado(d, "hora", agora), 21);
  // An unknown name gives no value instead of 0, so a caller can tell it from a bar that is empty.
  EXPECT_FALSE(ValorDoEstado(d, "temnome", agora).has_value());
  EXPECT_FALSE(ValorDoEstado(d, "barras", agora).has_value());
}

TEST(EstadoConversa, ValoresDerivados) {
  struct Caso {
    const char* json;
    const char* nome;
    double esperado;
  };
  // For "menor", absent care bars count as 50: with banho 12.5 and sede 3.5 the smallest is 3.5,
  // rounded to 4. Six bars at 150 give 100, so there is an upper limit, while -3 passes through.
  // Flags need a real boolean, so 1 does not count as true for "morta". The match on "fazendo" is
  // case sensitive and accepts more words after "cochilando".
  const Caso casos[] = {
      {R"({"barras": {"humor": 50.5}})", "humor", 50},  // halves to even
      {R"({"barras": {"humor": 51.5}})", "humor", 52},
      {R"({"barras": {"humor": 51.49}})", "humor", 51},
      {R"({"barras": {"saude": "80"}})", "saude", 100},  // wrong type: default
      {R"({"barras": [1, 2]})", "saude", 100},
      {R"({"barras": {"banho": 12.5, "sede": 3.5}})", "menor", 4},
      {R"({"barras": {"banho": 150, "energia": 150, "humor": 150, "comida": 150, "sede": 150, "banheiro": 150}})",
       "menor", 100},
      {R"({"barras": {"banho": -3}})", "menor", -3},
      {R"({"barras": {"saude": 1, "experiencia": 0}})", "menor", 50},  // not care bars
      {R"({})", "dinheiro", 50},
      {R"({"dinheiro": 30.9})", "dinheiro", 30},
      {R"({"dinheiro": -0.5})", "dinheiro", -1},  // rounded down, not toward zero
      {R"({"dinheiro": "muito"})", "dinheiro", 50},
      {R"({})", "morta", 0},
      {R"({"morta": true})", "morta", 1},
      {R"({"morta": 1})", "morta", 0},
      {R"({})", "trabalha", 0},  // missing counts as "estudar"
      {R"({"pode_trabalhar": ""})", "trabalha", 1},
      {R"({"pode_trabalhar": "estudar"})", "trabalha", 0},
      {R"({"pode_trabalhar": 0})", "trabalha", 0},
      {R"({"fazendo": "cochilando no sofá"})", "dormindo", 1},
      {R"({"fazendo": "dormindo"})", "dormindo", 1},
      {R"({"fazendo": "Dormindo"})", "dormindo", 0},
      {R"({"fazendo": "comendo"})", "dormindo", 0},
      {R"({})", "dormindo", 0},
      {R"({"ocupada": true})", "ocupada", 1},
      {R"({"ocupada": "sim"})", "ocupada", 0},
  };
  // A zeroed date is enough, since none of the names in the table is "hora".
  const TDataHora agora{};
  for (const Caso& c : casos) {
    const TDocumento d = Doc(c.json);
    const auto v = ValorDoEstado(d, c.nome, agora);
    // Stops before the optional is read below, because reading an empty one is undefined.
    ASSERT_TRUE(v.has_value()) << c.nome;
    EXPECT_EQ(*v, c.esperado) << c.json << " " << c.nome;
  }
}

TEST(EstadoConversa, TextosComPadraoDaConversa) {
  EXPECT_EQ(FazendoConversa(Doc("{}")), "à toa");
  EXPECT_EQ(RoupaConversa(Doc("{}")), "uniforme");
  EXPECT_EQ(FazendoConversa(Doc(R"({"fazendo": "estudando"})")), "estudando");
  EXPECT_EQ(RoupaConversa(Doc(R"({"roupa": "pijama"})")), "pijama");
}

TEST(EstadoConversa, EstoqueAusenteContaZeroENegativoEhIlimitado) {
  const TDocumento d = Doc(R"({"estoque": {"agua": -1, "pao": 3, "x.y": 2, "bolo": 1.5, "suco": "4"}})");
  // Negative stock is passed on as it is; clamping it to 0 would turn unlimited into sold out.
  EXPECT_EQ(Estoque(d, "agua"), -1);
  EXPECT_EQ(Estoque(d, "pao"), 3);
  EXPECT_EQ(Estoque(d, "x.y"), 2);  // an id is one member name
  EXPECT_EQ(Estoque(d, "bolo"), 2);
  // Stock written as text is not converted and counts as none.
  EXPECT_EQ(Estoque(d, "suco"), 0);
  EXPECT_EQ(Estoque(d, "falta"), 0);
  // When "estoque" is a list, an id of "0" does not act as an index into it.
  EXPECT_EQ(Estoque(Doc(R"({"estoque": [1]})"), "0"), 0);
}

// ---- The shop ----

TEST(EstadoLoja, PadroesDaLoja) {
  const TEstadoLoja vazio = LerEstadoLoja(Doc("{}"));
  // The shop starts from 0 money, while the chat reads the same missing member as 50.
  EXPECT_EQ(vazio.dinheiro, 0);
  EXPECT_EQ(vazio.desejo, "");
  EXPECT_EQ(vazio.desejoResta, 0);
  EXPECT_FALSE(vazio.comprando);
  EXPECT_FALSE(vazio.morta);
  EXPECT_FALSE(vazio.barras.has_value());
  EXPECT_TRUE(vazio.itens.empty());

  // A "barras" that is not an object leaves the optional empty, which differs from bars that are
  // present and read 0.
  EXPECT_FALSE(LerEstadoLoja(Doc(R"({"barras": 5})")).barras.has_value());
  const TEstadoLoja e = LerEstadoLoja(Doc(R"({"dinheiro": 120.7, "desejo": "Bolo", "desejo_resta": 90,
      "comprando": true, "morta": true, "barras": {"sede": 33.5, "saude": "x"}})"));
  // The shop rounds to nearest, 120.7 to 121, where the chat rounds money down, 30.9 to 30.
  EXPECT_EQ(e.dinheiro, 121);
  EXPECT_EQ(e.desejo, "Bolo");
  EXPECT_EQ(e.desejoResta, 90);
  EXPECT_TRUE(e.comprando);
  EXPECT_TRUE(e.morta);
  ASSERT_TRUE(e.barras.has_value());
  // Once the object exists, a missing bar (comida) or a wrongly typed one (saude) reads 0, not the
  // chat's defaults.
  EXPECT_EQ(e.barras->comida, 0);
  EXPECT_EQ(e.barras->sede, 34);
  EXPECT_EQ(e.barras->saude, 0);
}

TEST(EstadoLoja, ItensNaOrdemComElementoEstranhoVazio) {
  const TItensLoja itens = ItensLoja(Doc(R"({"itens": [
      {"id": "agua", "nome": "Água", "grupo": "bebida", "efeito": "+sede", "preco": 3, "qtd": -1},
      7,
      {"id": "bola", "preco": "10", "qtd": 2}
  ]})"));
  // The stray 7 keeps its slot as an empty item, so positions in the result match positions in the
  // JSON list.
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(itens[0].id, "agua");
  EXPECT_EQ(itens[0].nome, "Água");
  EXPECT_EQ(itens[0].grupo, "bebida");
  EXPECT_EQ(itens[0].efeito, "+sede");
  EXPECT_EQ(itens[0].preco, 3);
  EXPECT_EQ(itens[0].qtd, -1);
  EXPECT_EQ(itens[1].id, "");
  EXPECT_EQ(itens[1].qtd, 0);
  EXPECT_EQ(itens[2].id, "bola");
  EXPECT_EQ(itens[2].nome, "");
  EXPECT_EQ(itens[2].preco, 0);
  EXPECT_EQ(itens[2].qtd, 2);
  EXPECT_TRUE(ItensLoja(Doc(R"({"itens": {"id": "agua"}})")).empty());
}

// ---- The catalog ----

TEST(Catalogo, ListasEMembros) {
  const TDocumento c = Doc(R"({
    "alimentos": [{"id": "pao_de_queijo", "nome": "Pão de queijo", "tipo": "comida", "preco": 4.5, "comida": 20},
                  {"id": "agua", "tipo": "copo", "sede": 30}, "estranho"],
    "remedios": [{"id": "xarope", "nome": "Xarope", "palavra": "azul"}, {"id": "vacina", "tipo": 5}],
    "atividades": {"nao": "lista"}
  })");
  const TItensCatalogo alimentos = ListaDoCatalogo(c, "alimentos");
  ASSERT_EQ(alimentos.size(), 3u);
  EXPECT_EQ(alimentos[0].id, "pao_de_queijo");
  EXPECT_EQ(alimentos[0].nome, "Pão de queijo");
  EXPECT_EQ(alimentos[0].TipoOuInjecao(), "comida");
  // The catalog keeps the fraction of a price.
  EXPECT_EQ(alimentos[0].preco, 4.5);
  EXPECT_EQ(alimentos[0].comida, 20);
  EXPECT_EQ(alimentos[0].sede, 0);
  EXPECT_EQ(alimentos[1].sede, 30);
  EXPECT_EQ(alimentos[2].id, "");
  // temTipo separates a missing type from one that is present.
  EXPECT_FALSE(alimentos[2].temTipo);

  const TItensCatalogo remedios = ListaDoCatalogo(c, "remedios");
  ASSERT_EQ(remedios.size(), 2u);
  EXPECT_TRUE(remedios[0].temPalavra);
  EXPECT_EQ(remedios[0].palavra, "azul");
  // With no "tipo" the item reads as "injecao", whatever its other members say.
  EXPECT_EQ(remedios[0].TipoOuInjecao(), "injecao");
  EXPECT_FALSE(remedios[1].temPalavra);
  EXPECT_EQ(remedios[1].TipoOuInjecao(), "injecao");  // a non-text "tipo" counts as missing

  EXPECT_TRUE(ListaDoCatalogo(c, "atividades").empty());
  EXPECT_TRUE(ListaDoCatalogo(TDocumento(), "alimentos").empty());
}

// ---- Outside input ----

TEST(Documento, EntradaHostilNaoDerrubaOsLeitores) {
  // The fixed seed makes the generator repeat its numbers, so a failing round can be reproduced
  // with the same library.
  std::mt19937 sorte(20261220);
  std::uniform_int_distribution<int> byte(0, 255);
  // Valid JSON pieces are mixed with raw bytes because pure noise would rarely get past the first
  // characters of the parser.
  const std::string pedacos[] = {
      "{",  "}",           "[",    "]",    "\"barras\"", ":",    ",",           "1e999",
      "-0", "\"\\u0000\"", "\xff", "\xc3", "true",       "null", "\"estoque\"", "99999999999999999999999"};
  TDocumento d = Doc(R"({"dinheiro": 7})");
  for (int rodada = 0; rodada < 3000; ++rodada) {
    std::string payload;
    // Payloads have from 0 to 59 pieces, the length cycling every 60 rounds.
    const int n = rodada % 60;
    for (int k = 0; k < n; ++k) {
      if (sorte() % 2)
        payload += static_cast<char>(byte(sorte));
      else
        payload += pedacos[sorte() % std::size(pedacos)];
    }
    // Every third round puts the pieces inside an object, since a payload that is not one is
    // refused outright.
    if (rodada % 3 == 0) payload = "{\"barras\":" + payload + "}";
    // The document is shared by all rounds, so a refusal is compared with whatever was accepted
    // last.
    const std::string antes = d.Serializar();
    const bool aceito = d.Ler(payload);
    if (!aceito) {
      ASSERT_EQ(d.Serializar(), antes) << "a refused payload changed the document";
    } else {
      ASSERT_TRUE(d.Json().is_object());
    }
    // Every reader answers something for whatever was accepted.
    (void)ValorDoEstado(d, "menor", TDataHora{});
    (void)LerEstadoLoja(d);
    (void)ListaDoCatalogo(d, "alimentos");
    (void)Estoque(d, "agua");
    (void)d.Texto("barras.saude.x");
    (void)d.Inteiro("barras");
  }
  // Very deep nesting and a huge number.
  std::string fundo = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The 100000 nested lists must be accepted; code that recursed once per level could run out of
  // stack here. "a" is a list, so reading it as a number below gives the default.
  EXPECT_TRUE(d.Ler(fundo));
  EXPECT_EQ(d.Numero("a", -1), -1);
  // A number beyond a double does not parse: the payload is dropped.
  ASSERT_TRUE(d.Ler(R"({"dinheiro": 3})"));
  // A 1 followed by 400 zeros is 1e400, above the largest double of about 1.8e308.
  EXPECT_FALSE(d.Ler("{\"dinheiro\": 1" + std::string(400, '0') + "}"));
  EXPECT_EQ(d.Inteiro("dinheiro"), 3);
}

}  // namespace
}  // namespace zelu

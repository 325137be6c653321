/*
 * Checks the text report of windows and their visible edges, and the parser for the mouse request.
 * A report opens with a PET line holding the counter, plus MOUSE while listening, then has one W
 * line per window, topmost first. After the handle and bounds come the visible stretches of the
 * top edge, then those of the left side marked E: and the right side marked D:. Windows earlier in
 * the list cut the edges of later ones.
 */
#include "core/rastreador/Relatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace zelu {

// GoogleTest finds this printer through the argument's namespace, so it must stay in zelu itself
// and not move into the unnamed namespace below.
void PrintTo(const TPedidoMouse& p, std::ostream* os) { *os << "{" << p.Janela << ", " << p.Passar << "}"; }

namespace {

TJanela J(uint32_t h, int32_t e, int32_t t, int32_t d, int32_t b) { return {h, {e, t, d, b}}; }

// The shortest stretch reported is 24, measured as end minus start, so -30:-6 just qualifies. Each
// stretch kept brings its own leading space, and with none kept the prefix does not appear either.
TEST(TrechosParaTexto, VinteETresFicaDeForaVinteEQuatroEntra) {
  EXPECT_EQ(TrechosParaTexto({{0, 23}, {100, 124}, {200, 300}}, ""), " 100:124 200:300");
  EXPECT_EQ(TrechosParaTexto({{-30, -6}}, "E:"), " E:-30:-6");
  EXPECT_EQ(TrechosParaTexto({{0, 23}}, "D:"), "");
  EXPECT_EQ(TrechosParaTexto({}, ""), "");
}

struct TCasoRelatorio {
  const char* nome;
  uint32_t contador;
  bool ouvindo;
  TJanelas janelas;
  const char* texto;
};

// In the example line, window 132456 has its top at row 80, where window 7 leaves 100:400 and
// 650:900. Window 8 starts at row 81, so it misses that row but covers column 899, the last one of
// the right side, down to 300. The single row 80:81 left above it is too short to report.
TEST(TextoRelatorio, Tabela) {
  const TCasoRelatorio casos[] = {
      {"sem janelas, contador do começo", 0, false, {}, "PET 0\n"},
      {"ouvindo o mouse", 7, true, {}, "PET 7 MOUSE\n"},
      {"uma janela, tudo à vista",
       1,
       false,
       {J(42, 10, 20, 310, 220)},
       "PET 1\nW 42 10 20 310 220 10:310 E:20:220 D:20:220\n"},
      {"a linha de exemplo: topo partido ao meio, lado direito cortado em cima",
       3,
       true,
       {J(7, 400, 50, 650, 300), J(8, 880, 81, 1000, 300), J(132456, 100, 80, 900, 700)},
       "PET 3 MOUSE\n"
       "W 7 400 50 650 300 400:650 E:50:300 D:50:300\n"
       "W 8 880 81 1000 300 880:1000 E:81:300 D:81:300\n"
       "W 132456 100 80 900 700 100:400 650:900 E:80:700 D:300:700\n"},
      {"coberta por inteiro fica com a linha W sem trechos",
       0,
       false,
       {J(1, 0, 0, 800, 600), J(2, 100, 100, 400, 300)},
       "PET 0\nW 1 0 0 800 600 0:800 E:0:600 D:0:600\nW 2 100 100 400 300\n"},
      {"sobra de 23 some, de 24 fica",
       0,
       false,
       {J(1, 123, 0, 477, 500), J(2, 100, 100, 501, 400)},
       "PET 0\nW 1 123 0 477 500 123:477 E:0:500 D:0:500\nW 2 100 100 501 400 477:501 E:100:400 D:100:400\n"},
      {"topo exatamente na base da de cima não é cortado",
       0,
       false,
       {J(1, 0, 0, 800, 100), J(2, 100, 100, 500, 400)},
       "PET 0\nW 1 0 0 800 100 0:800 E:0:100 D:0:100\nW 2 100 100 500 400 100:500 E:100:400 D:100:400\n"},
      {"maximizada esconde os topos de baixo",
       0,
       false,
       {J(1, 0, 0, 1920, 1040), J(2, 100, 100, 500, 400), J(3, 600, 50, 1200, 900)},
       "PET 0\nW 1 0 0 1920 1040 0:1920 E:0:1040 D:0:1040\nW 2 100 100 500 400\nW 3 600 50 1200 900\n"},
      {"fora da tela à esquerda e handle acima de 2^31",
       0,
       false,
       {J(4294967295u, -200, -10, 300, 90)},
       "PET 0\nW 4294967295 -200 -10 300 90 -200:300 E:-10:90 D:-10:90\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(TextoRelatorio(c.contador, c.ouvindo, c.janelas), c.texto);
  }
}

TEST(TextoRelatorio, SemCarriageReturnEComLinhaPorJanela) {
  TJanelas js;
  for (uint32_t i = 0; i < 50; ++i)
    js.push_back(J(i + 1, int32_t(i) * 10, int32_t(i) * 7, int32_t(i) * 10 + 300, int32_t(i) * 7 + 200));
  std::string t = TextoRelatorio(99, true, js);
  EXPECT_EQ(t.find('\r'), std::string::npos);
  // Fifty W lines and the PET line, each ended by a newline.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 51);
  EXPECT_EQ(t.back(), '\n');
}

struct TCasoMouse {
  const char* texto;
  std::optional<TPedidoMouse> pedido;
};

// No value means the text is not a mouse request; a bad handle still gives one, with handle 0.
// Handles wrap to 32 bits: 4294967297 is 2^32 + 1 and gives 1. Only a flag that is exactly "1"
// after trimming is true. In "MOUSE  12 1" the second space ends an empty handle and leaves "12 1"
// as the flag, hence 0 and false.
TEST(InterpretarMouse, Tabela) {
  const TCasoMouse casos[] = {
      {"MOUSE 123 1", TPedidoMouse{123, true}},
      {"MOUSE 123 0", TPedidoMouse{123, false}},
      {"MOUSE 123  1 \n", TPedidoMouse{123, true}},
      {"MOUSE 123 2", TPedidoMouse{123, false}},
      {"MOUSE 123 10", TPedidoMouse{123, false}},
      {"MOUSE 0 1", TPedidoMouse{0, true}},
      {"MOUSE abc 1", TPedidoMouse{0, true}},
      {"MOUSE 12x 1", TPedidoMouse{0, true}},
      {"MOUSE 4294967297 1", TPedidoMouse{1, true}},
      {"MOUSE -1 0", TPedidoMouse{4294967295u, false}},
      {"MOUSE +5 1", TPedidoMouse{5, true}},
      {"MOUSE 99999999999999999999 1", TPedidoMouse{0, true}},
      {"MOUSE  12 1", TPedidoMouse{0, false}},
      {"MOUSE 123", std::nullopt},
      {"MOUSE ", std::nullopt},
      {"MOUSE", std::nullopt},
      {"mouse 123 1", std::nullopt},
      {"XMOUSE 123 1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(InterpretarMouse(c.texto), c.pedido);
  }
}

}  // namespace
}  // namespace zelu

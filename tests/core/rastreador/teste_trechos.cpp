#include "core/rastreador/Trechos.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zelu {

void PrintTo(const TTrecho& t, std::ostream* os) { *os << "[" << t.Inicio << ", " << t.Fim << ")"; }

namespace {

struct TCasoCorte {
  const char* nome;
  TTrechos antes;
  int32_t c1, c2;
  TTrechos depois;
};

TEST(Subtrair, TabelaDeCortes) {
  const TCasoCorte casos[] = {
      {"meio parte em dois", {{0, 100}}, 40, 60, {{0, 40}, {60, 100}}},
      {"cobre tudo", {{10, 20}}, 0, 30, {}},
      {"igual ao trecho", {{10, 20}}, 10, 20, {}},
      {"antes, encostado", {{10, 20}}, 0, 10, {{10, 20}}},
      {"depois, encostado", {{10, 20}}, 20, 30, {{10, 20}}},
      {"come o começo", {{10, 20}}, 5, 15, {{15, 20}}},
      {"come o fim", {{10, 20}}, 15, 25, {{10, 15}}},
      {"atravessa vários", {{0, 10}, {20, 30}, {40, 50}}, 5, 45, {{0, 5}, {45, 50}}},
      {"cai num vão", {{0, 10}, {20, 30}}, 12, 18, {{0, 10}, {20, 30}}},
      {"lista vazia", {}, 0, 10, {}},
      {"negativos", {{-50, 50}}, -10, 10, {{-50, -10}, {10, 50}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Subtrair(c.antes, c.c1, c.c2), c.depois);
  }
}

TJanela J(uint32_t h, int32_t e, int32_t t, int32_t d, int32_t b) { return {h, {e, t, d, b}}; }

TEST(Bordas, SoJanelasAcimaCortam) {
  // The lower window (index 1) is cut by the upper one; the upper one is
  // never cut by the window below it.
  TJanelas js{J(1, 300, 50, 500, 400), J(2, 100, 100, 900, 700)};
  EXPECT_EQ(BordaSuperior(js, 0), (TTrechos{{300, 500}}));
  EXPECT_EQ(BordaSuperior(js, 1), (TTrechos{{100, 300}, {500, 900}}));
  EXPECT_EQ(BordaVertical(js, 0, 300), (TTrechos{{50, 400}}));
  EXPECT_EQ(BordaVertical(js, 1, 100), (TTrechos{{100, 700}}));
  EXPECT_EQ(BordaVertical(js, 1, 899), (TTrechos{{100, 700}}));
}

TEST(Bordas, LimitesExclusivos) {
  TJanelas js{J(1, 0, 0, 300, 100), J(2, 100, 100, 600, 400), J(3, 300, 50, 700, 90)};
  EXPECT_EQ(BordaSuperior(js, 1), (TTrechos{{100, 600}})) << "window 1 ends above row 100";
  EXPECT_EQ(BordaVertical(js, 2, 300), (TTrechos{{50, 90}})) << "window 1 ends left of column 300";
  EXPECT_EQ(BordaVertical(js, 2, 299), (TTrechos{})) << "column 299 is window 1's";
  // Window 2's left column lies inside window 1's columns, but window 1's
  // rows end where window 2's begin.
  EXPECT_EQ(BordaVertical(js, 1, 100), (TTrechos{{100, 400}}));
}

TEST(Bordas, VariosCortesNaMesmaBorda) {
  TJanelas js{J(1, 150, 0, 200, 500), J(2, 400, 90, 450, 120), J(3, 100, 100, 600, 400)};
  EXPECT_EQ(BordaSuperior(js, 2), (TTrechos{{100, 150}, {200, 400}, {450, 600}}));
  // Column 420 lies under window 2 only, which covers rows 90..120.
  EXPECT_EQ(BordaVertical(js, 2, 420), (TTrechos{{120, 400}}));
}

}  // namespace
}  // namespace zelu

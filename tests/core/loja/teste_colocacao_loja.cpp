#include <gtest/gtest.h>

#include "core/base/Colocacao.h"
#include "core/loja/ColocacaoLoja.h"

using namespace zelu;
using namespace zelu::loja;

namespace {
const TRetangulo kArea{0, 0, 1920, 1040};
}

TEST(ColocacaoLoja, Padroes) {
  EXPECT_EQ(ColocacaoPadraoLoja(kArea, 0, 1.0), (TColocacao{650, 740, 1920 - 650 - 380, 20}));
  // A short screen caps the height; a denser one scales; a width from the file is kept.
  EXPECT_EQ(ColocacaoPadraoLoja({0, 0, 1366, 728}, 0, 1.0).altura, 688);
  EXPECT_EQ(ColocacaoPadraoLoja({0, 0, 3840, 2100}, 0, 2.0), (TColocacao{1300, 1480, 3840 - 1300 - 760, 20}));
  EXPECT_EQ(ColocacaoPadraoLoja(kArea, 800, 1.0), (TColocacao{800, 740, 1920 - 800 - 380, 20}));
  EXPECT_EQ(ColocacaoPadraoLoja({1920, 30, 3840, 1080}, 0, 1.0), (TColocacao{650, 740, 3840 - 650 - 380, 50}));
}

// A shop too wide for the room on the right starts at the area's left edge,
// never left of it (a width cut to the screen's put it at -380).
TEST(ColocacaoLoja, LargaDemaisComecaNaBordaDaArea) {
  struct {
    int32_t largura, esquerda;
  } casos[] = {{1539, 1}, {1540, 0}, {1541, 0}, {1920, 0}};
  for (const auto& c : casos) EXPECT_EQ(ColocacaoPadraoLoja(kArea, c.largura, 1.0).esquerda, c.esquerda) << c.largura;
  EXPECT_EQ(ColocacaoPadraoLoja({1920, 30, 3840, 1080}, 1920, 1.0).esquerda, 1920);
}

TEST(ColocacaoLoja, ForaDaAreaVoltaAoLugarDaLoja) {
  struct {
    int esquerda, topo;
    int esperadaEsquerda, esperadoTopo;
  } casos[] = {
      {100, 100, 100, 100},   {1840, 100, 1840, 100},  // left at right - 80: kept
      {1841, 100, 890, 100},                           // one more: back to the default
      {-570, 100, -570, 100},                          // right end at left + 80: kept
      {-571, 100, 890, 100},  {100, 980, 100, 980},    // top at bottom - 60: kept
      {100, 981, 100, 20},    {100, -1, 100, 20},      // above the work area
  };
  for (const auto& k : casos) {
    const TColocacao padrao = ColocacaoPadraoLoja(kArea, 650, 1.0);
    auto c = ColocacaoAlcancavel({650, 700, k.esquerda, k.topo}, kArea, padrao.esquerda, padrao.topo);
    EXPECT_EQ(c.esquerda, k.esperadaEsquerda) << k.esquerda << "," << k.topo;
    EXPECT_EQ(c.topo, k.esperadoTopo) << k.esquerda << "," << k.topo;
  }
}

#include <gtest/gtest.h>

#include <fstream>

#include "Apoio.h"
#include "base/Ini.h"
#include "loja/ColocacaoLoja.h"

using namespace zelu;
using namespace zelu::loja;

namespace {
const TAreaUtil kArea{0, 0, 1920, 1040};
}

TEST(ColocacaoLoja, PadroesSemArquivo) {
  teste::TPastaTemp pasta;
  EXPECT_EQ(CarregarColocacaoLoja(pasta / "loja.ini", kArea, 1.0),
            (TColocacaoLoja{650, 740, 1920 - 650 - 380, 20, false}));
  // A short screen caps the height; a denser one scales the sizes.
  EXPECT_EQ(CarregarColocacaoLoja(pasta / "loja.ini", {0, 0, 1366, 728}, 1.0).altura, 688);
  EXPECT_EQ(CarregarColocacaoLoja(pasta / "loja.ini", {0, 0, 3840, 2100}, 2.0),
            (TColocacaoLoja{1300, 1480, 3840 - 1300 - 760, 20, false}));
}

TEST(ColocacaoLoja, ForaDaAreaVolta) {
  struct {
    int esquerda, topo;
    int esperadaEsquerda, esperadoTopo;
  } casos[] = {
      {100, 100, 100, 100},
      {1840, 100, 1840, 100},   // left at right - 80: kept
      {1841, 100, 890, 100},    // one more: back to the default
      {-570, 100, -570, 100},   // right end at left + 80: kept
      {-571, 100, 890, 100},
      {100, 980, 100, 980},     // top at bottom - 60: kept
      {100, 981, 100, 20},
      {100, -1, 100, 20},       // above the work area
  };
  for (const auto& k : casos) {
    auto c = ColocacaoAlcancavel({650, 700, k.esquerda, k.topo, false}, kArea, 1.0);
    EXPECT_EQ(c.esquerda, k.esperadaEsquerda) << k.esquerda << "," << k.topo;
    EXPECT_EQ(c.topo, k.esperadoTopo) << k.esquerda << "," << k.topo;
  }
  // The work area's own origin counts (a second monitor on the right).
  EXPECT_EQ(ColocacaoAlcancavel({650, 700, 100, 100, false}, {1920, 0, 1920, 1080}, 1.0).esquerda,
            3840 - 650 - 380);
}

TEST(ColocacaoLoja, GravaSoAColocacaoDeJanelaNormal) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "loja.ini";
  TColocacaoLoja c{700, 600, 30, 40, true};
  ASSERT_TRUE(SalvarColocacaoLoja(arq, c, true));
  EXPECT_EQ(CarregarColocacaoLoja(arq, kArea, 1.0), c);
  // Maximised: only the page is written.
  ASSERT_TRUE(SalvarColocacaoLoja(arq, {1920, 1040, 0, 0, false}, false));
  EXPECT_EQ(CarregarColocacaoLoja(arq, kArea, 1.0), (TColocacaoLoja{700, 600, 30, 40, false}));
  EXPECT_FALSE(SalvarColocacaoLoja(pasta / "falta/loja.ini", c, true));
}

TEST(ColocacaoLoja, ValoresIlegiveisUsamPadrao) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "loja.ini";
  std::ofstream(arq) << "[janela]\nlargura=muito\nesquerda=x\ntopo=\ngeladeira=talvez\n";
  EXPECT_EQ(CarregarColocacaoLoja(arq, kArea, 1.0), ColocacaoPadrao(kArea, 1.0));
}

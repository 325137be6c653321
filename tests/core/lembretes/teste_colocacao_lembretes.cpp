#include <gtest/gtest.h>

#include "core/lembretes/ColocacaoLembretes.h"

using namespace zelu;
using namespace zelu::lembretes;

namespace {
const TRetangulo kArea{0, 0, 1920, 1040};
}

TEST(ColocacaoLembretes, Padroes) {
  EXPECT_EQ(ColocacaoPadraoLembretes(kArea, 0, 1.0), (TColocacao{470, 700, 1920 - 470 - 380, 20}));
  // A width from the file is kept; a denser screen scales; a second screen's area is followed.
  EXPECT_EQ(ColocacaoPadraoLembretes(kArea, 600, 1.0), (TColocacao{600, 700, 1920 - 600 - 380, 20}));
  EXPECT_EQ(ColocacaoPadraoLembretes({0, 0, 3840, 2100}, 0, 1.5), (TColocacao{705, 1050, 3840 - 705 - 570, 20}));
  EXPECT_EQ(ColocacaoPadraoLembretes({1920, 30, 3840, 1080}, 0, 1.0), (TColocacao{470, 700, 3840 - 470 - 380, 50}));
}

// 700 high while the work area keeps 40 to spare; shorter, the area less 40.
TEST(ColocacaoLembretes, AlturaCabeNaArea) {
  struct {
    int32_t alturaDaArea, altura;
  } casos[] = {{739, 699}, {740, 700}, {741, 700}, {600, 560}};
  for (const auto& c : casos)
    EXPECT_EQ(ColocacaoPadraoLembretes({0, 0, 1920, c.alturaDaArea}, 0, 1.0).altura, c.altura) << c.alturaDaArea;
}

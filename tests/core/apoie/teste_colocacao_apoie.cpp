#include <gtest/gtest.h>

#include "core/apoie/ColocacaoApoie.h"

using namespace zelu;
using namespace zelu::apoie;

// Centred on the work area, also on a screen that does not start at 0,0 and
// on one with an odd leftover (rounded towards the left and the top).
TEST(ColocacaoApoie, CentradaNaArea) {
  struct {
    TRetangulo area;
    TColocacao esperada;
  } casos[] = {
      {{0, 0, 1920, 1040}, {380, 460, 770, 290}},
      {{1920, 30, 3840, 1080}, {380, 460, 1920 + 770, 30 + 295}},
      {{0, 0, 1367, 769}, {380, 460, 493, 154}},
      {{0, 0, 300, 400}, {380, 460, -40, -30}},  // smaller than the window: the base pulls it back
  };
  for (const auto& c : casos)
    EXPECT_EQ(ColocacaoPadraoApoie(c.area), c.esperada) << c.area.esquerda << "," << c.area.direita;
}

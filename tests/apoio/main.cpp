// Shared main for the non-widget tests.
#include <gtest/gtest.h>

#include "Apoio.h"

int main(int argc, char** argv) {
  zelu::teste::AplicarAmbienteDoTeste(ZELU_AMBIENTE_TESTE);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

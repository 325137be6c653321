// Shared main for widget tests: one QApplication for the whole binary.
#include <gtest/gtest.h>

#include <QApplication>

#include "Apoio.h"

int main(int argc, char** argv) {
  zelu::teste::AplicarAmbienteDoTeste(ZELU_AMBIENTE_TESTE);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

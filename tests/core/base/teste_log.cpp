/*
 * Swaps the log's output for an in-memory list and checks how the tool name and line breaks show
 * up in each line.
 */
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelu {
namespace {

class Log : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirSaidaDoLog([this](const std::string& l) { FLinhas.push_back(l); });
  }
  void TearDown() override {
    // The installed lambda holds this fixture's address, so it must go before the fixture is
    // destroyed.
    DefinirSaidaDoLog({});
    DefinirNomeDoLog("");
  }
  std::vector<std::string> FLinhas;
};

TEST_F(Log, UmaLinhaComONomeDaFerramenta) {
  DefinirNomeDoLog("conversa");
  Logar("não foi possível abrir a porta 47803: Address already in use");
  // Each break becomes one space, so the final \r leaves a trailing space.
  Logar("duas\nlinhas\r");
  DefinirNomeDoLog("");
  Logar("sem nome");
  EXPECT_EQ(FLinhas, (std::vector<std::string>{
                         "ZeluPet conversa: não foi possível abrir a porta 47803: Address already in use",
                         "ZeluPet conversa: duas linhas ",
                         "ZeluPet: sem nome",
                     }));
}

}  // namespace
}  // namespace zelu

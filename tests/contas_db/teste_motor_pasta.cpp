// The engine from the bills folder, with the system engine hidden: the
// client and the engine module come from the folder, and the model works.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BancoTemp.h"
#include "MotorTeste.h"
#include "TContaPagar.h"
#include "TContaPagarModel.h"
#include "TMotorBanco.h"
#include "ZeluContasDB.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

TEST(MotorDaPasta, AbreOBancoPeloMotorDaPasta) {
  setenv("ZELU_MOTOR_SISTEMA", "0", 1);
  teste::TBancoTemp b(false);
  EXPECT_TRUE(TZeluDB::FaltaMotor());
  teste::MontarMotorNaPasta(b.Pasta());
  ASSERT_FALSE(TZeluDB::FaltaMotor());
  bool baixou = false;
  TZeluDB::PrepararBanco([&] { baixou = true; });
  EXPECT_FALSE(baixou);
  EXPECT_EQ(TMotorBanco::Escolhida(), TMotorBanco::TOrigem::Pasta);
  EXPECT_TRUE(fs::exists(b.Banco()));

  TContaPagarModel modelo;
  PContaPagar c = TContaPagar::Nova();
  c->SetDescr("conta de luz");
  c->SetVencimento(QDate::currentDate());
  int id = 0;
  ASSERT_TRUE(modelo.modo(1).conta(c).salvar(id));
  EXPECT_EQ(modelo.quantidade(), 1);

  EXPECT_TRUE(teste::BibliotecaCarregada(b.Pasta() + "/libfbclient.so.2"));
  EXPECT_TRUE(teste::BibliotecaCarregada(b.Pasta() + "/plugins/libEngine12.so"));
  EXPECT_FALSE(teste::BibliotecaCarregada(std::string(ZELU_LIB_SISTEMA) + "/firebird/3.0/plugins/libEngine12.so"));
  EXPECT_FALSE(teste::BibliotecaCarregada(std::string(ZELU_LIB_SISTEMA) + "/libfbclient.so.3.0.11"));
}

}  // namespace
}  // namespace zelu

// The first opening on a machine without the system engine (hidden by the
// setting): the engine archive comes from a local HTTPS server, is checked
// against its digest, unpacked into the bills folder and deleted, and the
// database is then created and opened through the folder's engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "../apoio/ProgressoGravado.h"
#include "../apoio/ServidorTeste.h"
#include "BancoTemp.h"
#include "MotorTeste.h"
#include "contas/ZeluContasApi.h"
#include "contas/db/TBufDados.h"
#include "contas/db/TContaPagar.h"
#include "contas/db/TContaPagarModel.h"
#include "contas/db/TMotorBanco.h"
#include "contas/db/ZeluContasDB.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

std::string Ler(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(MotorBaixado, BaixaConfereDescompactaEAbrePeloMotorDaPasta) {
  teste::TServidorHttps servidor;
  const TConfiguracao cfg = servidor.Configuracao();
  // The settings reach the client the way a user's would: the environment.
  setenv("ZELU_SERVIDOR", cfg.servidor.c_str(), 1);
  setenv("ZELU_SERVIDOR_USUARIO", cfg.usuario.c_str(), 1);
  setenv("ZELU_SERVIDOR_SENHA", cfg.senha.c_str(), 1);
  setenv("ZELU_CERTIFICADOS", cfg.certificados.c_str(), 1);
  setenv("ZELU_MOTOR_SISTEMA", "0", 1);

  teste::TPastaTemp fabrica;
  teste::EmpacotarMotor(fabrica / "FB504-embarcado.zip");
  servidor.Publicar("/api/download/FB504-embarcado.zip", Ler(fabrica / "FB504-embarcado.zip"));

  teste::TBancoTemp b(false);
  ASSERT_TRUE(TMotorBanco::SistemaDisponivel() == false);
  ASSERT_TRUE(TZeluDB::FaltaMotor());

  auto progresso = std::make_shared<teste::TProgressoGravado>();
  int downloads = 0;
  TZeluDB::PrepararBanco([&] {
    ++downloads;
    TZeluApi api;
    api.FProgresso = progresso;
    api.BaixarMotor();
    api.FProgresso = {};
  });
  EXPECT_EQ(downloads, 1);
  EXPECT_FALSE(fs::exists(b.Pasta() + "/FB504-embarcado.zip"));
  for (const auto& a : TMotorBanco::ArquivosDaPasta()) EXPECT_TRUE(fs::exists(b.Pasta() + "/" + a)) << a;
  EXPECT_FALSE(TZeluDB::FaltaMotor());
  EXPECT_TRUE(progresso->TemTitulo("Baixando FB504-embarcado.zip..."));
  EXPECT_TRUE(progresso->TemTitulo("Descompactando FB504-embarcado.zip..."));
  EXPECT_TRUE(progresso->TemDetalhe("libEngine12.so"));
  EXPECT_NE(servidor.Pedidos().find("/api/download/hash/FB504-embarcado.zip"), std::string::npos);

  // The database was made by the folder's SQL tool and is used through the
  // folder's client and engine module, not the system's.
  EXPECT_EQ(TMotorBanco::Escolhida(), TMotorBanco::TOrigem::Pasta);
  ASSERT_TRUE(fs::exists(b.Banco()));
  TContaPagarModel modelo;
  PContaPagar c = TContaPagar::Nova();
  c->SetDescr("conta de luz");
  c->SetValor(*TMoeda::DeTexto("99.9"));
  c->SetVencimento(QDate::currentDate());
  int id = 0;
  ASSERT_TRUE(modelo.modo(1).conta(c).salvar(id));
  TBufDados d;
  modelo.get(d, "LUZ", QDate::currentDate(), QDate::currentDate(), false);
  ASSERT_EQ(d.Quantidade(), 1);
  EXPECT_EQ(d.Moeda(0, "TOTAL"), *TMoeda::DeTexto("99.9"));
  EXPECT_TRUE(teste::BibliotecaCarregada(b.Pasta() + "/libfbclient.so.2"));
  EXPECT_TRUE(teste::BibliotecaCarregada(b.Pasta() + "/plugins/libEngine12.so"));
  EXPECT_FALSE(teste::BibliotecaCarregada(std::string(ZELU_LIB_SISTEMA) + "/firebird/3.0/plugins/libEngine12.so"));

  // A second opening finds everything in place: no download and no script
  // (the folder's SQL tool, swapped for one that leaves a mark, is not run).
  const std::string isql = b.Pasta() + "/isql-fb";
  fs::rename(isql, isql + ".real");
  std::ofstream(isql) << "#!/bin/sh\ntouch \"" << b.Pasta() << "/isql-rodou\"\n";
  fs::permissions(isql, fs::perms::owner_all);
  TZeluDB::PrepararBanco([&] { ++downloads; });
  EXPECT_EQ(downloads, 1);
  EXPECT_FALSE(fs::exists(b.Pasta() + "/isql-rodou"));
  EXPECT_EQ(modelo.quantidade(), 1);
}

}  // namespace
}  // namespace zelu

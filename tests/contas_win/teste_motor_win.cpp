// The engine's client on Windows: the file set that makes a complete engine,
// the client refused with its reason (nothing left loaded, nothing deleted),
// and Qt's Firebird driver reaching the client of the bills folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <QSqlDatabase>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Apoio.h"
#include "apoio_motor_win.h"
#include "contas/ZeluContas.h"
#include "contas/db/TMotorBanco.h"
#include "contas/db/ZeluContasDB.h"
#include "core/base/Arquivo.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

std::string Contem(const std::string& texto, const std::string& trecho) {
  return texto.find(trecho) != std::string::npos ? std::string() : "sem \"" + trecho + "\" em: " + texto;
}

std::string Nativo(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

}  // namespace

TEST(MotorWin, VinteEDoisArquivosFazemOMotorEFaltarUmBastaParaBaixar) {
  const auto& arquivos = TMotorBanco::ArquivosDaPasta();
  ASSERT_EQ(arquivos.size(), 22u);
  EXPECT_EQ(std::set<std::string>(arquivos.begin(), arquivos.end()).size(), 22u);
  for (const char* nome : {"fbclient.dll", "plugins/engine13.dll", "intl/fbintl.conf", "tzdata/zoneinfo64.res",
                           "icudt63l.dat", "msvcp140_1.dll"})
    EXPECT_NE(std::find(arquivos.begin(), arquivos.end(), nome), arquivos.end()) << nome;
  EXPECT_TRUE(TMotorBanco::ArquivosDoSistema().empty());  // no engine comes with Windows

  teste::TPastaTemp pasta;
  Zelu().DefinirPastaContas(QString::fromStdString(pasta.Caminho()));
  EXPECT_TRUE(TZeluDB::FaltaMotor());
  teste::PorMotor(pasta.Caminho(), "texto");
  EXPECT_FALSE(TZeluDB::FaltaMotor());
  for (const auto& nome : arquivos) {
    const fs::path arquivo = CaminhoNativo(pasta / nome);
    const fs::path guardado = CaminhoNativo(pasta / "guardado");
    fs::rename(arquivo, guardado);
    EXPECT_TRUE(TZeluDB::FaltaMotor()) << nome;
    fs::rename(guardado, arquivo);
  }
  EXPECT_FALSE(TZeluDB::FaltaMotor());
}

TEST(MotorWin, ClienteQueNaoCarregaDizPorQueENadaFicaCarregado) {
  struct TCaso {
    const char* nome;
    std::string cliente;  // a stand-in DLL, or the text in its place
    std::function<void(const std::string& pasta)> depois;
    std::vector<std::string> trechos;
  };
  const std::vector<TCaso> casos = {
      {"sem fbclient.dll",
       "x",
       [](const std::string& p) { fs::remove(CaminhoNativo(p + "/fbclient.dll")); },
       {"Os arquivos do motor do banco de dados não foram encontrados em "}},
      {"texto no lugar da DLL",
       "isto não é uma DLL",
       nullptr,
       {"O motor do banco de dados não pôde ser carregado",
        "o arquivo não é uma biblioteca válida do Windows de 64 bits (erro do Windows 193)", "fbclient.dll",
        "Apague esse arquivo para que o motor seja baixado de novo"}},
      {"DLL vazia", "", nullptr, {"O motor do banco de dados não pôde ser carregado", "fbclient.dll"}},
      {"DLL sem as funções do driver",
       teste::ClienteTeste("fbclient_incompleto"),
       nullptr,
       {"O motor do banco de dados não pôde ser carregado",
        "a biblioteca não tem a função fb_interpret, de que o banco de dados precisa"}},
      {"DLL que precisa de outra ausente",
       teste::ClienteTeste("fbclient_dependente"),
       nullptr,
       {"O motor do banco de dados não pôde ser carregado",
        "falta uma biblioteca de que ele precisa (erro do Windows 126)"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    teste::TPastaTemp pasta;
    teste::PorMotor(pasta.Caminho(), caso.cliente);
    if (caso.depois) caso.depois(pasta.Caminho());
    { std::ofstream(CaminhoNativo(pasta / "CONTAS.FDB"), std::ios::binary) << "as contas do usuário"; }
    try {
      TMotorBanco::Preparar(pasta.Caminho());
      ADD_FAILURE() << "carregou";
    } catch (const std::runtime_error& e) {
      for (const auto& t : caso.trechos) EXPECT_EQ(Contem(e.what(), t), "");
      if (caso.trechos.size() > 1) {
        EXPECT_EQ(Contem(e.what(), Nativo(pasta / "fbclient.dll")), "");
      }
    }
    EXPECT_EQ(TMotorBanco::Escolhida(), TMotorBanco::TOrigem::Nenhuma);
    // A later start with a good engine must be free to load its own client.
    EXPECT_EQ(GetModuleHandleW(L"fbclient.dll"), nullptr);
    // Nothing of the user's is touched.
    EXPECT_EQ(LerArquivo(pasta / "CONTAS.FDB").value_or(""), "as contas do usuário");
  }
}

// The driver is loaded only after the client; its own import of fbclient.dll
// must resolve to the bills folder's copy (no other is on the search path).
TEST(MotorWin, DriverDoQtChegaAoClienteDaPastaDoMotor) {
  teste::TPastaTemp pasta;
  teste::PorMotor(pasta.Caminho(), teste::ClienteTeste("fbclient_substituto"));
  { std::ofstream(CaminhoNativo(pasta / "CONTAS.FDB"), std::ios::binary) << "x"; }
  Zelu().DefinirPastaContas(QString::fromStdString(pasta.Caminho()));
  ASSERT_EQ(TMotorBanco::Preparar(pasta.Caminho()), TMotorBanco::TOrigem::Pasta);
  HMODULE cliente = GetModuleHandleW(L"fbclient.dll");
  ASSERT_NE(cliente, nullptr);
  wchar_t caminho[MAX_PATH] = {};
  GetModuleFileNameW(cliente, caminho, MAX_PATH);
  EXPECT_EQ(fs::path(caminho), CaminhoNativo(Nativo(pasta / "fbclient.dll")));
  EXPECT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")));
  try {
    TZeluDB db;
    db.TabelaExiste("CONTAS_PAGAR");
    ADD_FAILURE() << "abriu";
  } catch (const std::runtime_error& e) {
    // The engine's text travels through the driver into the usual three lines.
    EXPECT_EQ(Contem(e.what(), "TZeluDB - OpenSQL: Linha: 113\nErro ao abrir a consulta!\nErro: "), "");
    EXPECT_EQ(Contem(e.what(), "cliente substituto dos testes: sem motor"), "");
  }
  // No isql.exe comes with the program here: the client creates the database.
  fs::remove(CaminhoNativo(pasta / "CONTAS.FDB"));
  try {
    std::string saida;
    TZeluDB::CriarBanco(saida);
    ADD_FAILURE() << "criou";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(Contem(e.what(), "Erro ao criar o banco de dados!\ncliente substituto dos testes: sem motor"), "");
  }
  // Asked again for the same folder, the engine stays; another is refused.
  EXPECT_EQ(TMotorBanco::Preparar(pasta.Caminho()), TMotorBanco::TOrigem::Pasta);
  teste::TPastaTemp outra;
  teste::PorMotor(outra.Caminho(), teste::ClienteTeste("fbclient_substituto"));
  EXPECT_THROW(TMotorBanco::Preparar(outra.Caminho()), std::runtime_error);
}

// The first opening on Windows, against the local test server: the engine
// archive "FB504-embarcado.zip" downloaded with its progress window, checked
// and unpacked into the bills folder, and then the clear message because the
// engine in it cannot be loaded (no Windows Firebird can be had here: the
// archive holds the 22 names, with text where fbclient.dll should be).
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "Apoio.h"
#include "ServidorTeste.h"
#include "apoio_motor_win.h"
#include "contas/db/TMotorBanco.h"
#include "contas/janelas/PartidaContas.h"
#include "core/base/Arquivo.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

const char* const kTitulo = "Contas à Pagar - primeira abertura";

std::string ZipDoMotor(const teste::TPastaTemp& pasta) {
  const std::string origem = pasta / "motor";
  teste::PorMotor(origem, "isto não é uma DLL");
  // Big enough for the download and the unpacking to report more than once,
  // and as little compressible as the engine's own data.
  std::string dados(3 << 20, '\0');
  std::mt19937 g(33);
  for (char& c : dados) c = static_cast<char>(g());
  { std::ofstream(CaminhoNativo(origem + "/icudt63l.dat"), std::ios::binary) << dados; }
  const std::string zip = pasta / "motor.zip";
  int erro = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  EXPECT_NE(z, nullptr);
  for (const auto& nome : TMotorBanco::ArquivosDaPasta()) {
    zip_source_t* s = zip_source_file(z, (origem + "/" + nome).c_str(), 0, -1);
    EXPECT_NE(s, nullptr) << nome;
    EXPECT_GE(zip_file_add(z, nome.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << nome;
  }
  EXPECT_EQ(zip_close(z), 0);
  return LerArquivo(zip).value_or("");
}

std::vector<std::pair<std::string, std::string>> AmbienteDoServidor(const teste::TServidorHttps& s) {
  return {{"ZELU_SERVIDOR", s.Origem()},
          {"ZELU_SERVIDOR_USUARIO", teste::TServidorHttps::kUsuario},
          {"ZELU_SERVIDOR_SENHA", teste::TServidorHttps::kSenha},
          {"ZELU_CERTIFICADOS", s.Certificado()}};
}

std::string Contem(const std::string& texto, const std::string& trecho) {
  return texto.find(trecho) != std::string::npos ? std::string() : "sem \"" + trecho + "\" em: " + texto;
}

void ConferirPasta(const std::string& contas) {
  for (const auto& nome : TMotorBanco::ArquivosDaPasta())
    EXPECT_TRUE(fs::is_regular_file(CaminhoNativo(contas + "/" + nome))) << nome;
  EXPECT_EQ(LerArquivo(contas + "/fbclient.dll").value_or(""), "isto não é uma DLL");
  EXPECT_FALSE(fs::exists(CaminhoNativo(contas + "/FB504-embarcado.zip")));  // unpacked, then deleted
  EXPECT_FALSE(fs::exists(CaminhoNativo(contas + "/CONTAS.FDB")));           // nothing created past the engine
}

}  // namespace

// In this process, so the progress window can be watched while it works (its
// reports let the event loop run).
TEST(PrimeiraAberturaWin, BaixaComProgressoDesempacotaEDizPorQueOMotorNaoCarrega) {
  teste::TPastaTemp pasta, dados;
  teste::TServidorHttps servidor;
  servidor.Publicar("/api/download/FB504-embarcado.zip", ZipDoMotor(pasta));
  for (const auto& [nome, valor] : AmbienteDoServidor(servidor)) _putenv_s(nome.c_str(), valor.c_str());
  const std::string contas = dados.Caminho() + "\\Vopel\\Contas";

  bool janela = false;
  int barra = -1;
  std::vector<std::string> titulos;
  std::set<std::string> detalhes;
  QTimer olho;
  QObject::connect(&olho, &QTimer::timeout, &olho, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w->windowTitle() != QString::fromUtf8(kTitulo)) continue;
      janela = true;
      const auto rotulos = w->findChildren<QLabel*>();
      if (!rotulos.isEmpty()) {
        const std::string t = rotulos.front()->text().toStdString();
        if (titulos.empty() || titulos.back() != t) titulos.push_back(t);
        for (QLabel* l : rotulos) detalhes.insert(l->text().toStdString());
      }
      for (QProgressBar* b : w->findChildren<QProgressBar*>()) barra = std::max(barra, b->value());
    }
  });
  olho.start(0);
  const QString dir = QDir::currentPath();  // the start-up moves into the bills folder
  try {
    PrepararContas(contas, true, true);
    ADD_FAILURE() << "preparou";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(Contem(e.what(),
                     "O motor do banco de dados não pôde ser carregado: o arquivo não é uma biblioteca "
                     "válida do Windows de 64 bits"),
              "");
  }
  olho.stop();
  QDir::setCurrent(dir);
  EXPECT_TRUE(janela);
  const auto visto = [&](const std::string& t) {
    return std::find(titulos.begin(), titulos.end(), t) != titulos.end();
  };
  std::string todos;
  for (const auto& t : titulos) todos += t + " | ";
  EXPECT_TRUE(visto("Baixando FB504-embarcado.zip...")) << todos;
  EXPECT_TRUE(visto("Descompactando FB504-embarcado.zip...")) << todos;
  EXPECT_LT(std::find(titulos.begin(), titulos.end(), "Baixando FB504-embarcado.zip..."),
            std::find(titulos.begin(), titulos.end(), "Descompactando FB504-embarcado.zip..."))
      << todos;
  EXPECT_TRUE(detalhes.count("fbclient.dll")) << "a entrada que sai do arquivo";
  EXPECT_EQ(barra, 100);
  // The window closes with the download; nothing of it stays on the screen.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible() && w->windowTitle() == QString::fromUtf8(kTitulo));
  ConferirPasta(contas);
  EXPECT_NE(servidor.Pedidos().find("/api/download/hash/FB504-embarcado.zip"), std::string::npos);
}

// The real ZeluPet.exe on a fresh APPDATA: the same road to the same message,
// in its error box.
TEST(PrimeiraAberturaWin, ZeluPetBaixaODesempacotaEParaComAMensagem) {
  teste::TPastaTemp pasta, dados;
  teste::TServidorHttps servidor;
  servidor.Publicar("/api/download/FB504-embarcado.zip", ZipDoMotor(pasta));
  QProcess p;
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  amb.insert(QStringLiteral("APPDATA"), QString::fromStdString(dados.Caminho()));
  amb.insert(QStringLiteral("ZELU_CAIXA_AUTOMATICA"), QStringLiteral("1"));
  for (const auto& [nome, valor] : AmbienteDoServidor(servidor))
    amb.insert(QString::fromStdString(nome), QString::fromStdString(valor));
  p.setProcessEnvironment(amb);
  p.setWorkingDirectory(QString::fromStdString(pasta.Caminho()));
  p.start(QString::fromStdString(teste::Binario("ZeluPet")), {QStringLiteral("--contas")});
  ASSERT_TRUE(p.waitForFinished(90000)) << p.errorString().toStdString();
  const std::string saida = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
  EXPECT_EQ(p.exitCode(), 1) << saida;
  EXPECT_EQ(Contem(saida,
                   "caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\rO motor do banco "
                   "de dados não pôde ser carregado: o arquivo não é uma biblioteca válida do Windows de 64 "
                   "bits"),
            "");
  ConferirPasta(dados.Caminho() + "\\Vopel\\Contas");
}

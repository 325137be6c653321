// The real ZeluPet.exe --contas on a bills folder whose engine cannot be
// loaded: the message, the exit status, no window, no PDF, and every file
// of the folder (the user's database above all) left as it was.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>

#include "Apoio.h"
#include "apoio_motor_win.h"
#include "contas/db/TMotorBanco.h"
#include "core/base/Arquivo.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

struct TSaida {
  int status = -1;
  std::string saida;
  std::string erros;
};

// Started in `pasta` (where a relative --pdf name lands).
TSaida Rodar(const std::string& appdata, const std::string& pasta, const QStringList& args) {
  QProcess p;
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  amb.insert(QStringLiteral("APPDATA"), QString::fromStdString(appdata));
  amb.insert(QStringLiteral("ZELU_CAIXA_AUTOMATICA"), QStringLiteral("1"));
  p.setProcessEnvironment(amb);
  p.setWorkingDirectory(QString::fromStdString(pasta));
  p.start(QString::fromStdString(teste::Binario("ZeluPet")), args);
  TSaida s;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished(5000);
    s.erros = "não terminou";
    return s;
  }
  s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Text mode on Windows writes "\r\n" for a line end.
  s.saida = p.readAllStandardOutput().replace("\r\n", "\n").toStdString();
  s.erros += p.readAllStandardError().replace("\r\n", "\n").toStdString();
  return s;
}

std::string Contem(const std::string& texto, const std::string& trecho) {
  return texto.find(trecho) != std::string::npos ? std::string() : "sem \"" + trecho + "\" em: " + texto;
}

}  // namespace

TEST(PartidaContasWin, MotorQueNaoCarregaParaComAMensagemENadaSePerde) {
  struct TCaso {
    const char* nome;
    QStringList args;
  };
  for (const TCaso& caso :
       {TCaso{"janela", {QStringLiteral("--contas")}},
        TCaso{"pdf", {QStringLiteral("--contas"), QStringLiteral("--pdf"), QStringLiteral("contas.pdf")}}}) {
    SCOPED_TRACE(caso.nome);
    teste::TPastaTemp appdata;
    const std::string contas = appdata / "Vopel/Contas";
    teste::PorMotor(contas, "isto não é uma DLL");
    { std::ofstream(CaminhoNativo(contas + "/CONTAS.FDB"), std::ios::binary) << "as contas do usuário"; }
    const auto r = Rodar(appdata.Caminho(), appdata.Caminho(), caso.args);
    EXPECT_EQ(r.status, 1) << r.saida << r.erros;
    const std::string texto = r.saida + r.erros;
    EXPECT_EQ(Contem(texto, "Não foi possível preparar o banco de dados."), "");
    EXPECT_EQ(Contem(texto,
                     "O motor do banco de dados não pôde ser carregado: o arquivo não é uma biblioteca "
                     "válida do Windows de 64 bits"),
              "");
    if (caso.args.size() == 1) {
      // The error box of the bills tool, with the message under its title.
      EXPECT_EQ(Contem(r.saida, "caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\r"), "");
    }
    EXPECT_FALSE(fs::exists(CaminhoNativo(appdata / "contas.pdf")));
    EXPECT_EQ(LerArquivo(contas + "/CONTAS.FDB").value_or(""), "as contas do usuário");
    for (const auto& nome : TMotorBanco::ArquivosDaPasta())
      EXPECT_TRUE(fs::is_regular_file(CaminhoNativo(contas + "/" + nome))) << nome;
    // The report template was written before the engine was reached.
    EXPECT_TRUE(fs::is_regular_file(CaminhoNativo(contas + "/contas_pagar.lrf")));
  }
}

TEST(PartidaContasWin, PastaQueNaoPodeSerCriada) {
  teste::TPastaTemp pasta;
  { std::ofstream(CaminhoNativo(pasta / "arquivo"), std::ios::binary) << "x"; }
  const std::string appdata = pasta.Caminho() + "\\arquivo";
  const auto r = Rodar(appdata, pasta.Caminho(), {QStringLiteral("--contas")});
  EXPECT_EQ(r.status, 1) << r.saida << r.erros;
  EXPECT_EQ(Contem(r.saida,
                   "caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\rNão foi possível "
                   "criar a pasta " +
                       appdata + "\\Vopel\\Contas!"),
            "");
}

// With a client that loads (a stand-in: no engine behind it), the real
// ZeluPet.exe gets through Qt's Firebird driver to the engine and stops with
// the engine's own text: creating a missing database, or opening the user's.
TEST(PartidaContasWin, ClienteQueCarregaLevaOPedidoAteOMotor) {
  struct TCaso {
    const char* nome;
    bool comBanco;
    QStringList args;
    std::string trecho;
  };
  const QStringList pdf = {QStringLiteral("--contas"), QStringLiteral("--pdf"), QStringLiteral("contas.pdf")};
  for (const TCaso& caso : {
           TCaso{"sem banco", false, pdf, "Erro ao criar o banco de dados!\ncliente substituto dos testes: sem motor"},
           TCaso{"com banco, pdf", true, pdf,
                 "TZeluDB - OpenSQL: Linha: 113\nErro ao abrir a consulta!\nErro: cliente "
                 "substituto dos testes: sem motor"},
           TCaso{"com banco, janela",
                 true,
                 {QStringLiteral("--contas")},
                 "caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\rTZeluDB - OpenSQL: Linha: 113"},
       }) {
    SCOPED_TRACE(caso.nome);
    teste::TPastaTemp appdata;
    const std::string contas = appdata / "Vopel/Contas";
    teste::PorMotor(contas, teste::ClienteTeste("fbclient_substituto"));
    if (caso.comBanco) std::ofstream(CaminhoNativo(contas + "/CONTAS.FDB"), std::ios::binary) << "as contas do usuário";
    const auto r = Rodar(appdata.Caminho(), appdata.Caminho(), caso.args);
    EXPECT_EQ(r.status, 1) << r.saida << r.erros;
    EXPECT_EQ(Contem(r.saida + r.erros, caso.trecho), "");
    EXPECT_FALSE(fs::exists(CaminhoNativo(appdata / "contas.pdf")));
    EXPECT_EQ(LerArquivo(contas + "/CONTAS.FDB").value_or("(nenhum)"),
              caso.comBanco ? "as contas do usuário" : "(nenhum)");
  }
}

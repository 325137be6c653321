#include "app/Modos.h"
#include "app/TraducoesQt.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/MarcaPintura.h"
#include "core/base/Arquivo.h"
#include "core/base/Log.h"
#include "platform/Caixas.h"
#include "platform/Instancia.h"
#include "platform/Janelas.h"
#include "platform/Pastas.h"
#include "platform/PedidoDeFim.h"

namespace zelu {
namespace {

// Qt gets only the program name: the pet's options are ours, and nothing on
// the command line should be taken as a toolkit option.
int gArgc = 1;
char gNome[] = "ZeluPet";
char* gArgv[] = {gNome, nullptr};

std::string PastaDoModo(TPastaModo p) {
  switch (p) {
    case TPastaModo::Dados: return PastaDados();
    case TPastaModo::Contas: return PastaContas();
    case TPastaModo::Atualizar: return PastaAtualizar();
    case TPastaModo::Nenhuma: break;
  }
  return {};
}

// The lock of the mode; nullptr when another copy holds it (after raising
// that copy's window when the table says so).
std::unique_ptr<TInstanciaUnica> TomarTrava(const TFerramenta& f) {
  auto trava = TInstanciaUnica::Tomar(f.trava);
  if (!trava && f.segunda == TSegundaPartida::Trazer) {
    QGuiApplication app(gArgc, gArgv);
    TrazerJanelaPorTitulo(QString::fromUtf8(f.legenda));
  }
  return trava;
}

// A write killed half-way leaves "<file>.tmpXXXXXX" beside the file; the lock
// is held, so no other copy of this tool is writing them now.
void RemoverTemporariosDoModo(const TFerramenta& f, const std::string& pasta) {
  RemoverTemporarios(pasta, {f.colocacao});
  if (f.modo == TModo::Conversa) RemoverTemporarios(pasta, {"rede.bin", "aprendidas.txt", "aprender.txt"});
  if (f.modo == TModo::Contas) RemoverTemporarios(pasta, {"vencimentos.json"});
}

// Reading the font configuration takes several milliseconds the first time a
// window measures a text; a thread does it meanwhile, while the toolkit
// connects to the display and builds the window. Fontconfig's first
// initialisation is thread-safe (whoever finishes second drops its copy).
// The library comes with Qt's GUI module, so it is already loaded.
struct TFontesAoLado {
  std::thread leitura;
  TFontesAoLado() {
#if defined(__linux__)
    using TFcInit = int (*)();
    if (auto fcInit = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit")))
      leitura = std::thread([fcInit] { fcInit(); });
#endif
  }
  ~TFontesAoLado() {
    if (leitura.joinable()) leitura.join();
  }
};

// An end request (SIGTERM, SIGINT): the tool windows have already closed as
// they do when the pet ends; what is left closes too, a modal box first so
// that its loop returns. A box that will not close is left by leaving every
// loop a moment later.
void FecharAoPedido() {
  for (int i = 0; i < 8; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->close()) break;
  }
  QApplication::closeAllWindows();
  QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(0); });
}

int SemModo() {
  QApplication app(gArgc, gArgv);
  UsarIconesDasCaixas();
  app.setApplicationName(QStringLiteral("Vopel"));
  CarregarTraducoesQt();
  PrepararCaixas();
  MostrarCaixa(TIconeCaixa::Informacao, QStringLiteral("Vopel"),
               QStringLiteral("Este programa é aberto pelo Vopel (o Vopel.exe)."));
  return 0;
}

int IniciarModo(const TFerramenta& f, const TArgumentos& args, TEntradaModo entrada) {
  DefinirNomeDoLog(f.nome);
  TContextoModo c{f, args, {}, true};
  // The tracker owns its single-instance rule and runs without Qt.
  if (f.segunda == TSegundaPartida::Substituir) return entrada(c);
  // "--contas --pdf FILE" prints without a window: no display is needed, and
  // a running bills window means the file cannot be written now.
  const bool soPdf = f.modo == TModo::Contas && !LerOpcaoTexto(args, "--pdf", "").empty();
#ifndef Q_OS_WIN
  // (Windows always has its desktop, and Qt's offscreen platform there has
  // no fonts: the report's letters would come out as boxes.)
  if (soPdf && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  // Reports take turns on a lock of their own, so one that cannot start can
  // say whether another report or the bills window holds the database.
  std::unique_ptr<TInstanciaUnica> travaPdf;
  if (soPdf && !(travaPdf = TInstanciaUnica::TomarEsperando(std::string(f.trava) + ".Pdf", 30000))) {
    std::fprintf(stderr,
                 "ZeluPet: outro ZeluPet --contas --pdf está usando o banco de dados há mais de 30 s; "
                 "tente de novo quando ele terminar.\n");
    return 1;
  }
  auto trava = soPdf ? TInstanciaUnica::TomarEsperando(f.trava, 1000) : TomarTrava(f);
  if (!trava) {
    if (!soPdf) return 0;
    std::fprintf(stderr, "ZeluPet: feche a janela Contas à Pagar para gerar o PDF.\n");
    return 1;
  }
  TFontesAoLado fontes;
  QApplication app(gArgc, gArgv);
  UsarIconesDasCaixas();
  InstalarMarcaPintura();
  app.setApplicationName(QString::fromUtf8(f.titulo));
  CarregarTraducoesQt();
  AoPedidoDeFim(&app, FecharAoPedido);
  PrepararCaixas();
  c.pasta = PastaDoModo(f.pasta);
  // Only the bills mode cannot work without its folder; the others find out
  // file by file and work on from memory.
  if (!c.pasta.empty() && !CriarPastas(c.pasta)) {
    c.pastaPronta = false;
    Logar("não foi possível criar a pasta " + c.pasta);
  }
  RemoverTemporariosDoModo(f, c.pasta);
  return entrada(c);
}

}  // namespace

void PrepararCaixas() {
  if (!std::getenv("ZELU_CAIXA_AUTOMATICA")) return;
  DefinirGanchoCaixa([](TIconeCaixa, const QString& titulo, const QString& texto) {
    std::printf("caixa: %s: %s\n", titulo.toUtf8().constData(), texto.toUtf8().constData());
    std::fflush(stdout);
    return true;
  });
}

int ExecutarLinhaDeComando(const TArgumentos& args, std::span<const TEntrada> entradas) {
  const TModo modo = ModoPedido(args);
  for (const auto& e : entradas)
    if (e.modo == modo) return IniciarModo(Ferramenta(modo), args, e.entrada);
  return SemModo();
}

}  // namespace zelu

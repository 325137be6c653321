/*
 * Runs the pet's loop object under Qt's event loop, with her window on screen. Socket, console and
 * 100 ms timer events each call one step of TLaco and then fim, which lets TPonte copy the changes
 * into the window and quits once the loop has ended. The screen area is set before the ports are
 * opened, and the window is made only after that succeeds.
 */
#include "LacoVisivel.h"

#include "JanelaPet.h"
#include "Laco.h"
#include "Relevo.h"
#include "Sistema.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <vector>

namespace zelu::pet {
namespace {

// Carries what the pet's model learnt into her window after every step.
class TPonte {
 public:
  TPonte(TLaco& laco, TJanelaPet& janela) : FLaco(laco), FJanela(janela) {}

  void Depois() {
    TPetSubstituto& pet = FLaco.Pet();
    bool mudou = false;
    // Compares counters, not contents, so a repeated identical report still counts as new. The
    // count is stored before parsing: a report that LerRelevo refuses is not tried again, and the
    // previous relief stays.
    if (pet.Relatorios() != FRelatorios) {
      FRelatorios = pet.Relatorios();
      if (auto r = LerRelevo(pet.UltimoRelatorio())) {
        FJanela.Pet().Corpo().Relevo(std::move(*r));
        mudou = true;
      }
    }
    if (pet.Poses() != FPoses) {
      FPoses = pet.Poses();
      FJanela.Pet().Pose(pet.Pose(), FJanela.Agora());
      mudou = true;
    }
    if (pet.Passeios() != FPasseios) {
      FPasseios = pet.Passeios();
      FJanela.Pet().Passeio(pet.PasseioAndando(), FJanela.Agora(), 60);
      mudou = true;
    }
    std::string acao = pet.Fila().AcaoAtual();
    if (acao != FAcao) {
      FAcao = acao;
      FJanela.Pet().Acao(acao);
      mudou = true;
    }
    // One request covers all the changes of a step, and a step that changed nothing wakes no
    // frame.
    if (mudou) FJanela.Olhar();
  }

 private:
  TLaco& FLaco;
  TJanelaPet& FJanela;
  int FRelatorios = 0;
  int FPoses = 0;
  int FPasseios = 0;
  std::string FAcao;
};

}  // namespace

int RodarComJanela(TLaco& laco) {
  int argc = 1;
  char nome[] = "pet-substituto";
  // QApplication keeps references to argc and argv, so both are locals declared before it and
  // outlive it.
  char* argv[] = {nome, nullptr};
  // The plain Unix event dispatcher: fewer wake-ups than the GLib one.
  qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect a = tela->availableGeometry();
    laco.ArrumarJanelas({a.x(), a.y(), a.x() + a.width(), a.y() + a.height()}, tela->logicalDotsPerInch() / 96.0);
  }
  if (!laco.Abrir()) return kPortaOcupada;

  TJanelaPet janela{PidProprio()};
  TPonte ponte(laco, janela);
  // Nothing is passed to the window here; what the click changed gets there with the next fim, at
  // the latest after a tick.
  janela.AoClicar = [&] {
    TSaidas s;
    laco.Pet().Clicada(s);
    laco.Executar(s);
  };
  laco.Pet().JanelaPropria(uint32_t(janela.winId()));
  janela.show();
  laco.Registrar("· ela está na tela: janela " + std::to_string(uint32_t(janela.winId())));

  auto fim = [&] {
    ponte.Depois();
    if (laco.Terminou()) app.quit();
  };
  std::vector<std::unique_ptr<QSocketNotifier>> avisos;
  for (auto [fd, f] : laco.Sockets()) {
    auto aviso = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(aviso.get(), &QSocketNotifier::activated, &app, [&laco, fim, f = f] {
      laco.Ler(f);
      fim();
    });
    avisos.push_back(std::move(aviso));
  }
  QSocketNotifier console(DescritorDoConsole(), QSocketNotifier::Read);
  QObject::connect(&console, &QSocketNotifier::activated, &app, [&] {
    laco.LerConsole();
    // A console at its end stays readable, so its notifier would fire without pause if left
    // enabled.
    if (!laco.TemConsole()) console.setEnabled(false);
    fim();
  });
  QTimer tique;
  QObject::connect(&tique, &QTimer::timeout, &app, [&] {
    laco.Tique();
    fim();
  });
  tique.start(100);
  // Passes on what changed before the event loop starts. A quit() made before exec() has no
  // effect, which is why Terminou is asked again below.
  fim();
  if (!laco.Terminou()) app.exec();
  return 0;
}

}  // namespace zelu::pet

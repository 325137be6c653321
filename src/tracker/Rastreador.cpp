#include "tracker/Rastreador.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include "core/base/Log.h"
#include "core/contrato/Ferramentas.h"
#include "core/contrato/Mensagens.h"
#include "core/rastreador/Relatorio.h"
#include "platform/Instancia.h"
#include "platform/LinkPet.h"
#include "platform/ProcessoPet.h"
#include "platform/Sinais.h"
#include "tracker/DesktopX.h"

namespace zelu {

namespace {

const TFerramenta& kRastreador = Ferramenta(TModo::Rastreador);
const char* const kTrava = kRastreador.trava;
const char* const kEventoFecha = kEventoFechaRastreador;
constexpr int kEsperaTroca = 3000;  // ms a newer tracker waits for the old one
const long kTique = kRastreador.tiqueMs;
constexpr uint32_t kTiquesPorRelatorio = 15;
constexpr size_t kBufferMouse = 128;
// Without any window event the desktop is as it was, and a periodic report
// may repeat the last list; it is read again after this long all the same,
// in case some window manager changes a window without telling us (the
// stacking order and workspace come from the server again; what the window
// events keep up to date is taken as known).
constexpr auto kValidadeDaLista = std::chrono::milliseconds(1000);

struct TParametros {
  uint32_t pid = 0;
  uint16_t porta = 0;
};

TParametros LerParametros(const TArgumentos& args) {
  TParametros p;
  p.pid = LerOpcaoPid(args, kOpcaoPid, 0);
  p.porta = LerOpcaoPorta(args, kOpcaoPorta, kRastreador.portaPet);
  return p;
}

// The lock and the close channel. A running tracker is told to quit and
// given up to 3 s to let go; after that this one runs anyway.
struct TInstancia {
  std::unique_ptr<TInstanciaUnica> trava;
  std::unique_ptr<TCanalFecho> canal;
};

TInstancia GarantirInstancia() {
  TInstancia i;
  i.trava = TInstanciaUnica::Tomar(kTrava);
  if (!i.trava) {
    TCanalFecho::Sinalizar(kEventoFecha);
    i.trava = TInstanciaUnica::TomarEsperando(kTrava, kEsperaTroca);
  }
  i.canal = TCanalFecho::Abrir(kEventoFecha);
  if (i.canal) i.canal->Sinalizado();  // nothing old may count against us
  return i;
}

class TRastreador {
 public:
  TRastreador(TProcessoPet& pet, TDesktopX& desktop, TCanalFecho* canal, uint16_t porta)
      : FPet(pet), FDesktop(desktop), FCanal(canal), FEmissor(porta) {}

  ~TRastreador() {
    if (FTimer >= 0) close(FTimer);
  }

  int Rodar();

 private:
  void AbrirSockets();
  bool AoTique();
  void EnviarRelatorio(bool recolher);
  void LerMouse();
  void AplicarMouse() { FDesktop.AplicarMouse(FAlvoMouse, FPassarMouse, FPet.Pid()); }

  TProcessoPet& FPet;
  TDesktopX& FDesktop;
  TCanalFecho* FCanal;
  TEmissorPet FEmissor;  // reports, from an unbound socket
  TLinkPet FOuvinte;     // "MOUSE", on the pet's port plus one
  int FTimer = -1;
  bool FOuvindo = false;
  uint32_t FAlvoMouse = 0;
  bool FPassarMouse = false;
  bool FMudou = false;
  uint32_t FTiques = 0;
  uint32_t FRelatorios = 0;
  TJanelas FJanelas;
  std::chrono::steady_clock::time_point FUltimaColeta{};
};

void TRastreador::AbrirSockets() {
  // The listener is one port above the pet's; at the top of the range there
  // is no such port, and binding port 0 would listen where nobody sends.
  uint32_t portaMouse = uint32_t(FEmissor.PortaPet()) + 1;
  if (portaMouse > 0xFFFF) return;
  FOuvindo = FOuvinte.AbrirSocket(static_cast<uint16_t>(portaMouse), FEmissor.PortaPet());
  // Reports still go out; only "MOUSE" is not heard.
  if (!FOuvindo) Logar("não foi possível ouvir a porta " + std::to_string(portaMouse) + ": " + FOuvinte.Erro());
}

void TRastreador::EnviarRelatorio(bool recolher) {
  auto agora = std::chrono::steady_clock::now();
  if (recolher || agora - FUltimaColeta >= kValidadeDaLista) {
    FDesktop.ColetarJanelas(FPet.Pid(), FJanelas);
    FUltimaColeta = agora;
  }
  std::string texto = TextoRelatorio(FRelatorios, FOuvindo, FJanelas);
  ++FRelatorios;
  FEmissor.Enviar(texto);
}

void TRastreador::LerMouse() {
  // An oversized datagram is dropped, not read as its first 128 bytes.
  FOuvinte.LerSocket(
      [this](std::string_view m) {
        if (auto pedido = InterpretarMouse(m)) {
          FAlvoMouse = pedido->Janela;
          FPassarMouse = pedido->Passar;
          AplicarMouse();
        }
      },
      kBufferMouse);
}

bool TRastreador::AoTique() {
  ++FTiques;
  if (FPet.Terminou()) return false;
  AplicarMouse();
  if (FMudou || FTiques % kTiquesPorRelatorio == 0) {
    bool recolher = FMudou;
    FMudou = false;
    EnviarRelatorio(recolher);
  }
  return true;
}

int TRastreador::Rodar() {
  AbrirSockets();
  FTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (FTimer < 0) return 1;
  itimerspec periodo{};
  periodo.it_interval.tv_nsec = kTique * 1000000L;
  periodo.it_value = periodo.it_interval;
  timerfd_settime(FTimer, 0, &periodo, nullptr);

  enum { kX, kTimer, kPet, kFecho, kMouse, kFim, kTotal };
  pollfd fds[kTotal];
  fds[kX] = {FDesktop.Descritor(), POLLIN, 0};
  fds[kTimer] = {FTimer, POLLIN, 0};
  fds[kPet] = {FPet.Descritor(), POLLIN, 0};
  fds[kFecho] = {FCanal ? FCanal->Descritor() : -1, POLLIN, 0};
  fds[kMouse] = {FOuvinte.Socket(), POLLIN, 0};
  fds[kFim] = {DescritorDoPedidoDeFim(), POLLIN, 0};

  for (;;) {
    // Events may already sit in XCB's queue, read in with some reply: poll
    // would not see them on the descriptor.
    if (FDesktop.LerEventos()) FMudou = true;
    FDesktop.Descarregar();
    if (FDesktop.Perdida()) return 1;

    for (pollfd& p : fds) p.revents = 0;
    if (poll(fds, kTotal, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    // SIGTERM or SIGINT ends the loop as the pet's end does.
    if (fds[kPet].revents || fds[kFim].revents) return 0;
    if (fds[kFecho].revents && FCanal->Sinalizado()) return 0;
    if (fds[kMouse].revents) LerMouse();
    if (fds[kTimer].revents) {
      uint64_t vezes;
      // Missed periods are not made up for: one tick per wake.
      if (read(FTimer, &vezes, sizeof vezes) > 0 && !AoTique()) return 0;
    }
    if (fds[kX].revents & (POLLERR | POLLHUP)) return 1;
  }
}

}  // namespace

}  // namespace zelu

int ModoRastreador(const zelu::TArgumentos& args) {
  using namespace zelu;
  TParametros p = LerParametros(args);
  if (p.pid == 0) return 0;
  TProcessoPet pet(p.pid);
  if (!pet.Aberto()) return 0;
  // Without a display there is nothing to track, and a running tracker that
  // has one must not be replaced.
  auto desktop = TDesktopX::Conectar();
  if (!desktop) return 1;
  TInstancia instancia = GarantirInstancia();
  TRastreador rastreador(pet, *desktop, instancia.canal.get(), p.porta);
  return rastreador.Rodar();
}

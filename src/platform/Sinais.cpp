#include "platform/Sinais.h"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace zelu {
namespace {

// The signals are blocked in every thread and read from a signalfd by one
// watcher thread: a handler that a library installs later (the embedded
// Firebird engine shuts itself down on SIGINT and SIGTERM) never runs.
std::atomic<int> gAviso{-1};  // eventfd, written once at the first request
std::atomic<int> gSinal{0};   // the first request's signal

sigset_t SinaisDeFim() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  return s;
}

void Vigiar(int leitor) {
  signalfd_siginfo info{};
  for (;;) {
    const ssize_t n = read(leitor, &info, sizeof info);
    if (n == static_cast<ssize_t>(sizeof info)) break;
    if (n < 0 && errno != EINTR) return;
  }
  gSinal = static_cast<int>(info.ssi_signo);
  const uint64_t um = 1;
  [[maybe_unused]] const ssize_t escrito = write(gAviso, &um, sizeof um);
  // The tool had its chance to close as usual; whatever hangs (a dialog that
  // will not close, a request that does not answer) ends here.
  std::this_thread::sleep_for(std::chrono::milliseconds(kPrazoDoFim));
  std::_Exit(128 + gSinal);
}

}  // namespace

void ReterPedidosDeFim() {
  if (gAviso >= 0) return;
  const sigset_t s = SinaisDeFim();
  if (pthread_sigmask(SIG_BLOCK, &s, nullptr) != 0) return;
  const int leitor = signalfd(-1, &s, SFD_CLOEXEC);
  const int aviso = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (leitor < 0 || aviso < 0) {
    // Without them a request keeps its default effect.
    if (leitor >= 0) close(leitor);
    if (aviso >= 0) close(aviso);
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    return;
  }
  gAviso = aviso;
  std::thread(Vigiar, leitor).detach();
}

int DescritorDoPedidoDeFim() { return gAviso; }

bool FimPedido() { return gSinal != 0; }

void DevolverSinaisAoFilho() {
  const sigset_t s = SinaisDeFim();
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
}

}  // namespace zelu

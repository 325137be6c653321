#include "platform/ProcessoPet.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace zelu {

TProcessoPet::TProcessoPet(uint32_t pid) : FPid(pid) {
  if (pid == 0 || pid > 0x7FFFFFFFu) return;
#ifdef SYS_pidfd_open
  long fd = syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
  if (fd >= 0) {
    FPidfd = static_cast<int>(fd);
    FAberto = true;
    return;
  }
  if (errno == ESRCH) return;  // no such process: nothing to follow
#endif
  // Old kernels: poll the id with signal 0 instead.
  if (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) FAberto = true;
}

TProcessoPet::~TProcessoPet() {
  if (FPidfd >= 0) close(FPidfd);
}

bool TProcessoPet::Terminou() {
  if (!FAberto) return false;
  if (FTerminou) return true;
  if (FPidfd >= 0) {
    pollfd p{FPidfd, POLLIN, 0};
    FTerminou = poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
  } else {
    FTerminou = kill(static_cast<pid_t>(FPid), 0) != 0 && errno == ESRCH;
  }
  return FTerminou;
}

// The pidfd is readable once the process has ended (fallback: the id tested
// every 100 ms).
bool TProcessoPet::EsperarFim(int ms) {
  using namespace std::chrono;
  const auto fim = steady_clock::now() + milliseconds(ms);
  while (!Terminou()) {
    const auto resta = duration_cast<milliseconds>(fim - steady_clock::now()).count();
    if (resta <= 0 || !FAberto) return false;
    const int espera = static_cast<int>(std::min<int64_t>(resta, 100));
    if (FPidfd >= 0) {
      pollfd p{FPidfd, POLLIN, 0};
      poll(&p, 1, espera);
    } else {
      poll(nullptr, 0, espera);
    }
  }
  return true;
}

}  // namespace zelu

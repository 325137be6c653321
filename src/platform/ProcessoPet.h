#pragma once

#include <cstdint>

namespace zelu {

// The pet watch: a handle on the pet's process, tested without waiting.
// Linux: pidfd_open + poll(0); fallback kill(pid, 0) == ESRCH. Windows:
// OpenProcess for synchronisation and a wait of no time.
class TProcessoPet {
 public:
  explicit TProcessoPet(uint32_t pid);  // pid 0: nothing is watched
  ~TProcessoPet();
  TProcessoPet(const TProcessoPet&) = delete;
  TProcessoPet& operator=(const TProcessoPet&) = delete;

  uint32_t Pid() const { return FPid; }
  // A handle was opened (pid not 0 and the process existed).
  bool Aberto() const { return FAberto; }
  // True once the watched process has ended. Never true when not Aberto().
  bool Terminou();
  // Waits up to `ms` for the end without spinning; true once it has ended.
  bool EsperarFim(int ms);
  // pidfd that becomes readable when the process ends (on Windows the
  // process handle, signalled then), or -1.
  int Descritor() const { return FPidfd; }

 private:
  uint32_t FPid;
  int FPidfd = -1;
  bool FAberto = false;
  bool FTerminou = false;
};

}  // namespace zelu

// The pet watch on Windows: the pet's process opened for synchronisation
// only, tested with a wait of no time.
#include "platform/ApoioWin.h"
#include "platform/ProcessoPet.h"

#include <algorithm>

namespace zelu {

TProcessoPet::TProcessoPet(uint32_t pid) : FPid(pid) {
  if (pid == 0) return;
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!h) return;
  FPidfd = win::ComoInt(h);
  FAberto = true;
}

TProcessoPet::~TProcessoPet() {
  if (HANDLE h = win::ComoHandle(FPidfd)) CloseHandle(h);
}

bool TProcessoPet::Terminou() {
  if (!FAberto) return false;
  if (!FTerminou) FTerminou = WaitForSingleObject(win::ComoHandle(FPidfd), 0) == WAIT_OBJECT_0;
  return FTerminou;
}

bool TProcessoPet::EsperarFim(int ms) {
  if (!FAberto) return false;
  if (!FTerminou)
    FTerminou = WaitForSingleObject(win::ComoHandle(FPidfd), static_cast<DWORD>(std::max(ms, 0))) == WAIT_OBJECT_0;
  return FTerminou;
}

}  // namespace zelu

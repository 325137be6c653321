// Single instance and the tracker's close event on Windows: the kernel's
// named mutexes and events, released by the system when the process ends.
#include "platform/ApoioWin.h"
#include "platform/Instancia.h"

namespace zelu {

std::unique_ptr<TInstanciaUnica> TInstanciaUnica::Tomar(const std::string& nome) {
  HANDLE h = CreateMutexW(nullptr, TRUE, win::Largo(nome).c_str());
  if (!h) return nullptr;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    return nullptr;
  }
  return std::unique_ptr<TInstanciaUnica>(new TInstanciaUnica(win::ComoInt(h)));
}

std::unique_ptr<TInstanciaUnica> TInstanciaUnica::TomarEsperando(const std::string& nome, int ms) {
  HANDLE h = CreateMutexW(nullptr, FALSE, win::Largo(nome).c_str());
  if (!h) return nullptr;
  // Abandoned: the holder died without letting go; the mutex is ours now.
  const DWORD r = WaitForSingleObject(h, static_cast<DWORD>(ms));
  if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) {
    CloseHandle(h);
    return nullptr;
  }
  return std::unique_ptr<TInstanciaUnica>(new TInstanciaUnica(win::ComoInt(h)));
}

TInstanciaUnica::~TInstanciaUnica() {
  if (HANDLE h = win::ComoHandle(FDescritor)) {
    ReleaseMutex(h);
    CloseHandle(h);
  }
}

// Auto-reset and not signalled: one SetEvent wakes the one tracker waiting.
std::unique_ptr<TCanalFecho> TCanalFecho::Abrir(const std::string& nome) {
  HANDLE h = CreateEventW(nullptr, FALSE, FALSE, win::Largo(nome).c_str());
  if (!h) return nullptr;
  return std::unique_ptr<TCanalFecho>(new TCanalFecho(win::ComoInt(h)));
}

bool TCanalFecho::Sinalizar(const std::string& nome) {
  HANDLE h = OpenEventW(EVENT_MODIFY_STATE, FALSE, win::Largo(nome).c_str());
  if (!h) return false;
  const bool ok = SetEvent(h);
  CloseHandle(h);
  return ok;
}

TCanalFecho::~TCanalFecho() {
  if (HANDLE h = win::ComoHandle(FDescritor)) CloseHandle(h);
}

bool TCanalFecho::Sinalizado() { return WaitForSingleObject(win::ComoHandle(FDescritor), 0) == WAIT_OBJECT_0; }

}  // namespace zelu

// Included ahead of every test source of the Windows build: the two POSIX
// environment calls tests use, on the C runtime's own.
#pragma once
#include <cstdlib>

inline int setenv(const char* nome, const char* valor, int trocar) {
  if (!trocar && std::getenv(nome)) return 0;
  return _putenv_s(nome, valor);
}
inline int unsetenv(const char* nome) { return _putenv_s(nome, ""); }

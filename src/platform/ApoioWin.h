#pragma once

// Small pieces every Windows file of the platform layer needs.
#include <winsock2.h>
// After winsock2.h.
#include <windows.h>

#include <string>
#include <vector>

namespace zelu::win {

// UTF-8 <-> the system's wide strings.
std::wstring Largo(const std::string& s);
std::string Utf8(const std::wstring& w);
// A command line that the C runtime splits back into exactly these arguments;
// AcrescentarArgumento adds one (quoted when it has blanks or quotes).
std::wstring LinhaDeComando(const std::vector<std::string>& argv);
void AcrescentarArgumento(std::wstring& linha, const std::wstring& a);

// Two loopback datagram sockets, the second connected to the first: what is
// sent on `escritor` wakes a loop that waits on `leitor`. False, with both
// closed, when the system gives none.
bool ParDeAviso(SOCKET& leitor, SOCKET& escritor);

// Kernel handles and sockets fit 32 bits (the system keeps them so for 32-bit
// processes), so the platform headers' int fields can carry them; -1 is none.
inline int ComoInt(HANDLE h) { return h ? static_cast<int>(reinterpret_cast<intptr_t>(h)) : -1; }
inline HANDLE ComoHandle(int i) { return i == -1 ? nullptr : reinterpret_cast<HANDLE>(static_cast<intptr_t>(i)); }

}  // namespace zelu::win

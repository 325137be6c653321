#pragma once

// Small pieces every Windows file of the platform layer needs.
#include <windows.h>

#include <string>

namespace zelu::win {

// UTF-8 <-> the system's wide strings.
std::wstring Largo(const std::string& s);
std::string Utf8(const std::wstring& w);

// Kernel handles and sockets fit 32 bits (the system keeps them so for 32-bit
// processes), so the platform headers' int fields can carry them; -1 is none.
inline int ComoInt(HANDLE h) { return h ? static_cast<int>(reinterpret_cast<intptr_t>(h)) : -1; }
inline HANDLE ComoHandle(int i) { return i == -1 ? nullptr : reinterpret_cast<HANDLE>(static_cast<intptr_t>(i)); }

}  // namespace zelu::win

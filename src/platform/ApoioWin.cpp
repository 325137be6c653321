/*
 * Converts text between UTF-8 and wide strings, builds command lines and makes a socket pair for
 * waking a waiting loop. LinhaDeComando widens each argument and lets AcrescentarArgumento quote
 * it onto the growing line.
 */
#include "platform/ApoioWin.h"

namespace zelu::win {

std::wstring Largo(const std::string& s) {
  // A length of 0 is an error to the system call, so empty text is answered here.
  if (s.empty()) return {};
  // The first call measures, the second fills. The length is passed explicitly, so n counts no
  // terminator.
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

void AcrescentarArgumento(std::wstring& linha, const std::wstring& a) {
  if (!linha.empty()) linha += L' ';
  // An empty argument must be quoted as well, or it would vanish from the line.
  if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    linha += a;
    return;
  }
  // Backslashes count only before a quote: doubled there, one more for the quote.
  linha += L'"';
  size_t barras = 0;
  for (wchar_t c : a) {
    if (c == L'\\') {
      ++barras;
      continue;
    }
    // One backslash before a quote becomes 1 * 2 + 1 = 3 and then the quote; before a letter it
    // stays one.
    linha.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
    barras = 0;
    linha += c;
  }
  // Trailing backslashes meet the closing quote, so they are doubled to keep it from being read as
  // text.
  linha.append(barras * 2, L'\\');
  linha += L'"';
}

std::wstring LinhaDeComando(const std::vector<std::string>& argv) {
  std::wstring linha;
  for (const auto& a : argv) AcrescentarArgumento(linha, Largo(a));
  return linha;
}

bool ParDeAviso(SOCKET& leitor, SOCKET& escritor) {
  leitor = escritor = INVALID_SOCKET;
  WSADATA d;
  if (WSAStartup(MAKEWORD(2, 2), &d) != 0) return false;
  leitor = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  escritor = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  // The port stays 0, so bind picks a free one; getsockname then writes it into `a` for connect,
  // which is why the order matters.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int tamanho = sizeof a;
  const bool ok = leitor != INVALID_SOCKET && escritor != INVALID_SOCKET &&
                  bind(leitor, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                  getsockname(leitor, reinterpret_cast<sockaddr*>(&a), &tamanho) == 0 &&
                  connect(escritor, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (!ok) {
    if (leitor != INVALID_SOCKET) closesocket(leitor);
    if (escritor != INVALID_SOCKET) closesocket(escritor);
    leitor = escritor = INVALID_SOCKET;
  }
  return ok;
}

}  // namespace zelu::win

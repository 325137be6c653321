// Data folders on Windows: %APPDATA%\Vopel, read as a wide string (a user
// folder like "C:\Users\João" is not in the ANSI code page).
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>

#include "core/base/Arquivo.h"
#include "platform/ApoioWin.h"
#include "platform/Pastas.h"

namespace zelu {
namespace {

std::string SemBarraFinal(std::string s) {
  while (s.size() > 3 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

std::string PastaAppData() {
  if (const wchar_t* v = _wgetenv(L"APPDATA"); v && *v) return win::Utf8(v);
  // Not set (a service, a stripped environment): ask the shell for it.
  PWSTR p = nullptr;
  std::string r;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &p) == S_OK) r = win::Utf8(p);
  CoTaskMemFree(p);
  return r;
}

}  // namespace

std::string PastaDados() { return SemBarraFinal(PastaAppData()) + "\\Vopel"; }
std::string PastaContas() { return PastaDados() + "\\Contas"; }
std::string PastaAtualizar() { return PastaDados() + "\\Atualizar"; }

bool CriarPastas(const std::string& caminho) {
  std::error_code e;
  std::filesystem::create_directories(CaminhoNativo(caminho), e);
  return std::filesystem::is_directory(CaminhoNativo(caminho), e);
}

// Locks are named kernel objects here; this is only the user's temporary folder.
std::string PastaExecucao() {
  wchar_t buf[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buf);
  return SemBarraFinal(win::Utf8(std::wstring(buf, n)));
}

std::string PastaDoPrograma() {
  std::wstring buf(MAX_PATH, L'\0');
  DWORD n = 0;
  while ((n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()))) == buf.size())
    buf.resize(buf.size() * 2);
  buf.resize(n);
  return win::Utf8(buf.substr(0, buf.find_last_of(L"\\/")));
}

}  // namespace zelu

// The file layer on Windows: paths are UTF-8 in the program and wide for the
// system (a user folder like "C:\Users\João" is not in the ANSI code page),
// files are binary, and the replacement of a file is the system's
// replace-existing move, written through before it returns.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <random>

#include "core/base/Arquivo.h"

namespace zelu {

namespace {
TLeitorArquivo& Leitor() {
  static TLeitorArquivo leitor;
  return leitor;
}

constexpr std::wstring_view kSufixoTemp = L".tmp";
constexpr size_t kLetrasTemp = 6;

// The wide form of a UTF-8 path; forward slashes are fine for the system.
std::wstring Largo(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::wstring NomeTemporario(const std::wstring& destino) {
  static const wchar_t letras[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 gerador{std::random_device{}()};
  std::uniform_int_distribution<size_t> d(0, std::size(letras) - 2);
  std::wstring t = destino + std::wstring(kSufixoTemp);
  for (size_t i = 0; i < kLetrasTemp; ++i) t += letras[d(gerador)];
  return t;
}

// Another program (an indexer, an antivirus, a backup) may hold the target
// for a moment; the move is tried again a few times before it counts as failed.
bool Substituir(const std::wstring& temporario, const std::wstring& destino) {
  for (int tentativa = 0;; ++tentativa) {
    if (MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD e = GetLastError();
    if (tentativa >= 4 || (e != ERROR_SHARING_VIOLATION && e != ERROR_ACCESS_DENIED && e != ERROR_LOCK_VIOLATION))
      return false;
    Sleep(20);
  }
}
}  // namespace

void DefinirLeitorArquivo(TLeitorArquivo leitor) { Leitor() = std::move(leitor); }

int AbrirArquivoRegular(const std::string& caminho) {
  const std::wstring w = Largo(caminho);
  if (w.empty()) return -1;
  int fd = _wopen(w.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return -1;
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    _close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> LerArquivo(const std::string& caminho) {
  if (Leitor()) return Leitor()(caminho);
  int fd = AbrirArquivoRegular(caminho);
  if (fd < 0) return std::nullopt;
  std::string s;
  char buf[65536];
  for (;;) {
    int n = _read(fd, buf, sizeof buf);
    if (n < 0) {
      _close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  _close(fd);
  return s;
}

// Symbolic links need a privilege to make on Windows and are rare in a user's
// data folder: a file is written where it is named.
std::string DestinoDaEscrita(const std::string& caminho) { return caminho; }

bool EscreverArquivoAtomico(const std::string& caminho, std::string_view conteudo) {
  const std::wstring destino = Largo(caminho);
  if (destino.empty()) return false;
  std::wstring temporario;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int i = 0; i < 16 && h == INVALID_HANDLE_VALUE; ++i) {
    temporario = NomeTemporario(destino);
    h = CreateFileW(temporario.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (h == INVALID_HANDLE_VALUE) return false;
  const char* p = conteudo.data();
  size_t resta = conteudo.size();
  bool ok = true;
  while (ok && resta > 0) {
    const DWORD pedaco = resta > 0x40000000u ? 0x40000000u : static_cast<DWORD>(resta);
    DWORD escritos = 0;
    if (!WriteFile(h, p, pedaco, &escritos, nullptr) || escritos == 0) ok = false;
    p += escritos;
    resta -= escritos;
  }
  if (ok && !FlushFileBuffers(h)) ok = false;
  if (!CloseHandle(h)) ok = false;
  if (ok && !Substituir(temporario, destino)) ok = false;
  if (!ok) DeleteFileW(temporario.c_str());
  return ok;
}

int RemoverTemporarios(const std::string& pasta, std::initializer_list<std::string_view> nomes) {
  if (pasta.empty()) return 0;
  const std::wstring base = Largo(pasta);
  if (base.empty()) return 0;
  WIN32_FIND_DATAW e;
  HANDLE busca = FindFirstFileW((base + L"\\*").c_str(), &e);
  if (busca == INVALID_HANDLE_VALUE) return 0;
  int removidos = 0;
  do {
    if (e.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const std::wstring_view n(e.cFileName);
    for (std::string_view nome8 : nomes) {
      const std::wstring nome = Largo(std::string(nome8));
      if (nome.empty() || n.size() != nome.size() + kSufixoTemp.size() + kLetrasTemp) continue;
      if (n.substr(0, nome.size()) != nome || n.substr(nome.size(), kSufixoTemp.size()) != kSufixoTemp) continue;
      if (DeleteFileW((base + L"\\" + std::wstring(n)).c_str())) ++removidos;
      break;
    }
  } while (FindNextFileW(busca, &e));
  FindClose(busca);
  return removidos;
}

}  // namespace zelu

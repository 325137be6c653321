#include "updates/Instalador.h"

#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <QCryptographicHash>
#include <QDir>
#include <stdexcept>
#include <vector>

#include "platform/ApoioWin.h"

#ifndef ERROR_ELEVATION_REQUIRED
#define ERROR_ELEVATION_REQUIRED 740L
#endif

namespace zelu {
namespace {

[[noreturn]] void Falhar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

std::wstring Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho).toStdWString(); }

// SHA-1 of everything the handle reads from the start, in lower-case hex.
QString Sha1DoArquivo(HANDLE h) {
  LARGE_INTEGER zero{};
  if (!SetFilePointerEx(h, zero, nullptr, FILE_BEGIN)) return {};
  QCryptographicHash resumo(QCryptographicHash::Sha1);
  std::vector<char> bloco(65536);
  for (;;) {
    DWORD lidos = 0;
    if (!ReadFile(h, bloco.data(), static_cast<DWORD>(bloco.size()), &lidos, nullptr)) return {};
    if (lidos == 0) break;
    resumo.addData(QByteArrayView(bloco.data(), static_cast<qsizetype>(lidos)));
  }
  return QString::fromLatin1(resumo.result().toHex());
}

}  // namespace

TInstalador::TInstalador(const QString& caminho, const QString& resumo) : FCaminho(caminho) {
  // Shared for reading only: while this handle is open nobody can write,
  // rename or delete the file. A link is opened as itself and refused, so the
  // name cannot be pointed at another file behind the handle's back.
  HANDLE h = CreateFileW(Nativo(caminho).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) Falhar(QStringLiteral("Não foi possível ler o instalador %1.").arg(caminho));
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info) ||
      (info.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(h);
    Falhar(QStringLiteral("Não foi possível ler o instalador %1.").arg(caminho));
  }
  FArquivo = h;
  if (Sha1DoArquivo(h) != resumo) {
    CloseHandle(h);
    FArquivo = nullptr;
    Falhar(QStringLiteral("O instalador mudou depois de conferido: %1").arg(caminho));
  }
}

TInstalador::~TInstalador() {
  if (FArquivo) CloseHandle(static_cast<HANDLE>(FArquivo));
}

bool TInstalador::Iniciar(const QStringList& parametros, const QString& pasta) const {
  const std::wstring programa = Nativo(FCaminho);
  const std::wstring dir = Nativo(pasta);
  std::wstring linha;
  win::AcrescentarArgumento(linha, programa);
  std::wstring soParametros;
  for (const QString& p : parametros) win::AcrescentarArgumento(soParametros, p.toStdWString());
  linha += L' ' + soParametros;
  // The handle above stays open until the new process has its image: the
  // system opens the same, unchanged file by name. No handle is inherited.
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr,
                     dir.c_str(), &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
  }
  if (GetLastError() != ERROR_ELEVATION_REQUIRED) return false;
  // An installer that asks for administrator rights: only the shell can start
  // it, through the consent prompt. It too opens the file still held here.
  SHELLEXECUTEINFOW se{};
  se.cbSize = sizeof se;
  se.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  se.lpVerb = L"open";
  se.lpFile = programa.c_str();
  se.lpParameters = soParametros.c_str();
  se.lpDirectory = dir.c_str();
  se.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&se)) return false;
  if (se.hProcess) CloseHandle(se.hProcess);
  return true;
}

}  // namespace zelu

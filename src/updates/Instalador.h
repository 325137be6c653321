#pragma once

#include <QString>
#include <QStringList>

namespace zelu {

// The downloaded installer as it was checked: what starts later is exactly
// what matched, whatever is done to the file on disk meanwhile. Linux: the
// bytes are copied into sealed memory, checked and run from there. Windows:
// the file is held open so that nobody can write, rename or delete it, hashed
// through that handle and started while still held.
class TInstalador {
 public:
  // Throws std::runtime_error when the file cannot be read or its bytes do
  // not match `resumo` (40 lower-case hex digits).
  TInstalador(const QString& caminho, const QString& resumo);
  ~TInstalador();
  TInstalador(const TInstalador&) = delete;
  TInstalador& operator=(const TInstalador&) = delete;

  // Starts it detached in `pasta`; false when it could not be started.
  bool Iniciar(const QStringList& parametros, const QString& pasta) const;

 private:
  QString FCaminho;
#ifdef _WIN32
  void* FArquivo = nullptr;  // the HANDLE that keeps the file as it was checked
#else
  int FFd = -1;
  bool FScript = false;  // "#!": the interpreter reads it through /dev/fd
#endif
};

}  // namespace zelu

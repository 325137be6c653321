#pragma once

#include <QString>
#include <QStringList>

namespace zelu {

// The downloaded installer as it was checked: its bytes are copied into
// sealed memory and their digest checked there, so what starts later is
// exactly what matched, whatever happens to the file on disk meanwhile.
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
  int FFd = -1;
  bool FScript = false;  // "#!": the interpreter reads it through /dev/fd
};

}  // namespace zelu

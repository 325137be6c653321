#include "app/Modos.h"

#include <QFileInfo>
#include <QString>

#include "contas/janelas/PartidaContas.h"

namespace zelu {

// "--pdf FILE" writes the report of the current month's bills and exits
// without a window; a relative FILE is taken from where ZeluPet was started.
int ModoContas(const TContextoModo& c) {
  const std::string pdf = LerOpcaoTexto(c.args, "--pdf", "");
  if (!pdf.empty())
    return PartidaContasPdf(c.pasta, c.pastaPronta, QFileInfo(QString::fromStdString(pdf)).absoluteFilePath());
  return PartidaContas(c.pasta, c.pastaPronta);
}

}  // namespace zelu

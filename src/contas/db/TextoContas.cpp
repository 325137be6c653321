/*
 * Passes a warning's title and text to MostrarTarefa; both must be UTF-8, as fromStdString decodes
 * them so.
 */
#include "contas/db/TextoContas.h"

#include <QString>

#include "platform/Caixas.h"

namespace zelu {

void AvisoContas(const std::string& titulo, const std::string& texto) {
  MostrarTarefa(TIconeCaixa::Aviso, QStringLiteral("Aviso:"), QString::fromStdString(titulo),
                QString::fromStdString(texto));
}

}  // namespace zelu

/*
 * Pads with zeros up to two digits; longer values stay whole.
 */
#include "views/lembretes/TGiroDoisDigitos.h"

namespace zelu::lembretes {

QString TGiroDoisDigitos::textFromValue(int valor) const {
  return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}

}  // namespace zelu::lembretes

#pragma once

// The amber look of the bills and progress windows, beside the shared palette.

#include <QColor>

#include "core/contas/Cores.h"
#include "kit/Tema.h"

namespace zelu {

inline QColor Cor(TCor c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

struct TCoresContas : TCores {
  QColor ambar = Cor(kCorAmbar);    // the forms' background
  QColor rotulo = Cor(kCorRotulo);  // labels
  QColor campo = Cor(kCorCampo);    // fields and grids
  QColor cinza{240, 240, 240};      // grid headers, the report's zebra rows
  QColor erro{245, 169, 169};       // a refused field
};

inline const TCoresContas kCoresContas;

}  // namespace zelu

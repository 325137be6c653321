#pragma once

#include "kit/Tema.h"

namespace zelu {

// The interactions window's colours beside the shared ones; the activity
// panel uses them too.
struct TCoresPedidos : TCores {
  QColor feito{110, 220, 130};
  QColor pulado{255, 150, 90};
  QColor botao{50, 50, 76};
  QColor botaoSobre{76, 66, 124};
  QColor indisponivel{34, 34, 50};
  QColor textoIndisponivel{100, 100, 122};
};

}  // namespace zelu

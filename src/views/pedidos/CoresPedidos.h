#pragma once

#include <QColor>

namespace zelu {

// The interactions window's palette; the activity panel shares it.
struct TCoresPedidos {
  QColor fundo{28, 28, 43};
  QColor painel{22, 22, 34};
  QColor lista{36, 36, 54};
  QColor selecionada{66, 56, 102};
  QColor texto{240, 240, 248};
  QColor secundario{150, 150, 172};
  QColor feito{110, 220, 130};
  QColor pulado{255, 150, 90};
  QColor parou{240, 205, 90};
  QColor botao{50, 50, 76};
  QColor botaoSobre{76, 66, 124};
  QColor destaque{108, 84, 190};
  QColor indisponivel{34, 34, 50};
  QColor textoIndisponivel{100, 100, 122};
};

}  // namespace zelu

#pragma once

#include <QColor>

namespace zelu::lembretes {

// The reminders window's colours, set once when it is created.
struct TCoresLembretes {
  QColor janela{28, 28, 43};  // window and pages, button bars
  QColor painel{22, 22, 34};  // tab strip, editor, timer top, sub-panels
  QColor lista{36, 36, 54};   // list background, unselected row
  QColor linhaSelecionada{66, 56, 102};
  QColor texto{240, 240, 248};
  QColor secundario{150, 150, 172};  // labels, hints, status lines
  QColor alternadorLigado{108, 84, 190};
  QColor alternadorDesligado{44, 44, 64};  // also edits and the date
  QColor alarme1{196, 32, 44};
  QColor alarme2{150, 20, 30};
  QColor tocando{255, 95, 95};
  QColor apagado{105, 105, 125};
  QColor pausado{240, 205, 90};
  QColor tituloAlarme{255, 210, 210};
};

}  // namespace zelu::lembretes

#pragma once

#include "kit/Tema.h"

namespace zelu::lembretes {

// The reminders window's colours beside the shared ones.
struct TCoresLembretes : TCores {
  QColor alarme1{196, 32, 44};
  QColor alarme2{150, 20, 30};
  QColor tocando{255, 95, 95};
  QColor apagado{105, 105, 125};
  QColor tituloAlarme{255, 210, 210};
};

}  // namespace zelu::lembretes

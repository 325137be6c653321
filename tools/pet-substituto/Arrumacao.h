#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Ferramentas.h"
#include "core/base/Colocacao.h"
#include "core/base/Retangulo.h"

namespace zelu::pet {

// The demo opens four windows at once; their own default places pile them up
// near the right edge (the shop covers the reminders window). On a first run
// the substitute pet writes their placement files so that each can be seen;
// the tools' own defaults stay as they are.

struct TJanelaArrumada {
  TFerramenta ferramenta;
  TColocacao colocacao;  // the client area, as the placement files keep it
};

// Side by side in the work area (interactions, shop, reminders), each at its
// default size, narrowed towards its minimum width when the row does not
// fit, and overlapping its neighbours only when even that is too wide; the
// chat under the first of them when the area is tall enough, else first in
// the row.
// Tools without a window or placement file are left out. `escala` is the
// screen's pixels per 96-dpi unit.
std::vector<TJanelaArrumada> ArrumarJanelas(const std::vector<TFerramenta>& ferramentas, const TRetangulo& area,
                                            double escala);

// Writes the placements into `pasta` when none of those tools has its
// placement file yet (a first run); false when any exists or nothing was to
// be written. A file already there is never touched.
bool ArrumarNaPrimeiraVez(const std::string& pasta, const std::vector<TFerramenta>& ferramentas, const TRetangulo& area,
                          double escala);

}  // namespace zelu::pet

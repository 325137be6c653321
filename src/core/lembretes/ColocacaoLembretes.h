#pragma once

// Where the reminders window goes when "lembretes.ini" has no place for it.

#include <cstdint>

#include "core/base/Colocacao.h"
#include "core/base/Retangulo.h"

namespace zelu::lembretes {

// `largura` from the file, or 0 for the default width; `escala` is the
// window's pixels per inch over 96. Near the right edge, leaving room for the
// pet's other windows, 20 below the top; 700 high unless the work area is
// shorter.
TColocacao ColocacaoPadraoLembretes(const TRetangulo& area, int32_t largura, double escala);

}  // namespace zelu::lembretes

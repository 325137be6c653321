#pragma once

// Where the shop window goes when "loja.ini" has no place for it.

#include <cstdint>

#include "core/base/Colocacao.h"
#include "core/base/Retangulo.h"

namespace zelu::loja {

// `largura` from the file, or 0 for the default width; `escala` is the
// window's pixels per inch over 96. Near the right edge, leaving room for the
// pet's other windows (as much as the width leaves, never left of the area);
// 740 high unless the work area is shorter.
TColocacao ColocacaoPadraoLoja(const TRetangulo& area, int32_t largura, double escala);

}  // namespace zelu::loja

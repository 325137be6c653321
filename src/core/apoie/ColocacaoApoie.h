#pragma once

// Where the support window goes: it keeps no placement file, so always here.

#include "core/base/Colocacao.h"
#include "core/base/Retangulo.h"

namespace zelu::apoie {

// The window's fixed size.
inline constexpr int32_t kLargura = 380;
inline constexpr int32_t kAltura = 460;

// Centred on the work area, always at its fixed size.
TColocacao ColocacaoPadraoApoie(const TRetangulo& area);

}  // namespace zelu::apoie

#pragma once

// "interacoes.ini": the window's placement rules and the request mode.

#include <cstdint>

#include "core/base/Colocacao.h"
#include "core/base/Ini.h"
#include "core/base/Retangulo.h"

namespace zelu {

// Size and corner when the file has none; `largura` is the width read from
// the file (0 for the default 860).
TColocacao ColocacaoPadraoPedidos(const TRetangulo& area, int32_t largura = 0);
// A place read from the file pulled back onto the work area: across and
// down as every window, then up so that the bottom stays on it.
TColocacao ColocacaoNaTela(TColocacao c, const TRetangulo& area);

// "na_fila" in "pedir": requests go to the end of the queue.
bool LerNaFila(const TIni& ini);
void EscreverNaFila(TIni& ini, bool naFila);

}  // namespace zelu

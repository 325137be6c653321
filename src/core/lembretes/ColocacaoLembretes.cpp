/*
 * Computes the default window size and position from the work area, scaling the sizes but leaving
 * the vertical margins unscaled.
 */
#include "core/lembretes/ColocacaoLembretes.h"

#include <algorithm>

namespace zelu::lembretes {

TColocacao ColocacaoPadraoLembretes(const TRetangulo& area, int32_t largura, double escala) {
  const int32_t l = largura > 0 ? largura : Escalar(470, escala);
  const int32_t h = std::min(Escalar(700, escala), area.Altura() - 40);
  return {l, h, area.direita - l - Escalar(380, escala), area.topo + 20};
}

}  // namespace zelu::lembretes

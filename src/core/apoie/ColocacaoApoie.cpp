/*
 * Halves the space the fixed size leaves: a 1000-wide area from 0 puts the left edge at 310.
 */
#include "core/apoie/ColocacaoApoie.h"

namespace zelu::apoie {

TColocacao ColocacaoPadraoApoie(const TRetangulo& a) {
  return {kLargura, kAltura, a.esquerda + (a.Largura() - kLargura) / 2, a.topo + (a.Altura() - kAltura) / 2};
}

}  // namespace zelu::apoie

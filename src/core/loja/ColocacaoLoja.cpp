#include "core/loja/ColocacaoLoja.h"

#include <algorithm>

namespace zelu::loja {

TColocacao ColocacaoPadraoLoja(const TRetangulo& area, int32_t largura, double escala) {
  TColocacao c;
  c.largura = largura > 0 ? largura : Escalar(650, escala);
  c.altura = std::min(Escalar(740, escala), area.Altura() - 40);
  // Room for the pet's other windows on the right, unless the shop is too wide
  // for it: never left of the area.
  c.esquerda = std::max(area.esquerda, area.direita - c.largura - Escalar(380, escala));
  c.topo = area.topo + 20;
  return c;
}

}  // namespace zelu::loja

/*
 * Computes the window's default place, pulls a stored one back onto the work area, and keeps the
 * queue mode in the ini.
 */
#include "core/pedidos/ConfigPedidos.h"

#include <algorithm>

namespace zelu {

TColocacao ColocacaoPadraoPedidos(const TRetangulo& a, int32_t largura) {
  const int32_t l = largura > 0 ? largura : 860;
  return {l, 620, a.direita - l - 400, a.topo + 120};
}

TColocacao ColocacaoNaTela(TColocacao c, const TRetangulo& a) {
  c = ColocacaoAlcancavel(c, a, std::max(a.esquerda, a.direita - c.largura - 400), a.topo + 120);
  // A window taller than the area keeps its top edge on it and overflows below.
  if (c.topo + c.altura > a.base) c.topo = std::max(a.topo, a.base - c.altura);
  return c;
}

bool LerNaFila(const TIni& ini) { return ini.LerBooleano("pedir", "na_fila", false); }

void EscreverNaFila(TIni& ini, bool naFila) { ini.EscreverBooleano("pedir", "na_fila", naFila); }

}  // namespace zelu

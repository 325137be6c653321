/*
 * Finds which parts of a window's edge stay visible: it starts from the whole edge and cuts away
 * the span of each earlier window lying across it, until none are left or nothing remains. Pieces
 * stay ascending and apart because a cut only shortens, splits or removes them.
 */
#include "core/rastreador/Trechos.h"

namespace zelu {

namespace {

// Subtrair into a buffer the caller keeps, so the edge loops below reuse two
// vectors instead of allocating one per cut.
void SubtrairEm(const TTrechos& trechos, int32_t c1, int32_t c2, TTrechos& saida) {
  saida.clear();
  auto juntar = [&saida](int32_t a, int32_t b) {
    if (a < b) saida.push_back({a, b});
  };
  for (const TTrecho& t : trechos) {
    if (c2 <= t.Inicio || c1 >= t.Fim) {
      juntar(t.Inicio, t.Fim);
    } else {
      // [0, 100) cut by [30, 50) leaves [0, 30) and [50, 100). Where the cut reaches past an end,
      // that pair is empty or reversed and juntar drops it.
      juntar(t.Inicio, c1);
      juntar(c2, t.Fim);
    }
  }
}

}  // namespace

TTrechos Subtrair(const TTrechos& trechos, int32_t c1, int32_t c2) {
  TTrechos saida;
  saida.reserve(trechos.size() + 1);
  SubtrairEm(trechos, c1, c2, saida);
  return saida;
}

TTrechos BordaSuperior(const TJanelas& janelas, size_t i) {
  const TRetangulo& r = janelas[i].Rect;
  TTrechos trechos{{r.esquerda, r.direita}}, resto;
  for (size_t j = 0; j < i && !trechos.empty(); ++j) {
    const TRetangulo& acima = janelas[j].Rect;
    if (acima.topo <= r.topo && r.topo < acima.base) {
      SubtrairEm(trechos, acima.esquerda, acima.direita, resto);
      // The result becomes the next cut's input. SubtrairEm clears its output before reading, so
      // the two vectors must be different ones.
      trechos.swap(resto);
    }
  }
  return trechos;
}

TTrechos BordaVertical(const TJanelas& janelas, size_t i, int32_t x) {
  const TRetangulo& r = janelas[i].Rect;
  TTrechos trechos{{r.topo, r.base}}, resto;
  for (size_t j = 0; j < i && !trechos.empty(); ++j) {
    const TRetangulo& acima = janelas[j].Rect;
    if (acima.esquerda <= x && x < acima.direita) {
      SubtrairEm(trechos, acima.topo, acima.base, resto);
      trechos.swap(resto);
    }
  }
  return trechos;
}

}  // namespace zelu

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Retangulo.h"

namespace zelu {

// One tracked top-level window.
struct TJanela {
  uint32_t Handle = 0;
  TRetangulo Rect;  // physical pixels
  bool operator==(const TJanela&) const = default;
};
using TJanelas = std::vector<TJanela>;

// A visible piece [Inicio, Fim) of one edge: x for a top edge, y for a side.
struct TTrecho {
  int32_t Inicio = 0;
  int32_t Fim = 0;
  bool operator==(const TTrecho&) const = default;
};
// Ascending, never overlapping.
using TTrechos = std::vector<TTrecho>;

// The spans without the cut [c1, c2); empty pieces are dropped.
TTrechos Subtrair(const TTrechos& trechos, int32_t c1, int32_t c2);

// Visible pieces of window i's top edge. `janelas` is topmost first: only the
// windows before i can cover it, and only those whose rows hold i's top
// (their bottom is exclusive, so one ending exactly there does not cut).
TTrechos BordaSuperior(const TJanelas& janelas, size_t i);

// Visible pieces of window i's vertical line at column x (y ranges).
TTrechos BordaVertical(const TJanelas& janelas, size_t i, int32_t x);

}  // namespace zelu

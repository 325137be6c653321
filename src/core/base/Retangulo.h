#pragma once

#include <cstdint>

namespace zelu {

// A rectangle in pixels; right and bottom are exclusive.
struct TRetangulo {
  int32_t esquerda = 0, topo = 0, direita = 0, base = 0;
  int32_t Largura() const { return direita - esquerda; }
  int32_t Altura() const { return base - topo; }
  bool operator==(const TRetangulo&) const = default;
};

}  // namespace zelu

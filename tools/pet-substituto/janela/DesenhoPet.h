#pragma once

#include "PetNaTela.h"

class QPainter;

namespace zelu::pet {

// Her picture fits a square of this many units; her feet touch its bottom
// edge in the middle, and she is about 96 units tall.
inline constexpr int kLadoDesenho = 128;

// Draws one picture of her in the square at the painter's origin.
void DesenharPet(QPainter& p, const TQuadro& q);

}  // namespace zelu::pet

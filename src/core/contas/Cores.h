#pragma once

#include <cstdint>
#include <optional>

namespace zelu {

// A colour as 0xRRGGBB; kCorPadrao stands for "the widget's own colour".
using TCor = uint32_t;
inline constexpr TCor kCorPadrao = 0x20000000;
inline constexpr TCor kCorBranca = 0xFFFFFF;

// The look of the bills windows.
inline constexpr TCor kCorAmbar = 0xFFBB08;
inline constexpr TCor kCorRotulo = 0x1976D2;
inline constexpr TCor kCorCampo = 0xF8F9FA;

// Colours a grid cell gets; an empty member leaves the grid's own.
struct TCoresCelula {
  std::optional<TCor> fundo;
  std::optional<TCor> fonte;
};

// Row colouring of the bills grids: a row with its own background shows it
// with its font colour; selected, the two swap to font colour on white text.
TCoresCelula CorLinhaGrade(bool selecionada, TCor corFundo, TCor corFonte);

}  // namespace zelu

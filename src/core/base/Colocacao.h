#pragma once

// A window's placement in its INI file: section "janela", keys "largura",
// "altura", "esquerda", "topo". The corner is the client area's.

#include <cstdint>
#include <functional>

#include "core/base/Ini.h"
#include "core/base/Retangulo.h"

namespace zelu {

struct TColocacao {
  int32_t largura = 0, altura = 0, esquerda = 0, topo = 0;
  bool operator==(const TColocacao&) const = default;
};

// What the window manager's frame adds on each side of the client area.
struct TMoldura {
  int32_t esquerda = 0, topo = 0, direita = 0, base = 0;
  bool operator==(const TMoldura&) const = default;
};

// A size laid out for 96 dpi on a screen `escala` times as dense.
int32_t Escalar(int32_t valor, double escala);

// Each key read with the default's value when missing.
TColocacao LerColocacao(const TIni& ini, const TColocacao& padrao);
// The same when the default place depends on the width: `padrao(largura)`
// for the width read (0 asks for the default width).
TColocacao LerColocacao(const TIni& ini, const std::function<TColocacao(int32_t largura)>& padrao);
void EscreverColocacao(TIni& ini, const TColocacao& c);

// Sizes read from a file made usable: zero or negative gives the default's,
// more than the work area gives the work area's (an empty area limits nothing).
TColocacao TamanhoNaArea(TColocacao c, const TRetangulo& area, const TColocacao& padrao);

// A window that would sit off the work area (less than 80 pixels of it
// across, or its top less than 60 above the bottom or above the top) goes
// back to the default left or top. The area's right and bottom are exclusive.
TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& area, int32_t esquerdaPadrao, int32_t topoPadrao);

// The window as the user sees it, frame included, inside the work area: a
// size that does not fit is cut to what fits (never below the minimum), then
// the corner is pulled in. When even the minimum does not fit, the frame's
// left and top edges stay on the area (the title bar is what moves it). An
// empty area changes nothing.
TColocacao DentroDaArea(TColocacao c, const TRetangulo& area, const TMoldura& moldura, int32_t larguraMinima = 0,
                        int32_t alturaMinima = 0);

}  // namespace zelu

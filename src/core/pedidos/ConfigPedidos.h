#pragma once

// "interacoes.ini": the window's placement and the request mode.

#include <cstdint>
#include <string>

#include "base/Retangulo.h"

namespace zelu {


struct TColocacaoPedidos {
  int32_t largura = 860, altura = 620, esquerda = 0, topo = 0;
  bool operator==(const TColocacaoPedidos&) const = default;
};

struct TConfigPedidos {
  TColocacaoPedidos colocacao;
  bool naFila = false;
};

// Reads the file with a default for every missing key (sizes already scaled
// to the screen), then pulls a window that would sit off the work area back.
TConfigPedidos CarregarConfigPedidos(const std::string& arquivo, const TRetangulo& area, int32_t larguraPadrao = 860,
                                     int32_t alturaPadrao = 620);
TColocacaoPedidos ColocacaoNaTela(TColocacaoPedidos c, const TRetangulo& area);

// Writes the mode and the placement; false when the file could not be written.
bool SalvarConfigPedidos(const std::string& arquivo, const TConfigPedidos& config);

}  // namespace zelu

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/rastreador/Trechos.h"

namespace zelu {

// Pieces shorter than this are too small for the pet to stand on.
inline constexpr int32_t kTrechoMinimo = 24;

// " <tag><inicio>:<fim>" for every piece of at least kTrechoMinimo pixels.
std::string TrechosParaTexto(const TTrechos& trechos, std::string_view tag);

// The whole report datagram: "PET <n>[ MOUSE]" and one "W" line per window,
// topmost first, each with its visible top, left ("E:") and right ("D:")
// pieces. Every line ends with a line feed.
std::string TextoRelatorio(uint32_t contador, bool ouvindo, const TJanelas& janelas);

// What a "MOUSE <janela> <0|1>" message asks for.
struct TPedidoMouse {
  uint32_t Janela = 0;
  bool Passar = false;  // let clicks through
  bool operator==(const TPedidoMouse&) const = default;
};

// nullopt for anything that is not a "MOUSE " message with a blank after the
// handle. A handle that is not a number reads as 0; only its low 32 bits count.
std::optional<TPedidoMouse> InterpretarMouse(std::string_view texto);

}  // namespace zelu

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/Texto.h"

namespace zelu::pet {

// A whole decimal integer (optional sign), nothing else around it.
std::optional<int64_t> LerInteiro(std::string_view s);
// A whole decimal number with "." as separator ("1.500"); finite only.
std::optional<double> LerNumero(std::string_view s);
using zelu::PrimeiraPalavra;
// At most `maximo` bytes, never cutting a UTF-8 sequence in half.
std::string Cortar(std::string_view s, size_t maximo);
// A datagram as one printable log line: control bytes and invalid UTF-8
// shown as escapes, cut after `maximo` bytes.
std::string ParaRegistro(std::string_view s, size_t maximo = 160);

}  // namespace zelu::pet

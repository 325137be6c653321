#pragma once

#include <string>
#include <string_view>

namespace zelu {

// Built-in values are kept scrambled: three hexadecimal digits per character,
// group i holding code * B[i] + A[i] (+ a filler below B[i]) with two tables of
// our own. Decodificar throws std::invalid_argument for a text that is not in
// that form. Codificar is the inverse, for making such values.
std::string Decodificar(std::string_view texto);
std::string Codificar(std::string_view texto);

}  // namespace zelu

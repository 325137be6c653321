#pragma once

#include <string>
#include <string_view>

namespace zelu {

// A version for people: "2026.07.21.1957" -> "21/07/2026 19:57",
// "2026.07.21" -> "21/07/2026"; any other form is shown as it is.
std::string TextoVersao(std::string_view versao);

// Versions compare as plain texts, byte by byte (the server's is newer when
// it sorts after the installed one): "2026.7.21" is after "2026.10.01".
// A version the server may publish: four dot-separated numbers of one to four
// digits (year, month, day, hhmm), nothing else.
bool VersaoValida(std::string_view versao);

bool VersaoMaisNova(std::string_view servidor, std::string_view instalada);

}  // namespace zelu

#pragma once

#include <string>
#include <string_view>

namespace zelu {

// Clean-up of every description the user types: invisible and control
// characters out, odd blanks, dashes and quotes made plain, runs of blanks
// made one, trimmed; upper case by the full Unicode rules when asked; cut to
// `tamanho` characters (not bytes) when it is above 0.
std::string PadronizarTexto(std::string_view texto, bool maiusculas, int tamanho);

}  // namespace zelu

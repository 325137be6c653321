#pragma once

// Plain byte-level text helpers shared by every area.

#include <string>
#include <string_view>
#include <utility>

#include "core/base/Tipos.h"

namespace zelu {

// Drops leading and trailing characters whose code is 32 or less.
std::string_view Aparar(std::string_view texto);
std::string Aparado(std::string_view texto);

// The parts between single blanks, empty parts dropped ("a  b" -> a, b).
TStringArray DividirEmBrancos(std::string_view texto);
// The same, appended to `saida` (hot paths reuse one array).
void DividirEmBrancos(std::string_view texto, TStringArray& saida);
// True when one of the blank-separated parts equals `palavra`.
bool TemPalavra(std::string_view texto, std::string_view palavra);

// The text up to the first blank, and what follows that blank (empty when
// there is no blank).
std::pair<std::string_view, std::string_view> PrimeiraPalavra(std::string_view texto);

bool ComecaCom(std::string_view s, std::string_view prefixo);
bool TerminaCom(std::string_view s, std::string_view sufixo);

}  // namespace zelu

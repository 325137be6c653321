#pragma once

#include <string>
#include <string_view>

namespace zelu {

// Upper-cases UTF-8 text by the Unicode rules with the root (language-neutral)
// locale, so "ã" becomes "Ã" and "ß" becomes "SS". Invalid byte sequences are
// replaced by U+FFFD rather than failing: outside text never throws here.
std::string MaiusculasUnicode(std::string_view utf8);

// Lower-cases likewise (root locale).
std::string MinusculasUnicode(std::string_view utf8);

// Only the ASCII letters A-Z change; every other byte stays.
std::string MinusculasAscii(std::string_view texto);
// Equal when only the case of ASCII letters differs.
bool IguaisSemCaixaAscii(std::string_view a, std::string_view b);

}  // namespace zelu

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

// Drops leading and trailing characters whose code is 32 or less.
std::string_view Aparar(std::string_view texto);

}  // namespace zelu

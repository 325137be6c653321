#pragma once

// The phrase features the network reads; every comparison of phrases in the
// chat goes through Normalizar and Separar.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"

namespace zelu {

// Bucket numbers (0..8191) of the features of one phrase, one per distinct
// feature string; two strings may share a bucket.
using TTracos = std::vector<int32_t>;

// Canonical form of a phrase: upper-case ASCII letters, digits, "?" and single
// blanks, abbreviations expanded, laughter folded to RISO.
std::string Normalizar(std::string_view frase);

// Words of the canonical phrase, in order ("?" is a word of its own).
TStringArray Separar(std::string_view frase);

// Stem of one canonical word; empty when fewer than three characters remain.
std::string Radical(std::string_view palavra);

// Hashed features (words, word pairs, stems, character trigrams) of a phrase,
// sorted by feature string.
TTracos Tracos(std::string_view frase);

// The same from words already separated (Tracos is this on Separar).
TTracos TracosDasPalavras(const TStringArray& palavras);

// FNV-1a of the bytes, lowest 13 bits.
int32_t Balde(std::string_view traco);

}  // namespace zelu

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"

namespace zelu::bancada {

// Intents of a training text, in section order, with their phrases.
struct TConjunto {
  TStringArray Nomes;
  std::vector<TStringArray> Frases;  // Frases[i]: phrases of intent i, in order

  size_t TotalFrases() const;
};

// Sections "[name]" (name lower-cased) open intents; lines are trimmed, "#"
// comments and empty lines are skipped, lines before the first section are
// ignored. A section name seen again adds to the same intent.
TConjunto LerTextoTreino(std::string_view texto);

// A deterministic stand-in for the training text: `frases` phrases spread over
// `intencoes` intents, built from per-intent keywords and shared filler words.
TConjunto GerarConjunto(int32_t intencoes, int32_t frases);

// The training text under resources/ when it has at least 97 intents, else
// the generated set of 2,250 phrases in 97 intents. `origem` tells which.
TConjunto ConjuntoDeBancada(std::string* origem = nullptr);

// True for the phrase at position i of an intent when it is held out: about
// 15% of every intent, spread over its list.
bool Retida(size_t i);

}  // namespace zelu::bancada

#pragma once

// The words the network was taught, for reading typos as the word meant.
// Training never goes through here: only what is predicted.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/base/Tipos.h"

namespace zelu {

class TVocabulario {
 public:
  // Shorter unknown words are left alone: too many words lie one letter away.
  static constexpr size_t MinimoDeLetras = 4;

  void Limpar();
  // Counts every word of the phrase (its Separar words, "?" left out).
  void Adicionar(std::string_view frase);

  bool Conhece(std::string_view palavra) const { return FFrequencia.count(std::string(palavra)) > 0; }
  int32_t Frequencia(std::string_view palavra) const;
  size_t Tamanho() const { return FFrequencia.size(); }

  // The known word one edit away (one letter swapped with its neighbour,
  // added, dropped or replaced) from an unknown canonical word of at least
  // four letters; the most frequent when several are, the first in byte order
  // among equally frequent ones. Known words, shorter words, words with digits
  // and words without such a neighbour come back as they are.
  std::string Corrigir(const std::string& palavra) const;

  // Corrigir on each word, except "?" and the words in `intocaveis`.
  TStringArray CorrigirPalavras(const TStringArray& palavras, const std::unordered_set<std::string>& intocaveis) const;

 private:
  std::unordered_map<std::string, int32_t> FFrequencia;
  // Each known word under every form it takes with one letter dropped.
  std::unordered_map<std::string, std::vector<std::string>> FSemUmaLetra;
};

// True when a and b are one edit apart (a swap of neighbours, one letter
// added, dropped or replaced); false when equal.
bool DistanciaUm(std::string_view a, std::string_view b);

}  // namespace zelu

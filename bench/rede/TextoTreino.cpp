/*
 * Supplies the bench with phrases grouped by intent, in two parallel lists where the same index
 * means the same intent. ConjuntoDeBancada prefers the shipped text, read by LerTextoTreino, and
 * turns to GerarConjunto when that file can't be read or has fewer than 97 sections. The generated
 * set is the same on every run, as its generator starts from a constant. Retida looks only at an
 * index, so its choice does not depend on the words.
 */
#include "TextoTreino.h"

#include "core/base/Arquivo.h"
#include "core/base/Unicode.h"
#include "core/mente/Textos.h"

namespace zelu::bancada {

size_t TConjunto::TotalFrases() const {
  size_t total = 0;
  for (const TStringArray& f : Frases) total += f.size();
  return total;
}

TConjunto LerTextoTreino(std::string_view texto) {
  // The same section reading the mind uses, so the bench trains on what ships.
  TConjunto c;
  for (TSecao& s : LerSecoes(texto)) {
    c.Nomes.push_back(std::move(s.nome));
    c.Frases.push_back(std::move(s.linhas));
  }
  return c;
}

TConjunto GerarConjunto(int32_t intencoes, int32_t frases) {
  static const char* const silabas[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru",
                                        "sa", "te", "vi", "zo", "xu", "ca", "de", "fi", "go", "lu"};
  static const char* const enchimento[] = {"voce", "eu",    "hoje",  "agora",  "por favor", "um pouco",
                                           "quer", "vamos", "pode",  "tá",     "muito",     "a gente",
                                           "ai",   "né",    "então", "de novo"};
  uint32_t semente = 12345u;
  auto proximo = [&semente](uint32_t limite) {
    // Unsigned overflow wraps, which this generator relies on. The low eight bits are dropped
    // because they repeat with short periods.
    semente = semente * 1664525u + 1013904223u;
    return (semente >> 8) % limite;
  };
  auto palavra = [&]() {
    std::string w;
    uint32_t partes = 2 + proximo(2);
    for (uint32_t i = 0; i < partes; ++i) w += silabas[proximo(20)];
    return w;
  };
  TConjunto c;
  for (int32_t i = 0; i < intencoes; ++i) {
    c.Nomes.push_back("intencao_" + std::to_string(i));
    TStringArray chaves;
    for (int t = 0; t < 4; ++t) chaves.push_back(palavra());
    c.Frases.emplace_back();
    // The remainder goes to the first intents: 2250 phrases over 97 give 23 each with 19 left, so
    // intents 0 to 18 get 24.
    int32_t quantas = frases / intencoes + (i < frases % intencoes ? 1 : 0);
    for (int32_t f = 0; f < quantas; ++f) {
      std::string frase;
      uint32_t palavras = 2 + proximo(4);
      for (uint32_t p = 0; p < palavras; ++p) {
        if (!frase.empty()) frase += ' ';
        // About one word in three is filler shared by all intents; the rest come from the intent's
        // own four words.
        frase += proximo(3) == 0 ? enchimento[proximo(16)] : chaves[proximo(4)];
      }
      if (proximo(4) == 0) frase += "?";
      c.Frases.back().push_back(frase);
    }
  }
  return c;
}

TConjunto ConjuntoDeBancada(std::string* origem) {
  const std::string caminho = std::string(ZELU_FONTE_DIR) + "/resources/intencoes.txt";
  if (auto texto = LerArquivo(caminho)) {
    TConjunto c = LerTextoTreino(*texto);
    if (c.Nomes.size() >= 97) {
      if (origem) *origem = caminho;
      return c;
    }
  }
  if (origem) *origem = "conjunto gerado (2250 frases, 97 intencoes)";
  return GerarConjunto(97, 2250);
}

// Picks 15 of every 100 indices, evenly spread. The first is 6, where 105 / 100 = 1 exceeds 90 /
// 100 = 0; then come 13 and 19.
bool Retida(size_t i) {
  // Integer form of floor((i + 1) * 0.15) > floor(i * 0.15).
  return (i + 1) * 15 / 100 > i * 15 / 100;
}

}  // namespace zelu::bancada

#include "core/rede/Vocabulario.h"

#include "core/rede/Tracos.h"

namespace zelu {

namespace {

bool SoLetras(std::string_view w) {
  for (char c : w)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

}  // namespace

bool DistanciaUm(std::string_view a, std::string_view b) {
  if (a.size() < b.size()) std::swap(a, b);
  const size_t n = a.size(), m = b.size();
  if (n - m > 1) return false;
  size_t i = 0;
  while (i < m && a[i] == b[i]) ++i;
  if (n == m) {
    if (i == n) return false;
    // One replaced letter, or two neighbours swapped.
    if (a.substr(i + 1) == b.substr(i + 1)) return true;
    return i + 1 < n && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
  }
  // a has one letter more: dropping a[i] must give b.
  return a.substr(i + 1) == b.substr(i);
}

void TVocabulario::Limpar() {
  FFrequencia.clear();
  FSemUmaLetra.clear();
}

void TVocabulario::Adicionar(std::string_view frase) {
  for (std::string& w : Separar(frase)) {
    if (w == "?") continue;
    auto [it, nova] = FFrequencia.emplace(w, 0);
    ++it->second;
    if (!nova) continue;
    for (size_t i = 0; i < w.size(); ++i) {
      std::string menor = w;
      menor.erase(i, 1);
      std::vector<std::string>& lista = FSemUmaLetra[menor];
      // A doubled letter gives the same form twice.
      if (lista.empty() || lista.back() != w) lista.push_back(w);
    }
  }
}

int32_t TVocabulario::Frequencia(std::string_view palavra) const {
  auto it = FFrequencia.find(std::string(palavra));
  return it == FFrequencia.end() ? 0 : it->second;
}

std::string TVocabulario::Corrigir(const std::string& palavra) const {
  if (palavra.size() < MinimoDeLetras || !SoLetras(palavra) || FFrequencia.count(palavra)) return palavra;
  const std::string* melhor = nullptr;
  int32_t frequencia = 0;
  auto considerar = [&](const std::string& candidata) {
    auto it = FFrequencia.find(candidata);
    if (it == FFrequencia.end() || !DistanciaUm(palavra, candidata)) return;
    if (!melhor || it->second > frequencia || (it->second == frequencia && candidata < *melhor)) {
      melhor = &it->first;
      frequencia = it->second;
    }
  };
  auto comMaisUma = [&](const std::string& forma) {
    auto it = FSemUmaLetra.find(forma);
    if (it != FSemUmaLetra.end())
      for (const std::string& c : it->second) considerar(c);
  };
  // A letter added by the writer: the word without one letter is known.
  // A letter dropped: the word is a known word without one letter.
  // Replaced or swapped: both share a form with one letter dropped.
  comMaisUma(palavra);
  for (size_t i = 0; i < palavra.size(); ++i) {
    std::string menor = palavra;
    menor.erase(i, 1);
    considerar(menor);
    comMaisUma(menor);
  }
  return melhor ? *melhor : palavra;
}

TStringArray TVocabulario::CorrigirPalavras(const TStringArray& palavras,
                                            const std::unordered_set<std::string>& intocaveis) const {
  TStringArray r;
  r.reserve(palavras.size());
  for (const std::string& w : palavras) {
    if (w == "?" || intocaveis.count(w))
      r.push_back(w);
    else
      r.push_back(Corrigir(w));
  }
  return r;
}

}  // namespace zelu

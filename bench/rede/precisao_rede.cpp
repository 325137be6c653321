// Trains the intent network on part of a training text and reports its top-1
// accuracy on the rest, so phrase lists can be tuned against held-out data.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TextoTreino.h"
#include "base/Arquivo.h"
#include "base/Texto.h"
#include "base/Unicode.h"
#include "rede/ZeluRede.h"

namespace {

using namespace zelu;
using namespace zelu::bancada;

struct TExemplo {
  std::string Frase;
  int32_t Rotulo;
};

struct TDivisao {
  TStringArray Nomes;
  std::vector<TExemplo> Treino;
  std::vector<TExemplo> Teste;
};

void Uso() {
  std::fprintf(stderr,
               "uso: precisao_rede [--epocas N] [--detalhes] [--exportar PASTA] INTENCOES.txt\n"
               "     precisao_rede [--epocas N] [--detalhes] [--exportar PASTA] --gerado\n"
               "     precisao_rede [--epocas N] [--detalhes] --treino ARQ --teste ARQ\n"
               "\n"
               "  INTENCOES.txt     texto de treino ([intencao] e uma frase por linha); 15%% das\n"
               "                    frases de cada intencao ficam de fora para o teste\n"
               "  --gerado          usa o conjunto gerado da bancada (2250 frases, 97 intencoes)\n"
               "  --treino/--teste  arquivos no formato do fastText (\"__label__x frase\")\n"
               "  --epocas N        epocas de treino (padrao 25)\n"
               "  --detalhes        lista cada frase de teste errada, com a intencao certa e a prevista\n"
               "  --exportar PASTA  grava a divisao em PASTA/treino.txt e PASTA/teste.txt no formato\n"
               "                    do fastText (frases ja normalizadas, em minusculas)\n");
}

TDivisao DividirTexto(const TConjunto& c) {
  TDivisao d;
  d.Nomes = c.Nomes;
  for (size_t k = 0; k < c.Frases.size(); ++k) {
    for (size_t i = 0; i < c.Frases[k].size(); ++i) {
      TExemplo e{c.Frases[k][i], static_cast<int32_t>(k)};
      (Retida(i) ? d.Teste : d.Treino).push_back(std::move(e));
    }
  }
  return d;
}

// fastText lines: "__label__name phrase"; labels are numbered in order of
// first appearance across both files.
bool LerFastText(const std::string& caminho, std::map<std::string, int32_t>& rotulos,
                 TStringArray& nomes, std::vector<TExemplo>& saida) {
  auto texto = LerArquivo(caminho);
  if (!texto) {
    std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", caminho.c_str());
    return false;
  }
  const std::string prefixo = "__label__";
  size_t inicio = 0;
  while (inicio < texto->size()) {
    size_t fim = texto->find('\n', inicio);
    if (fim == std::string::npos) fim = texto->size();
    std::string_view linha = Aparar(std::string_view(*texto).substr(inicio, fim - inicio));
    inicio = fim + 1;
    if (linha.substr(0, prefixo.size()) != prefixo) continue;
    size_t espaco = linha.find(' ');
    std::string nome(linha.substr(prefixo.size(), espaco == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : espaco - prefixo.size()));
    std::string frase(espaco == std::string_view::npos ? "" : Aparar(linha.substr(espaco + 1)));
    auto [it, novo] = rotulos.emplace(nome, static_cast<int32_t>(nomes.size()));
    if (novo) nomes.push_back(nome);
    saida.push_back({frase, it->second});
  }
  return true;
}

bool Exportar(const TDivisao& d, const std::string& pasta) {
  for (const auto& [nome, lista] : {std::pair{"treino.txt", &d.Treino}, std::pair{"teste.txt", &d.Teste}}) {
    std::string caminho = pasta + "/" + nome;
    std::ofstream f(caminho, std::ios::binary);
    for (const TExemplo& e : *lista)
      f << "__label__" << d.Nomes[static_cast<size_t>(e.Rotulo)] << ' '
        << MinusculasUnicode(Normalizar(e.Frase)) << '\n';
    if (!f) {
      std::fprintf(stderr, "precisao_rede: nao consegui gravar %s\n", caminho.c_str());
      return false;
    }
  }
  return true;
}

int Avaliar(const TDivisao& d, int32_t epocas, bool detalhes) {
  if (d.Nomes.empty() || d.Treino.empty() || d.Teste.empty()) {
    std::fprintf(stderr, "precisao_rede: nada para treinar ou testar\n");
    return 1;
  }
  std::vector<TTracos> amostras;
  std::vector<int32_t> rotulos;
  for (const TExemplo& e : d.Treino) {
    amostras.push_back(Tracos(e.Frase));
    rotulos.push_back(e.Rotulo);
  }
  const auto t0 = std::chrono::steady_clock::now();
  TRede rede(static_cast<int32_t>(d.Nomes.size()));
  rede.Treinar(amostras, rotulos, epocas);
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  size_t certas = 0;
  for (const TExemplo& e : d.Teste) {
    float melhor = 0, segunda = 0;
    int32_t indiceSegunda = -1;
    int32_t previsto = rede.Prever(Tracos(e.Frase), melhor, segunda, indiceSegunda);
    if (previsto == e.Rotulo) {
      ++certas;
    } else if (detalhes) {
      std::printf("errou: \"%s\"  certa: %s  prevista: %s (%.3f)\n", e.Frase.c_str(),
                  d.Nomes[static_cast<size_t>(e.Rotulo)].c_str(),
                  d.Nomes[static_cast<size_t>(previsto)].c_str(), static_cast<double>(melhor));
    }
  }
  std::printf("intencoes: %zu  treino: %zu  teste: %zu  epocas: %d\n", d.Nomes.size(),
              d.Treino.size(), d.Teste.size(), epocas);
  std::printf("tempo de treino: %.3f s\n", segundos);
  std::printf("precisao: %.4f (%zu/%zu)\n",
              static_cast<double>(certas) / static_cast<double>(d.Teste.size()), certas,
              d.Teste.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t epocas = 25;
  bool detalhes = false;
  bool gerado = false;
  std::string texto, treino, teste, exportar;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto valor = [&](std::string& destino) {
      if (i + 1 >= argc) return false;
      destino = argv[++i];
      return true;
    };
    if (a == "--detalhes") {
      detalhes = true;
    } else if (a == "--gerado") {
      gerado = true;
    } else if (a == "--epocas") {
      std::string v;
      if (!valor(v)) return Uso(), 2;
      char* fim = nullptr;
      long n = std::strtol(v.c_str(), &fim, 10);
      if (fim == v.c_str() || *fim != '\0' || n < 1 || n > 10000) return Uso(), 2;
      epocas = static_cast<int32_t>(n);
    } else if (a == "--treino") {
      if (!valor(treino)) return Uso(), 2;
    } else if (a == "--teste") {
      if (!valor(teste)) return Uso(), 2;
    } else if (a == "--exportar") {
      if (!valor(exportar)) return Uso(), 2;
    } else if (a == "-h" || a == "--help" || (a.size() > 1 && a[0] == '-') || !texto.empty()) {
      return Uso(), 2;
    } else {
      texto = a;
    }
  }

  TDivisao d;
  if (gerado) {
    if (!texto.empty() || !treino.empty() || !teste.empty()) return Uso(), 2;
    d = DividirTexto(GerarConjunto(97, 2250));
    if (!exportar.empty() && !Exportar(d, exportar)) return 1;
  } else if (!texto.empty()) {
    if (!treino.empty() || !teste.empty()) return Uso(), 2;
    auto conteudo = LerArquivo(texto);
    if (!conteudo) {
      std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", texto.c_str());
      return 1;
    }
    d = DividirTexto(LerTextoTreino(*conteudo));
    if (!exportar.empty() && !Exportar(d, exportar)) return 1;
  } else {
    if (treino.empty() || teste.empty() || !exportar.empty()) return Uso(), 2;
    std::map<std::string, int32_t> rotulos;
    if (!LerFastText(treino, rotulos, d.Nomes, d.Treino)) return 1;
    if (!LerFastText(teste, rotulos, d.Nomes, d.Teste)) return 1;
  }
  return Avaliar(d, epocas, detalhes);
}

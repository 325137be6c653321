/*
 * Times the intent network's three costs apart: training, feature extraction and prediction. The
 * benchmarks share one sample set, built on first use and then read by index, so loading and
 * labelling phrases stays outside the timed loops. The two prediction benchmarks train a network
 * of their own before their loop starts, while the training benchmark builds a new one in each
 * pass. Results go through DoNotOptimize so the compiler cannot drop the measured work.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TextoTreino.h"
#include "core/rede/ZeluRede.h"

namespace {

using namespace zelu;
using namespace zelu::bancada;

// Tracos, Rotulos and Frases run in parallel: index i in each belongs to the same phrase. Rotulos
// holds the intent's position in the set, below Intencoes.
struct TAmostras {
  int32_t Intencoes = 0;
  std::vector<TTracos> Tracos;
  std::vector<int32_t> Rotulos;
  TStringArray Frases;
};

const TAmostras& Amostras() {
  static const TAmostras a = [] {
    TAmostras r;
    std::string origem;
    TConjunto c = ConjuntoDeBancada(&origem);
    r.Intencoes = static_cast<int32_t>(c.Nomes.size());
    for (size_t k = 0; k < c.Frases.size(); ++k) {
      for (const std::string& f : c.Frases[k]) {
        r.Tracos.push_back(zelu::Tracos(f));
        r.Rotulos.push_back(static_cast<int32_t>(k));
        r.Frases.push_back(f);
      }
    }
    benchmark::AddCustomContext("amostras", origem);
    return r;
  }();
  return a;
}

// The whole first-start cost: a fresh network and 25 epochs.
void BM_Treinar25Epocas(benchmark::State& estado) {
  const TAmostras& a = Amostras();
  for (auto _ : estado) {
    TRede rede(a.Intencoes);
    rede.Treinar(a.Tracos, a.Rotulos, 25);
    benchmark::DoNotOptimize(rede.PesosSaida.data());
  }
  estado.counters["frases"] = static_cast<double>(a.Tracos.size());
  estado.counters["intencoes"] = a.Intencoes;
}
// The iteration count is fixed because one pass is already a complete training run; otherwise the
// library would pick the count itself.
BENCHMARK(BM_Treinar25Epocas)->Unit(benchmark::kMillisecond)->Iterations(5);

// One phrase as the mind sees it: features, then the forward pass.
void BM_Prever(benchmark::State& estado) {
  const TAmostras& a = Amostras();
  TRede rede(a.Intencoes);
  rede.Treinar(a.Tracos, a.Rotulos, 25);
  size_t i = 0;
  for (auto _ : estado) {
    float melhor, segunda;
    int32_t indiceSegunda;
    int32_t r = rede.Prever(Tracos(a.Frases[i]), melhor, segunda, indiceSegunda);
    benchmark::DoNotOptimize(r);
    // Wraps to the first phrase at the end, so the time averages over phrases of different
    // lengths.
    if (++i == a.Frases.size()) i = 0;
  }
}
BENCHMARK(BM_Prever)->Unit(benchmark::kMicrosecond);

// The forward pass alone, features already extracted.
void BM_PreverSemTracos(benchmark::State& estado) {
  const TAmostras& a = Amostras();
  TRede rede(a.Intencoes);
  rede.Treinar(a.Tracos, a.Rotulos, 25);
  size_t i = 0;
  for (auto _ : estado) {
    float melhor, segunda;
    int32_t indiceSegunda;
    int32_t r = rede.Prever(a.Tracos[i], melhor, segunda, indiceSegunda);
    benchmark::DoNotOptimize(r);
    if (++i == a.Tracos.size()) i = 0;
  }
}
BENCHMARK(BM_PreverSemTracos)->Unit(benchmark::kMicrosecond);

void BM_Tracos(benchmark::State& estado) {
  const TAmostras& a = Amostras();
  size_t i = 0;
  for (auto _ : estado) {
    TTracos t = Tracos(a.Frases[i]);
    benchmark::DoNotOptimize(t.data());
    if (++i == a.Frases.size()) i = 0;
  }
}
BENCHMARK(BM_Tracos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

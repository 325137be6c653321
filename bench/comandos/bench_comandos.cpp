// The rule chain the mind runs on one typed phrase before it asks the network.
#include <benchmark/benchmark.h>

#include <string>

#include "core/comandos/ZeluComandos.h"
#include "core/comandos/ZeluTempo.h"

namespace {

const char* const kFrases[] = {
    "me lembra de tomar remédio daqui a 10 minutos",
    "senta aí um pouquinho e depois dorme",
    "abre os lembretes",
    "você está com fome?",
    "timer de 5 minutos pro macarrão",
    "compra uma maçã e come",
    "desliga o computador às 23:00",
    "toma a injeção verde",
    "todo dia às 7 me lembra de beber água",
    "oi, tudo bem com você hoje?",
};

// All four rules run on every phrase, even when an earlier one has matched, so the figure is the
// cost of the whole chain. The last two calls share a and b as outputs.
void Cadeia(const std::string& frase, const zelu::TDataHora& agora) {
  std::string a, b;
  zelu::TPedidoTempo p;
  benchmark::DoNotOptimize(zelu::LimpezaPedida(frase));
  benchmark::DoNotOptimize(zelu::LerPedidoTempo(frase, p, agora));
  benchmark::DoNotOptimize(zelu::JanelaPedida(frase, a, b));
  benchmark::DoNotOptimize(zelu::AcaoPedida(frase, a, b));
  benchmark::DoNotOptimize(p);
}

void BM_CadeiaPorFrase(benchmark::State& state) {
  const std::string frase = kFrases[state.range(0)];
  // A fixed moment instead of the clock, so that phrases with a time in them take the same path on
  // every run.
  const zelu::TDataHora agora{2026, 12, 20, 20, 0, 0};
  for (auto _ : state) Cadeia(frase, agora);
  state.SetLabel(frase);
}
// DenseRange includes both ends, hence the - 1: ten phrases give the arguments 0 to 9.
BENCHMARK(BM_CadeiaPorFrase)->DenseRange(0, static_cast<int>(std::size(kFrases)) - 1)->Unit(benchmark::kMicrosecond);

// All the phrases in turn: the figure to hold under 20 us per phrase.
void BM_CadeiaMisturada(benchmark::State& state) {
  const zelu::TDataHora agora{2026, 12, 20, 20, 0, 0};
  std::string frases[std::size(kFrases)];
  // The strings are built before the loop so that their allocation is not timed.
  for (size_t i = 0; i < std::size(kFrases); ++i) frases[i] = kFrases[i];
  for (auto _ : state)
    for (const std::string& f : frases) Cadeia(f, agora);
  // One iteration covers all ten phrases, so the time shown must be divided by ten: 200 us there
  // is 20 us per phrase.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kFrases)));
}
BENCHMARK(BM_CadeiaMisturada)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

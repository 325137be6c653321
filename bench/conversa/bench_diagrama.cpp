// Laying out a conversation of n entries with the real text measurer: what
// every new message costs the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "core/conversa/ModeloConversa.h"
#include "views/conversa/TPainelConversa.h"

using namespace zelu;

namespace {

void BM_Diagramar(benchmark::State& state) {
  QFont fonte;
  fonte.setPixelSize(14);
  TTextoConversa texto(fonte);
  TModeloConversa modelo;
  for (int i = 0; i < state.range(0); ++i) {
    // The entries cycle through three flag pairs: neither, only the first, only the second. The
    // third kind is a short fixed text; the others are long and end in their index, so no two of
    // them are equal.
    const int tipo = i % 3;
    modelo.AdicionarMensagem(tipo == 1, tipo == 2,
                             tipo == 2 ? "2 anotados na fila"
                                       : "Tô com um pouquinho de fome, mas dá pra esperar o jantar. Quer jogar "
                                         "videogame comigo antes? " +
                                             std::to_string(i));
  }
  // The lambda holds texto by reference, so texto must outlive each layout call that measures
  // through it.
  auto medir = [&](const std::string& t, int32_t l, bool n) { return texto.Medir(t, l, n); };
  // Every iteration is a new width, so every entry is measured again (a
  // resize); BM_NovaMensagem is the everyday case of one more entry.
  int32_t largura = 380;
  for (auto _ : state) {
    modelo.Diagramar(largura, medir);
    largura = largura == 380 ? 381 : 380;
    benchmark::DoNotOptimize(modelo.Altura());
  }
}
BENCHMARK(BM_Diagramar)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_NovaMensagem(benchmark::State& state) {
  QFont fonte;
  fonte.setPixelSize(14);
  TTextoConversa texto(fonte);
  auto medir = [&](const std::string& t, int32_t l, bool n) { return texto.Medir(t, l, n); };
  TModeloConversa modelo;
  for (int i = 0; i < state.range(0); ++i)
    modelo.AdicionarMensagem(i % 2 == 1, false, "Oi, tudo bem? " + std::to_string(i));
  // The history is laid out once off the clock, at the same width the loop uses. Another width
  // here would make each round measure the old entries again.
  modelo.Diagramar(380, medir);
  for (auto _ : state) {
    state.PauseTiming();
    // Each round adds to a fresh copy. Adding to modelo itself would make the conversation grow
    // with the iteration count, and the 10-entry case would soon be a much longer one.
    TModeloConversa copia = modelo;
    state.ResumeTiming();
    copia.AdicionarMensagem(true, false, "Vou dormir um pouquinho, tá?");
    copia.Diagramar(380, medir);
    benchmark::DoNotOptimize(copia.Altura());
  }
}
BENCHMARK(BM_NovaMensagem)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // This must come before QApplication, which picks its platform plugin when constructed. A value
  // already set by the caller is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  // Qt takes the count by reference and may remove arguments. With its own count of 1 it sees only
  // the program name, and the benchmark flags stay for Initialize below.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

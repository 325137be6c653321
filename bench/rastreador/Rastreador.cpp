// What one report costs and how quickly a change reaches the pet.
//   BM_TextoRelatorio/200     the edge computation and text for 200 windows
//   BM_ColetarERelatar/200    the same plus the X queries (batched) on a real
//                             X server with 200 managed windows, none of
//                             them changing between reports
//   BM_ColetarDoZero/200      the first collection, when nothing is known of
//                             any of the 200 windows yet
//   BM_MovimentoAteRelatorio  from a window move to the report showing it
//   BM_OciosoVinteJanelas     the tracker's CPU share over 10 s, 20 windows
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Apoio.h"
#include "AreaX.h"
#include "core/rastreador/Relatorio.h"
#include "tracker/DesktopX.h"

namespace {

using namespace std::chrono_literals;
using zelu::teste::TAreaX;
using zelu::teste::TProcessoFilho;

// A cascade: every window overlaps the ones before it, so each edge gets cut
// many times.
zelu::TJanelas Cascata(int n) {
  zelu::TJanelas js;
  for (int i = 0; i < n; ++i) {
    int x = (i * 37) % 1500, y = (i * 23) % 800;
    js.push_back({uint32_t(0x400000 + i), {x, y, x + 300 + (i % 7) * 40, y + 200 + (i % 5) * 30}});
  }
  return js;
}

void BM_TextoRelatorio(benchmark::State& estado) {
  zelu::TJanelas js = Cascata(int(estado.range(0)));
  for (auto _ : estado) benchmark::DoNotOptimize(zelu::TextoRelatorio(1, true, js));
}
BENCHMARK(BM_TextoRelatorio)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// One private desktop for the X benchmarks, made on first use.
TAreaX& Area() {
  static TAreaX area;
  return area;
}

void CriarJanelas(int n) {
  static int feitas = 0;
  for (; feitas < n; ++feitas) {
    int x = (feitas * 37) % 900, y = (feitas * 23) % 500;
    Area().Criar(x, y, 300, 200, {.titulo = "janela " + std::to_string(feitas)});
  }
}

struct TRastreadorMedido {
  zelu::teste::TPastaTemp execucao;
  uint16_t porta = zelu::teste::PortaLivre(true);
  zelu::teste::TSocketUdp relatorios{porta};
  TProcessoFilho processo{
      {RASTREADOR_BIN, "--rastreador", "--pid", std::to_string(getpid()), "--porta", std::to_string(porta)},
      {"DISPLAY=" + Area().Tela(), "XDG_RUNTIME_DIR=" + execucao.Caminho()}};
  ~TRastreadorMedido() { processo.Terminar(); }
};

void BM_MovimentoAteRelatorio(benchmark::State& estado) {
  xcb_window_t j = Area().Criar(100, 100, 300, 200, {.titulo = "movida"});
  Area().Sincronizar();
  TRastreadorMedido r;
  if (!r.relatorios.EsperarPrefixo("PET ", 5s)) {
    estado.SkipWithError("no report");
    return;
  }
  int x = 100;
  uint32_t sorte = 12345;
  double pior = 0;
  for (auto _ : estado) {
    // Reports go out on the tracker's ticks; a move made right after one
    // would always wait a whole tick. Moves land anywhere in the tick.
    sorte = sorte * 1664525u + 1013904223u;
    std::this_thread::sleep_for(std::chrono::microseconds((sorte >> 8) % 40000));
    x = x == 100 ? 160 : 100;
    // The frame's left edge, as the report prints it, after the move.
    std::string procura = "W " + std::to_string(j) + " " + std::to_string(x) + " ";
    auto inicio = std::chrono::steady_clock::now();
    Area().Mover(j, x, 100, false);
    bool visto = false;
    while (!visto) {
      auto m = r.relatorios.Receber(2s);
      if (!m) break;
      visto = m->find(procura) != std::string::npos;
    }
    auto fim = std::chrono::steady_clock::now();
    if (!visto) {
      estado.SkipWithError("move not reported");
      return;
    }
    double ms = std::chrono::duration<double, std::milli>(fim - inicio).count();
    pior = std::max(pior, ms);
    estado.SetIterationTime(ms / 1000);
  }
  estado.counters["pior_ms"] = pior;
  Area().Destruir(j);
}
BENCHMARK(BM_MovimentoAteRelatorio)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_OciosoVinteJanelas(benchmark::State& estado) {
  CriarJanelas(20);
  TRastreadorMedido r;
  r.relatorios.EsperarPrefixo("PET ", 5s);
  for (auto _ : estado) {
    double antes = zelu::teste::CpuDoProcesso(r.processo.Pid());
    auto inicio = std::chrono::steady_clock::now();
    int relatorios = 0;
    while (std::chrono::steady_clock::now() - inicio < 10s)
      if (r.relatorios.Receber(500ms)) ++relatorios;
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    double cpu = zelu::teste::CpuDoProcesso(r.processo.Pid()) - antes;
    estado.SetIterationTime(segundos);
    estado.counters["cpu_pct"] = 100.0 * cpu / segundos;
    estado.counters["relatorios"] = relatorios;
  }
}
BENCHMARK(BM_OciosoVinteJanelas)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Last: it leaves 200 windows on the desktop.
void BM_ColetarERelatar(benchmark::State& estado) {
  CriarJanelas(int(estado.range(0)));
  setenv("DISPLAY", Area().Tela().c_str(), 1);
  auto desktop = zelu::TDesktopX::Conectar();
  if (!desktop) {
    estado.SkipWithError("no X");
    return;
  }
  zelu::TJanelas js;
  for (auto _ : estado) {
    desktop->ColetarJanelas(1, js);
    benchmark::DoNotOptimize(zelu::TextoRelatorio(1, true, js));
  }
  estado.counters["janelas"] = double(js.size());
}
BENCHMARK(BM_ColetarERelatar)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ColetarDoZero(benchmark::State& estado) {
  CriarJanelas(int(estado.range(0)));
  setenv("DISPLAY", Area().Tela().c_str(), 1);
  zelu::TJanelas js;
  for (auto _ : estado) {
    estado.PauseTiming();
    auto desktop = zelu::TDesktopX::Conectar();
    estado.ResumeTiming();
    if (!desktop) {
      estado.SkipWithError("no X");
      return;
    }
    desktop->ColetarJanelas(1, js);
    estado.PauseTiming();
    desktop.reset();
    estado.ResumeTiming();
  }
  estado.counters["janelas"] = double(js.size());
}
BENCHMARK(BM_ColetarDoZero)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

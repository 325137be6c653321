// The shop window with a state of 2,050 items (the size a probe sent): the
// first state, a new state every two seconds with ids changed, added and
// removed, and a state that only moves quantities. Memory is the process's
// resident size after the long list is up (ZELU_BENCH_MB=1 prints it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "views/loja/TLojaView.h"

namespace {

using json = nlohmann::ordered_json;

std::string Estado(int total, int deslocamento, int qtd) {
  static const char* grupos[] = {"comida", "bebida", "remedio", "atividade"};
  json itens = json::array();
  for (int i = 0; i < total; ++i) {
    const int n = i + deslocamento;
    itens.push_back({{"id", n % 7 == 0 ? "pizza" : "item_" + std::to_string(n)},
                     {"nome", "Item número " + std::to_string(n)},
                     {"grupo", grupos[n % 4]},
                     {"efeito", "+" + std::to_string(n % 30) + " fome"},
                     {"preco", 5 + n % 50},
                     {"qtd", (n + qtd) % 3}});
  }
  return json{{"dinheiro", 500}, {"itens", itens}}.dump();
}

long MemoriaKb() {
  std::ifstream f("/proc/self/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind("VmRSS:", 0) == 0) return std::stol(linha.substr(6));
  return 0;
}

class TLojaBench : public zelu::TLojaView {
 public:
  TLojaBench() : TLojaView({0, 0, 0}, QString()) {}
};

zelu::TLojaView& Janela() {
  static TLojaBench* j = [] {
    auto* v = new TLojaBench();
    v->resize(650, 740);
    v->show();
    return v;
  }();
  return *j;
}

// Each round: an empty list, then the whole long list (every card new).
void BM_PrimeiroEstado(benchmark::State& s) {
  zelu::TLojaView& v = Janela();
  int volta = 0;
  for (auto _ : s) {
    s.PauseTiming();
    v.ReceberEstado(Estado(0, 0, volta));
    QApplication::processEvents();
    s.ResumeTiming();
    v.ReceberEstado(Estado(2050, 0, ++volta));
    QApplication::processEvents();
  }
}

// A new state every round whose ids moved by one and whose length changes.
void BM_IdsMudam(benchmark::State& s) {
  zelu::TLojaView& v = Janela();
  v.ReceberEstado(Estado(2050, 0, 0));
  QApplication::processEvents();
  int volta = 0;
  for (auto _ : s) {
    ++volta;
    v.ReceberEstado(Estado(2050 + volta % 3, volta, volta));
    QApplication::processEvents();
  }
  if (std::getenv("ZELU_BENCH_MB")) std::printf("memória: %ld MB\n", MemoriaKb() / 1024);
}

// Same ids, new quantities: no rebuild, every card refreshed.
void BM_SoQuantidades(benchmark::State& s) {
  zelu::TLojaView& v = Janela();
  v.ReceberEstado(Estado(2050, 0, 0));
  QApplication::processEvents();
  int volta = 0;
  for (auto _ : s) {
    v.ReceberEstado(Estado(2050, 0, ++volta));
    QApplication::processEvents();
  }
}

BENCHMARK(BM_PrimeiroEstado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IdsMudam)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SoQuantidades)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (std::getenv("ZELU_BENCH_MB")) std::printf("memória no início: %ld MB\n", MemoriaKb() / 1024);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

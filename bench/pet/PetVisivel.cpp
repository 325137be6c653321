// What her window costs: the substitute pet's CPU share (with --visivel, its
// tracker running) over 10 s while she stands still on a window and while
// she walks along it.
//   BM_ParadaNaJanela   she stands ("ficar"): target under 0.5 % of a core
//   BM_AndandoNaJanela  she walks ("andar"):  target under 3 %
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Apoio.h"
#include "AreaX.h"

namespace {

using namespace std::chrono_literals;
using zelu::teste::TAreaX;
using zelu::teste::TPastaTemp;
using zelu::teste::TProcessoFilho;

// Members are destroyed in reverse order, so the pet process object goes before the folder and the
// display that the process uses.
struct TPetMedido {
  TAreaX area;
  TPastaTemp pasta;
  std::unique_ptr<TProcessoFilho> pet;
  int console = -1;

  TPetMedido() {
    area.Criar(100, 450, 1000, 200, {.titulo = "chão dela"});
    std::string fifo = pasta / "console";
    // The pipe must exist before the process starts, because the shell opens it as standard input.
    mkfifo(fifo.c_str(), 0600);
    mkdir((pasta / "run").c_str(), 0700);
    // The shell only sets up the redirections. Its exec then puts the pet in the same process, so
    // Pid() names the pet and the CPU time read later is not that of a waiting shell.
    pet = std::make_unique<TProcessoFilho>(
        std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" \"$@\" <\"$CONSOLE\" >/dev/null 2>&1",
                                 zelu::teste::Binario("pet-substituto"), "--visivel", "--base",
                                 std::to_string(zelu::teste::PortaLivre(true) & ~1), "--zelupet",
                                 zelu::teste::Binario("ZeluPet")},
        std::vector<std::string>{"DISPLAY=" + area.Tela(), "XDG_RUNTIME_DIR=" + pasta / "run",
                                 "APPDATA=" + pasta.Caminho(), "CONSOLE=" + fifo});
    // Opening for writing waits until the shell has opened the reading end. The descriptor stays
    // open between commands, since closing the last writer would give the pet an end of input.
    console = open(fifo.c_str(), O_WRONLY);
    std::this_thread::sleep_for(3s);  // up, landed on the window
  }
  ~TPetMedido() {
    if (console >= 0) close(console);
  }
  void Console(const std::string& linha) {
    std::string l = linha + "\n";
    if (write(console, l.data(), l.size()) < 0) std::perror("console");
  }
};

// Both benchmarks use the same pet, started on first use, so the start-up wait is paid once.
TPetMedido& Pet() {
  static TPetMedido p;
  return p;
}

void Medir(benchmark::State& estado, const char* comando) {
  TPetMedido& p = Pet();
  p.Console(comando);
  // One second for the change of behaviour to settle, so that it is not counted in the share.
  std::this_thread::sleep_for(1s);
  for (auto _ : estado) {
    double antes = zelu::teste::CpuDoProcesso(p.pet->Pid());
    auto inicio = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    // Divides by the time really elapsed, as a sleep may run over. For example, 0.05 s of CPU in
    // 10 s gives 0.5 %.
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    double cpu = zelu::teste::CpuDoProcesso(p.pet->Pid()) - antes;
    estado.SetIterationTime(segundos);
    estado.counters["cpu_pct"] = 100.0 * cpu / segundos;
  }
}

void BM_ParadaNaJanela(benchmark::State& estado) { Medir(estado, "ficar"); }
// A single iteration already lasts ten seconds. The result to read is cpu_pct; the time column
// only shows the length of the window.
BENCHMARK(BM_ParadaNaJanela)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_AndandoNaJanela(benchmark::State& estado) { Medir(estado, "andar"); }
BENCHMARK(BM_AndandoNaJanela)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

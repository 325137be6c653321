// Process start to the first "OI" of "ZeluPet --conversa", with a valid
// "rede.bin" already in the data folder (the normal start after the first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Apoio.h"

using namespace std::chrono;
using namespace zelu;

namespace {

// Shared by all the measured starts. The members are ready before the constructor body runs, which
// it needs, since Linha and Ambiente read pet and casa.
struct TPreparo {
  teste::TPastaTemp casa;
  teste::TSocketUdp pet;
  bool ok = false;

  std::vector<std::string> Ambiente() const {
    return {"APPDATA=" + casa.Caminho(), "XDG_RUNTIME_DIR=" + casa.Caminho(), "QT_QPA_PLATFORM=offscreen"};
  }
  std::vector<std::string> Linha(uint16_t porta) const {
    return {teste::Binario("ZeluPet"), "--conversa",  "--porta",
            std::to_string(porta),     "--porta-pet", std::to_string(pet.Porta())};
  }

  // The first start trains (or reads) the shipped texts and writes "rede.bin".
  TPreparo() {
    std::filesystem::create_directories(casa / "Vopel");
    teste::TProcessoFilho p(Linha(teste::PortaLivre()), Ambiente());
    // After five minutes the wait ends and the check below leaves ok false, so a failed first
    // start skips the benchmark instead of hanging it.
    const auto limite = steady_clock::now() + minutes(5);
    while (!std::filesystem::exists(casa / "Vopel/rede.bin") && steady_clock::now() < limite)
      std::this_thread::sleep_for(milliseconds(50));
    ok = std::filesystem::exists(casa / "Vopel/rede.bin");
    p.Terminar();
    // Empties the socket. An "OI" left from this first start would otherwise answer the first
    // measured wait at once.
    while (pet.Receber(milliseconds(20))) {
    }
  }
};

void BM_InicioAteOi(benchmark::State& state) {
  // Static, so the slow first start happens once even if the benchmark function is called again.
  static TPreparo preparo;
  if (!preparo.ok) {
    state.SkipWithError("rede.bin was not written");
    return;
  }
  for (auto _ : state) {
    const uint16_t porta = teste::PortaLivre();
    // The clock starts after the port is chosen and before the process is created, so process
    // creation counts.
    const auto inicio = steady_clock::now();
    teste::TProcessoFilho p(preparo.Linha(porta), preparo.Ambiente());
    auto oi = preparo.pet.EsperarPrefixo("OI", seconds(10));
    const auto fim = steady_clock::now();
    if (!oi) {
      state.SkipWithError("no OI");
      break;
    }
    // Only this span is reported; ending the process and draining its late messages stay out of
    // it.
    state.SetIterationTime(duration<double>(fim - inicio).count());
    p.Terminar();
    while (preparo.pet.Receber(milliseconds(5))) {
    }
  }
}
BENCHMARK(BM_InicioAteOi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();

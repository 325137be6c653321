// A stand-in the tests start where a real program would be too much, on both
// systems (a Windows tool can only watch a Windows process):
//   figurante --dormir S   a pet that lives S seconds and ends with status 0;
//   figurante ARGS...      ZeluPet as the pet starts it: appends ARGS, one
//                          line, to the file named by REGISTRO_ABERTURAS and
//                          lives, like a tool, as long as the pet of --pid.
#include "platform/ProcessoPet.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  if (argc == 3 && std::string(argv[1]) == "--dormir") {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(argv[2])));
    return 0;
  }
  std::string linha;
  uint32_t pid = 0;
  for (int i = 1; i < argc; ++i) {
    linha += (i > 1 ? " " : "") + std::string(argv[i]);
    if (std::string(argv[i - 1]) == "--pid") pid = static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10));
  }
  if (const char* registro = std::getenv("REGISTRO_ABERTURAS")) {
    if (std::FILE* f = std::fopen(registro, "ab")) {
      std::fprintf(f, "%s\n", linha.c_str());
      std::fclose(f);
    }
  }
  zelu::TProcessoPet pet(pid);
  while (pet.Aberto() && !pet.Terminou()) std::this_thread::sleep_for(100ms);
  return 0;
}

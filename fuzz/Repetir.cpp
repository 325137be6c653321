// Replays every kept input of a fuzz target (each file of the folders given):
// what a fuzzing run once found stays fixed in the normal test run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "alvos/Alvo.h"

int main(int argc, char** argv) {
  int n = 0;
  for (int a = 1; a < argc; ++a) {
    std::vector<std::filesystem::path> arquivos;
    for (const auto& e : std::filesystem::recursive_directory_iterator(argv[a]))
      if (e.is_regular_file()) arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto& p : arquivos) {
      std::ifstream f(p, std::ios::binary);
      const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
      ++n;
    }
  }
  std::printf("%d entradas repetidas\n", n);
  return n > 0 ? 0 : 1;  // a target without inputs tests nothing
}

// The engine archive as the server could send it. Whatever it holds, nothing
// may appear outside the destination folder.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "Alvo.h"
#include "contas/Descompactar.h"

using namespace zelu;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  // Static, so one temporary folder serves all inputs of the process and the destructor removes it
  // at normal exit.
  static const struct TRaiz {
    TRaiz() {
      // mkdtemp replaces the X characters in place, hence a writable string.
      std::string modelo = (fs::temp_directory_path() / "zelu-fuzz-zip-XXXXXX").string();
      if (!::mkdtemp(modelo.data())) std::abort();
      caminho = modelo;
    }
    ~TRaiz() {
      std::error_code ec;
      fs::remove_all(caminho, ec);
    }
    fs::path caminho;
  } pasta;
  const fs::path& raiz = pasta.caminho;
  const fs::path zip = raiz / "FB504-embarcado.zip", destino = raiz / "Contas";
  // The temporary stream closes at the end of this statement, so the archive is complete on disk
  // before extraction opens it.
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << Texto(dados, tamanho);
  try {
    TLimitesZip limites;
    limites.total = 64 << 20;
    ExtrairZip(zip.string(), destino.string(), nullptr, limites);
  } catch (const std::exception&) {
  }
  // Anything beside the archive and the destination folder counts as an escape and aborts.
  for (const auto& e : fs::directory_iterator(raiz))
    if (e.path() != zip && e.path() != destino) std::abort();  // written outside
  // Cleared so that the next input does not meet files from this one.
  fs::remove_all(destino);
  return 0;
}

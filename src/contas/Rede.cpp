// Linux: ZeluPet-rede.so beside the program, opened on the first download or
// unpacking and kept for the rest of the process.
#include "contas/Rede.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/Pastas.h"

namespace zelu {
namespace {

struct TAberta {
  const TRede* rede = nullptr;
  std::string erro;
};

TAberta Abrir() {
  const std::filesystem::path caminho = PastaDoPrograma() + "/ZeluPet-rede.so";
  void* modulo = dlopen(caminho.c_str(), RTLD_LAZY | RTLD_LOCAL);
  std::string porque;
  if (!modulo) {
    const char* texto = dlerror();  // names the file
    porque = texto ? texto : caminho.string();
  } else if (auto f = reinterpret_cast<const TRede* (*)()>(dlsym(modulo, "ZeluPetRede")); f) {
    return {f(), {}};
  } else {
    porque = caminho.string() + ": sem ZeluPetRede";
  }
  return {nullptr, "Não foi possível abrir o cliente de downloads do ZeluPet (" + porque + "); reinstale o ZeluPet."};
}

}  // namespace

const TRede& Rede() {
  static const TAberta aberta = Abrir();
  if (!aberta.rede) throw std::runtime_error(aberta.erro);
  return *aberta.rede;
}

}  // namespace zelu

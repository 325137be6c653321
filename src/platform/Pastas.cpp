/*
 * Works out the folders for data, locks and the program itself from environment variables and
 * /proc. The data folders build on PastaDados(), which just composes a path; CriarPastas is what
 * makes one exist, while PastaExecucao() creates its own fallback.
 */
#include "platform/Pastas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace zelu {
namespace {

// An empty variable counts as unset, so the fallbacks apply to it too.
std::string Variavel(const char* nome) {
  const char* v = std::getenv(nome);
  return v && *v ? std::string(v) : std::string();
}

// Stops at one character so that the root folder "/" survives; "/a//" becomes "/a".
std::string SemBarraFinal(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string PastaDados() {
  std::string base = Variavel("APPDATA");
  if (base.empty()) base = Variavel("XDG_DATA_HOME");
  if (base.empty()) {
    std::string casa = Variavel("HOME");
    base = (casa.empty() ? std::string("/tmp") : casa) + "/.local/share";
  }
  return SemBarraFinal(base) + "/Vopel";
}

std::string PastaContas() { return PastaDados() + "/Contas"; }
std::string PastaAtualizar() { return PastaDados() + "/Atualizar"; }

bool CriarPastas(const std::string& caminho) {
  std::error_code e;
  std::filesystem::create_directories(caminho, e);
  // Asks for the outcome, because create_directories also returns false when the folder already
  // existed.
  return std::filesystem::is_directory(caminho, e);
}

std::string PastaExecucao() {
  std::string r = Variavel("XDG_RUNTIME_DIR");
  // A folder we cannot create the lock in would make every start look like a
  // second one; the per-user folder serves instead.
  if (!r.empty() && std::filesystem::is_directory(r) && access(r.c_str(), W_OK | X_OK) == 0) return SemBarraFinal(r);
  r = "/tmp/vopel-" + std::to_string(getuid());
  mkdir(r.c_str(), 0700);
  return r;
}

std::string PastaDoPrograma() {
  std::error_code erro;
  return std::filesystem::read_symlink("/proc/self/exe", erro).parent_path().string();
}

}  // namespace zelu

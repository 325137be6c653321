/*
 * Builds the bills tool's engine folder, or a ZIP of it, from the installed Firebird 3.0 files
 * plus two configuration texts. Copias and Textos are the single source for both forms, so a file
 * added there reaches the folder and the archive alike. The folder form also compares its result
 * with the list the tool itself checks.
 */
#include "MotorTeste.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "contas/db/TMotorBanco.h"

namespace zelu::teste {

namespace fs = std::filesystem;

namespace {

const std::string kLib = ZELU_LIB_SISTEMA;
const std::string kRaiz = kLib + "/firebird/3.0";

const char* const kFirebirdConf =
    "# Embedded engine of the bills tool.\n"
    "Providers = Engine12\n";
const char* const kPluginsConf =
    "Plugin = Engine12 {\n"
    "\tModule = $(this)/plugins/libEngine12\n"
    "}\n";

// Installed file -> name inside the engine folder.
std::vector<std::pair<std::string, std::string>> Copias() {
  return {
      {kLib + "/libfbclient.so.2", "libfbclient.so.2"},
      {kLib + "/libtommath.so.1", "libtommath.so.1"},
      {kRaiz + "/plugins/libEngine12.so", "plugins/libEngine12.so"},
      {kRaiz + "/intl/libfbintl.so", "intl/libfbintl.so"},
      {kRaiz + "/intl/fbintl.conf", "intl/fbintl.conf"},
      {kRaiz + "/firebird.msg", "firebird.msg"},
      {"/usr/bin/isql-fb", "isql-fb"},
  };
}

std::vector<std::pair<std::string, std::string>> Textos() {
  return {{"firebird.conf", kFirebirdConf}, {"plugins.conf", kPluginsConf}};
}

}  // namespace

void MontarMotorNaPasta(const std::string& pasta) {
  for (const auto& [origem, nome] : Copias()) {
    const fs::path destino = fs::path(pasta) / nome;
    fs::create_directories(destino.parent_path());
    // The library names are usually links; canonical resolves them, so the real file is copied
    // under the short name.
    fs::copy_file(fs::canonical(origem), destino, fs::copy_options::overwrite_existing);
  }
  for (const auto& [nome, texto] : Textos()) std::ofstream(fs::path(pasta) / nome) << texto;
  // Fails here, with the file's name, when ArquivosDaPasta asks for something the two lists do not
  // provide.
  for (const auto& a : TMotorBanco::ArquivosDaPasta())
    if (!fs::exists(fs::path(pasta) / a)) throw std::runtime_error("motor de teste incompleto: " + a);
}

void EmpacotarMotor(const std::string& caminho) {
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!z) throw std::runtime_error("zip_open: " + std::to_string(erro));
  auto adicionar = [&](const std::string& nome, zip_source_t* fonte) {
    if (!fonte || zip_file_add(z, nome.c_str(), fonte, ZIP_FL_ENC_UTF_8) < 0) {
      // libzip takes over a source only when the add succeeds; after a failure it still belongs to
      // the caller.
      if (fonte) zip_source_free(fonte);
      throw std::runtime_error("zip_file_add: " + nome);
    }
  };
  for (const auto& [origem, nome] : Copias()) {
    const auto i =
        zip_file_add(z, nome.c_str(), zip_source_file(z, fs::canonical(origem).c_str(), 0, -1), ZIP_FL_ENC_UTF_8);
    if (i < 0) throw std::runtime_error("zip_file_add: " + nome);
    // The tool is run from the folder: keep its execute bit.
    if (nome == "isql-fb") zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (0100755u << 16));
  }
  for (const auto& [nome, texto] : Textos()) {
    const std::string* copia = new std::string(texto);
    adicionar(nome, zip_source_buffer(z, copia->data(), copia->size(), 0));
    // zip_close reads the buffer; it lives until the end of the process.
  }
  // The archive is written only now: the adds above just registered sources, so an unreadable
  // input can first show up here.
  if (zip_close(z) < 0) throw std::runtime_error("zip_close");
}

bool BibliotecaCarregada(const std::string& caminho) {
  std::ifstream mapas("/proc/self/maps");
  std::string linha;
  // Each line of the map ends with the mapped file's path, so comparing the line's end is enough
  // and the address columns need no parsing.
  while (std::getline(mapas, linha))
    if (linha.size() >= caminho.size() && linha.compare(linha.size() - caminho.size(), caminho.size(), caminho) == 0)
      return true;
  return false;
}

}  // namespace zelu::teste

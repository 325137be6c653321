/*
 * Fills a folder with the file set TMotorBanco asks for, so that tests can then remove or replace
 * single files.
 */
#include "apoio_motor_win.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "contas/db/TMotorBanco.h"
#include "core/base/Arquivo.h"

namespace zelu::teste {

namespace fs = std::filesystem;

void PorMotor(const std::string& pasta, const std::string& cliente) {
  for (const auto& nome : TMotorBanco::ArquivosDaPasta()) {
    const fs::path destino = CaminhoNativo(pasta + "/" + nome);
    fs::create_directories(destino.parent_path());
    std::error_code e;
    // With the error_code overload, a `cliente` that is text, or empty, simply counts as no file
    // instead of throwing, and is written below as the DLL's content.
    if (nome == "fbclient.dll" && fs::is_regular_file(CaminhoNativo(cliente), e)) {
      fs::copy_file(CaminhoNativo(cliente), destino, fs::copy_options::overwrite_existing);
      continue;
    }
    std::ofstream f(destino, std::ios::binary | std::ios::trunc);
    f << (nome == "fbclient.dll" ? cliente : "arquivo do motor: " + nome);
    if (!f) throw std::runtime_error("não escreveu " + nome);
  }
}

std::string ClienteTeste(const std::string& nome) { return std::string(ZELU_CLIENTES_TESTE) + "/" + nome + ".dll"; }

}  // namespace zelu::teste

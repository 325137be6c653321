/*
 * Builds each log line under one mutex and sends it to stderr or to a replacement function, so
 * lines from several threads do not mix.
 */
#include "core/base/Log.h"

#include <cstdio>
#include <mutex>

namespace zelu {
namespace {

std::mutex gTrava;
std::string gNome;
std::function<void(const std::string&)> gSaida;

}  // namespace

void DefinirNomeDoLog(std::string nome) {
  std::lock_guard<std::mutex> g(gTrava);
  gNome = std::move(nome);
}

void Logar(std::string_view texto) {
  std::lock_guard<std::mutex> g(gTrava);
  std::string linha = gNome.empty() ? "ZeluPet: " : "ZeluPet " + gNome + ": ";
  for (char c : texto) linha += (c == '\n' || c == '\r') ? ' ' : c;
  // The function runs with the mutex held, so it must not call Logar or the setters itself.
  if (gSaida) {
    gSaida(linha);
    return;
  }
  linha += '\n';
  std::fwrite(linha.data(), 1, linha.size(), stderr);
  std::fflush(stderr);
}

void DefinirSaidaDoLog(std::function<void(const std::string&)> saida) {
  std::lock_guard<std::mutex> g(gTrava);
  gSaida = std::move(saida);
}

}  // namespace zelu

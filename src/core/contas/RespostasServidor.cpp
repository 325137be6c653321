/*
 * Turns the raw bodies of server answers into a JSON document, a digest text or a trimmed version
 * with its validity; bad JSON and digest answers throw, while a malformed version is only flagged.
 */
#include "core/contas/RespostasServidor.h"

#include <stdexcept>

#include "core/contas/Versao.h"

namespace zelu {
namespace {

// Cuts every byte up to the blank, control bytes included; without the unsigned cast, UTF-8 bytes
// could count as negative and be cut too.
std::string_view Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

nlohmann::ordered_json JsonDaResposta(const std::string& corpo, std::string_view rota) {
  if (Aparar(corpo).empty()) throw std::runtime_error("O servidor respondeu vazio. Rota: " + std::string(rota));
  return nlohmann::ordered_json::parse(corpo);
}

std::string ResumoDaResposta(const nlohmann::ordered_json& doc, std::string_view rota) {
  const auto m = doc.is_object() ? doc.find("hash") : doc.end();
  // With no '/' in the route, rfind gives npos and npos + 1 wraps to 0, so the message names the
  // whole route.
  if (m == doc.end() || !m->is_string() || m->get<std::string>().empty())
    throw std::runtime_error("Servidor não devolveu o hash de " + std::string(rota.substr(rota.rfind('/') + 1)) + "!");
  return m->get<std::string>();
}

TVersaoLida LerVersao(std::string_view corpo) {
  TVersaoLida r;
  r.texto = std::string(Aparar(corpo));
  r.valida = VersaoValida(r.texto);
  return r;
}

}  // namespace zelu

#pragma once

// How the download server's short answers are read, apart from the network
// and from Qt, so outside input can be tried on them alone (fuzz/).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zelu {

// A JSON answer: blanks only fail with "O servidor respondeu vazio. Rota: ";
// a parse error propagates.
nlohmann::ordered_json JsonDaResposta(const std::string& corpo, std::string_view rota);
// The non-empty "hash" text of a digest answer, or the "não devolveu" error.
std::string ResumoDaResposta(const nlohmann::ordered_json& documento, std::string_view rota);

// A version answer trimmed; `valida` when it is four numbers.
struct TVersaoLida {
  std::string texto;
  bool valida = false;
};
TVersaoLida LerVersao(std::string_view corpo);

}  // namespace zelu

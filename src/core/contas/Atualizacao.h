#pragma once

#include <string>

namespace zelu {

// What the updater does, decided without a window, a socket or a server: the
// launcher's part only asks, shows and sends what these say.

// What the updater does next.
enum class TPassoAtualizar {
  Nada,       // ends without a word (already checked today, cancelled)
  Avisar,     // a warning box with `texto`, then ends
  Erro,       // an error box with `texto`, then ends
  AvisarPet,  // sends `datagrama` to the pet, then ends (the daily check)
  Perguntar,  // asks `texto` ("Versão nova do Vopel"); yes: download and install
};

struct TDecisaoAtualizar {
  TPassoAtualizar passo = TPassoAtualizar::Nada;
  std::string texto;
  std::string datagrama;
  bool gravarConferencia = false;  // the day of this check is recorded
  bool consultar = false;          // only before the server is asked: ask it
};

// Before the server is asked. `instalada` is the version beside the program
// (empty: not installed by the installer, named by `programa`); `conferidoHoje`
// when the daily check already ran today.
TDecisaoAtualizar DecidirAntesDaConsulta(const std::string& instalada, bool automatico, bool conferidoHoje,
                                         const std::string& programa);

// What the server answered about its version.
struct TRespostaVersao {
  std::string versao;  // four numbers when the answer was a version
  std::string erro;    // why there is none, when known
  bool invalida = false;
  bool cancelado = false;
};

// After the server answered.
TDecisaoAtualizar DecidirDepoisDaConsulta(const std::string& instalada, bool automatico, const TRespostaVersao& r);

}  // namespace zelu

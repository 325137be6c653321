/*
 * Builds the text commands for the pet, each a command word, one blank and the arguments, joined
 * by Com. Numbers come before free text, so the text may itself contain blanks.
 */
#include "core/lembretes/ComandosLembretes.h"

#include "core/base/Texto.h"
#include "core/contrato/Mensagens.h"

namespace zelu::lembretes {

namespace {

using namespace msg;

std::string Com(const char* palavra, std::string_view arg) { return std::string(palavra) + " " + std::string(arg); }

}  // namespace

// The JSON is appended unchanged, so it must already be serialised.
std::string ComandoSalvar(std::string_view json) { return Com(SALVAR, json); }
std::string ComandoDaqui(int minutos, std::string_view texto) {
  return Com(DAQUI, std::to_string(minutos) + " " + std::string(Aparar(texto)));
}
std::string ComandoApagar(int32_t id) { return Com(APAGAR, std::to_string(id)); }
// Sends the state wanted next, not the present one: an active reminder 7 ends in "7 0".
std::string ComandoAtivar(const TItem& l) { return Com(ATIVAR, std::to_string(l.id) + (l.ativo ? " 0" : " 1")); }
std::string ComandoOk(int32_t id) { return Com(OK, std::to_string(id)); }
std::string ComandoSoneca(int32_t id, int minutos) {
  return Com(SONECA, std::to_string(id) + " " + std::to_string(minutos));
}
std::optional<std::string> ComandoTimer(int64_t segundos, std::string_view nome) {
  // Only the time is checked; a blank name still gives a command.
  if (segundos <= 0) return std::nullopt;
  return Com(TIMER, std::to_string(segundos) + " " + std::string(Aparar(nome)));
}
std::string ComandoPausar(const TItem& t) {
  return Com(t.estado == "rodando" ? PAUSAR : CONTINUAR, std::to_string(t.id));
}
std::string ComandoZerar(int32_t id) { return Com(ZERAR, std::to_string(id)); }
std::string ComandoReiniciar(int32_t id) { return Com(REINICIAR, std::to_string(id)); }

}  // namespace zelu::lembretes

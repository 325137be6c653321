#pragma once

#include <string>
#include <string_view>

#include "core/base/Tipos.h"

namespace zelu {

// Canonical form of a phrase for the keyword rules: trimmed, upper-cased by the
// Unicode rules (root locale) and stripped of the common Portuguese accents.
std::string Normaliza(std::string_view frase);

// Words of the canonical form: runs of "0"-"9" and "A"-"Z", in order,
// duplicates kept. Any other byte ends a word.
TStringArray Palavras(std::string_view frase);

// True when the phrase is a request (or not a question at all), false for a
// plain question.
bool EhPedido(std::string_view frase);

// True when the phrase has the word NAO or NEM.
bool TemNegacao(std::string_view frase);

// The clothes asked for ("pijama", "futebol", ...) or empty; a clothes word
// counts only together with a dressing verb.
std::string RoupaPedida(const TStringArray& palavras);

// The trampoline is asked for.
bool PulaPulaPedido(const TStringArray& palavras);

// An action for the pet to do now. Both outputs are emptied first; `detalhe`
// carries the clothes for "roupa" and the colour for "remedio".
bool AcaoPedida(std::string_view frase, std::string& acao, std::string& detalhe);

// The phrase asks to clear the chat.
bool LimpezaPedida(std::string_view frase);

// Which companion windows to open or close. `janelas` gets the window names
// mentioned, joined by single blanks; `acao` the window action, empty when the
// phrase is no window command. Both are emptied first. Returns !acao.empty().
bool JanelaPedida(std::string_view frase, std::string& janelas, std::string& acao);

// One row of the verb table.
struct TVerbo {
  const char* palavra;
  const char* acao;
  bool infinitivo;
};

}  // namespace zelu

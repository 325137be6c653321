#pragma once

// The two texts the pet talks with: the training phrases ("intencoes") and the
// response lines ("respostas"). This header reads them into sections and takes
// one response line apart; the mind draws and renders the lines.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"

namespace zelu {

// One "[name]" section and its lines, trimmed, comments dropped, in order.
struct TSecao {
  std::string nome;
  TStringArray linhas;
};
using TSecoes = std::vector<TSecao>;

// Reads a whole text: every line trimmed (codes <= 32 at both ends), empty lines
// and lines starting with "#" dropped, "[name]" opens a section whose name is
// lower-cased (ASCII letters only); lines before the first section are ignored.
// Sections keep the order of the text; a repeated name adds its lines to the
// first section of that name.
TSecoes LerSecoes(std::string_view texto);

// Index of the section called `nome` (exact match), or -1.
int AcharSecao(const TSecoes& secoes, std::string_view nome);

// Splits a conditional response line: for a line starting with "?", the
// condition is the text up to the first ":" and the text what follows (both
// trimmed). Any other line has an empty condition and is its own text.
// A "?" line without ":" has the rest as its condition and an empty text.
struct TLinhaDividida {
  bool condicional = false;
  std::string condicao;
  std::string texto;
};
TLinhaDividida DividirLinha(std::string_view linha);

// One part of a condition ("comida < 25"). `valida` is false when the part has
// no operator (such a part never holds). `numeroLido` is false when the right
// side does not read as a number (it then counts as 0).
struct TParteCondicao {
  std::string nome;      // left side, trimmed, lower case
  std::string operador;  // "<=", ">=", "<>", "<", ">" or "="; empty when none
  double numero = 0;     // right side
  bool valida = false;
  bool numeroLido = false;
};
// Splits at every " e " and reads each part.
std::vector<TParteCondicao> AnalisarCondicao(std::string_view condicao);
TParteCondicao AnalisarParte(std::string_view parte);

// A brace tag of a line text. Tags end at the next "}" or at the end of the text.
struct TEtiqueta {
  enum class TTipo { Pose, Oferta, Marcador };
  TTipo tipo = TTipo::Marcador;
  std::string pose;     // Pose: the pose name, trimmed
  std::string acao;     // Oferta: the action offered (trimmed)
  std::string detalhe;  // Oferta: the detail after a second ":" (trimmed), or empty
  std::string nome;     // Marcador: the trailing run of a-z and "_"
  std::string prefixo;  // Marcador: what comes before the name
  std::string bruto;    // the tag's text between the braces
};

// Every part of one response line.
struct TLinhaResposta {
  bool condicional = false;
  std::string condicao;                // raw text, as compared for groups
  std::vector<TParteCondicao> partes;  // parsed condition (empty when none)
  std::string texto;                   // the text after the condition
  std::vector<TEtiqueta> etiquetas;    // in order of appearance
};
TLinhaResposta AnalisarLinha(std::string_view linha);
std::vector<TEtiqueta> LerEtiquetas(std::string_view texto);
// One tag from the text between its braces.
TEtiqueta LerEtiqueta(std::string_view conteudo);

// A "o_que_quis_dizer" line: "intent = words", split at the first "=", both
// sides trimmed. `valida` is false when there is no "=".
struct TSignificado {
  std::string intencao;
  std::string palavras;
  bool valida = false;
};
TSignificado LerSignificado(std::string_view linha);

// Names the texts may use.
extern const TStringArray NomesDeCondicao;  // values a condition may test
extern const TStringArray NomesDeMarcador;  // placeholder names with a value
extern const TStringArray NomesDePose;      // poses the pet can strike
extern const TStringArray NomesDeAcao;      // the twenty actions, dormir..renascer

// A queued step in words: "tomar banho" for banho; an unknown action as it is.
std::string PalavrasDoPasso(std::string_view acao);
// Changing into an outfit in words ("vestir o pijama", "vestir a roupa de x").
std::string DescreverRoupa(std::string_view roupa);
extern const TStringArray NomesDeIntencao;   // the 97 intents, in network order
extern const TStringArray SecoesDeResposta;  // response sections beyond the intents
// Sections the mind may ask for in any state, so they need a line that answers
// without conditions.
extern const TStringArray SecoesSemCondicao;

bool EstaEm(const TStringArray& lista, std::string_view nome);

}  // namespace zelu

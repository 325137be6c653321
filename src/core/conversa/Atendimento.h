#pragma once

// What one answer of the mind turns into in the chat: the datagrams for the
// pet, in order, the entries the window adds (the pet's text, then notes) and
// what the not-understood log and the window's file must learn of it.

#include <string>
#include <vector>

#include "core/base/Tipos.h"
#include "core/conversa/ModeloConversa.h"
#include "core/mente/ZeluMente.h"

namespace zelu {

// The mind's profile, compared before and after an answer and kept in
// "conversa.ini".
struct TPerfilConversa {
  std::string nome;     // the pet's name
  std::string usuario;  // the user's name
  TStringArray gostos, naoGostos;
  bool operator==(const TPerfilConversa&) const = default;
};

struct TAtendimento {
  bool respondeu = true;               // false: the mind gave no answer, nothing to do
  bool limpar = false;                 // empty the chat before adding the entries
  std::vector<TEntradaChat> entradas;  // rectangles unset: the window lays them out
  TStringArray mensagens;              // for the pet, in sending order
  std::string naoEntendida;            // line for the not-understood log; empty: none
  std::string aprendida;               // phrase learned this turn, taken off that log
  bool perfilMudou = false;            // the window's file and caption follow the profile
};

TPerfilConversa PerfilDe(const TMente& mente);
void AplicarPerfil(const TPerfilConversa& perfil, TMente& mente);

// True when the answer should be logged as not understood.
bool NaoEntendeu(const TResposta& r);
// The phrase of an `aprendizado` ("phrase\tintent"): the text before the tab.
std::string FraseAprendida(const std::string& aprendizado);

}  // namespace zelu

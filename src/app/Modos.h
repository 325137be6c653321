#pragma once

#include <span>
#include <string>

#include "core/contrato/Ferramentas.h"
#include "core/linha/Opcoes.h"

namespace zelu {

// What the common start-up hands to a mode's entry routine: the lock is
// taken, the application object exists (except for the tracker) and the
// data folder has been made.
struct TContextoModo {
  const TFerramenta& ferramenta;
  const TArgumentos& args;
  std::string pasta;        // data folder; empty for a mode without one
  bool pastaPronta = true;  // false when the folder could not be made
};

// Scripts and tests set ZELU_CAIXA_AUTOMATICA so a message box is printed and
// answered instead of waiting for a click.
void PrepararCaixas();

using TEntradaModo = int (*)(const TContextoModo&);

struct TEntrada {
  TModo modo;
  TEntradaModo entrada;
};

// The program after resource registration: the common start-up, then the
// routine of the requested mode from entradas (the information box when the
// mode has none).
int ExecutarLinhaDeComando(const TArgumentos& args, std::span<const TEntrada> entradas);

// One entry routine per mode, each in its own file (ModoX.cpp): a new window
// replaces the body of its routine, nothing else here changes.
int ModoRastreadorEntrada(const TContextoModo& c);
int ModoContas(const TContextoModo& c);
int ModoConversa(const TContextoModo& c);
int ModoPedidos(const TContextoModo& c);
int ModoLembretes(const TContextoModo& c);
int ModoLoja(const TContextoModo& c);
int ModoAtualizar(const TContextoModo& c);
int ModoApoie(const TContextoModo& c);

}  // namespace zelu

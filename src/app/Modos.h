#pragma once

#include "linha/Opcoes.h"

namespace zelu {

// One entry routine per mode; each returns the process exit status.
int ModoRastreadorEntrada(const TArgumentos& args);
int ModoContas(const TArgumentos& args);
int ModoConversa(const TArgumentos& args);
int ModoPedidos(const TArgumentos& args);
int ModoLembretes(const TArgumentos& args);
int ModoLoja(const TArgumentos& args);
int ModoAtualizar(const TArgumentos& args);
int ModoApoie(const TArgumentos& args);
int SemModo(const TArgumentos& args);

}  // namespace zelu

#pragma once

#include <optional>

#include "core/contrato/Ferramentas.h"

namespace zelu {

// The bills ledger and the updater are shared objects beside the program
// ("ZeluPet-contas.so", "ZeluPet-atualizar.so"): the libraries only they use
// (the database, printing, the download client, TLS, the archive reader) are
// then loaded by them alone, and every other window starts without them.
//
// When the mode lives in a module, opens it and runs it with the command line
// (the module does the whole start-up, see ModuloEntrada.cpp): its exit
// status, or 1 when the module cannot be opened (said on stderr and in a
// message box). nullopt for a mode of the program itself.
std::optional<int> RodarEmModulo(TModo modo, int argc, char** argv);

}  // namespace zelu

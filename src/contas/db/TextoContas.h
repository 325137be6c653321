#pragma once

#include <string>

#include "contas/Texto.h"

namespace zelu {

// The "Aviso:" box of the bills tool.
void AvisoContas(const std::string& titulo, const std::string& texto);

}  // namespace zelu

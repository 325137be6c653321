#pragma once

#include <string>

#include "core/contas/Padronizar.h"

namespace zelu {

// The "Aviso:" box of the bills tool.
void AvisoContas(const std::string& titulo, const std::string& texto);

}  // namespace zelu

#pragma once

#include <string>

namespace zelu::ConfigContas {

// The database password (setting ZELU_BANCO_SENHA; the default opens the
// databases made by the default creation script).
std::string SenhaBanco();
// False when ZELU_MOTOR_SISTEMA=0: the system engine is then ignored.
bool MotorSistemaPermitido();

}  // namespace zelu::ConfigContas

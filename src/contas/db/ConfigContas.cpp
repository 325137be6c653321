/*
 * Reads two environment settings anew on each call; an unset or empty password falls back to the
 * default.
 */
#include "ConfigContas.h"

#include <cstdlib>

namespace zelu::ConfigContas {

std::string SenhaBanco() {
  const char* v = std::getenv("ZELU_BANCO_SENHA");
  return v && *v ? std::string(v) : std::string("qorvintal");
}

bool MotorSistemaPermitido() {
  const char* v = std::getenv("ZELU_MOTOR_SISTEMA");
  // Only the exact text 0 forbids the system engine.
  return !(v && std::string(v) == "0");
}

}  // namespace zelu::ConfigContas

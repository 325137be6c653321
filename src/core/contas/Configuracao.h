#pragma once

#include <string>

namespace zelu {

// Settings of the bills and update tools: "servidor.ini" in the data folder,
// each value overridden by its environment variable when that is set and not
// empty. The secrets here are never logged, shown or written by the program.
//
//   [servidor] endereco      ZELU_SERVIDOR          download server origin
//              usuario       ZELU_SERVIDOR_USUARIO  Basic authentication
//              senha         ZELU_SERVIDOR_SENHA
//              certificados  ZELU_CERTIFICADOS      CA file trusted besides the system's
//   [banco]    senha         ZELU_BANCO_SENHA       database password
//              motor_sistema ZELU_MOTOR_SISTEMA     0: ignore a system-wide engine
struct TConfiguracao {
  std::string servidor;
  std::string usuario;
  std::string senha;
  std::string certificados;
  std::string senhaBanco;
  bool motorSistema = true;
};

// Defaults are the built-in values. A trailing "/" of the origin is dropped.
TConfiguracao LerConfiguracao(const std::string& arquivoIni);

// The built-in values (the credentials come out of their scrambled form).
TConfiguracao ConfiguracaoPadrao();

}  // namespace zelu

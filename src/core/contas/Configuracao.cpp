/*
 * Builds the settings in layers: built-in values, then the ini file, then environment variables.
 * Each layer receives the previous value as its fallback, so the order of the calls sets the
 * precedence. Trailing slashes are stripped last, whichever layer supplied the server address.
 */
#include "core/contas/Configuracao.h"

#include <cstdlib>

#include "core/base/Ini.h"
#include "core/contas/Codigo.h"

namespace zelu {
namespace {

constexpr const char* kServidor = "https://www.vopel.com.br";
// The server's account, stored scrambled (19 and 11 characters).
constexpr const char* kUsuario = "8a394e57ad5f6627e74334f489453fb9267dc196634c38a96feb61599";
constexpr const char* kSenha = "63fa345a6b8f62e3012655454b931135e";
constexpr const char* kSenhaBanco = "qorvintal";

void DoAmbiente(const char* nome, std::string& valor) {
  const char* v = std::getenv(nome);
  // An empty variable counts as unset, so the environment can replace a value but cannot blank it.
  if (v && *v) valor = v;
}

}  // namespace

TConfiguracao ConfiguracaoPadrao() {
  TConfiguracao c;
  c.servidor = kServidor;
  c.usuario = Decodificar(kUsuario);
  c.senha = Decodificar(kSenha);
  c.senhaBanco = kSenhaBanco;
  return c;
}

TConfiguracao LerConfiguracao(const std::string& arquivoIni) {
  // The built-in credentials are decoded even when the ini replaces them, so a malformed constant
  // throws std::invalid_argument here.
  TConfiguracao c = ConfiguracaoPadrao();
  const TIni ini(arquivoIni);
  c.servidor = ini.LerTexto("servidor", "endereco", c.servidor);
  c.usuario = ini.LerTexto("servidor", "usuario", c.usuario);
  c.senha = ini.LerTexto("servidor", "senha", c.senha);
  c.certificados = ini.LerTexto("servidor", "certificados", c.certificados);
  c.senhaBanco = ini.LerTexto("banco", "senha", c.senhaBanco);
  std::string motor = ini.LerTexto("banco", "motor_sistema", "1");
  DoAmbiente("ZELU_SERVIDOR", c.servidor);
  DoAmbiente("ZELU_SERVIDOR_USUARIO", c.usuario);
  DoAmbiente("ZELU_SERVIDOR_SENHA", c.senha);
  DoAmbiente("ZELU_CERTIFICADOS", c.certificados);
  DoAmbiente("ZELU_BANCO_SENHA", c.senhaBanco);
  DoAmbiente("ZELU_MOTOR_SISTEMA", motor);
  // Compared as text: only exactly "0" turns it off, while "00" or "false" leaves it on.
  c.motorSistema = motor != "0";
  while (!c.servidor.empty() && c.servidor.back() == '/') c.servidor.pop_back();
  return c;
}

}  // namespace zelu

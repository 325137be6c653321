// Creating the database through the engine's client itself, for an engine
// folder without the command-line SQL tool (Windows: no isql.exe can be
// shipped with the program there).
#include <cstdint>
#include <stdexcept>
#include <string>

#include "contas/db/TMotorBanco.h"

namespace zelu {

namespace {

// The client's C interface, as its public header has it (64-bit handles are
// 32-bit numbers; the status vector is pointer-sized).
using TStatus = intptr_t;
using THandle = unsigned int;
using TCriar = TStatus (*)(TStatus*, short, const char*, THandle*, short, const char*, short);
using TDesligarBanco = TStatus (*)(TStatus*, THandle*);
using TInterpretar = int32_t (*)(char*, unsigned int, const TStatus**);

constexpr char kDpbVersao1 = 1, kDpbUsuario = 28, kDpbSenha = 29, kDpbDialeto = 63, kDpbCharset = 68, kDpbNomeUtf8 = 77;

template <typename T>
T Funcao(const char* nome) {
  auto f = reinterpret_cast<T>(TMotorBanco::FuncaoDoCliente(nome));
  if (!f) throw std::runtime_error(std::string("Erro ao criar o banco de dados!\nO cliente do banco não tem ") + nome);
  return f;
}

void Parametro(std::string& dpb, char nome, const std::string& valor) {
  if (valor.size() > 255) throw std::runtime_error("Erro ao criar o banco de dados!\nParâmetro longo demais.");
  dpb += nome;
  dpb += static_cast<char>(valor.size());
  dpb += valor;
}

std::string TextoDoStatus(const TStatus* status, TInterpretar interpretar) {
  std::string texto;
  char buf[1024];
  const TStatus* v = status;
  while (interpretar(buf, sizeof buf, &v) > 0) {
    if (!texto.empty()) texto += "\n";
    texto += buf;
  }
  return texto.empty() ? "erro " + std::to_string(status[1]) : texto;
}

}  // namespace

void TMotorBanco::CriarPeloCliente(const std::string& banco, const std::string& senha) {
  const auto criar = Funcao<TCriar>("isc_create_database");
  const auto desligar = Funcao<TDesligarBanco>("isc_detach_database");
  const auto interpretar = Funcao<TInterpretar>("fb_interpret");
  // What the creation script says: SYSDBA, the password, UTF8 by default;
  // the path goes as UTF-8, whatever the system's code page.
  std::string dpb(1, kDpbVersao1);
  Parametro(dpb, kDpbUsuario, "SYSDBA");
  Parametro(dpb, kDpbSenha, senha);
  Parametro(dpb, kDpbCharset, "UTF8");
  Parametro(dpb, kDpbDialeto, std::string(1, '\3'));
  dpb += kDpbNomeUtf8;
  dpb += '\0';
  if (banco.size() > 32767) throw std::runtime_error("Erro ao criar o banco de dados!\nCaminho longo demais.");
  TStatus status[20] = {};
  THandle db = 0;
  criar(status, static_cast<short>(banco.size()), banco.data(), &db, static_cast<short>(dpb.size()), dpb.data(), 0);
  if (status[0] == 1 && status[1] != 0)
    throw std::runtime_error("Erro ao criar o banco de dados!\n" + TextoDoStatus(status, interpretar));
  TStatus fim[20] = {};
  desligar(fim, &db);
}

}  // namespace zelu

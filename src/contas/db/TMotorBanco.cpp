#include "contas/db/TMotorBanco.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "contas/ZeluContas.h"
#include "core/base/Arquivo.h"
#include "platform/Pastas.h"
#include "platform/Sinais.h"

#ifndef ZELU_LIB_SISTEMA
#define ZELU_LIB_SISTEMA "/usr/lib/x86_64-linux-gnu"
#endif

namespace zelu {

namespace fs = std::filesystem;

namespace {

const std::string kLib = ZELU_LIB_SISTEMA;
const std::string kRaizSistema = kLib + "/firebird/3.0";

TMotorBanco::TOrigem gEscolhida = TMotorBanco::TOrigem::Nenhuma;
std::string gPastaEscolhida;
std::mutex gTrava;

bool Existe(const std::string& caminho) {
  std::error_code e;
  return fs::is_regular_file(caminho, e);
}

// Lock and sort files live in one per-user folder, so every process of ours
// (the tool, the SQL tool it runs) coordinates on the same database files.
std::string PastaMotor() { return PastaExecucao() + "/firebird"; }

// Rewritten only when it differs: every start comes here before the window
// paints, and the atomic write waits for the disk.
bool Garantir(const std::string& caminho, const std::string& texto) {
  const auto atual = LerArquivo(caminho);
  return (atual && *atual == texto) || EscreverArquivoAtomico(caminho, texto);
}

// A root of our own for the system engine: only the embedded provider (never
// a network attempt), the engine module by its absolute path, and links to
// the system's character-set modules.
std::string PrepararRaizSistema() {
  const std::string raiz = PastaMotor() + "/sistema";
  if (!CriarPastas(raiz)) throw std::runtime_error("Não foi possível criar a pasta " + raiz + "!");
  const std::string conf =
      "# Written by ZeluPet: the embedded engine only.\n"
      "Providers = Engine12\n";
  const std::string plugins =
      "Plugin = Engine12 {\n"
      "\tModule = " +
      kRaizSistema +
      "/plugins/libEngine12\n"
      "}\n";
  if (!Garantir(raiz + "/firebird.conf", conf) || !Garantir(raiz + "/plugins.conf", plugins))
    throw std::runtime_error("Não foi possível escrever a configuração do banco em " + raiz + "!");
  for (const char* nome : {"intl", "firebird.msg"}) {
    const std::string link = raiz + "/" + nome;
    std::error_code e;
    if (fs::is_symlink(link, e) && fs::read_symlink(link, e) == fs::path(kRaizSistema + "/" + nome)) continue;
    fs::remove(link, e);
    fs::create_symlink(kRaizSistema + "/" + nome, link, e);
  }
  return raiz;
}

void CarregarBiblioteca(const std::string& caminho, bool obrigatoria) {
  if (!Existe(caminho)) {
    if (obrigatoria) throw std::runtime_error("Arquivo do banco de dados não encontrado: " + caminho);
    return;
  }
  // Loaded by full path and kept for the process: the SQL driver's own
  // dependency on the client then resolves to this copy by its soname.
  if (!dlopen(caminho.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
    const char* erro = dlerror();
    throw std::runtime_error("Não foi possível carregar " + caminho + ": " + (erro ? erro : "?"));
  }
}

}  // namespace

const std::vector<std::string>& TMotorBanco::ArquivosDaPasta() {
  static const std::vector<std::string> arquivos = {
      "libfbclient.so.2", "libtommath.so.1", "plugins/libEngine12.so", "intl/libfbintl.so", "intl/fbintl.conf",
      "firebird.conf",    "plugins.conf",    "firebird.msg",           "isql-fb",
  };
  return arquivos;
}

const std::vector<std::string>& TMotorBanco::ArquivosDoSistema() {
  static const std::vector<std::string> arquivos = {
      kLib + "/libfbclient.so.2",         kRaizSistema + "/plugins/libEngine12.so", kRaizSistema + "/intl/libfbintl.so",
      kRaizSistema + "/intl/fbintl.conf", kRaizSistema + "/firebird.msg",           "/usr/bin/isql-fb",
  };
  return arquivos;
}

bool TMotorBanco::SistemaDisponivel() {
  if (!Zelu().Configuracao().motorSistema) return false;
  for (const auto& a : ArquivosDoSistema())
    if (!Existe(a)) return false;
  return true;
}

bool TMotorBanco::PastaCompleta(const std::string& pasta) {
  for (const auto& a : ArquivosDaPasta())
    if (!Existe(pasta + "/" + a)) return false;
  return true;
}

TMotorBanco::TOrigem TMotorBanco::Origem(const std::string& pasta) {
  if (SistemaDisponivel()) return TOrigem::Sistema;
  if (PastaCompleta(pasta)) return TOrigem::Pasta;
  return TOrigem::Nenhuma;
}

TMotorBanco::TOrigem TMotorBanco::Escolhida() {
  std::lock_guard<std::mutex> t(gTrava);
  return gEscolhida;
}

std::vector<std::pair<std::string, std::string>> TMotorBanco::Ambiente(TOrigem origem, const std::string& pasta) {
  if (origem == TOrigem::Nenhuma)
    throw std::runtime_error("Os arquivos do motor do banco de dados não foram encontrados em " + pasta + "!");
  const std::string motor = PastaMotor();
  if (!CriarPastas(motor + "/trava") || !CriarPastas(motor + "/temp"))
    throw std::runtime_error("Não foi possível criar a pasta " + motor + "!");
  // The engine's lock files decide who may write the database: the folder
  // must be ours alone.
  struct stat st {};
  if (stat(motor.c_str(), &st) != 0 || st.st_uid != getuid() || chmod(motor.c_str(), 0700) != 0)
    throw std::runtime_error("A pasta " + motor + " não pertence a este usuário!");
  std::vector<std::pair<std::string, std::string>> r = {
      {"FIREBIRD_LOCK", motor + "/trava"},
      {"FIREBIRD_TMP", motor + "/temp"},
  };
  if (origem == TOrigem::Sistema) {
    r.push_back({"FIREBIRD", PrepararRaizSistema()});
  } else {
    r.push_back({"FIREBIRD", pasta});
    r.push_back({"FIREBIRD_MSG", pasta});
  }
  return r;
}

TMotorBanco::TOrigem TMotorBanco::Preparar(const std::string& pasta) {
  std::lock_guard<std::mutex> t(gTrava);
  if (gEscolhida != TOrigem::Nenhuma) {
    // The client library already read its environment: the engine stays
    // where it was loaded from for the rest of the process.
    if (gEscolhida == TOrigem::Sistema || pasta == gPastaEscolhida) return gEscolhida;
    throw std::runtime_error("O motor do banco de dados já foi carregado de " + gPastaEscolhida + " nesta execução.");
  }
  const TOrigem origem = Origem(pasta);
  const auto ambiente = Ambiente(origem, pasta);
  if (origem == TOrigem::Sistema) unsetenv("FIREBIRD_MSG");
  for (const auto& [nome, valor] : ambiente) setenv(nome.c_str(), valor.c_str(), 1);
  if (origem == TOrigem::Pasta) {
    CarregarBiblioteca(pasta + "/libtommath.so.1", false);
    CarregarBiblioteca(pasta + "/libfbclient.so.2", true);
  }
  gEscolhida = origem;
  gPastaEscolhida = pasta;
  return origem;
}

std::string TMotorBanco::CaminhoIsql(const std::string& pasta) {
  if (Origem(pasta) == TOrigem::Sistema) return "/usr/bin/isql-fb";
  return pasta + "/" + NomeIsql();
}

std::vector<std::pair<std::string, std::string>> TMotorBanco::AmbienteIsql(const std::string& pasta) {
  const TOrigem origem = Origem(pasta);
  auto r = Ambiente(origem, pasta);
  // The tool loads the folder's client library, not the system's.
  if (origem == TOrigem::Pasta) r.push_back({"LD_LIBRARY_PATH", pasta});
  return r;
}

const char* TMotorBanco::NomeIsql() { return "isql-fb"; }

bool TMotorBanco::CriaSemIsql() { return false; }

std::optional<std::pair<uint64_t, uint64_t>> TMotorBanco::IdDoArquivo(const std::string& caminho) {
  struct stat st {};
  if (stat(caminho.c_str(), &st) != 0) return std::nullopt;
  return std::pair<uint64_t, uint64_t>{st.st_dev, st.st_ino};
}

void* TMotorBanco::FuncaoDoCliente(const char* nome) {
  // The client the SQL driver uses (the folder's one is loaded by Preparar
  // before the driver); held for the process.
  static void* cliente = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_GLOBAL);
  return cliente ? dlsym(cliente, nome) : nullptr;
}

void TMotorBanco::Desligar() {
  using TFbShutdown = int (*)(unsigned int, int);
  if (void* cliente = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD)) {
    if (auto desligar = reinterpret_cast<TFbShutdown>(dlsym(cliente, "fb_shutdown"))) desligar(0, 0);
    dlclose(cliente);
  }
}

void TMotorBanco::PrepararProcesso(QProcess& processo) { processo.setChildProcessModifier(DevolverSinaisAoFilho); }

bool TMotorBanco::EscreverPrivado(const std::string& caminho, const std::string& texto) {
  std::error_code ec;
  fs::remove(caminho, ec);
  const mode_t antes = umask(077);
  std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
  umask(antes);
  f << texto;
  f.close();
  if (f) return true;
  fs::remove(caminho, ec);
  return false;
}

}  // namespace zelu

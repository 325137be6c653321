#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Apoio.h"
#include "core/base/Log.h"
#include "platform/Instancia.h"
#include "platform/Pastas.h"
#include "platform/ProcessoPet.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {
std::string NomeUnico(const char* base) { return std::string(base) + "." + std::to_string(getpid()); }

// Runs `corpo` in a child process and returns its exit status.
template <typename F>
int NoFilho(F corpo) {
  pid_t p = fork();
  if (p == 0) _exit(corpo());
  int st = 0;
  waitpid(p, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : 99;
}
}  // namespace

TEST(Instancia, SegundoProcessoNaoTomaATravaEnquantoOPrimeiroVive) {
  const std::string nome = NomeUnico("Teste.Trava");
  auto minha = TInstanciaUnica::Tomar(nome);
  ASSERT_NE(minha, nullptr);
  EXPECT_EQ(NoFilho([&] { return TInstanciaUnica::Tomar(nome) ? 1 : 0; }), 0);
  minha.reset();
  EXPECT_EQ(NoFilho([&] { return TInstanciaUnica::Tomar(nome) ? 1 : 0; }), 1);
}

TEST(Instancia, TravaDeProcessoMortoFicaLivre) {
  const std::string nome = NomeUnico("Teste.Morto");
  int pronto[2];
  ASSERT_EQ(pipe(pronto), 0);
  pid_t p = fork();
  if (p == 0) {
    auto t = TInstanciaUnica::Tomar(nome);
    char c = t ? 'S' : 'N';
    (void)!write(pronto[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(pronto[0], &c, 1), 1);
  ASSERT_EQ(c, 'S');
  EXPECT_EQ(TInstanciaUnica::Tomar(nome), nullptr);
  kill(p, SIGKILL);
  waitpid(p, nullptr, 0);
  EXPECT_NE(TInstanciaUnica::TomarEsperando(nome, 1000), nullptr);
  close(pronto[0]);
  close(pronto[1]);
}

TEST(CanalFecho, SinalChegaAQuemSegura) {
  const std::string nome = NomeUnico("Teste.Fecha");
  EXPECT_FALSE(TCanalFecho::Sinalizar(nome));  // nobody holds it yet
  auto canal = TCanalFecho::Abrir(nome);
  ASSERT_NE(canal, nullptr);
  EXPECT_EQ(TCanalFecho::Abrir(nome), nullptr);  // one holder only
  EXPECT_FALSE(canal->Sinalizado());
  EXPECT_TRUE(TCanalFecho::Sinalizar(nome));
  EXPECT_TRUE(canal->Sinalizado());
  EXPECT_FALSE(canal->Sinalizado());
}

TEST(ProcessoPet, VeOFimDeUmFilho) {
  teste::TProcessoFilho filho({"/bin/sleep", "0.3"});
  TProcessoPet pet(static_cast<uint32_t>(filho.Pid()));
  ASSERT_TRUE(pet.Aberto());
  EXPECT_FALSE(pet.Terminou());
  auto limite = std::chrono::steady_clock::now() + 5s;
  while (!pet.Terminou() && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(pet.Terminou());
}

TEST(ProcessoPet, SemPidOuInexistenteNaoAbre) {
  TProcessoPet zero(0);
  EXPECT_FALSE(zero.Aberto());
  EXPECT_FALSE(zero.Terminou());  // a window without a pet never closes on its own
  TProcessoPet nenhum(0x7FFFFFF0u);
  EXPECT_FALSE(nenhum.Aberto());
}

TEST(CanalFecho, OutraSessaoNaoOuve) {
  const std::string nome = NomeUnico("Teste.Sessao");
  teste::TPastaTemp sessaoA, sessaoB;
  setenv("XDG_RUNTIME_DIR", sessaoA.Caminho().c_str(), 1);
  auto canal = TCanalFecho::Abrir(nome);
  ASSERT_NE(canal, nullptr);
  setenv("XDG_RUNTIME_DIR", sessaoB.Caminho().c_str(), 1);
  EXPECT_FALSE(TCanalFecho::Sinalizar(nome));  // another session's tracker is not closed
  setenv("XDG_RUNTIME_DIR", sessaoA.Caminho().c_str(), 1);
  EXPECT_TRUE(TCanalFecho::Sinalizar(nome));
  EXPECT_TRUE(canal->Sinalizado());
  unsetenv("XDG_RUNTIME_DIR");
}

// A runtime folder that exists but cannot be written is no reason to exit: the
// per-user folder takes its place. Checked as a user the folder refuses (root
// writes anywhere, so the child drops to nobody first).
TEST(Instancia, PastaDeExecucaoSemEscritaCaiNaPastaDoUsuario) {
  teste::TPastaTemp sessao;
  ASSERT_EQ(chmod(sessao.Caminho().c_str(), 0555), 0);
  const int r = NoFilho([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
    setenv("XDG_RUNTIME_DIR", sessao.Caminho().c_str(), 1);
    if (PastaExecucao() == sessao.Caminho()) return 1;
    auto trava = TInstanciaUnica::Tomar(NomeUnico("Teste.SemEscrita"));
    return trava ? 0 : 2;
  });
  chmod(sessao.Caminho().c_str(), 0755);
  EXPECT_EQ(r, 0);
}

// When the lock file cannot be made at all, the reason goes to the log
// instead of a silent exit that looks like a second start.
TEST(Instancia, TravaQueNaoPodeSerCriadaDizPorque) {
  teste::TPastaTemp sessao;
  const std::string nome = NomeUnico("Teste.Pasta");
  std::filesystem::create_directories(sessao / (nome + ".lock"));  // a folder where the lock file goes
  std::vector<std::string> linhas;
  DefinirSaidaDoLog([&](const std::string& l) { linhas.push_back(l); });
  setenv("XDG_RUNTIME_DIR", sessao.Caminho().c_str(), 1);
  EXPECT_EQ(TInstanciaUnica::Tomar(nome), nullptr);
  unsetenv("XDG_RUNTIME_DIR");
  DefinirSaidaDoLog({});
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_NE(linhas[0].find(nome + ".lock"), std::string::npos) << linhas[0];
}

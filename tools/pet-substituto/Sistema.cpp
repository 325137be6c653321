/*
 * Implements the system layer with POSIX calls: signals, console input and output, poll, and child
 * processes. A signal handler only raises a flag, which ParadaPedida reports to whoever polls it.
 * TFilhos records each spawned pid in FVivos, and the entry stays until Colher reaps the process,
 * so PedirFim signals only children not yet collected.
 */
#include "Sistema.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace zelu::pet {
namespace {

volatile sig_atomic_t gParar = 0;
void AoSinal(int) { gParar = 1; }

}  // namespace

void PrepararProcesso() {
  // setvbuf has to come before any output on the stream.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  struct sigaction sa {};
  sa.sa_handler = AoSinal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Writing to a closed pipe then fails with EPIPE instead of killing the process.
  signal(SIGPIPE, SIG_IGN);
}

bool ParadaPedida() { return gParar != 0; }

// The min keeps the range valid when argc is 0 and there is no program name to skip.
std::vector<std::string> Argumentos(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

uint32_t PidProprio() { return static_cast<uint32_t>(getpid()); }

std::string ProgramaPadrao() {
  std::error_code e;
  auto eu = std::filesystem::read_symlink("/proc/self/exe", e);
  return (e ? std::filesystem::path(".") : eu.parent_path()).string() + "/ZeluPet";
}

bool TemTela() {
  const char* tela = std::getenv("DISPLAY");
  return tela && *tela;
}

int DescritorDoConsole() { return STDIN_FILENO; }

size_t LerDoConsole(char* buf, size_t tamanho) {
  ssize_t n;
  do {
    n = read(STDIN_FILENO, buf, tamanho);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

void EscreverLinha(const std::string& linha) {
  std::fputs((linha + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int Esperar(const std::vector<int>& descritores, int ms, std::vector<bool>& prontos) {
  std::vector<pollfd> fds;
  for (int d : descritores) fds.push_back({d, POLLIN, 0});
  prontos.assign(descritores.size(), false);
  int n = poll(fds.data(), fds.size(), ms);
  // A signal interrupting the wait counts as nothing ready, so the caller gets control back and
  // can check ParadaPedida.
  if (n < 0) return errno == EINTR ? 0 : -1;
  // Hang-up and error count as ready too, so the caller's next read can discover the end.
  for (size_t i = 0; i < fds.size(); ++i) prontos[i] = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  return n;
}

TFilhos::~TFilhos() = default;

uint32_t TFilhos::Iniciar(const std::vector<std::string>& argv, std::string& erro) {
  // posix_spawn wants mutable char pointers, so they point into this copy, which must outlive the
  // call. argv must hold at least the program, and its path is not searched for in PATH.
  std::vector<std::string> copia = argv;
  std::vector<char*> v;
  for (auto& a : copia) v.push_back(a.data());
  v.push_back(nullptr);
  pid_t pid = 0;
  if (int e = posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, v.data(), environ); e != 0) {
    erro = std::strerror(e);
    return 0;
  }
  FVivos[static_cast<uint32_t>(pid)] = nullptr;
  return static_cast<uint32_t>(pid);
}

void TFilhos::PedirFim(uint32_t pid) {
  if (FVivos.count(pid)) kill(static_cast<pid_t>(pid), SIGTERM);
}

std::vector<std::pair<uint32_t, std::string>> TFilhos::Colher() {
  std::vector<std::pair<uint32_t, std::string>> r;
  for (auto it = FVivos.begin(); it != FVivos.end();) {
    int st = 0;
    // WNOHANG returns 0 for a child still running, so this pass never blocks and leaves its entry
    // in place.
    if (waitpid(static_cast<pid_t>(it->first), &st, WNOHANG) != static_cast<pid_t>(it->first)) {
      ++it;
      continue;
    }
    // Without WUNTRACED, a status that is not a normal exit means death by a signal.
    r.emplace_back(it->first, WIFEXITED(st) ? "status " + std::to_string(WEXITSTATUS(st))
                                            : "sinal " + std::to_string(WTERMSIG(st)));
    it = FVivos.erase(it);
  }
  return r;
}

}  // namespace zelu::pet

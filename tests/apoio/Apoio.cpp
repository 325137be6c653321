/*
 * Gives tests what they need around the programs they run: temporary folders, loopback UDP
 * sockets, child processes, a copy of the built program and its CPU time. PortasLivres locks one
 * file per port in a folder shared by the user's test processes, and TravasDePorta keeps those
 * locks until exit. TPastaTemp, TSocketUdp and TProcessoFilho clean up in their destructors, and a
 * child's status, once collected by Esperar, stays in FStatus.
 */
#include "Apoio.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zelu::teste {

TPastaTemp::TPastaTemp() {
  std::string modelo = (std::filesystem::temp_directory_path() / "zelu-teste-XXXXXX").string();
  if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
  FCaminho = modelo;
}

TPastaTemp::~TPastaTemp() {
  std::error_code e;
  std::filesystem::remove_all(FCaminho, e);
}

namespace {
// Binds a UDP socket to loopback; port 0 lets the kernel choose, and getsockname then tells which.
// An occupied port gives -1, which PortasLivres uses as its test.
int SocketEm(uint16_t porta, uint16_t* obtida) {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(porta);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(s);
    return -1;
  }
  socklen_t t = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &t);
  if (obtida) *obtida = ntohs(a.sin_port);
  return s;
}
}  // namespace

namespace {

// The kernel's range for ports bound to 0; ports handed out here stay below it,
// so no socket another test binds to port 0 can take them.
std::pair<int, int> FaixaEfemera() {
  int de = 32768, ate = 60999;
  if (FILE* f = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
    if (std::fscanf(f, "%d %d", &de, &ate) != 2) de = 32768;
    std::fclose(f);
  }
  return {de, ate};
}

// Held for the life of the process: one lock file per port handed out, so
// test processes running side by side never get the same port.
std::vector<int>& TravasDePorta() {
  static std::vector<int> travas;
  return travas;
}

int TravarPorta(const std::string& pasta, int porta) {
  const std::string nome = pasta + "/" + std::to_string(porta);
  int fd = open(nome.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // The lock lasts while fd is open. Opening the same file again counts as another holder, so even
  // this process cannot get a port twice; O_CLOEXEC keeps started programs from holding it on.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Returns the first of quantas consecutive ports, each locked and found bindable. With an
// ephemeral range from 32768 the search covers 20000 to 32767: for two ports largura is 12766, so
// base is at most 32765 and base + 1 stays inside. The process id sets the start, so parallel
// tests tend to begin apart.
uint16_t PortasLivres(int quantas) {
  const std::string pasta = "/tmp/zelu-teste-portas-" + std::to_string(getuid());
  mkdir(pasta.c_str(), 0700);
  auto [efemeraDe, efemeraAte] = FaixaEfemera();
  int de = 20000, ate = efemeraDe - 1;
  if (ate - de < 2000) {  // an unusual range: use what lies above it
    de = efemeraAte + 1;
    ate = 65535;
  }
  const int largura = ate - de + 1 - quantas;
  if (quantas < 1 || largura <= 0) throw std::runtime_error("no free port range");
  int inicio = static_cast<int>((static_cast<unsigned>(getpid()) * 2654435761u) % static_cast<unsigned>(largura));
  for (int passo = 0; passo < largura; passo += quantas) {
    const int base = de + (inicio + passo) % largura;
    std::vector<int> travas;
    bool livres = true;
    for (int d = 0; d < quantas && livres; ++d) {
      int fd = TravarPorta(pasta, base + d);
      int s = fd >= 0 ? SocketEm(static_cast<uint16_t>(base + d), nullptr) : -1;
      // Closed again so that the program under test can bind the port; the lock alone keeps it
      // reserved.
      if (s >= 0) close(s);
      if (fd >= 0) travas.push_back(fd);
      livres = fd >= 0 && s >= 0;
    }
    if (livres) {
      TravasDePorta().insert(TravasDePorta().end(), travas.begin(), travas.end());
      return static_cast<uint16_t>(base);
    }
    for (int fd : travas) close(fd);
  }
  throw std::runtime_error("no free port range");
}

uint16_t PortaLivre(bool pares) { return PortasLivres(pares ? 2 : 1); }

TSocketUdp::TSocketUdp(uint16_t porta) {
  FSocket = SocketEm(porta, &FPorta);
  if (FSocket < 0) throw std::runtime_error("bind 127.0.0.1:" + std::to_string(porta));
}

TSocketUdp::~TSocketUdp() {
  if (FSocket >= 0) close(FSocket);
}

void TSocketUdp::EnviarPara(uint16_t porta, std::string_view msg) const {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(porta);
  sendto(FSocket, msg.data(), msg.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

std::optional<std::string> TSocketUdp::Receber(std::chrono::milliseconds espera) const {
  pollfd p{FSocket, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(espera.count())) <= 0) return std::nullopt;
  // Larger than any UDP payload over IPv4, so nothing is cut. An empty datagram gives an empty
  // string, unlike nullopt for a timeout or an error.
  std::string buf(65536, '\0');
  ssize_t n = recv(FSocket, buf.data(), buf.size(), 0);
  if (n < 0) return std::nullopt;
  buf.resize(static_cast<size_t>(n));
  return buf;
}

// espera bounds the whole wait, not each message. Messages that do not match are consumed and go
// to outros, or are dropped without it.
std::optional<std::string> TSocketUdp::EsperarPrefixo(std::string_view prefixo, std::chrono::milliseconds espera,
                                                      std::vector<std::string>* outros) const {
  auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    auto agora = std::chrono::steady_clock::now();
    if (agora >= limite) return std::nullopt;
    auto m = Receber(std::chrono::duration_cast<std::chrono::milliseconds>(limite - agora));
    if (!m) return std::nullopt;
    if (m->compare(0, prefixo.size(), prefixo) == 0) return m;
    if (outros) outros->push_back(*m);
  }
}

TProcessoFilho::TProcessoFilho(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente,
                               const TArquivosPadrao& arquivos) {
  std::vector<char*> a;
  for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  std::vector<std::string> amb;
  for (char** e = environ; *e; ++e) amb.emplace_back(*e);
  for (auto& s : ambiente) {
    // The '=' is part of the prefix, so replacing PATH= leaves PATHEXT= alone.
    auto nome = s.substr(0, s.find('=') + 1);
    std::erase_if(amb, [&](const std::string& x) { return x.rfind(nome, 0) == 0; });
    amb.push_back(s);
  }
  std::vector<char*> e;
  for (auto& s : amb) e.push_back(s.data());
  e.push_back(nullptr);
  FPid = fork();
  // Both arrays are ready before the fork, so the child need not allocate: another thread may have
  // held the allocator's lock. It leaves by _exit, with 127 for a failed redirection or execve.
  if (FPid == 0) {
    auto trocar = [](const std::string& caminho, int flags, int alvo) {
      if (caminho.empty()) return;
      const int fd = open(caminho.c_str(), flags, 0644);
      if (fd < 0 || dup2(fd, alvo) < 0) _exit(127);
      close(fd);
    };
    trocar(arquivos.entrada, O_RDONLY, STDIN_FILENO);
    trocar(arquivos.saida, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    execve(a[0], a.data(), e.data());
    _exit(127);
  }
  if (FPid < 0) throw std::runtime_error("fork");
}

TProcessoFilho::~TProcessoFilho() {
  // Only an uncollected child is killed, since a pid may be reused after waitpid; the wait here
  // leaves no zombie.
  if (FPid > 0 && !FStatus) {
    kill(FPid, SIGKILL);
    int st;
    waitpid(FPid, &st, 0);
  }
}

std::optional<int> TProcessoFilho::Esperar(std::chrono::milliseconds espera) {
  if (FStatus) return FStatus;
  auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    int st = 0;
    pid_t r = waitpid(FPid, &st, WNOHANG);
    if (r == FPid) {
      // Kept because waitpid yields the status once. Exit codes stay as they are and a signal
      // gives 128 plus its number, so SIGKILL gives 137.
      FStatus = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return FStatus;
    }
    // Checked after waitpid, so a wait of 0 still looks once, which Rodando relies on.
    if (std::chrono::steady_clock::now() >= limite) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool TProcessoFilho::Rodando() { return !Esperar(std::chrono::milliseconds(0)); }

void TProcessoFilho::Terminar() {
  if (!Rodando()) return;
  kill(FPid, SIGTERM);
  if (!Esperar(std::chrono::seconds(2))) {
    kill(FPid, SIGKILL);
    Esperar(std::chrono::seconds(2));
  }
}

void AplicarAmbienteDoTeste(const char* linhas) {
  std::string t = linhas ? linhas : "";
  size_t pos = 0;
  while (pos < t.size()) {
    size_t fim = t.find('\n', pos);
    if (fim == std::string::npos) fim = t.size();
    std::string linha = t.substr(pos, fim - pos);
    pos = fim + 1;
    size_t igual = linha.find('=');
    if (igual == std::string::npos || igual == 0) continue;
    // Cut at the first '=', so A=b=c sets A to b=c. The final 0 lets variables already set win.
    setenv(linha.substr(0, igual).c_str(), linha.substr(igual + 1).c_str(), 0);
  }
}

std::string Binario(const std::string& nome) { return std::string(ZELU_BUILD_DIR) + "/" + nome; }

std::string ProgramaLinux(const std::string& caminho) { return caminho; }
std::string NomeLinux(const std::string& caminho) { return caminho; }

void CopiarPrograma(const std::string& pasta) {
  namespace fs = std::filesystem;
  // copy_file throws if the target exists, so pasta must not hold an earlier copy.
  fs::copy_file(Binario("ZeluPet"), fs::path(pasta) / "ZeluPet");
  for (const auto& e : fs::directory_iterator(ZELU_BUILD_DIR)) {
    const std::string nome = e.path().filename().string();
    if (nome.starts_with("ZeluPet-") && nome.ends_with(".so")) fs::copy_file(e.path(), fs::path(pasta) / nome);
  }
}

double CpuDoProcesso(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string linha;
  std::getline(f, linha);
  // The name in parentheses may hold spaces or ')', so counting starts after the last ')', at
  // field 3. Fields 14 and 15 are user and system time in ticks: 250 and 50 at 100 per second give
  // 3 seconds.
  std::istringstream in(linha.substr(linha.rfind(')') + 2));
  std::string campo;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> campo; ++i) {
    if (i == 14) utime = std::stod(campo);
    if (i == 15) stime = std::stod(campo);
  }
  return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace zelu::teste

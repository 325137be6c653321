#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelu::teste {

// A fresh temporary folder, removed with everything in it on destruction.
class TPastaTemp {
 public:
  TPastaTemp();
  ~TPastaTemp();
  const std::string& Caminho() const { return FCaminho; }
  std::string operator/(const std::string& nome) const { return FCaminho + "/" + nome; }

 private:
  std::string FCaminho;
};

// A UDP port on 127.0.0.1 that was free a moment ago, outside the kernel's range
// for port 0 and reserved against other test processes for this process's
// life. `pares` asks for a port p such that p and p + 1 are both free (the
// tracker uses port + 1).
uint16_t PortaLivre(bool pares = false);
// The first of `quantas` consecutive such ports (the substitute pet takes a
// block of thirteen from its base).
uint16_t PortasLivres(int quantas);

// A UDP socket bound to 127.0.0.1 at a port, for speaking to a tool as its pet.
class TSocketUdp {
 public:
  explicit TSocketUdp(uint16_t porta = 0);  // 0: any free port
  ~TSocketUdp();
  uint16_t Porta() const { return FPorta; }
  void EnviarPara(uint16_t porta, std::string_view msg) const;
  // Waits up to `espera` for one datagram; nullopt on time-out.
  std::optional<std::string> Receber(std::chrono::milliseconds espera) const;
  // Waits until a datagram starting with `prefixo` arrives (others are kept
  // in `outros` when given); nullopt on time-out.
  std::optional<std::string> EsperarPrefixo(std::string_view prefixo, std::chrono::milliseconds espera,
                                            std::vector<std::string>* outros = nullptr) const;

 private:
  int FSocket = -1;
  uint16_t FPorta = 0;
};

// A child process started from argv (no shell), with environment additions.
class TProcessoFilho {
 public:
  TProcessoFilho(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente = {});
  ~TProcessoFilho();  // kills (SIGKILL) and reaps if still running
  pid_t Pid() const { return FPid; }
  // Waits for the exit; the exit status (or 128 + signal), or nullopt on time-out.
  std::optional<int> Esperar(std::chrono::milliseconds espera);
  bool Rodando();
  void Terminar();  // SIGTERM, then SIGKILL after 2 s

 private:
  pid_t FPid = -1;
  void* FProcesso = nullptr;  // the process handle on Windows
  std::optional<int> FStatus;
};

// Sets each "NAME=value" line of the text (lines separated by '\n') in the
// environment, unless the variable is set already.
void AplicarAmbienteDoTeste(const char* linhas);

// CPU seconds (user + system) a process has used so far, from /proc.
double CpuDoProcesso(pid_t pid);

// Path of a binary built into build/ (e.g. "ZeluPet", "pet-substituto").
std::string Binario(const std::string& nome);

}  // namespace zelu::teste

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

// Files in place of a child's standard input and output (empty: inherited);
// the output file is created or emptied.
struct TArquivosPadrao {
  std::string entrada, saida;
};

// A child process started from argv (no shell), with environment additions.
class TProcessoFilho {
 public:
  TProcessoFilho(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente = {},
                 const TArquivosPadrao& arquivos = {});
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

// The text's lines that end in a newline (a last line without one is left
// out: a stand-in still writing it has not finished).
inline std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> r;
  size_t de = 0;
  for (size_t ate; (ate = texto.find('\n', de)) != std::string::npos; de = ate + 1)
    r.push_back(texto.substr(de, ate - de));
  return r;
}

// Path of a binary built into build/ (e.g. "ZeluPet", "pet-substituto").
std::string Binario(const std::string& nome);

// The command line of a fake pet that lives `segundos` and then ends: a
// program of the tools' own system, so that they can watch it.
inline std::vector<std::string> PetQueDorme(int segundos) {
  return {Binario("figurante"), "--dormir", std::to_string(segundos)};
}

// Linux programs started by a test (poppler, python): under wine a Windows
// process starts them by their Z: name, and they read Linux paths, so a file
// of the test is handed over by its Linux name. Both are the path itself on
// Linux.
std::string ProgramaLinux(const std::string& caminho);
std::string NomeLinux(const std::string& caminho);

// Copies ZeluPet and the modules it opens beside itself (ZeluPet-*.so) into
// the folder: a copy of the program that runs from there.
void CopiarPrograma(const std::string& pasta);

}  // namespace zelu::teste

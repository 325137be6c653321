#pragma once

// What the pet's loop needs from the system, one backend per system
// (Sistema.cpp: POSIX; Sistema_win.cpp: Windows): the console, waiting on
// sockets, the tools she starts, her own process.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zelu::pet {

// First thing in main: stdout written line by line (as UTF-8 on a Windows
// console), Ctrl+C and SIGTERM (or the console's close) end the loop.
void PrepararProcesso();
bool ParadaPedida();
// The arguments after the program's name, as UTF-8 (on Windows from the
// wide command line: the narrow one is in the ANSI code page).
std::vector<std::string> Argumentos(int argc, char** argv);

uint32_t PidProprio();
// The tools' program beside this one: "ZeluPet" ("ZeluPet.exe" on Windows).
std::string ProgramaPadrao();
// A screen to show her on.
bool TemTela();

// The console as a descriptor the loop waits on with the sockets; on Windows
// a loopback socket that a reading thread feeds with what was typed.
int DescritorDoConsole();
// What was typed, as UTF-8; 0 at the end of input (or on an error).
size_t LerDoConsole(char* buf, size_t tamanho);
// One line of the log on stdout, at once (on a Windows console as wide
// characters, whatever its code page).
void EscreverLinha(const std::string& linha);

// Waits up to `ms` for any descriptor to be readable (or closed or in error);
// the ready ones are marked. -1 on a failure other than an interruption.
int Esperar(const std::vector<int>& descritores, int ms, std::vector<bool>& prontos);

// The tool processes she started.
class TFilhos {
 public:
  TFilhos() = default;
  ~TFilhos();  // lets go of them; they live on and close with her
  TFilhos(const TFilhos&) = delete;
  TFilhos& operator=(const TFilhos&) = delete;

  // argv[0] is the program. The pid, or 0 with the reason in `erro`.
  uint32_t Iniciar(const std::vector<std::string>& argv, std::string& erro);
  // Asks it to close its own way (SIGTERM; on Windows WM_CLOSE to its windows).
  void PedirFim(uint32_t pid);
  // The ones that ended since the last call, each with how ("status 0",
  // "sinal 15").
  std::vector<std::pair<uint32_t, std::string>> Colher();

 private:
  std::map<uint32_t, void*> FVivos;  // pid -> process handle (none on POSIX)
};

}  // namespace zelu::pet

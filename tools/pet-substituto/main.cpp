// The substitute pet: plays the pet's side of every tool's messages so that
// the tools can be run, shown and tested on one machine. Without a window it
// runs a loop that waits on the pet's UDP ports, the console and a 100 ms tick;
// with --visivel the same steps run under her window on the desktop.

#include "Laco.h"
#include "Sistema.h"
#include "janela/LacoVisivel.h"

#include <cstdio>

int main(int argc, char** argv) {
  using namespace zelu::pet;
  PrepararProcesso();
  TOpcoes opcoes;
  if (!LerOpcoes(Argumentos(argc, argv), opcoes)) {
    std::fputs(kUso, stderr);
    return 2;
  }
  if (opcoes.visivel && !TemTela()) {
    std::fputs("pet-substituto: sem tela (DISPLAY vazio): ela fica sem janela\n", stderr);
    opcoes.visivel = false;
  }
  TLaco laco(std::move(opcoes));
  int status = 0;
  if (laco.Opcoes().visivel) {
    // Binds and opens the tools once the screen is known.
    status = RodarComJanela(laco);
    if (status == kPortaOcupada) return 1;
  } else {
    if (!laco.Abrir()) return 1;
    laco.Rodar();
  }
  laco.Fechar();
  return status;
}

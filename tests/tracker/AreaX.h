#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Apoio.h"

namespace zelu::teste {

struct TExtensao {
  int32_t esquerda = 0, direita = 0, topo = 0, base = 0;
};

struct TOpcoesJanela {
  std::string titulo = "janela de teste";
  uint32_t pid = 0;            // _NET_WM_PID; 0 leaves it unset
  bool semMoldura = false;     // asks the window manager for no decorations
  bool barraDeTarefas = true;  // false: starts with _NET_WM_STATE_SKIP_TASKBAR
  xcb_atom_t tipo = XCB_ATOM_NONE;
};

// A private X desktop (Xvfb with openbox, started by x-privado.sh on a free
// display) and a connection to it that creates and handles test windows.
class TAreaX {
 public:
  TAreaX();
  ~TAreaX();
  const std::string& Tela() const { return FTela; }  // ":<n>"
  xcb_connection_t* Conexao() const { return FConexao; }
  xcb_ewmh_connection_t& Ewmh() { return FEwmh; }

  // Creates a window whose frame's top-left lands at (x, y) with a client
  // area of w x h, maps it and waits until the window manager manages it.
  // Every test window reports button presses to this connection.
  xcb_window_t Criar(int x, int y, int w, int h, const TOpcoesJanela& opcoes = {});
  // A plain child of `pai`, not managed by the window manager.
  xcb_window_t CriarFilha(xcb_window_t pai, int w, int h, uint32_t pid);
  void Destruir(xcb_window_t janela);
  void Minimizar(xcb_window_t janela);
  // Asks the window manager to activate it (a minimised one comes back).
  void Restaurar(xcb_window_t janela);
  // Switches the desktop to another workspace.
  void MudarMesaAtual(uint32_t mesa);
  // Withdraws the window, waiting until the window manager has let it go;
  // Mostrar maps it again, managed, with the frame's top-left at (x, y).
  void Retirar(xcb_window_t janela);
  void Mostrar(xcb_window_t janela, int x, int y);
  xcb_window_t Pai(xcb_window_t janela);
  void MudarDeMesa(xcb_window_t janela, uint32_t mesa);
  // Puts the frame's top-left at (x, y); waits until it is there unless asked not to.
  void Mover(xcb_window_t janela, int x, int y, bool esperar = true);
  // New client size, the frame's top-left staying where it is.
  void MudarTamanho(xcb_window_t janela, int w, int h);
  void Sincronizar();

  TExtensao Moldura(xcb_window_t janela);
  std::vector<xcb_atom_t> Estado(xcb_window_t janela);
  // Rectangles of the window's input region (none: clicks go through).
  size_t RetangulosDeEntrada(xcb_window_t janela);
  // True when a button press reaches the window within the wait.
  bool RecebeuClique(xcb_window_t janela, std::chrono::milliseconds espera);

 private:
  bool EsperarGerenciada(xcb_window_t janela, std::chrono::milliseconds espera);
  bool Listada(xcb_window_t janela);

  TPastaTemp FPasta;
  std::unique_ptr<TProcessoFilho> FServidor;
  std::string FTela;
  xcb_connection_t* FConexao = nullptr;
  xcb_ewmh_connection_t FEwmh{};
  xcb_window_t FRaiz = 0;
  xcb_atom_t FMotif = 0, FWmChangeState = 0;
};

// Waits for a condition, polling, up to a deadline.
template <typename F>
bool EsperarAte(F condicao, std::chrono::milliseconds espera) {
  auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    if (condicao()) return true;
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace zelu::teste

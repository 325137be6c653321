#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/rastreador/Trechos.h"

namespace zelu {

// The tracker's view of an X desktop managed by an EWMH window manager.
// Every query that covers all windows is sent in one batch and collected
// afterwards, so a report costs a few round trips however many windows exist.
// What is known of a window (properties, size, mapping, place on screen) is
// read once and again only after the server has told of a change to it: the
// window itself and every window it sits in report their moves and mappings
// to us. A report of an unchanged desktop asks only for the stacking order
// and the current workspace.
class TDesktopX {
 public:
  // nullptr when the display named by DISPLAY cannot be reached.
  static std::unique_ptr<TDesktopX> Conectar();
  ~TDesktopX();
  TDesktopX(const TDesktopX&) = delete;
  TDesktopX& operator=(const TDesktopX&) = delete;

  int Descritor() const;
  bool Perdida() const;  // the connection broke (server gone)
  void Descarregar();    // flush the requests made so far

  // Handles every event already received; true when one of them can change
  // what a report shows (a window mapped, moved, restacked, retitled, ...).
  bool LerEventos();

  // The tracked windows, topmost first, with their frame bounds. The pet's
  // own windows are left out and kept off the taskbar.
  void ColetarJanelas(uint32_t pidPet, TJanelas& janelas);
  size_t PropriedadesGuardadas() const { return FPropriedades.size(); }

  // Makes a top-level window of the pet's process let clicks through (an
  // empty input shape) or take them again. Any other window is left alone.
  void AplicarMouse(uint32_t janela, bool passar, uint32_t pidPet);

 private:
  TDesktopX(xcb_connection_t* conexao, int tela);
  // What a window's properties and input shape say, kept until an event
  // tells that one of them changed.
  struct TPropriedades {
    bool oculta = false;       // minimised
    bool foraDaBarra = false;  // kept off the taskbar
    bool temDono = false;      // transient for another window
    bool temTitulo = false;
    bool tipoPulado = false;    // desktop, dock or tool-like type
    bool entradaVazia = false;  // lets every click through
    uint32_t pid = 0;
    bool temMesa = false;
    uint32_t mesa = 0;
    // The client's size, kept up to date by its configure events.
    int32_t largura = 0, altura = 0, borda = 0;
    bool temMoldura = false, temSombra = false;
    int32_t moldura[4] = {}, sombra[4] = {};  // left, right, top, bottom
  };

  // Where a client is and whether it is shown. Kept until an event on the
  // client or on one of its ancestors may have changed it.
  struct TLugar {
    bool cadeiaConhecida = false;  // the ancestors below are the current ones
    bool atributosValidos = false, posicaoValida = false;
    bool visivel = false, sobrepoe = false;  // viewable, override-redirect
    int16_t x = 0, y = 0;                    // the client's origin on the root
    // Between the client and the root, innermost first (the frame, and any
    // window the window manager put in between).
    std::vector<xcb_window_t> ancestrais;
  };

  // A walk from a client up to the root, at `atual` so far.
  struct TSubida {
    xcb_window_t cliente, atual;
    TLugar* lugar;
  };

  void Assinar(const std::vector<xcb_window_t>& janelas);
  // Takes `pai` as the parent of s.atual; true when the walk must go on up.
  bool Subir(TSubida& s, xcb_window_t pai, int nivel, const std::vector<xcb_window_t>& filhosDaRaiz);
  void ContinuarSubidas(std::vector<TSubida> subidas, const std::vector<xcb_window_t>& filhosDaRaiz);
  void EsquecerCadeia(xcb_window_t cliente, TLugar& lugar);
  void EsquecerLugar(xcb_window_t cliente);
  // An event about `janela` may have moved, mapped or reparented the clients
  // it is, or that it holds.
  void Invalidar(xcb_window_t janela, bool posicao, bool atributos, bool cadeia);
  bool AtomoRelevante(xcb_atom_t atomo) const;
  void EsconderDaBarra(xcb_window_t janela);

  xcb_connection_t* FConexao;
  int FTela;
  xcb_window_t FRaiz = XCB_WINDOW_NONE;
  xcb_ewmh_connection_t FEwmh{};
  xcb_atom_t FGtkFrameExtents = XCB_ATOM_NONE;
  bool FTemShape = false;
  uint32_t FPidProprio;
  // Clients whose events we already asked for; the client list of the last
  // collection (a "MOUSE" target must be one of them or a child of the root).
  std::unordered_set<xcb_window_t> FAssinadas;
  std::unordered_set<xcb_window_t> FClientes;
  std::unordered_map<xcb_window_t, TPropriedades> FPropriedades;
  std::unordered_map<xcb_window_t, TLugar> FLugares;
  // Ancestor -> the tracked clients inside it.
  std::unordered_map<xcb_window_t, std::vector<xcb_window_t>> FClientesDe;
  uint8_t FEventoShape = 0;
};

}  // namespace zelu

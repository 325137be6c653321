#pragma once

#include <cstdint>
#include <optional>

#include "core/base/Retangulo.h"

namespace zelu {

// What a desktop backend knows of one top-level window, read the same way on
// X11 (EWMH properties) and on Windows (styles, the window manager's
// attributes), so that both trackers apply one set of rules.
struct TDadosJanela {
  bool visivel = false;  // shown at all
  bool minimizada = false;
  bool sobrepoe = false;      // outside the window manager (X11 menus, tooltips)
  uint32_t pid = 0;           // 0 when unknown
  bool temDono = false;       // owned by (transient for) another window
  bool foraDaBarra = false;   // kept off the taskbar (a tool window)
  bool entradaVazia = false;  // lets every click through
  bool temTitulo = false;
  bool tipoPulado = false;  // desktop, taskbar/dock, menus and other non-main kinds
  bool outraMesa = false;   // on another workspace (cloaked on Windows)
  TRetangulo limites;       // outer bounds, frame included, shadow excluded
};

enum class TDecisaoJanela {
  Rastrear,         // goes into the report
  EsconderDaBarra,  // one of the pet's windows still on the taskbar: take it off, not reported
  Pular,
};

inline constexpr int32_t kLarguraMinimaJanela = 80;
inline constexpr int32_t kAlturaMinimaJanela = 40;

// The tracker's rules, in their order: shown and not minimised; the pet's
// windows (kept off the taskbar) and our own are not reported; tool-like,
// click-through, untitled, skipped kinds and other workspaces neither; nor a
// window narrower than 80 or lower than 40 pixels.
TDecisaoJanela FiltrarJanela(const TDadosJanela& j, uint32_t pidPet, uint32_t pidProprio);

// Left, right, top, bottom widths; the order of _NET_FRAME_EXTENTS.
struct TMargens {
  int32_t esquerda = 0, direita = 0, topo = 0, base = 0;
};

// Outer bounds of a client whose inside starts at (x, y): its border around
// it, grown by the window manager's frame and shrunk by the invisible shadow
// a client-side decorated window draws around itself.
TRetangulo LimitesDaJanela(int32_t x, int32_t y, int32_t largura, int32_t altura, int32_t borda,
                           const std::optional<TMargens>& moldura, const std::optional<TMargens>& sombra);

// Another workspace: both known, and the window not on all of them.
inline constexpr uint32_t kTodasAsMesas = 0xFFFFFFFFu;
bool EmOutraMesa(std::optional<uint32_t> mesaDaJanela, uint32_t mesaAtual);

}  // namespace zelu

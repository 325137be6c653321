/*
 * Decides which desktop windows are tracked, from data a backend has already gathered. The other
 * two functions compute values of the kind that data holds: outer bounds and the other-workspace
 * flag.
 */
#include "core/rastreador/Filtro.h"

namespace zelu {

TDecisaoJanela FiltrarJanela(const TDadosJanela& j, uint32_t pidPet, uint32_t pidProprio) {
  if (!j.visivel || j.minimizada || j.sobrepoe) return TDecisaoJanela::Pular;
  // Comes before the title and size rules, so a small or untitled pet window is still taken off
  // the taskbar. A pidPet of 0 matches nothing.
  if (pidPet != 0 && j.pid == pidPet)
    return !j.temDono && !j.foraDaBarra ? TDecisaoJanela::EsconderDaBarra : TDecisaoJanela::Pular;
  if (j.pid != 0 && j.pid == pidProprio) return TDecisaoJanela::Pular;
  if (j.foraDaBarra || j.entradaVazia) return TDecisaoJanela::Pular;
  if (!j.temTitulo || j.tipoPulado || j.outraMesa) return TDecisaoJanela::Pular;
  if (j.limites.Largura() < kLarguraMinimaJanela || j.limites.Altura() < kAlturaMinimaJanela)
    return TDecisaoJanela::Pular;
  return TDecisaoJanela::Rastrear;
}

TRetangulo LimitesDaJanela(int32_t x, int32_t y, int32_t largura, int32_t altura, int32_t borda,
                           const std::optional<TMargens>& moldura, const std::optional<TMargens>& sombra) {
  // With x 100, width 800 and border 1, the sides are 99 and 901; a frame of 5 on each side moves
  // them to 94 and 906.
  TRetangulo r{x - borda, y - borda, x + largura + borda, y + altura + borda};
  if (moldura) {
    r.esquerda -= moldura->esquerda;
    r.direita += moldura->direita;
    r.topo -= moldura->topo;
    r.base += moldura->base;
  }
  if (sombra) {
    r.esquerda += sombra->esquerda;
    r.direita -= sombra->direita;
    r.topo += sombra->topo;
    r.base -= sombra->base;
  }
  return r;
}

bool EmOutraMesa(std::optional<uint32_t> mesaDaJanela, uint32_t mesaAtual) {
  // An unknown workspace on either side gives false, so the window is not dropped for it.
  return mesaAtual != kTodasAsMesas && mesaDaJanela && *mesaDaJanela != kTodasAsMesas && *mesaDaJanela != mesaAtual;
}

}  // namespace zelu

/*
 * Simulates the pet's feet as a small state machine: standing, walking, falling or held. The owner
 * supplies the surroundings and the wish to walk, then calls Avancar with the elapsed seconds;
 * that call checks support, falls, lands and walks, in this order. Apoiada and Limites read the
 * same edges, and both depend on FY being exactly equal to the row she stands on.
 */
#include "Corpo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelu::pet {

TCorpo::TCorpo(TMedidas m) : FMedidas(m) {}

// An empty area is ignored and the previous one kept. If the floor moves down, she stays where she
// is and the next Avancar finds her unsupported; if it moves up, her feet are lifted to it.
void TCorpo::Area(TRetangulo area) {
  if (area.Largura() <= 0 || area.Altura() <= 0) return;
  FArea = area;
  if (FMovimento != TMovimento::Segurada) FX = XNaArea(FX);
  if (FY > FArea.base) FY = FArea.base;
}

double TCorpo::XNaArea(double x) const {
  double minimo = FArea.esquerda + FMedidas.meiaLargura, maximo = FArea.direita - FMedidas.meiaLargura;
  // An area narrower than her body has no valid range, and std::clamp requires minimum <= maximum.
  if (minimo > maximo) return (FArea.esquerda + FArea.direita) / 2.0;
  return std::clamp(x, minimo, maximo);
}

void TCorpo::Colocar(double x, double y) {
  FX = XNaArea(x);
  FY = std::min<double>(y, FArea.base);
  FVy = 0;
  FMovimento = TMovimento::Caindo;
}

// Records the wish; walking itself starts in Avancar. Zero stops her at once but keeps the way she
// faces.
void TCorpo::Andar(int direcao) {
  FQuerAndar = direcao != 0;
  if (direcao != 0) FDirecao = direcao > 0 ? 1 : -1;
  if (FMovimento == TMovimento::Andando && !FQuerAndar) FMovimento = TMovimento::Parada;
}

bool TCorpo::Apoiada(uint32_t* janela) const {
  if (FMovimento == TMovimento::Caindo || FMovimento == TMovimento::Segurada) return false;
  if (FY == FArea.base) {
    if (janela) *janela = 0;
    return true;
  }
  // The highest edge is the one under her: several at her row hold her alike.
  for (const TBeiral& b : FRelevo.beirais)
    if (b.y == FY && b.inicio <= FX && FX < b.fim) {
      if (janela) *janela = b.janela;
      return true;
    }
  return false;
}

void TCorpo::Limites(double& minimo, double& maximo) const {
  int32_t inicio = FArea.esquerda, fim = FArea.direita;
  if (FY != FArea.base) {
    // Pieces of her row that touch or overlap make one walk.
    inicio = fim = 0;
    for (const TBeiral& b : FRelevo.beirais)
      if (b.y == FY && b.inicio <= FX && FX < b.fim) inicio = b.inicio, fim = b.fim;
    // Pieces come in no assumed order, so the scan repeats until a whole pass adds nothing.
    for (bool cresceu = true; cresceu;) {
      cresceu = false;
      for (const TBeiral& b : FRelevo.beirais)
        if (b.y == FY && b.inicio <= fim && b.fim >= inicio && (b.inicio < inicio || b.fim > fim)) {
          inicio = std::min(inicio, b.inicio);
          fim = std::max(fim, b.fim);
          cresceu = true;
        }
    }
    inicio = std::max(inicio, FArea.esquerda);
    fim = std::min(fim, FArea.direita);
  }
  minimo = inicio + FMedidas.meiaLargura;
  maximo = fim - FMedidas.meiaLargura;
  // A side edge that reaches her body, on one side of her, closes the way.
  const double cabeca = FY - FMedidas.altura;
  for (const TParede& p : FRelevo.paredes) {
    // Side edges wholly above her head or starting at her feet do not block. One at x = 500 with
    // half-width 16 stops her at 484 from the left and 517 from the right; one already inside her
    // body limits neither side.
    if (p.fim <= cabeca || p.inicio >= FY) continue;
    if (FX + FMedidas.meiaLargura <= p.x)
      maximo = std::min<double>(maximo, p.x - FMedidas.meiaLargura);
    else if (FX - FMedidas.meiaLargura >= p.x + 1)
      minimo = std::max<double>(minimo, p.x + 1 + FMedidas.meiaLargura);
  }
}

void TCorpo::Avancar(double segundos) {
  if (segundos <= 0 || FMovimento == TMovimento::Segurada) return;
  if (FMovimento != TMovimento::Caindo && !Apoiada()) {
    FMovimento = TMovimento::Caindo;
    FVy = 0;
  }
  if (FMovimento == TMovimento::Caindo) {
    FVy = std::min(FVy + FMedidas.gravidade * segundos, FMedidas.velocidadeMaxima);
    double de = FY, ate = FY + FVy * segundos;
    // The first edge met on the way down, however long the step.
    double pouso = std::numeric_limits<double>::infinity();
    if (FArea.base >= de && FArea.base <= ate) pouso = FArea.base;
    for (const TBeiral& b : FRelevo.beirais)
      if (b.y >= de && b.y <= ate && b.inicio <= FX && FX < b.fim) pouso = std::min<double>(pouso, b.y);
    if (de > FArea.base) pouso = FArea.base;
    if (std::isinf(pouso)) {
      FY = ate;
      return;
    }
    // Copies the row exactly, which the equality tests in Apoiada and Limites need.
    FY = pouso;
    FVy = 0;
    FMovimento = TMovimento::Parada;
  }
  if (!FQuerAndar) {
    FMovimento = TMovimento::Parada;
    return;
  }
  double minimo, maximo;
  Limites(minimo, maximo);
  // With half-width 16, an edge from 100 to 132 gives limits 116 and 116.
  if (minimo >= maximo) {  // no room to take a step
    FMovimento = TMovimento::Parada;
    return;
  }
  FMovimento = TMovimento::Andando;
  double x = FX + FDirecao * FMedidas.velocidade * segundos;
  if (FDirecao > 0 && x >= maximo) {
    // If she landed beyond the limit, she turns where she is instead of jumping back: at 290 with
    // limit 284 she stays at 290 and then walks left.
    x = std::max(FX, maximo);
    FDirecao = -1;
  } else if (FDirecao < 0 && x <= minimo) {
    x = std::min(FX, minimo);
    FDirecao = 1;
  }
  FX = x;
}

void TCorpo::Pegar() {
  FMovimento = TMovimento::Segurada;
  FVy = 0;
}

void TCorpo::Levar(double x, double y) {
  if (FMovimento != TMovimento::Segurada) return;
  FX = x;
  FY = y;
}

void TCorpo::Soltar() {
  // Without this test, a stray release would make a standing pet fall.
  if (FMovimento != TMovimento::Segurada) return;
  Colocar(FX, FY);
}

}  // namespace zelu::pet

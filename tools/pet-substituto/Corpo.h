#pragma once

#include "Relevo.h"
#include "core/base/Retangulo.h"

#include <cstdint>

namespace zelu::pet {

enum class TMovimento { Parada, Andando, Caindo, Segurada };

// Where she is on the desktop and how she moves there: she stands on the
// highest top edge under her feet (or on the bottom of the work area), walks
// along it, turns at its ends, at side edges and at the sides of the work
// area, and falls with gravity when what held her is gone. Positions are her
// feet: x is the middle, y the row just below them (the row she stands on).
class TCorpo {
 public:
  struct TMedidas {
    int32_t meiaLargura = 16;  // half of what must stay on the edge she walks
    int32_t altura = 96;       // side edges that reach this high stop her
    double velocidade = 60;    // walking, pixels per second
    double gravidade = 2400;   // pixels per second squared
    double velocidadeMaxima = 1800;
  };

  explicit TCorpo(TMedidas m);
  TCorpo() : TCorpo(TMedidas{}) {}

  // What the tracker sees now (her own windows are never in it).
  void Relevo(TRelevo relevo) { FRelevo = std::move(relevo); }
  // The screen's work area; its bottom is the floor.
  void Area(TRetangulo area);
  // Puts her at a place, from where she falls.
  void Colocar(double x, double y);

  // -1 left, +1 right, 0 stands still.
  void Andar(int direcao);
  void Avancar(double segundos);

  // Held by the mouse: she goes where she is carried, and falls when let go.
  void Pegar();
  void Levar(double x, double y);
  void Soltar();

  double X() const { return FX; }
  double Y() const { return FY; }
  int Direcao() const { return FDirecao; }  // the way she faces
  TMovimento Movimento() const { return FMovimento; }
  // The window whose top she stands on, 0 for the floor; nothing while she is
  // in the air.
  bool Apoiada(uint32_t* janela = nullptr) const;
  const TMedidas& Medidas() const { return FMedidas; }

 private:
  // The stretch of the row she stands on that she may walk, as limits of x.
  void Limites(double& minimo, double& maximo) const;
  double XNaArea(double x) const;

  TMedidas FMedidas;
  TRelevo FRelevo;
  TRetangulo FArea{0, 0, 1280, 800};
  double FX = 640, FY = 0, FVy = 0;
  int FDirecao = 1;
  bool FQuerAndar = false;
  TMovimento FMovimento = TMovimento::Caindo;
};

}  // namespace zelu::pet

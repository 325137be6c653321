#pragma once

#include "PetNaTela.h"

#include <QBitmap>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <tuple>

namespace zelu::pet {

// Her window: small, frameless, on top of the others, off the taskbar and
// the pager, shaped like her picture. It shows a TPetNaTela and moves with
// her; a click on her and a drag of her are handed back to the caller.
class TJanelaPet final : public QWidget {
 public:
  explicit TJanelaPet(uint32_t semente);

  TPetNaTela& Pet() { return FPet; }
  // Something outside changed (a report, a pose, an action): look again as
  // soon as the frame rate allows.
  void Olhar();
  std::function<void()> AoClicar;

  // Feet position in screen pixels, and counters, for tests.
  QPoint Pes() const;
  int Quadros() const { return FQuadros; }  // pictures drawn
  int Passos() const { return FPassos; }    // times she was looked at
  // Seconds since the window was made: her clock.
  double Agora() const { return FRelogio.nsecsElapsed() / 1e9; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Passo();
  void Agendar(double segundos);
  double Escala() const;
  void Mostrar();  // places the window and redraws when the picture changed
  void ForaDaBarra();

  TPetNaTela FPet;
  QElapsedTimer FRelogio;
  QTimer FQuadro;
  double FUltimoQuadro = -1;
  TQuadro FDesenhado;
  bool FTemDesenho = false;
  // Each picture is drawn once, with its shape: walking only cycles a few.
  struct TDesenho {
    QImage imagem;
    QBitmap forma;
  };
  std::map<std::tuple<int, int, int>, TDesenho> FDesenhos;
  const TDesenho* FAtual = nullptr;
  int FQuadros = 0;
  int FPassos = 0;
  // The mouse: where the press was, and the feet's offset from the cursor.
  bool FApertado = false;
  bool FArrastando = false;
  QPoint FInicio;
  QPointF FDesvio;
};

}  // namespace zelu::pet

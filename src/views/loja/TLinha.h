#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace zelu::loja {

// One item card of the shop (`TLinha`): picture, name and effect on the left,
// price, note and the cart or fridge controls in a panel on the right edge.
class TLinha : public QFrame {
 public:
  // `escala`: the window's pixels per inch over 96.
  TLinha(int indice, double escala, QWidget* pai);

  int Indice() const { return FIndice; }
  // Texts that may not fit are cut with "…" and shown whole in a tooltip.
  void DefinirNome(const QString& texto, const QColor& cor);
  void DefinirEfeito(const QString& texto);
  void DefinirFundo(const QColor& cor);

  QLabel* imFigura;
  QLabel* lbNome;
  QLabel* lbEfeito;
  QWidget* pnDireita;
  QLabel* lbPreco;
  QLabel* lbNota;
  QPushButton* btMenos;
  QLabel* lbQtd;
  QPushButton* btMais;
  QPushButton* btAcao;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  int S(int v) const;
  void Ajustar();

  int FIndice;
  double FEscala;
  QString FNome;
  QString FEfeito;
};

}  // namespace zelu::loja

#pragma once

#include <QFrame>
#include <QString>
#include <optional>

#include "core/loja/ModeloLoja.h"
#include "kit/Tema.h"

class QLabel;
class QPushButton;

namespace zelu::loja {

// One item card of the shop (`TLinha`): picture, name and effect on the left,
// price, note and the cart or fridge controls in a panel on the right edge.
// Cards are reused: a card shows one item at a time and is bound to another
// as the list scrolls or changes.
class TLinha : public QFrame {
 public:
  // `escala`: the window's pixels per inch over 96.
  TLinha(int indice, const TEscala& escala, QWidget* pai);

  int Indice() const { return FIndice; }
  // The item this card shows now: its index in the list and its id (the
  // picture goes with the id).
  void Ligar(int indice, const QString& id);
  const QString& Id() const { return FId; }
  // What the card shows, set by the window; the last one is kept so that an
  // unchanged card costs nothing.
  const std::optional<TVistaCartao>& Mostrado() const { return FMostrado; }
  void DefinirMostrado(const TVistaCartao& v) { FMostrado = v; }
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
  int S(int v) const { return FEscala(v); }
  void Ajustar();

  int FIndice;
  QString FId;
  std::optional<TVistaCartao> FMostrado;
  TEscala FEscala;
  QString FNome;
  QString FEfeito;
};

}  // namespace zelu::loja

#pragma once

#include <QLabel>

#include "views/pedidos/CoresPedidos.h"

namespace zelu {

// A section header of the catalogue. One with a shop page is a link: hand
// cursor, a hint, underlined in the text colour under the mouse.
class TRotuloSecao : public QLabel {
  Q_OBJECT
 public:
  TRotuloSecao(const QString& legenda, const QString& alvo, const TCoresPedidos& cores, QWidget* pai);
  const QString& Alvo() const { return FAlvo; }  // "loja comida"; empty: no link
  bool EhLink() const { return !FAlvo.isEmpty(); }
  bool Sobre() const { return FSobre; }

 signals:
  void clicado(const QString& alvo);

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void Aparencia(bool sobre);

  QString FAlvo;
  const TCoresPedidos& FCores;
  bool FSobre = false;
};

}  // namespace zelu

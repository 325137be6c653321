#include "views/pedidos/TRotuloSecao.h"

#include <QMouseEvent>

namespace zelu {

TRotuloSecao::TRotuloSecao(const QString& legenda, const QString& alvo, const TCoresPedidos& cores, QWidget* pai)
    : QLabel(legenda, pai), FAlvo(alvo), FCores(cores) {
  if (EhLink()) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Abrir a loja em ") + legenda);
  }
  Aparencia(false);
}

void TRotuloSecao::Aparencia(bool sobre) {
  QFont f = font();
  f.setPointSize(9);
  f.setBold(true);
  f.setUnderline(sobre);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, sobre ? FCores.texto : FCores.secundario);
  setPalette(p);
}

void TRotuloSecao::enterEvent(QEnterEvent* e) {
  if (EhLink()) Aparencia(true);
  QLabel::enterEvent(e);
}

void TRotuloSecao::leaveEvent(QEvent* e) {
  if (EhLink()) Aparencia(false);
  QLabel::leaveEvent(e);
}

void TRotuloSecao::mouseReleaseEvent(QMouseEvent* e) {
  if (EhLink() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicado(FAlvo);
  QLabel::mouseReleaseEvent(e);
}

}  // namespace zelu

#include "views/pedidos/TRotuloSecao.h"

#include <QCursor>
#include <QMouseEvent>

namespace zelu {

TRotuloSecao::TRotuloSecao(const QString& legenda, const QString& alvo, const TCoresPedidos& cores, QWidget* pai)
    : QLabel(legenda, pai), FAlvo(alvo), FCores(cores) {
  if (EhLink()) {
    // The catalogue is rebuilt when the pet's items change: a header made
    // under a still pointer gets no enter event, so it also looks at moves
    // and at where the pointer is when it shows.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Abrir a loja em ") + legenda);
  }
  Aparencia(false);
}

void TRotuloSecao::Aparencia(bool sobre) {
  FSobre = sobre;
  QFont f = font();
  f.setPointSize(9);
  f.setBold(true);
  f.setUnderline(sobre);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, sobre ? FCores.texto : FCores.nota);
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

void TRotuloSecao::mouseMoveEvent(QMouseEvent* e) {
  if (EhLink() && !FSobre) Aparencia(true);
  QLabel::mouseMoveEvent(e);
}

void TRotuloSecao::showEvent(QShowEvent* e) {
  if (EhLink()) Aparencia(rect().contains(mapFromGlobal(QCursor::pos())));
  QLabel::showEvent(e);
}

bool TRotuloSecao::event(QEvent* e) {
  // The hint shows only while the pointer is over it.
  if (e->type() == QEvent::ToolTip && EhLink() && !FSobre) Aparencia(true);
  return QLabel::event(e);
}

void TRotuloSecao::mouseReleaseEvent(QMouseEvent* e) {
  if (EhLink() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicado(FAlvo);
  QLabel::mouseReleaseEvent(e);
}

}  // namespace zelu

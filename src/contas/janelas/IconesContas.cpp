/*
 * Draws the line icons of the bills windows in code, so they can take any colour and screen scale.
 * IconeContas picks the strokes by name on a grid of 24 by 24 units, with one round-ended pen;
 * Calendario and Seta hold the shapes that more than one icon uses. The helpers rely on the pen
 * and brush already set on the painter they receive.
 */
#include "contas/janelas/IconesContas.h"

#include <QPainter>
#include <QPainterPath>

namespace zelu {
namespace {

void Calendario(QPainter& p) {
  p.drawRoundedRect(QRectF(4, 6, 16, 14), 2, 2);
  p.drawLine(QPointF(4, 10), QPointF(20, 10));
  p.drawLine(QPointF(8, 4), QPointF(8, 7));
  p.drawLine(QPointF(16, 4), QPointF(16, 7));
}

// One set of points mirrored around x = 12 by the sign d: to the right the tip is at 18 and the
// barbs end at 13; to the left they are at 6 and 11.
void Seta(QPainter& p, bool esquerda) {
  const qreal d = esquerda ? -1 : 1;
  p.drawLine(QPointF(12 - 6 * d, 12), QPointF(12 + 6 * d, 12));
  p.drawLine(QPointF(12 + 6 * d, 12), QPointF(12 + 1 * d, 7));
  p.drawLine(QPointF(12 + 6 * d, 12), QPointF(12 + 1 * d, 17));
}

}  // namespace

QPixmap IconeContas(const QString& nome, const QColor& cor, qreal escala) {
  // At a scale of 1.5 this is 36 by 36 real pixels. The ratio set on the pixmap before the painter
  // opens lets the drawing go on in 24 units.
  QPixmap px(QSize(24, 24) * escala);
  px.setDevicePixelRatio(escala);
  // A new pixmap has undefined content, so it is cleared before the first stroke.
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  QPen caneta(cor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(caneta);
  p.setBrush(Qt::NoBrush);
  if (nome == u"novo") {
    p.drawLine(QPointF(12, 5), QPointF(12, 19));
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
  } else if (nome == u"editar") {
    QPainterPath lapis;
    lapis.moveTo(5, 19);
    lapis.lineTo(6, 15);
    lapis.lineTo(16, 5);
    lapis.lineTo(19, 8);
    lapis.lineTo(9, 18);
    lapis.closeSubpath();
    p.drawPath(lapis);
    p.drawLine(QPointF(14, 7), QPointF(17, 10));
  } else if (nome == u"salvar") {
    p.drawLine(QPointF(5, 12.5), QPointF(10, 17.5));
    p.drawLine(QPointF(10, 17.5), QPointF(19, 7));
  } else if (nome == u"cancelar" || nome == u"fechar") {
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
  } else if (nome == u"excluir") {
    p.drawLine(QPointF(5, 7), QPointF(19, 7));
    p.drawLine(QPointF(10, 7), QPointF(10, 4.5));
    p.drawLine(QPointF(10, 4.5), QPointF(14, 4.5));
    p.drawLine(QPointF(14, 4.5), QPointF(14, 7));
    p.drawRoundedRect(QRectF(7, 7, 10, 13), 1.5, 1.5);
    p.drawLine(QPointF(10.5, 10), QPointF(10.5, 17));
    p.drawLine(QPointF(13.5, 10), QPointF(13.5, 17));
  } else if (nome == u"detalhar") {
    for (int i = 0; i < 3; ++i) {
      const qreal y = 7 + 5 * i;
      // With the round cap, a point comes out as a dot as wide as the pen.
      p.drawPoint(QPointF(5.5, y));
      p.drawLine(QPointF(9, y), QPointF(19, y));
    }
  } else if (nome == u"imprimir") {
    p.drawRect(QRectF(8, 4, 8, 5));
    p.drawRoundedRect(QRectF(4, 9, 16, 8), 1.5, 1.5);
    p.drawRect(QRectF(8, 14, 8, 6));
  } else if (nome == u"periodo") {
    Calendario(p);
    p.drawLine(QPointF(8, 14), QPointF(16, 14));
    p.drawLine(QPointF(8, 17), QPointF(13, 17));
  } else if (nome == u"vencidas") {
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(12, 7), QPointF(12, 13));
    p.drawPoint(QPointF(12, 16.5));
  } else if (nome == u"anterior") {
    Seta(p, true);
  } else if (nome == u"proximo") {
    Seta(p, false);
  } else if (nome == u"atual") {
    Calendario(p);
    // Set only after Calendario, so the small day square is filled while the calendar's frame
    // stays hollow.
    p.setBrush(cor);
    p.drawRect(QRectF(10, 13, 4, 4));
  } else {
    p.end();
    // An unknown name gives a null pixmap, which the caller can tell apart with isNull.
    return QPixmap();
  }
  return px;
}

}  // namespace zelu

#pragma once

// Small drawing helpers of the owner-drawn rows.

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "kit/Tema.h"

namespace zelu::desenho {

// Text whose top-left corner is at (x, y), cut with "…" at the row's right edge.
inline void Escrever(QPainter* p, const QRect& linha, int x, int y, const QString& texto) {
  const QFontMetrics m(p->font());
  const int largura = linha.right() - x - 6;
  p->drawText(QPoint(x, y + m.ascent()), m.elidedText(texto, Qt::ElideRight, std::max(largura, 0)));
}

}  // namespace zelu::desenho

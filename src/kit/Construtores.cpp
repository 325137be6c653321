/*
 * Creates labels and push buttons as children of the given parent, which then owns and deletes
 * them.
 */
#include "kit/Construtores.h"

#include <QLabel>
#include <QPushButton>

namespace zelu {

QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, const TTexto& t) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->setTextFormat(Qt::PlainText);
  l->setText(texto);
  // An untouched label keeps following its parent's font. Once one value differs, weight and slant
  // are set too: with only pontos at 12, a bold parent's label still becomes Normal.
  if (t.pontos > 0 || t.peso != QFont::Normal || t.italico) {
    QFont f = l->font();
    if (t.pontos > 0) f.setPointSizeF(t.pontos);
    f.setWeight(t.peso);
    f.setItalic(t.italico);
    l->setFont(f);
  }
  if (t.cor.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, t.cor);
    l->setPalette(p);
  }
  return l;
}

QLabel* Ajustado(QLabel* l, int x, int y) {
  l->move(x, y);
  l->adjustSize();
  return l;
}

QPushButton* Botao(const QString& nome, const QString& titulo, int largura, int altura, QWidget* pai) {
  auto* b = new QPushButton(titulo, pai);
  b->setObjectName(nome);
  b->setFixedSize(largura, altura);
  b->setFocusPolicy(Qt::NoFocus);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace zelu

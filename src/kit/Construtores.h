#pragma once

// The builders of every window's plain controls.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "kit/Tema.h"

class QLabel;
class QPushButton;

namespace zelu {

// How a label's text looks; what is left at its default stays the parent's.
struct TTexto {
  QColor cor;         // invalid: the parent's
  double pontos = 0;  // 0: the parent's size
  QFont::Weight peso = QFont::Normal;
  bool italico = false;
};

// A label of plain text: texts that come from the pet or the user are shown
// as they are, never as markup. The caller places it.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, const TTexto& t = {});
// `w` moved to (x, y); a label also made as large as its text.
template <typename W>
W* Em(W* w, int x, int y) {
  w->move(x, y);
  return w;
}
QLabel* Ajustado(QLabel* l, int x, int y);
// A panel: a plain widget, or another container class (the bills windows'
// are frames without a frame, as their look was laid out on). With `fundo`
// it paints its background, with `texto` too its text and field colours.
template <typename W = QWidget>
W* Painel(QWidget* pai, const QString& nome, const QColor& fundo = {}, const QColor& texto = {}) {
  auto* w = new W(pai);
  w->setObjectName(nome);
  if (fundo.isValid() && texto.isValid())
    Colorir(w, fundo, texto);
  else if (fundo.isValid())
    Pintar(w, fundo);
  return w;
}
// A fixed-size button that takes no focus, with a hand cursor.
QPushButton* Botao(const QString& nome, const QString& titulo, int largura, int altura, QWidget* pai);

}  // namespace zelu

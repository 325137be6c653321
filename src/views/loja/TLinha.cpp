/*
 * Builds one card of a list: figure, name and effect on the left, and a fixed-width panel on the
 * right with price, note, quantity buttons and an action button. The full name and effect stay in
 * FNome and FEfeito, and Ajustar cuts them to the free width whenever a text or the card's size
 * changes. Ligar gives an existing card another index and id.
 */
#include "views/loja/TLinha.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

#include "kit/Construtores.h"
#include "kit/Tema.h"

namespace zelu::loja {
namespace {

// Without a focus policy, a click leaves the keyboard focus where it was.
QPushButton* Botao(QWidget* pai, const QString& titulo, bool negrito) {
  auto* b = new QPushButton(titulo, pai);
  b->setFocusPolicy(Qt::NoFocus);
  b->setCursor(Qt::PointingHandCursor);
  if (negrito) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  return b;
}

}  // namespace

TLinha::TLinha(int indice, const TEscala& escala, QWidget* pai) : QFrame(pai), FIndice(indice), FEscala(escala) {
  setObjectName(QStringLiteral("cartao%1").arg(indice));
  setFixedHeight(S(66));
  // Needed for DefinirFundo, whose palette colour is painted only when the widget fills its own
  // background.
  setAutoFillBackground(true);

  imFigura = new QLabel(this);
  imFigura->setGeometry(S(10), S(7), S(52), S(52));
  imFigura->setAlignment(Qt::AlignCenter);
  lbNome = Rotulo(this, {}, {}, {{}, 11, QFont::Bold});
  lbNome->move(S(74), S(9));
  lbEfeito = Rotulo(this, {}, {}, {{}, 8});
  lbEfeito->move(S(74), S(36));
  QPalette fraco = lbEfeito->palette();
  fraco.setColor(QPalette::WindowText, TCores().nota);
  lbEfeito->setPalette(fraco);

  pnDireita = new QWidget(this);
  pnDireita->setFixedSize(S(236), S(66));
  lbPreco = Rotulo(pnDireita, {}, {}, {{}, 12, QFont::Bold});
  lbPreco->move(0, S(9));
  lbNota = Rotulo(pnDireita, {}, {}, {{}, 8});
  lbNota->move(0, S(38));
  btMenos = Botao(pnDireita, QStringLiteral("−"), true);
  btMenos->setGeometry(S(108), S(17), S(34), S(32));
  lbQtd = Rotulo(pnDireita, {}, {}, {{}, 12, QFont::Bold});
  lbQtd->setGeometry(S(144), S(20), S(40), S(26));
  lbQtd->setAlignment(Qt::AlignCenter);
  lbQtd->setText(QStringLiteral("0"));
  btMais = Botao(pnDireita, QStringLiteral("+"), true);
  btMais->setGeometry(S(188), S(17), S(34), S(32));
  btAcao = Botao(pnDireita, QString(), false);
  // Shares its place with the quantity buttons (112 to 222 against 108 to 222), so it starts
  // hidden; show one or the other.
  btAcao->setGeometry(S(112), S(17), S(110), S(32));
  btAcao->hide();
  // Under the list's style sheet a new widget starts from the program's
  // default font, not the window's: the card's texts take the window's family.
  if (pai) {
    const QStringList familias = pai->window()->font().families();
    // Must run after all children exist. The search also reaches those inside pnDireita, and only
    // the family changes, so sizes and bold remain.
    for (QWidget* w : findChildren<QWidget*>()) {
      QFont f = w->font();
      f.setFamilies(familias);
      w->setFont(f);
    }
  }
}

void TLinha::Ligar(int indice, const QString& id) {
  FIndice = indice;
  FId = id;
  // What was remembered for the previous id must not be taken as already shown for the new one.
  FMostrado.reset();
}

void TLinha::DefinirNome(const QString& texto, const QColor& cor) {
  FNome = texto;
  QPalette p = lbNome->palette();
  p.setColor(QPalette::WindowText, cor);
  lbNome->setPalette(p);
  Ajustar();
}

void TLinha::DefinirEfeito(const QString& texto) {
  FEfeito = texto;
  Ajustar();
}

void TLinha::DefinirFundo(const QColor& cor) {
  QPalette p = palette();
  p.setColor(QPalette::Window, cor);
  setPalette(p);
}

void TLinha::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  pnDireita->move(width() - pnDireita->width(), 0);
  Ajustar();
}

// At scale 1 a card 600 wide leaves 600 - 236 - 74 - 6 = 284 for the texts; below 316 the result
// is held at 0. Cutting starts from the stored full text, so widening the card brings words back,
// and the tooltip is set only when something was cut.
void TLinha::Ajustar() {
  // The left texts end where the right panel begins.
  const int livre = std::max(0, width() - pnDireita->width() - S(74) - S(6));
  for (auto [rotulo, texto] : {std::pair{lbNome, &FNome}, std::pair{lbEfeito, &FEfeito}}) {
    QString cortado = rotulo->fontMetrics().elidedText(*texto, Qt::ElideRight, livre);
    rotulo->setText(cortado);
    rotulo->setToolTip(cortado == *texto ? QString() : *texto);
    rotulo->adjustSize();
  }
}

}  // namespace zelu::loja

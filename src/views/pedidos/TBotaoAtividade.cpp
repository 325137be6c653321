/*
 * Paints a flat button by itself from three things: its role, the look set by the window, and
 * whether it is pressed or under the mouse. Setters and mouse events only store state and ask for
 * a repaint; Fundo and CorDoTexto work out the colours from it each time.
 */
#include "views/pedidos/TBotaoAtividade.h"

#include <QEnterEvent>
#include <QPainter>

namespace zelu {

// `cores` is kept as a reference, so it must outlive the button.
TBotaoAtividade::TBotaoAtividade(const QString& legenda, TPapel papel, const TCoresPedidos& cores, QWidget* pai)
    : QPushButton(legenda, pai), FPapel(papel), FCores(cores) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // Captions come from the pet's item names: an "&" in one is no shortcut.
  setShortcut(QKeySequence());
  AplicarFonte();
}

void TBotaoAtividade::DefinirVisual(TVisual visual) {
  FVisual = visual;
  setCursor(visual == TVisual::Indisponivel ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // After FVisual is stored, since the bold face depends on it.
  AplicarFonte();
  update();
}

void TBotaoAtividade::DefinirPressionado(bool pressionado) {
  FPressionado = pressionado;
  update();
}

void TBotaoAtividade::AplicarFonte() {
  QFont f = font();
  f.setPointSize(FPapel == TPapel::Atalho ? 10 : 9);
  f.setBold(FVisual == TVisual::Escolhido);
  setFont(f);
}

// Whether the mouse lights the button up. A blocked catalogue button still does; a chosen or
// unavailable one does not, nor does a toggle.
bool TBotaoAtividade::Reage() const {
  if (FPapel == TPapel::Atalho) return true;
  if (FPapel == TPapel::Alternador) return false;
  return FVisual == TVisual::Normal || FVisual == TVisual::Bloqueado;
}

// Pressed wins over hover, and hover over the look: a blocked catalogue button under the mouse
// gets botaoSobre, and destaque while pressed.
QColor TBotaoAtividade::Fundo() const {
  if (FPressionado) return FCores.destaque;
  if (FSobre && Reage()) return FCores.botaoSobre;
  switch (FVisual) {
    case TVisual::Escolhido: return FCores.destaque;
    case TVisual::Indisponivel:
    case TVisual::Bloqueado: return FCores.indisponivel;
    default: return FCores.botao;
  }
}

QColor TBotaoAtividade::CorDoTexto() const {
  switch (FVisual) {
    case TVisual::Escolhido: return Qt::white;
    case TVisual::Indisponivel:
    case TVisual::Bloqueado: return FCores.textoIndisponivel;
    default:
      // A toggle that is not chosen shows the secondary text.
      return FPapel == TPapel::Alternador ? FCores.nota : FCores.texto;
  }
}

void TBotaoAtividade::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Fundo());
  p.drawRoundedRect(QRectF(rect()), 4, 4);
  p.setPen(CorDoTexto());
  p.setFont(font());
  // The caption keeps 6 pixels free on each side, so a button 100 wide cuts its text at 88.
  const QRect caixa = rect().adjusted(6, 0, -6, 0);
  p.drawText(caixa, Qt::AlignCenter | Qt::TextSingleLine,
             fontMetrics().elidedText(text(), Qt::ElideRight, caixa.width()));
}

void TBotaoAtividade::enterEvent(QEnterEvent* e) {
  FSobre = true;
  update();
  QPushButton::enterEvent(e);
}

void TBotaoAtividade::leaveEvent(QEvent* e) {
  FSobre = false;
  update();
  QPushButton::leaveEvent(e);
}

}  // namespace zelu

/*
 * Gives a label two looks and a click signal. A click does not change the look; the receiver does
 * that through DefinirSelecionado.
 */
#include "views/lembretes/TAlternador.h"

#include <QMouseEvent>

namespace zelu::lembretes {

TAlternador::TAlternador(const QString& texto, int tag, int tamanhoFonte, const TCoresLembretes& cores, QWidget* pai)
    : QLabel(texto, pai), FTag(tag), FTamanhoFonte(tamanhoFonte), FCores(cores) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  // Without this the label would not paint its Window colour, the one that marks the selection.
  setAutoFillBackground(true);
  DefinirSelecionado(false);
}

bool TAlternador::Selecionado() const { return palette().color(QPalette::Window) == FCores.destaque; }

void TAlternador::DefinirSelecionado(bool sim) {
  QPalette p = palette();
  p.setColor(QPalette::Window, sim ? FCores.destaque : FCores.caixaEntrada);
  p.setColor(QPalette::WindowText, sim ? QColor(Qt::white) : FCores.nota);
  setPalette(p);
  QFont f = font();
  f.setPointSize(FTamanhoFonte);
  f.setBold(sim);
  setFont(f);
}

void TAlternador::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing outside the label cancels the click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicado();
  QLabel::mouseReleaseEvent(e);
}

}  // namespace zelu::lembretes

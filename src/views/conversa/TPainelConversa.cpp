/*
 * Lays out, measures and paints the chat's messages. Medir and Desenhar both go through Diagramar
 * with the same font choice, so a box sized by the first holds what the second draws. The panel
 * works out no positions: paintEvent takes each entry's rectangle from the model, and resizeEvent
 * only tells the owner, through aoRedimensionar.
 */
#include "views/conversa/TPainelConversa.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace zelu {

namespace {

QString TextoDeTela(const std::string& texto) {
  QString s = QString::fromStdString(texto);
  s.remove(QLatin1Char('\r'));
  // QTextLayout breaks lines only at the Unicode line separator.
  s.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return s;
}

// Lays the text out in lines of `largura`; the height of all lines and the
// widest line's width.
QSizeF Diagramar(QTextLayout& layout, qreal largura, bool centrado) {
  QTextOption opcao;
  opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  opcao.setAlignment(centrado ? Qt::AlignHCenter : Qt::AlignLeft);
  layout.setTextOption(opcao);
  layout.setCacheEnabled(true);
  qreal y = 0, maior = 0;
  layout.beginLayout();
  for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
    linha.setLineWidth(largura);
    linha.setPosition(QPointF(0, y));
    y += linha.height();
    // The width the text really uses, not the width offered: lines of 120 and 90 in a space of 200
    // give 120.
    maior = std::max(maior, linha.naturalTextWidth());
  }
  layout.endLayout();
  return {maior, y};
}

}  // namespace

TTextoConversa::TTextoConversa(const QFont& fonteDaJanela) : FBalao(fonteDaJanela), FNota(fonteDaJanela) {
  FBalao.setPointSize(10);
  FBalao.setItalic(false);
  FNota.setPointSize(9);
  FNota.setItalic(true);
}

TTamanhoTexto TTextoConversa::Medir(const std::string& texto, int32_t largura, bool nota) const {
  QTextLayout layout(TextoDeTela(texto), Fonte(nota));
  QSizeF t = Diagramar(layout, std::max(1, largura), nota);
  // Rounded up, because a box even a fraction too narrow could wrap the last word onto another
  // line when drawn.
  return {static_cast<int32_t>(std::ceil(t.width())), static_cast<int32_t>(std::ceil(t.height()))};
}

void TTextoConversa::Desenhar(QPainter& p, const std::string& texto, const QRect& caixa, bool nota) const {
  QTextLayout layout(TextoDeTela(texto), Fonte(nota));
  Diagramar(layout, std::max(1, caixa.width()), nota);
  layout.draw(&p, caixa.topLeft());
}

TPainelConversa::TPainelConversa(const TModeloConversa& modelo, const TTextoConversa& texto,
                                 const TCoresConversa& cores, QWidget* pai)
    : QWidget(pai), FModelo(modelo), FTexto(texto), FCores(cores) {
  // Qt no longer clears the background, so paintEvent has to fill it before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPainelConversa::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(rect(), FCores.fundo);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect exposta = e->rect();
  for (const TEntradaChat& m : FModelo.Mensagens()) {
    const auto& r = m.retangulo;
    // The model's right and bottom are exclusive, QRect's corners inclusive: 10 to 110 becomes 10
    // to 109, 100 wide.
    QRect caixa(QPoint(r.esquerda, r.topo), QPoint(r.direita - 1, r.base - 1));
    // Grown by one pixel because the bubble below is painted one pixel larger than its box.
    if (!caixa.adjusted(0, 0, 1, 1).intersects(exposta)) continue;
    if (m.ehNota) {
      p.setPen(FCores.nota);
      FTexto.Desenhar(p, m.texto.empty() ? " " : m.texto, caixa, true);
      continue;
    }
    QPainterPath balao;
    balao.addRoundedRect(QRectF(r.esquerda, r.topo, r.Largura() + 1, r.Altura() + 1), 8, 8);
    p.fillPath(balao, m.dePet ? FCores.selecionada : FCores.balaoUsuario);
    p.setPen(FCores.texto);
    // The padding takes 24 from the width, so a bubble 224 wide lays its text out in 200.
    FTexto.Desenhar(p, m.texto.empty() ? " " : m.texto, caixa.adjusted(12, 8, -12, -8), false);
  }
}

void TPainelConversa::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (aoRedimensionar) aoRedimensionar();
}

}  // namespace zelu

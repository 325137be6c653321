/*
 * Turns the shared colours and sizes into what Qt widgets take: fonts, palette entries and style
 * sheet text. The style sheet builders just return strings, which have no effect until a caller
 * applies them, while Colorir and Pintar change the widget at once.
 */
#include "kit/Tema.h"

#include <QPalette>
#include <QWidget>

namespace zelu {

QFont Fonte(double pontos, QFont::Weight peso) {
  QFont f;
  f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")});
  if (pontos > 0) f.setPointSizeF(pontos);
  if (peso != QFont::Normal) f.setWeight(peso);
  return f;
}

QFont FonteDaJanela() {
  QFont f = Fonte();
  // A pixel size replaces any point size, so this font does not grow with the screen's dpi.
  f.setPixelSize(14);
  return f;
}

QFont FonteComo(const QFont& base, double pontos, QFont::Weight peso, bool italico) {
  QFont f = base;
  // Unlike in Fonte, 0 does not mean "keep the size" here: pontos must be above 0.
  f.setPointSizeF(pontos);
  f.setWeight(peso);
  f.setItalic(italico);
  return f;
}

// At 120 dpi the factor is 120 / 96 = 1.25, so a laid-out size of 10 gives 12.5, rounded to 13.
TEscala::TEscala(const QWidget* janela) : FFator(janela->logicalDpiX() / 96.0) {}

// The form style sheets read, without alpha: (28, 28, 43) gives #1c1c2b.
QString Rgb(const QColor& c) { return c.name(QColor::HexRgb); }

void Colorir(QWidget* w, const QColor& fundo, const QColor& texto) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fundo);
  // Entry fields and lists paint with Base and Text, plain widgets with Window and WindowText, so
  // both pairs are set.
  p.setColor(QPalette::Base, fundo);
  p.setColor(QPalette::WindowText, texto);
  p.setColor(QPalette::Text, texto);
  w->setPalette(p);
  // Without this a plain child widget leaves its Window colour unpainted.
  w->setAutoFillBackground(true);
}

void Pintar(QWidget* w, const QColor& fundo) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fundo);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QString EstiloBotoes(const TCores& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; padding: 0 6px; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; border-color: %4; }"
             "QPushButton:disabled { color: %5; background: %6; border-color: %6; }")
      .arg(Rgb(c.caixaEntrada), Rgb(c.texto), Rgb(c.caixaEntrada.lighter(140)), Rgb(c.destaque), Rgb(c.nota),
           Rgb(c.painel));
}

QString EstiloDestaque(const TCores& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: none; border-radius: 6px; font-weight: 600; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; }")
      .arg(Rgb(c.destaque), Rgb(c.texto), Rgb(c.destaque.lighter(115)), Rgb(c.destaque.darker(120)));
}

QString EstiloBarra(const QColor& trilho, const QColor& alca, const QColor& sobre) {
  return QStringLiteral(
             "QScrollBar:vertical { background: %1; width: 10px; margin: 0; }"
             "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 24px; margin: 2px; }"
             "QScrollBar::handle:vertical:hover { background: %3; }"
             "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
             "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
      .arg(Rgb(trilho), Rgb(alca), Rgb(sobre));
}

QString EstiloBarra(const TCores& c) { return EstiloBarra(c.fundo, c.caixaEntrada.lighter(130), c.destaque); }

}  // namespace zelu

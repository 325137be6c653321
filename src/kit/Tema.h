#pragma once

// The look every window shares: the palette, the fonts, the density scale
// and the dark windows' style sheets.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QWidget;

namespace zelu {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// The one palette. A window's own set derives from it and only adds.
struct TCores {
  QColor fundo{28, 28, 43};
  QColor painel{22, 22, 34};
  QColor texto{240, 240, 248};
  QColor nota{150, 150, 172};  // dim text
  QColor caixaEntrada{44, 44, 64};
  QColor destaque{108, 84, 190};
  QColor lista{36, 36, 54};         // list background, unselected row
  QColor selecionada{66, 56, 102};  // selected row
  QColor pausado{240, 205, 90};     // something stopped or paused
  QColor rosa{255, 140, 200};       // the pet's wishes and thanks
};

// "Segoe UI" where it exists, metric-alike sans faces elsewhere; `pontos`
// (when above 0) in points.
QFont Fonte(double pontos = 0, QFont::Weight peso = QFont::Normal);
// The tool windows' font: Fonte() at 14 pixels.
QFont FonteDaJanela();
// `base` at `pontos` points, with that weight and slant.
QFont FonteComo(const QFont& base, double pontos, QFont::Weight peso = QFont::Normal, bool italico = false);

// Sizes laid out for 96 dpi, in the pixels of the widget's screen.
class TEscala {
 public:
  TEscala() = default;
  explicit TEscala(const QWidget* janela);
  double Fator() const { return FFator; }
  int operator()(double v) const { return qRound(v * FFator); }

 private:
  double FFator = 1.0;
};

QString Rgb(const QColor& c);
// Background and text of a widget through its palette.
void Colorir(QWidget* w, const QColor& fundo, const QColor& texto);
// Only the background.
void Pintar(QWidget* w, const QColor& fundo);
// Plain buttons, the accent button and a thin vertical scroll bar.
QString EstiloBotoes(const TCores& c);
QString EstiloDestaque(const TCores& c);
QString EstiloBarra(const TCores& c);
// The same scroll bar in a window's own colours: track, handle, hovered handle.
QString EstiloBarra(const QColor& trilho, const QColor& alca, const QColor& sobre);

}  // namespace zelu

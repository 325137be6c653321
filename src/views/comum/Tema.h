#pragma once

// The dark look the tool windows share.

#include <QColor>
#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

namespace zelu {

struct TCores {
  QColor fundo{28, 28, 43};
  QColor painel{22, 22, 34};
  QColor texto{240, 240, 248};
  QColor nota{150, 150, 172};  // dim text
  QColor caixaEntrada{44, 44, 64};
  QColor destaque{108, 84, 190};
};

// "Segoe UI" where it exists, metric-alike sans faces elsewhere; 14 px.
QFont FonteDaJanela();
QString Rgb(const QColor& c);
// Background and text of a widget through its palette.
void Colorir(QWidget* w, const QColor& fundo, const QColor& texto);
// Plain buttons, the accent button and a thin vertical scroll bar.
QString EstiloBotoes(const TCores& c);
QString EstiloDestaque(const TCores& c);
QString EstiloBarra(const TCores& c);
// The same scroll bar in a window's own colours: track, handle, hovered handle.
QString EstiloBarra(const QColor& trilho, const QColor& alca, const QColor& sobre);
// A fixed-size button that takes no focus, with a hand cursor.
QPushButton* Botao(const char* nome, const QString& titulo, int largura, int altura, QWidget* pai);

}  // namespace zelu

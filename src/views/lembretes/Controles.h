#pragma once

// Small builders for the reminders window's own controls. Positions and
// sizes are in 96-dpi units and scaled by `escala`.

#include <QColor>
#include <QFont>
#include <QString>

#include "kit/Tema.h"
#include "views/lembretes/CoresLembretes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zelu::lembretes::controles {

// Edits on the edit colour (style sheet); spins and the date are drawn by the
// style from their palette, which keeps the style's own arrows.
QString EstiloEdicoes(const TCoresLembretes& c);
void ColorirEdicao(QWidget* w, const TCoresLembretes& c);

QPushButton* BotaoEm(const QString& texto, const char* nome, int x, int y, int w, int h, QWidget* pai,
                     const TEscala& escala);
QLineEdit* Edicao(const char* nome, int x, int y, int largura, const QString& dica, QWidget* pai,
                  const TEscala& escala);
// `relogio`: the value is shown with two digits.
QSpinBox* Giro(const char* nome, int x, int y, int largura, int minimo, int maximo, int valor, QWidget* pai,
               const TEscala& escala, const TCoresLembretes& cores, bool relogio = false);

}  // namespace zelu::lembretes::controles

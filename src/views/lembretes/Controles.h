#pragma once

// Small builders for the reminders window's controls. Positions and sizes
// are in 96-dpi units and scaled by `escala`.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "views/lembretes/CoresLembretes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zelu::lembretes::controles {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Background of a widget through its palette.
void Pintar(QWidget* w, const QColor& fundo);
QWidget* Painel(const QColor& fundo, QWidget* pai);
QFont Fonte(const QFont& base, int pontos, bool negrito = false);
// Edits on the edit colour (style sheet); spins and the date are drawn by the
// style from their palette, which keeps the style's own arrows.
QString EstiloEdicoes(const TCoresLembretes& c);
void ColorirEdicao(QWidget* w, const TCoresLembretes& c);

// A label at (x, y) already scaled; plain text only, since reminder texts come from the pet.
QLabel* Rotulo(const QString& texto, int x, int y, int pontos, const QColor& cor, QWidget* pai, bool negrito = false);
QPushButton* BotaoEm(const QString& texto, const char* nome, int x, int y, int w, int h, QWidget* pai, double escala);
QLineEdit* Edicao(const char* nome, int x, int y, int largura, const QString& dica, QWidget* pai, double escala);
// `relogio`: the value is shown with two digits.
QSpinBox* Giro(const char* nome, int x, int y, int largura, int minimo, int maximo, int valor, QWidget* pai,
               double escala, const TCoresLembretes& cores, bool relogio = false);

}  // namespace zelu::lembretes::controles

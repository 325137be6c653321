#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace zelu {

// The 24 x 24 glyphs of the bills buttons, drawn in code: "novo", "editar",
// "salvar", "cancelar", "excluir", "detalhar", "imprimir", "periodo",
// "vencidas", "anterior", "atual", "proximo" and "fechar". An unknown name
// gives an empty pixmap.
QPixmap IconeContas(const QString& nome, const QColor& cor = Qt::white, qreal escala = 1.0);

}  // namespace zelu

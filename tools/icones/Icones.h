#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

namespace zelu::icones {

// Something drawn by our own code under or instead of the emoji.
enum class TDesenho { Nenhum, Copo, Lata, Seringa, PulaPula, BarraFixa, Esteira };

// How one item's picture is made: a main emoji (optionally re-tinted), an
// optional small emoji in the lower right corner, or a drawing of ours.
struct TReceita {
  QString id;
  QString emoji;  // empty with a drawing that stands alone
  QString selo;   // the corner emoji, or empty
  TDesenho desenho = TDesenho::Nenhum;
  QColor liquido;         // the drink's, can's or medicine's colour
  bool variante = false;  // a cream top on a glass, a cola wave on a can
};

// The 33 shop items.
const std::vector<TReceita>& Receitas();

// The picture, `lado` pixels square, transparent around the drawing.
QImage Desenhar(const TReceita& receita, const QFont& fonteEmoji, int lado);

}  // namespace zelu::icones

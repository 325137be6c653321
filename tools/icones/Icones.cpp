/*
 * Paints the shop items' pictures from a fixed table of recipes. A caller hands a recipe to
 * `Desenhar`, which scales a painter to a 100-unit box, paints the recipe's own drawing if it has
 * one, then lays the main emoji and the corner emoji over it, in that order. Each emoji is first
 * rendered on a canvas of its own and cropped, so the font's margins do not affect its place. The
 * drawing helpers share one painter and may leave their pen and brush set, so each sets what it
 * needs before painting.
 */
#include "Icones.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace zelu::icones {
namespace {

// Renders one emoji large and crops it to its visible pixels.
QImage Renderizar(const QString& texto, const QFont& fonte) {
  // The glyph has to fit in 300 pixels at the font's size, since whatever falls outside is lost. A
  // new QImage holds undefined pixels, hence the fill.
  QImage tela(300, 300, QImage::Format_ARGB32_Premultiplied);
  tela.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&tela);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(tela.rect(), Qt::AlignCenter, texto);
  }
  // The bounds start inside out, so the first visible pixel sets all four, and `x1` stays at -1 if
  // there is none.
  int x0 = tela.width(), y0 = tela.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < tela.height(); ++y) {
    const QRgb* linha = reinterpret_cast<const QRgb*>(tela.constScanLine(y));
    for (int x = 0; x < tela.width(); ++x) {
      // Nearly transparent pixels, below 8 of 255, do not count, so a faint fringe cannot widen
      // the crop.
      if (qAlpha(linha[x]) < 8) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // A glyph that left nothing visible gives a null image, which `Encaixar` skips.
  if (x1 < 0) return {};
  // Both bounds are inclusive, hence the + 1: columns 40 to 259 are 220 pixels wide.
  return tela.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void Encaixar(QPainter& p, const QImage& img, const QRectF& caixa) {
  if (img.isNull()) return;
  // Keeps the proportions and centres the result. A 200 by 100 image in an 84-unit square at the
  // origin becomes 84 by 42, with its top at 21.
  QSizeF t = QSizeF(img.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
  QRectF alvo(caixa.center().x() - t.width() / 2, caixa.center().y() - t.height() / 2, t.width(), t.height());
  p.drawImage(alvo, img);
}

// A tall tumbler with the drink, a straw and a glint, in a 100-unit box.
void DesenharCopo(QPainter& p, const TReceita& r) {
  QPainterPath copo;
  copo.moveTo(24, 18);
  copo.lineTo(76, 18);
  copo.lineTo(69, 92);
  copo.quadTo(50, 96, 31, 92);
  copo.closeSubpath();
  // The straw behind the drink.
  p.setPen(QPen(QColor(235, 80, 90), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(58, 40), QPointF(68, 4));
  QPainterPath liquido;
  // The drink starts slightly inside the glass walls and shares their bottom curve, so a change to
  // the base of `copo` must be repeated here.
  liquido.moveTo(27.5, 36);
  liquido.lineTo(72.5, 36);
  liquido.lineTo(69, 92);
  liquido.quadTo(50, 96, 31, 92);
  liquido.closeSubpath();
  QLinearGradient g(27, 0, 73, 0);
  g.setColorAt(0, r.liquido.lighter(125));
  g.setColorAt(0.6, r.liquido);
  g.setColorAt(1, r.liquido.darker(130));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(liquido);
  // The cream blobs hide the drink's straight top edge at 36; otherwise a lighter ellipse centred
  // on that height reads as its surface.
  if (r.variante) {
    p.setBrush(QColor(255, 248, 240));
    p.drawEllipse(QPointF(38, 34), 13, 10);
    p.drawEllipse(QPointF(55, 31), 15, 12);
    p.drawEllipse(QPointF(66, 36), 9, 8);
  } else {
    p.setBrush(r.liquido.lighter(140));
    p.drawEllipse(QRectF(27.5, 32, 45, 8));
  }
  // The glass itself: a pale rim and sides over the drink.
  p.setBrush(QColor(255, 255, 255, 40));
  p.setPen(QPen(QColor(230, 240, 255, 230), 3.2));
  p.drawPath(copo);
  p.setPen(QPen(QColor(255, 255, 255, 150), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 26), QPointF(36, 80));
}

// A soda can.
void DesenharLata(QPainter& p, const TReceita& r) {
  QRectF corpo(24, 14, 52, 80);
  QLinearGradient g(corpo.left(), 0, corpo.right(), 0);
  g.setColorAt(0, r.liquido.darker(140));
  g.setColorAt(0.35, r.liquido.lighter(130));
  g.setColorAt(1, r.liquido.darker(160));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(corpo, 8, 8);
  QLinearGradient metal(corpo.left(), 0, corpo.right(), 0);
  metal.setColorAt(0, QColor(150, 150, 160));
  metal.setColorAt(0.4, QColor(235, 235, 240));
  metal.setColorAt(1, QColor(120, 120, 130));
  // The metal ends come after the body so that they cover its rounded top and bottom.
  p.setBrush(metal);
  p.drawRoundedRect(QRectF(27, 8, 46, 12), 5, 5);
  p.drawRoundedRect(QRectF(27, 88, 46, 10), 5, 5);
  if (r.variante) {
    // A white wave across a cola can.
    QPainterPath onda;
    // The lower edge runs back from right to left, closing a band 8 units thick at both sides.
    onda.moveTo(24, 56);
    onda.cubicTo(40, 40, 58, 70, 76, 48);
    onda.lineTo(76, 56);
    onda.cubicTo(58, 78, 40, 48, 24, 64);
    onda.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 240));
    p.drawPath(onda);
  } else {
    // A label band with the guaraná fruit: red skin, white flesh, dark seed.
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(24, 42, 52, 22), 3, 3);
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(QPointF(50, 53), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 53), 4, 4);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(50, 53), 2, 2);
  }
  // The shine goes last, so that it also crosses the wave or the label.
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawRoundedRect(QRectF(31, 20, 6, 66), 3, 3);
}

// A syringe lying on the diagonal, filled with the medicine's colour.
void DesenharSeringa(QPainter& p, const TReceita& r) {
  // Without the save and restore, the turned and scaled axes would also move the emoji that
  // `Desenhar` places afterwards.
  p.save();
  // From here the origin is the centre of the box and the syringe lies along the x axis. The
  // needle's tip at 50 is scaled to 65 and turned to about (96, 4), the upper right, which leaves
  // the lower right corner free for the small emoji.
  p.translate(50, 50);
  p.rotate(-45);
  p.scale(1.3, 1.3);
  // Needle, then plunger rod and thumb rest, then the barrel over them.
  p.setPen(QPen(QColor(200, 205, 215), 3, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(30, 0), QPointF(50, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 175, 190));
  p.drawRect(QRectF(-44, -3, 20, 6));
  p.drawRoundedRect(QRectF(-50, -12, 6, 24), 2, 2);
  p.setBrush(QColor(150, 155, 170));
  p.drawRoundedRect(QRectF(-27, -14, 5, 28), 2, 2);
  // The gradient runs across the barrel, not along it, which makes it look round.
  QLinearGradient g(0, -10, 0, 10);
  g.setColorAt(0, r.liquido.lighter(140));
  g.setColorAt(0.5, r.liquido);
  g.setColorAt(1, r.liquido.darker(140));
  p.setBrush(g);
  p.drawRect(QRectF(-14, -9, 38, 18));
  p.setBrush(QColor(60, 60, 70));
  // The stopper ends at -14, exactly where the liquid begins; move them together.
  p.drawRect(QRectF(-18, -9, 4, 18));
  p.setBrush(QColor(220, 225, 235));
  p.drawRect(QRectF(24, -5, 7, 10));
  // The glass barrel with its marks.
  p.setBrush(QColor(255, 255, 255, 45));
  p.setPen(QPen(QColor(235, 242, 255), 2.5));
  p.drawRoundedRect(QRectF(-22, -10, 47, 20), 3, 3);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.6));
  for (double x : {-10.0, -2.0, 6.0, 14.0}) p.drawLine(QPointF(x, -10), QPointF(x, -4));
  p.setPen(QPen(QColor(255, 255, 255, 140), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-16, -5), QPointF(20, -5));
  p.restore();
}

// A treadmill: belt, deck and the handle post at the front.
void DesenharEsteira(QPainter& p) {
  p.setPen(QPen(QColor(110, 120, 140), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(80, 86), QPointF(88, 30));
  p.drawLine(QPointF(88, 30), QPointF(74, 28));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 66, 84));
  // The deck's top at 82 is also the bottom of the emoji box in `Desenhar`, so the runner stands
  // on it.
  p.drawRoundedRect(QRectF(4, 82, 86, 12), 6, 6);
  p.setBrush(QColor(30, 30, 38));
  p.drawRoundedRect(QRectF(8, 84, 78, 6), 3, 3);
  p.setBrush(QColor(230, 80, 60));
  p.drawEllipse(QPointF(88, 30), 4, 4);
}

// A round trampoline seen from the side.
void DesenharPulaPula(QPainter& p) {
  p.setPen(QPen(QColor(70, 80, 110), 5, Qt::SolidLine, Qt::RoundCap));
  // The legs lean outwards: the one at 18 ends at 14, the one at 82 at 86. The mat is painted
  // later and hides their upper ends.
  for (double x : {18.0, 40.0, 60.0, 82.0}) p.drawLine(QPointF(x, 74), QPointF(x + (x < 50 ? -4 : 4), 96));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 120, 220));
  p.drawEllipse(QRectF(6, 62, 88, 22));
  p.setBrush(QColor(25, 25, 35));
  p.drawEllipse(QRectF(16, 64, 68, 15));
}

// A pull-up bar on two posts.
void DesenharBarraFixa(QPainter& p) {
  p.setPen(QPen(QColor(90, 100, 120), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 14), QPointF(12, 96));
  p.drawLine(QPointF(88, 14), QPointF(88, 96));
  p.setPen(QPen(QColor(215, 220, 230), 6, Qt::SolidLine, Qt::RoundCap));
  // The bar's height goes with the emoji box in `Desenhar`, which starts at 13, the upper edge of
  // this 6-unit line.
  p.drawLine(QPointF(12, 16), QPointF(88, 16));
}

// One emoji alone, or with a corner emoji.
TReceita Emoji(const char* id, const char* emoji, const char* selo = "") {
  TReceita r;
  r.id = QString::fromUtf8(id);
  r.emoji = QString::fromUtf8(emoji);
  r.selo = QString::fromUtf8(selo);
  return r;
}

// A drawing of ours, with its colour, a corner emoji and an emoji on it.
TReceita Desenho(const char* id, TDesenho desenho, QColor cor, const char* selo = "", const char* emoji = "",
                 bool variante = false) {
  // Mind the order: this function takes the corner emoji before the main one, while `Emoji` takes
  // the main one first.
  TReceita r = Emoji(id, emoji, selo);
  r.desenho = desenho;
  r.liquido = cor;
  r.variante = variante;
  return r;
}

}  // namespace

const std::vector<TReceita>& Receitas() {
  using D = TDesenho;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The entries are sorted by id.
  static const std::vector<TReceita> lista = {
      Desenho("achocolatado", D::Copo, QColor(120, 70, 40), "🍫"),
      Emoji("agua", "💧"),
      Emoji("banana", "🍌"),
      Desenho("barra_fixa", D::BarraFixa, {}, "", "🙆"),
      Emoji("cachorro_quente", "🌭"),
      Emoji("cafe", "☕"),
      Desenho("cha_gelado", D::Copo, QColor(190, 110, 30), "🧊"),
      Emoji("chocolate", "🍫"),
      Emoji("coxa_frango", "🍗"),
      Emoji("cupcake", "🧁"),
      Desenho("esteira", D::Esteira, {}, "", "🏃"),
      Emoji("futebol", "⚽"),
      Desenho("guarana", D::Lata, QColor(30, 150, 60)),
      Emoji("hamburguer", "🍔"),
      Desenho("injecao_adrenalina", D::Seringa, QColor(255, 150, 20), "⚡"),
      Desenho("injecao_azul", D::Seringa, QColor(40, 120, 240)),
      Desenho("injecao_humor", D::Seringa, QColor(255, 110, 180), "😄"),
      Desenho("injecao_magica", D::Seringa, QColor(150, 80, 230), "✨"),
      Desenho("injecao_saciedade", D::Seringa, QColor(150, 200, 60), "🍽"),
      Desenho("injecao_verde", D::Seringa, QColor(40, 190, 80)),
      Desenho("injecao_vermelha", D::Seringa, QColor(230, 40, 50)),
      Emoji("ioga", "🧘"),
      Desenho("limonada", D::Copo, QColor(240, 230, 120), "🍋"),
      Emoji("maca", "🍎"),
      Desenho("milkshake", D::Copo, QColor(245, 150, 180), "🍓", "", true),
      Emoji("pizza", "🍕"),
      Emoji("poltrona", "🛋"),
      Desenho("pula_pula", D::PulaPula, {}, "", "🤸"),
      Desenho("refrigerante", D::Lata, QColor(200, 20, 30), "", "", true),
      Emoji("rosquinha", "🍩"),
      Desenho("suco_laranja", D::Copo, QColor(250, 150, 30), "🍊"),
      Desenho("suco_uva", D::Copo, QColor(120, 40, 130), "🍇"),
      Emoji("video_game", "🎮"),
  };
  return lista;
}

QImage Desenhar(const TReceita& r, const QFont& fonte, int lado) {
  QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // From here on everything is in hundredths of the side: at 256 pixels one unit is 2.56 pixels.
  p.scale(lado / 100.0, lado / 100.0);
  switch (r.desenho) {
    case TDesenho::Copo: DesenharCopo(p, r); break;
    case TDesenho::Lata: DesenharLata(p, r); break;
    case TDesenho::Seringa: DesenharSeringa(p, r); break;
    case TDesenho::Esteira: DesenharEsteira(p); break;
    case TDesenho::PulaPula: DesenharPulaPula(p); break;
    case TDesenho::BarraFixa: DesenharBarraFixa(p); break;
    case TDesenho::Nenhum: break;
  }
  if (!r.emoji.isEmpty()) {
    QImage e = Renderizar(r.emoji, fonte);
    // The first match wins, so the three exercise drawings keep their own boxes even with a corner
    // emoji. The trampoline's box ends at 58, above the mat's top at 62, which puts the figure in
    // the air. Other emoji nearly fill the picture, or shrink to 84 units when a corner emoji
    // follows.
    QRectF caixa = r.desenho == TDesenho::PulaPula    ? QRectF(24, 0, 52, 58)
                   : r.desenho == TDesenho::BarraFixa ? QRectF(20, 13, 60, 60)
                   : r.desenho == TDesenho::Esteira   ? QRectF(10, 4, 70, 78)
                   : r.selo.isEmpty()                 ? QRectF(2, 2, 96, 96)
                                                      : QRectF(0, 0, 84, 84);
    Encaixar(p, e, caixa);
  }
  if (!r.selo.isEmpty()) {
    QImage s = Renderizar(r.selo, fonte);
    // The corner emoji is painted last and may overlap what is below: its box starts at 56, while
    // a main emoji beside it can reach 84. On a syringe it is a little smaller.
    Encaixar(p, s, r.desenho == TDesenho::Seringa ? QRectF(58, 58, 40, 40) : QRectF(56, 56, 44, 44));
  }
  return img;
}

}  // namespace zelu::icones

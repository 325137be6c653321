/*
 * Draws the pet with QPainter from a posture, a phase and a direction. Montar first turns the
 * TQuadro into a TCena, a plain description of where hands, feet, head and face go; DesenharPet
 * then paints that scene back to front and adds the posture's props. Coordinates are fixed picture
 * units centred on x = 64 with y growing downward, so any scaling must already be set on the
 * painter. The body parts share the offsets abaixa and pulo, which must be applied alike or the
 * figure comes apart.
 */
#include "DesenhoPet.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zelu::pet {
namespace {

const QColor kContorno(70, 38, 62);
const QColor kPele(255, 222, 198);
const QColor kCabelo(128, 78, 52);
const QColor kCabeloClaro(168, 108, 74);
const QColor kVestido(118, 92, 206);
const QColor kGola(250, 246, 255);
const QColor kSapato(92, 58, 84);
// The fourth value is alpha, so the skin shows through the cheeks.
const QColor kBochecha(255, 138, 158, 150);
const QColor kLaco(255, 112, 164);
const QColor kBoca(196, 60, 84);
const QColor kLingua(255, 140, 160);

enum class TOlhos { Abertos, Fechados, Felizes, Piscando, Surpresos, Apertados, Sonolentos, EspiandoV };
enum class TBoca { Sorriso, Aberta, O, Lingua, Reta, Mastiga, Pequena };

// The defaults describe her standing with straight arms, so Montar sets only what a posture
// changes. Names ending in E are on the picture's left, those in D on its right.
struct TCena {
  // Body placement.
  double abaixa = 0;   // sitting lowers everything above the feet
  // Positive turns clockwise about the neck. It moves the head alone, so hands placed near the
  // face must allow for it.
  double inclina = 0;  // head tilt, degrees
  double rostoX = 0;   // face turned toward where she goes
  // Negative is up, since y grows downward.
  double pulo = 0;     // a small bob while walking
  bool sentada = false;
  bool saiaRodada = false;  // a tutu
  TOlhos olhos = TOlhos::Abertos;
  TBoca boca = TBoca::Sorriso;
  // Hands, where they end up (shoulders are fixed to the body).
  QPointF maoE{46, 104}, maoD{82, 104};
  // Braco tests only x, so an elbow must have x of 0 or more to be drawn.
  QPointF cotoveloE{-1, -1}, cotoveloD{-1, -1};  // negative: straight arm
  // It also changes the paint order: these arms go in before the body, without V fingers.
  bool bracosAtras = false;                      // hands behind the head
  bool vE = false, vD = false;                   // a V with the fingers
  // 0 points right and, with y downward, -90 points up.
  double anguloVE = -90, anguloVD = -90;         // where the V points, degrees
  // Feet: offsets of each shoe and whether it is lifted.
  QPointF peE{0, 0}, peD{0, 0};
  // Narrows the left shoe only; the seated legs ignore it.
  bool pontaDosPes = false;
};

QPen Traco(double largura = 2) {
  QPen p(kContorno, largura);
  p.setJoinStyle(Qt::RoundJoin);
  p.setCapStyle(Qt::RoundCap);
  return p;
}

void Forma(QPainter& p, const QPainterPath& caminho, const QColor& cor, double largura = 2) {
  p.setPen(Traco(largura));
  p.setBrush(cor);
  p.drawPath(caminho);
}

void Elipse(QPainter& p, QPointF c, double rx, double ry, const QColor& cor, double largura = 2) {
  // A QPen of width 0 would still draw a one-pixel line, so no outline needs NoPen.
  p.setPen(largura > 0 ? Traco(largura) : Qt::NoPen);
  p.setBrush(cor);
  p.drawEllipse(c, rx, ry);
}

// A limb: a thick rounded stroke with an outline.
void Membro(QPainter& p, const QPolygonF& linha, const QColor& cor, double grossura) {
  // The line needs at least one point, as the first is read unconditionally.
  QPainterPath c;
  c.moveTo(linha[0]);
  for (int i = 1; i < linha.size(); ++i) c.lineTo(linha[i]);
  p.setBrush(Qt::NoBrush);
  // The dark stroke is 3 wider than the coloured one laid over it, leaving 1.5 of outline on
  // either side: a limb of 6 is drawn over a stroke of 9.
  p.setPen(Traco(grossura + 3));
  p.drawPath(c);
  QPen dentro(cor, grossura);
  dentro.setCapStyle(Qt::RoundCap);
  dentro.setJoinStyle(Qt::RoundJoin);
  p.setPen(dentro);
  p.drawPath(c);
}

void Dedos(QPainter& p, QPointF mao, double angulo) {
  for (double abre : {-16.0, 16.0}) {
    // With an angle of -90 the fingers point to -106 and -74 degrees, so their tips land about 2.5
    // to each side of the hand and 8.7 above it.
    double a = (angulo + abre) * M_PI / 180;
    QPointF ponta = mao + QPointF(std::cos(a), std::sin(a)) * 9;
    Membro(p, QPolygonF{mao, ponta}, kPele, 2.6);
  }
}

void Braco(QPainter& p, QPointF ombro, QPointF cotovelo, QPointF mao, bool v, double anguloV) {
  QPolygonF l{ombro};
  if (cotovelo.x() >= 0) l << cotovelo;
  l << mao;
  Membro(p, l, kPele, 6);
  if (v) Dedos(p, mao, anguloV);
  // The hand goes on last to cover the joints where the arm and the fingers meet.
  Elipse(p, mao, 4.2, 4.2, kPele, 1.6);
}

void Pernas(QPainter& p, const TCena& c) {
  // Seated legs use fixed positions; the foot offsets and the bob have no effect here.
  if (c.sentada) {
    // Sitting on the edge: short legs forward, shoes toward us.
    for (double lado : {-1.0, 1.0}) {
      QPointF pe(64 + lado * 11, 123);
      Membro(p, QPolygonF{QPointF(64 + lado * 8, 112), pe}, kPele, 6);
      Elipse(p, pe + QPointF(0, 1), 7.5, 4.5, kSapato);
    }
    return;
  }
  for (double lado : {-1.0, 1.0}) {
    QPointF desvio = lado < 0 ? c.peE : c.peD;
    // The hip follows the bob but the ankle does not, so the legs stretch slightly while the feet
    // stay on the ground.
    QPointF quadril(64 + lado * 7, 108 + c.pulo);
    QPointF tornozelo = QPointF(64 + lado * 9, 121) + desvio;
    Membro(p, QPolygonF{quadril, tornozelo}, kPele, 6);
    double largura = c.pontaDosPes && lado < 0 ? 4.5 : 7.5;
    Elipse(p, tornozelo + QPointF(lado * 1.5, 2.5), largura, 4.2, kSapato);
  }
}

void Vestido(QPainter& p, const TCena& c) {
  // The top follows abaixa and the hem does not, so sitting shortens the dress: 82 to 112 standing
  // becomes 94 to 116 seated.
  double y0 = 82 + c.abaixa + c.pulo, y1 = (c.sentada ? 116 : 112) + c.pulo;
  double baixa = c.saiaRodada ? 30 : c.sentada ? 26 : 23;
  QPainterPath v;
  v.moveTo(52, y0);
  v.lineTo(76, y0);
  // The outline runs down the right side, along the hem from right to left, and back up the left.
  v.quadTo(80, y0 + 8, 64 + baixa, y1);
  if (c.saiaRodada) {
    // Scalloped hem of the tutu.
    for (int i = 0; i < 6; ++i) {
      // Six scallops of baixa / 3 span the full width: with 30 they step by 10 from x 94 to x 34.
      // The last must end at 64 - baixa, where the left side starts.
      double x0 = 64 + baixa - i * baixa / 3, x1 = x0 - baixa / 3;
      v.quadTo((x0 + x1) / 2, y1 + 6, x1, y1);
    }
  } else {
    v.quadTo(64, y1 + 5, 64 - baixa, y1);
  }
  v.quadTo(48, y0 + 8, 52, y0);
  Forma(p, v, kVestido);
  // A white collar and two buttons.
  QPainterPath g;
  g.moveTo(54, y0);
  g.quadTo(58, y0 + 7, 64, y0 + 3);
  g.quadTo(70, y0 + 7, 74, y0);
  g.closeSubpath();
  Forma(p, g, kGola, 1.6);
  Elipse(p, QPointF(64, y0 + 12), 1.6, 1.6, kGola, 0);
  Elipse(p, QPointF(64, y0 + 19), 1.6, 1.6, kGola, 0);
}

// The left flag matters only to the shapes that differ between the two eyes, the wink and the
// squeezed pair.
void Olho(QPainter& p, QPointF c, TOlhos tipo, bool esquerdo) {
  p.setBrush(Qt::NoBrush);
  switch (tipo) {
    case TOlhos::Abertos:
    case TOlhos::EspiandoV:
      Elipse(p, c, 4.2, 5.6, kContorno, 0);
      Elipse(p, c + QPointF(-1.4, -2.2), 1.7, 1.9, Qt::white, 0);
      Elipse(p, c + QPointF(1.4, 2.4), 0.9, 0.9, Qt::white, 0);
      break;
    case TOlhos::Surpresos:
      Elipse(p, c, 5, 5.6, Qt::white, 1.8);
      Elipse(p, c, 1.8, 2.2, kContorno, 0);
      break;
    case TOlhos::Fechados:  // ︶
      p.setPen(Traco(2.2));
      // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock: 200 to
      // 340 is the lower part of the ellipse, while the 20 to 160 used for happy eyes is the upper
      // part.
      p.drawArc(QRectF(c.x() - 5, c.y() - 4, 10, 7), 200 * 16, 140 * 16);
      break;
    case TOlhos::Felizes:  // ^
      p.setPen(Traco(2.2));
      p.drawArc(QRectF(c.x() - 5, c.y() - 2, 10, 8), 20 * 16, 140 * 16);
      break;
    case TOlhos::Piscando:
      if (esquerdo) {
        p.setPen(Traco(2.2));
        p.drawArc(QRectF(c.x() - 5, c.y() - 2, 10, 8), 20 * 16, 140 * 16);
      } else {
        // Recurses just once, as the open case draws directly.
        Olho(p, c, TOlhos::Abertos, false);
      }
      break;
    case TOlhos::Apertados: {  // > <
      p.setPen(Traco(2.2));
      // Mirrors the shape so that both points face the nose.
      double s = esquerdo ? 1 : -1;
      p.drawPolyline(QPolygonF{c + QPointF(-4 * s, -4), c + QPointF(3 * s, 0), c + QPointF(-4 * s, 4)});
      break;
    }
    case TOlhos::Sonolentos:
      Elipse(p, c + QPointF(0, 1.5), 4, 3, kContorno, 0);
      p.setPen(Traco(2));
      p.drawLine(c + QPointF(-5, -0.5), c + QPointF(5, -0.5));
      break;
  }
}

void Boca(QPainter& p, QPointF c, TBoca tipo) {
  switch (tipo) {
    case TBoca::Sorriso:
      p.setPen(Traco(1.8));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(c.x() - 4, c.y() - 3, 8, 5), 200 * 16, 140 * 16);
      break;
    case TBoca::Aberta: {
      QPainterPath b;
      b.moveTo(c + QPointF(-5, -1));
      b.quadTo(c + QPointF(0, 0), c + QPointF(5, -1));
      // The lower curve's control point is 9 down, but a quadratic passes halfway to it, so the
      // mouth opens to about 4 below c.
      b.quadTo(c + QPointF(0, 9), c + QPointF(-5, -1));
      Forma(p, b, kBoca, 1.6);
      Elipse(p, c + QPointF(0, 4), 2.6, 1.6, kLingua, 0);
      break;
    }
    case TBoca::O: Elipse(p, c + QPointF(0, 1), 2.8, 3.4, kBoca, 1.6); break;
    case TBoca::Pequena: Elipse(p, c + QPointF(0, 1), 1.6, 1.8, kBoca, 1.2); break;
    case TBoca::Lingua:
      p.setPen(Traco(1.8));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(c.x() - 5, c.y() - 3, 10, 5), 200 * 16, 140 * 16);
      Elipse(p, c + QPointF(2, 3), 2.4, 2.8, kLingua, 1.4);
      break;
    case TBoca::Reta:
      p.setPen(Traco(2));
      p.drawLine(c + QPointF(-3.5, 1), c + QPointF(3.5, 1));
      break;
    case TBoca::Mastiga:
      p.setPen(Traco(1.8));
      p.drawPolyline(QPolygonF{c + QPointF(-4, 1), c + QPointF(-1.5, -0.5), c + QPointF(1.5, 1.5), c + QPointF(4, 0)});
      break;
  }
}

// Kept apart from Cabeca because this hair must be painted before the body and the face after it.
// Both calls need the same y and the same tilt.
void CabecaAtras(QPainter& p, double y) {
  // Two buns and the hair behind the head.
  Elipse(p, QPointF(37, y - 22), 10, 10, kCabelo);
  Elipse(p, QPointF(91, y - 22), 10, 10, kCabelo);
  QPainterPath t;
  t.addEllipse(QPointF(64, y - 2), 33, 30);
  Forma(p, t, kCabelo);
}

void Cabeca(QPainter& p, const TCena& c, double y) {
  // Skin first, then bangs and bow, then the face, so each layer covers the edges of the one
  // below.
  Elipse(p, QPointF(64, y), 29, 26, kPele);
  // Bangs: a cap over the top of the head with a scalloped edge.
  QPainterPath f;
  f.moveTo(35, y + 2);
  // The curve peaks at its midpoint, a quarter of y + 2 plus three quarters of y - 36, which is y
  // - 26.5. That just clears the top of the face at y - 26.
  f.cubicTo(33, y - 36, 95, y - 36, 93, y + 2);
  f.quadTo(88, y - 6, 82, y - 10);
  f.quadTo(76, y - 2, 70, y - 10);
  f.quadTo(63, y - 1, 56, y - 11);
  f.quadTo(48, y - 3, 44, y - 10);
  f.quadTo(39, y - 5, 35, y + 2);
  Forma(p, f, kCabelo);
  p.setPen(QPen(kCabeloClaro, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(46, y - 24, 20, 12), 60 * 16, 70 * 16);
  // A bow on one bun.
  QPainterPath l;
  QPointF b(84, y - 28);
  l.moveTo(b);
  l.lineTo(b + QPointF(-7, -5));
  l.lineTo(b + QPointF(-7, 5));
  l.closeSubpath();
  l.moveTo(b);
  l.lineTo(b + QPointF(7, -5));
  l.lineTo(b + QPointF(7, 5));
  l.closeSubpath();
  Forma(p, l, kLaco, 1.6);
  Elipse(p, b, 2.2, 2.2, kLaco, 1.4);

  // Only the cheeks, eyes and mouth shift; the head and hair stay put, which reads as the face
  // turning.
  double r = c.rostoX;
  Elipse(p, QPointF(46 + r, y + 12), 5, 3, kBochecha, 0);
  Elipse(p, QPointF(82 + r, y + 12), 5, 3, kBochecha, 0);
  Olho(p, QPointF(53 + r, y + 4), c.olhos, true);
  Olho(p, QPointF(75 + r, y + 4), c.olhos, false);
  Boca(p, QPointF(64 + r, y + 14), c.boca);
}

void Texto(QPainter& p, QPointF onde, const QString& t, double tamanho, const QColor& cor) {
  QFont fonte("DejaVu Sans");
  fonte.setBold(true);
  fonte.setPixelSize(int(tamanho));
  QPainterPath c;
  // Text becomes a path so it can be stroked and then filled; the fill covers the inner half of
  // the stroke and leaves a 1.5 outline. onde is the start of the baseline, not a corner.
  c.addText(onde, fonte, t);
  p.setPen(QPen(kContorno, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(c);
  p.setPen(Qt::NoPen);
  p.setBrush(cor);
  p.drawPath(c);
}

void Maca(QPainter& p, QPointF c) {
  Elipse(p, c, 6.5, 6, QColor(232, 56, 64));
  p.setPen(Traco(1.6));
  p.drawLine(c + QPointF(0, -5), c + QPointF(1, -9));
  QPainterPath folha;
  folha.moveTo(c + QPointF(1, -8));
  folha.quadTo(c + QPointF(6, -12), c + QPointF(8, -8));
  folha.quadTo(c + QPointF(4, -6), c + QPointF(1, -8));
  Forma(p, folha, QColor(96, 196, 96), 1.2);
  Elipse(p, c + QPointF(-2.5, -2), 1.4, 1.8, QColor(255, 200, 200), 0);
}

void Copo(QPainter& p, QPointF c) {
  p.setPen(Traco(1.6));
  p.setBrush(Qt::NoBrush);
  p.drawLine(c + QPointF(-2, -7), c + QPointF(-6, -16));  // straw to her mouth
  QPainterPath k;
  k.moveTo(c + QPointF(-6, -7));
  k.lineTo(c + QPointF(6, -7));
  k.lineTo(c + QPointF(4.5, 8));
  k.lineTo(c + QPointF(-4.5, 8));
  k.closeSubpath();
  Forma(p, k, QColor(120, 200, 255), 1.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawRect(QRectF(c.x() - 3.5, c.y() - 5, 2, 10));
}

void Estrela(QPainter& p, QPointF c, double r) {
  QPainterPath e;
  for (int i = 0; i < 8; ++i) {
    // Vertices come every 45 degrees starting at the top, alternating between r and 0.38 r, which
    // makes four points. With r = 5 the inner ones lie 1.9 from the centre.
    double a = i * M_PI / 4 - M_PI / 2, raio = i % 2 ? r * 0.38 : r;
    QPointF q = c + QPointF(std::cos(a), std::sin(a)) * raio;
    i ? e.lineTo(q) : e.moveTo(q);
  }
  e.closeSubpath();
  Forma(p, e, QColor(255, 214, 64), 1.4);
}

// Hand and elbow positions are absolute picture coordinates, so abaixa does not move them and each
// posture must place them to suit its own body height.
TCena Montar(const TQuadro& q) {
  TCena c;
  switch (q.postura) {
    case TPostura::EmPe: c.olhos = q.fase ? TOlhos::Fechados : TOlhos::Abertos; break;
    case TPostura::Andando: {
      c.rostoX = 4 * q.direcao;
      static constexpr double kPerna[4] = {-4, 0, 4, 0};
      // The mask lets the phase run on past 3 and repeat the four steps.
      double passo = kPerna[q.fase & 3];
      // Going right in phase 0, passo is -4: the left foot is 4 back and lifted 3, the right 4
      // forward on the ground. Phase 2 swaps them, and the odd phases bring the feet level.
      c.peE = {passo * q.direcao, passo < 0 ? -3.0 : 0.0};
      c.peD = {-passo * q.direcao, passo > 0 ? -3.0 : 0.0};
      c.pulo = (q.fase & 1) ? -1.5 : 0;
      // Arms swing against the legs: in that same phase 0 the left hand moves forward to x 50.8
      // while the left foot is back.
      c.maoE = {46 - passo * q.direcao * 1.2, 103 + c.pulo};
      c.maoD = {82 + passo * q.direcao * 1.2, 103 + c.pulo};
      break;
    }
    case TPostura::Caindo:
      c.olhos = TOlhos::Surpresos;
      c.boca = TBoca::O;
      c.maoE = {30, 66};
      c.maoD = {98, 66};
      c.cotoveloE = {38, 86};
      c.cotoveloD = {90, 86};
      c.peE = {-4, -2};
      c.peD = {4, -5};
      break;
    case TPostura::Segurada:
      c.olhos = TOlhos::Apertados;
      c.boca = TBoca::O;
      c.maoE = {40, 80};
      c.maoD = {88, 80};
      c.peE = {2, 2};
      c.peD = {-2, 2};
      c.inclina = -6;
      break;
    case TPostura::Sentada:
    case TPostura::Dormindo:
    case TPostura::Comendo:
    case TPostura::Bebendo:
      c.sentada = true;
      // Lowers the head centre from 58 to 70, which puts the mouth at y 84, near the raised hand
      // of the eating and drinking poses.
      c.abaixa = 12;
      c.maoE = {50, 112};
      c.maoD = {78, 112};
      if (q.postura == TPostura::Dormindo) {
        c.olhos = TOlhos::Fechados;
        c.boca = TBoca::Pequena;
        c.inclina = -10;
      } else if (q.postura == TPostura::Comendo) {
        c.boca = q.fase ? TBoca::Mastiga : TBoca::Aberta;
        c.olhos = q.fase ? TOlhos::Felizes : TOlhos::Abertos;
        c.maoD = {78, 92};
        c.cotoveloD = {86, 104};
      } else if (q.postura == TPostura::Bebendo) {
        c.boca = TBoca::Pequena;
        c.olhos = TOlhos::Felizes;
        c.maoD = {76, 98};
        c.cotoveloD = {86, 106};
      }
      break;
    case TPostura::PoseV:
      c.olhos = TOlhos::Felizes;
      c.boca = TBoca::Aberta;
      c.maoE = {30, 64};
      c.maoD = {98, 64};
      c.vE = c.vD = true;
      // The angles mirror each other about -90, so both Vs lean outward.
      c.anguloVE = -115;
      c.anguloVD = -65;
      break;
    case TPostura::PoseVUm:
      c.boca = TBoca::Aberta;
      c.maoD = {98, 62};
      c.cotoveloD = {92, 84};
      c.vD = true;
      c.anguloVD = -75;
      c.maoE = {52, 104};
      c.cotoveloE = {38, 96};  // hand on the hip
      c.inclina = -5;
      break;
    case TPostura::PoseVOlhos:
      c.olhos = TOlhos::EspiandoV;
      c.boca = TBoca::Lingua;
      c.maoD = {90, 64};
      c.cotoveloD = {94, 86};
      c.vD = true;
      // From the hand at x 90 the fingertips reach about x 81, next to the right eye.
      c.anguloVD = 180;  // sideways, framing the eye
      c.inclina = 6;
      break;
    case TPostura::Piscadela:
      c.olhos = TOlhos::Piscando;
      c.boca = TBoca::Lingua;
      c.maoE = {52, 104};
      c.cotoveloE = {38, 96};
      c.maoD = {76, 104};
      c.cotoveloD = {90, 96};
      c.inclina = -8;
      break;
    case TPostura::PoseX:
      c.olhos = TOlhos::Apertados;
      c.boca = TBoca::Reta;
      // Each hand ends on the opposite side, which crosses the arms; the right one is painted
      // later and lies on top.
      c.maoE = {84, 90};
      c.maoD = {44, 90};
      c.cotoveloE = {60, 100};
      c.cotoveloD = {68, 100};
      break;
    case TPostura::Bailarina:
      c.olhos = TOlhos::Fechados;
      c.boca = TBoca::Sorriso;
      c.saiaRodada = true;
      c.pontaDosPes = true;
      c.maoE = {58, 18};
      c.maoD = {70, 18};
      c.cotoveloE = {34, 44};
      c.cotoveloD = {94, 44};
      c.peE = {3, 0};
      c.peD = {10, -10};
      break;
    case TPostura::Descanso:
      c.olhos = TOlhos::Sonolentos;
      c.boca = TBoca::Sorriso;
      c.bracosAtras = true;
      // Both hands lie within the head's outline and get covered by it, while the elbows at x 28
      // and 100 stick out past the hair.
      c.maoE = {46, 44};
      c.maoD = {82, 44};
      c.cotoveloE = {28, 58};
      c.cotoveloD = {100, 58};
      // Opposite shifts of 6 bring the ankles together, from x 55 and 73 to 61 and 67.
      c.peE = {6, 0};
      c.peD = {-6, 0};
      c.inclina = 4;
      break;
    case TPostura::Tossir:
      c.olhos = TOlhos::Apertados;
      c.boca = TBoca::O;
      // The mouth is at y 72 here, so the hand ends up just below it.
      c.maoD = {62, 76};
      c.cotoveloD = {82, 100};
      c.inclina = -4;
      break;
  }
  return c;
}

}  // namespace

// Paint order does the layering: back hair, arms if behind, legs, dress, head, arms if in front,
// then props. The outer save and restore hand the painter back with its pen, brush, transform and
// hints as they were.
void DesenharPet(QPainter& p, const TQuadro& q) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  TCena c = Montar(q);
  const double yCabeca = 58 + c.abaixa + c.pulo;
  // Shoulders, neck and head use the same offsets as the top of the dress; a change to one needs
  // the others to follow.
  const QPointF ombroE(53, 88 + c.abaixa + c.pulo), ombroD(75, 88 + c.abaixa + c.pulo);
  const QPointF pescoco(64, 84 + c.abaixa + c.pulo);

  // Rotates about the neck rather than the origin. It changes the painter's transform, so each use
  // needs its own save and restore or the body would tilt as well.
  auto giraCabeca = [&] {
    p.translate(pescoco);
    p.rotate(c.inclina);
    p.translate(-pescoco);
  };

  p.save();
  giraCabeca();
  CabecaAtras(p, yCabeca);
  p.restore();
  if (c.bracosAtras) {
    Braco(p, ombroE, c.cotoveloE, c.maoE, false, 0);
    Braco(p, ombroD, c.cotoveloD, c.maoD, false, 0);
  }
  Pernas(p, c);
  Vestido(p, c);
  p.save();
  giraCabeca();
  Cabeca(p, c, yCabeca);
  p.restore();
  // Painted after the head so that raised hands pass in front of the face.
  if (!c.bracosAtras) {
    Braco(p, ombroE, c.cotoveloE, c.maoE, c.vE, c.anguloVE);
    Braco(p, ombroD, c.cotoveloD, c.maoD, c.vD, c.anguloVD);
  }

  // Props come last and outside the head's rotation, so those at fixed coordinates do not follow a
  // tilt.
  switch (q.postura) {
    case TPostura::Dormindo: {
      // "Zzz" rising, one letter more at each breath.
      const QPointF onde[3] = {{92, 52}, {102, 38}, {112, 22}};
      // Phase 0 shows one letter, phase 1 two, and phase 2 or more all three, at sizes 12, 16 and
      // 20. The second test keeps a larger phase inside the array.
      for (int i = 0; i <= q.fase && i < 3; ++i)
        Texto(p, onde[i], i == 2 ? "Z" : "z", 12 + i * 4, QColor(150, 200, 255));
      break;
    }
    case TPostura::Comendo:
      // Placed relative to the hand, so it moves along if the pose is adjusted; the crumbs below
      // are at fixed points.
      Maca(p, c.maoD + QPointF(-3, -6));
      if (q.fase) {
        Elipse(p, QPointF(56, 96), 1.2, 1.2, QColor(232, 56, 64), 0);
        Elipse(p, QPointF(60, 100), 1, 1, QColor(232, 56, 64), 0);
      }
      break;
    case TPostura::Bebendo:
      Copo(p, c.maoD + QPointF(-2, -4));
      if (q.fase) Elipse(p, QPointF(58, 88), 1.6, 1.6, QColor(120, 200, 255), 1);
      break;
    case TPostura::Piscadela: Estrela(p, QPointF(36, 52), 6); break;
    case TPostura::PoseV:
    case TPostura::PoseVUm:
      Estrela(p, QPointF(20, 44), 5);
      Estrela(p, QPointF(110, 40), 4);
      break;
    case TPostura::Tossir: Texto(p, QPointF(4, 70), "cof", 13, QColor(235, 235, 245)); break;
    case TPostura::Caindo:
      p.setPen(QPen(kContorno, 1.6, Qt::SolidLine, Qt::RoundCap));
      for (double x : {40.0, 64.0, 88.0}) p.drawLine(QPointF(x, 8), QPointF(x, 18));
      break;
    case TPostura::Segurada:
      // A drop of worry.
      {
        QPainterPath g;
        g.moveTo(96, 44);
        g.quadTo(102, 54, 96, 56);
        g.quadTo(90, 54, 96, 44);
        Forma(p, g, QColor(150, 210, 255), 1.4);
      }
      break;
    default: break;
  }
  p.restore();
}

}  // namespace zelu::pet

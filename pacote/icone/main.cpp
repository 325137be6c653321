// Draws the program's menu icon, a pet's face, as "zelupet.png" in one or
// more square sizes: zelupet-icone <pasta> <lado>... writes
// <pasta>/<lado>x<lado>/apps/zelupet.png (the hicolor theme's layout).
// Run at build time, with plain QPainter shapes, so it needs no font.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>

namespace {

// The shared dark palette's accent and text colours.
const QColor kAcento(108, 84, 190);
const QColor kAcentoClaro(150, 128, 224);
const QColor kFundo(28, 28, 43);
const QColor kTexto(240, 240, 248);

QImage Desenhar(int lado) {
  QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 100 x 100 grid and scaled to the size asked for.
  p.scale(lado / 100.0, lado / 100.0);
  p.setPen(Qt::NoPen);

  // Ears behind the head.
  for (int lado_ : {-1, 1}) {
    QPainterPath orelha;
    orelha.moveTo(50 + lado_ * 14, 30);
    orelha.lineTo(50 + lado_ * 40, 6);
    orelha.lineTo(50 + lado_ * 42, 44);
    orelha.closeSubpath();
    p.setBrush(kAcento);
    p.drawPath(orelha);
    QPainterPath dentro;
    dentro.moveTo(50 + lado_ * 22, 30);
    dentro.lineTo(50 + lado_ * 37, 15);
    dentro.lineTo(50 + lado_ * 38, 38);
    dentro.closeSubpath();
    p.setBrush(kAcentoClaro);
    p.drawPath(dentro);
  }

  // Head.
  QLinearGradient g(0, 18, 0, 96);
  g.setColorAt(0, kAcentoClaro);
  g.setColorAt(1, kAcento);
  p.setBrush(g);
  p.drawEllipse(QRectF(8, 20, 84, 76));

  // Eyes with a light spot each.
  for (double x : {34.0, 66.0}) {
    p.setBrush(kFundo);
    p.drawEllipse(QRectF(x - 8, 44, 16, 19));
    p.setBrush(kTexto);
    p.drawEllipse(QRectF(x - 4, 47, 6, 6));
  }

  // Cheeks.
  p.setBrush(QColor(255, 140, 170, 150));
  p.drawEllipse(QRectF(16, 64, 14, 8));
  p.drawEllipse(QRectF(70, 64, 14, 8));

  // Nose and smile.
  p.setBrush(kFundo);
  p.drawEllipse(QRectF(46, 65, 8, 6));
  QPen boca(kFundo, 3.2, Qt::SolidLine, Qt::RoundCap);
  p.setPen(boca);
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(39, 64, 11, 12), 200 * 16, 140 * 16);
  p.drawArc(QRectF(50, 64, 11, 12), 200 * 16, 140 * 16);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: zelupet-icone <pasta> <lado>...\n");
    return 2;
  }
  // No display is needed to draw into images.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argcQt = 1;
  QGuiApplication app(argcQt, argv);
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int lado = std::atoi(argv[i]);
    if (lado < 16 || lado > 1024) {
      std::fprintf(stderr, "zelupet-icone: lado fora de 16..1024: %s\n", argv[i]);
      return 2;
    }
    const QString sub = pasta + QStringLiteral("/%1x%1/apps").arg(lado);
    if (!QDir().mkpath(sub) || !Desenhar(lado).save(sub + QStringLiteral("/zelupet.png"), "PNG")) {
      std::fprintf(stderr, "zelupet-icone: não foi possível gravar em %s\n", qPrintable(sub));
      return 1;
    }
  }
  return 0;
}

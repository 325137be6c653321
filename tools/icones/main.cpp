// Draws the shop's item pictures into a folder: one "ico_<id>.png" per item.
// Run at build time; the emoji come from Debian's Noto Color Emoji font.

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "Icones.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: desenhar-icones <pasta> [lado]\n");
    return 2;
  }
  // No display is needed to draw into images.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argcQt = 1;
  QGuiApplication app(argcQt, argv);
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  const int lado = argc > 2 ? std::atoi(argv[2]) : 104;
  if (lado < 16 || lado > 1024) {
    std::fprintf(stderr, "desenhar-icones: lado fora de 16..1024\n");
    return 2;
  }
  if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"))) {
    std::fprintf(stderr, "desenhar-icones: falta a fonte Noto Color Emoji (pacote fonts-noto-color-emoji)\n");
    return 1;
  }
  QFont fonte(QStringLiteral("Noto Color Emoji"));
  fonte.setPixelSize(200);
  if (!QDir().mkpath(pasta)) {
    std::fprintf(stderr, "desenhar-icones: não foi possível criar %s\n", argv[1]);
    return 1;
  }
  for (const auto& r : zelu::icones::Receitas()) {
    const QString arquivo = pasta + QStringLiteral("/ico_") + r.id + QStringLiteral(".png");
    if (!zelu::icones::Desenhar(r, fonte, lado).save(arquivo, "PNG")) {
      std::fprintf(stderr, "desenhar-icones: não foi possível gravar %s\n", qPrintable(arquivo));
      return 1;
    }
  }
  return 0;
}

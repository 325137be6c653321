// The yardstick of the start-up benchmark: a bare Qt Widgets window, built
// with the same flags as ZeluPet and marking its first paint the same way.
#include <QApplication>
#include <QWidget>

#include "app/MarcaPintura.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zelu::InstalarMarcaPintura();
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("Janela nua"));
  janela.resize(480, 360);
  janela.show();
  return QApplication::exec();
}

#include "app/Modos.h"

#include <QApplication>

#include "views/apoie/TApoieView.h"

namespace zelu {

int ModoApoie(const TContextoModo& c) {
  TApoieView janela(LerOpcoesJanela(c.args, c.ferramenta), QString::fromStdString(c.pasta));
  janela.show();
  return QApplication::exec();
}

}  // namespace zelu

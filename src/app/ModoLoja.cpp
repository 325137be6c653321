#include "app/Modos.h"

#include <QApplication>

#include "views/loja/TLojaView.h"

namespace zelu {

int ModoLoja(const TContextoModo& c) {
  TLojaView janela(LerOpcoesJanela(c.args, c.ferramenta), QString::fromStdString(c.pasta),
                   LerOpcaoTexto(c.args, kOpcaoFiltro, ""));
  janela.show();
  return QApplication::exec();
}

}  // namespace zelu

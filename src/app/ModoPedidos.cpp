#include "app/Modos.h"

#include <QApplication>

#include "views/pedidos/TPedidosView.h"

namespace zelu {

int ModoPedidos(const TContextoModo& c) {
  TPedidosView janela(LerOpcoesJanela(c.args, c.ferramenta), QString::fromStdString(c.pasta));
  janela.show();
  return QApplication::exec();
}

}  // namespace zelu

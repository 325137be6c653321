/*
 * Runs TPedidosView as a window; its exit status is the mode's.
 */
#include "app/AbrirJanela.h"
#include "views/pedidos/TPedidosView.h"

namespace zelu {

int ModoPedidos(const TContextoModo& c) { return AbrirJanela<TPedidosView>(c); }

}  // namespace zelu

/*
 * Opens TLojaView, handing it the kOpcaoFiltro text as an extra argument.
 */
#include "app/AbrirJanela.h"
#include "views/loja/TLojaView.h"

namespace zelu {

int ModoLoja(const TContextoModo& c) { return AbrirJanela<TLojaView>(c, LerOpcaoTexto(c.args, kOpcaoFiltro, "")); }

}  // namespace zelu

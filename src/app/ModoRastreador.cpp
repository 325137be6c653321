/*
 * Adapts the tracker to TEntradaModo, passing on only the arguments.
 */
#include "app/Modos.h"
#include "tracker/Rastreador.h"

namespace zelu {

int ModoRastreadorEntrada(const TContextoModo& c) { return ModoRastreador(c.args); }

}  // namespace zelu

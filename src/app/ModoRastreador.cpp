#include "tracker/Rastreador.h"
#include "app/Modos.h"

namespace zelu {

int ModoRastreadorEntrada(const TContextoModo& c) { return ModoRastreador(c.args); }

}  // namespace zelu

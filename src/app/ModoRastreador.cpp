#include "app/Modos.h"
#include "tracker/ModoRastreador.h"

namespace zelu {

int ModoRastreadorEntrada(const TContextoModo& c) { return ModoRastreador(c.args); }

}  // namespace zelu

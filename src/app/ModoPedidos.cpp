#include "app/Modos.h"

namespace zelu {

int ModoPedidos(const TContextoModo& c) { return AindaNaoDisponivel(c); }

}  // namespace zelu

#include "app/Modos.h"

namespace zelu {

int ModoLoja(const TContextoModo& c) { return AindaNaoDisponivel(c); }

}  // namespace zelu

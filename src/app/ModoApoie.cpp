#include "app/Modos.h"

namespace zelu {

int ModoApoie(const TContextoModo& c) { return AindaNaoDisponivel(c); }

}  // namespace zelu

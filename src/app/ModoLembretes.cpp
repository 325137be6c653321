#include "app/Modos.h"

namespace zelu {

int ModoLembretes(const TContextoModo& c) { return AindaNaoDisponivel(c); }

}  // namespace zelu

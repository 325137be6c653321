#include "app/Modos.h"

namespace zelu {

int ModoAtualizar(const TContextoModo& c) { return AindaNaoDisponivel(c); }

}  // namespace zelu

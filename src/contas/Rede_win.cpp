// Windows: everything is linked into the program.
#include "contas/Rede.h"

namespace zelu {

const TRede& Rede() { return RedeLigada(); }

}  // namespace zelu

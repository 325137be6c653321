/*
 * Runs the TLembretesView window through AbrirJanela, with no extra constructor arguments.
 */
#include "app/AbrirJanela.h"
#include "views/lembretes/TLembretesView.h"

namespace zelu {

int ModoLembretes(const TContextoModo& c) { return AbrirJanela<TLembretesView>(c); }

}  // namespace zelu

/*
 * Opens the TApoieView window and returns the event loop's exit status.
 */
#include "app/AbrirJanela.h"
#include "views/apoie/TApoieView.h"

namespace zelu {

int ModoApoie(const TContextoModo& c) { return AbrirJanela<TApoieView>(c); }

}  // namespace zelu

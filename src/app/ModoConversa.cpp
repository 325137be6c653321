/*
 * Shows TConversaView and runs the event loop until it ends.
 */
#include "app/AbrirJanela.h"
#include "views/conversa/TConversaView.h"

namespace zelu {

int ModoConversa(const TContextoModo& c) { return AbrirJanela<TConversaView>(c); }

}  // namespace zelu

#include "app/Modos.h"

#include <QApplication>

#include "views/conversa/TConversaView.h"

namespace zelu {

int ModoConversa(const TContextoModo& c) {
  TConversaView janela(LerOpcoesJanela(c.args, c.ferramenta), QString::fromStdString(c.pasta));
  janela.show();
  return QApplication::exec();
}

}  // namespace zelu

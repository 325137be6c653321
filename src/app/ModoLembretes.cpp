#include "app/Modos.h"

#include <QApplication>

#include "views/lembretes/TLembretesView.h"

namespace zelu {

int ModoLembretes(const TContextoModo& c) {
  TLembretesView janela(LerOpcoesJanela(c.args, c.ferramenta), QString::fromStdString(c.pasta));
  janela.show();
  return QApplication::exec();
}

}  // namespace zelu

#pragma once

#include <QApplication>
#include <QString>
#include <utility>

#include "app/Modos.h"

namespace zelu {

// The entry of a windowed tool: its window from the command line's options
// and the mode's folder (plus any extra arguments of that window), shown, and
// the event loop until it closes.
template <class TJanela, class... TExtras>
int AbrirJanela(const TContextoModo& c, TExtras&&... extras) {
  TJanela janela(LerOpcoesJanela(c.args, c.ferramenta), QString::fromStdString(c.pasta),
                 std::forward<TExtras>(extras)...);
  janela.show();
  return QApplication::exec();
}

}  // namespace zelu

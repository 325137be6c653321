/*
 * Watches the whole application's events and hands those of one window to a callback ahead of
 * their targets.
 */
#include "kit/TPreviaDeTeclas.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zelu {

TPreviaDeTeclas::TPreviaDeTeclas(QWidget* janela, TVer ver, QSet<int> tipos)
    : FJanela(janela), FVer(std::move(ver)), FTipos(std::move(tipos)) {
  qApp->installEventFilter(this);
}

TPreviaDeTeclas::~TPreviaDeTeclas() { qApp->removeEventFilter(this); }

bool TPreviaDeTeclas::eventFilter(QObject* alvo, QEvent* e) {
  // FJanela reads null once the window is destroyed; the cast below relies on isWidgetType.
  if (!FJanela || !FTipos.contains(e->type()) || !alvo->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(alvo);
  return w->window() == FJanela && FVer(w, e);
}

}  // namespace zelu

#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

namespace zelu {

// A window's preview of its events: the events of the given types whose
// target is the window or a control in it reach `ver` before the target
// does (keys, also before the focused control). `ver` returns true for an
// event it has handled, which then goes no further. The window holds it and
// lets it go first in its destructor, before its controls do.
class TPreviaDeTeclas final : public QObject {
 public:
  using TVer = std::function<bool(QWidget* alvo, QEvent* e)>;
  TPreviaDeTeclas(QWidget* janela, TVer ver, QSet<int> tipos = {QEvent::KeyPress});
  ~TPreviaDeTeclas() override;

  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  QPointer<QWidget> FJanela;
  TVer FVer;
  QSet<int> FTipos;
};

}  // namespace zelu

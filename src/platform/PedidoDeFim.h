#pragma once

// The end request (platform/Sinais.h) on the Qt event loop.

#include <QObject>
#include <functional>

namespace zelu {

// `acao` runs on the event loop once an end is requested (at once when it
// already was), the ones registered last first, and not after `contexto` is
// gone. Needs the application object.
void AoPedidoDeFim(QObject* contexto, std::function<void()> acao);

}  // namespace zelu

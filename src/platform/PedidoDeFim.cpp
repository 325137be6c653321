/*
 * Runs registered actions on the Qt event loop when the end-request descriptor becomes readable.
 * AoPedidoDeFim stores them and creates one shared notifier; Avisar empties the list and calls
 * them, the last registered first. gAvisados remembers that this happened, for registrations that
 * come later.
 */
#include "platform/PedidoDeFim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/Sinais.h"

namespace zelu {
namespace {

struct TOuvinte {
  // Goes null when the object is destroyed, and its action is then skipped.
  QPointer<QObject> contexto;
  std::function<void()> acao;
};

std::vector<TOuvinte>& Ouvintes() {
  static std::vector<TOuvinte> o;
  return o;
}

QPointer<QSocketNotifier> gNotificador;
bool gAvisados = false;

void Avisar() {
  gAvisados = true;
  // The descriptor stays readable: the notifier would fire on every turn.
  if (gNotificador) gNotificador->setEnabled(false);
  const std::vector<TOuvinte> ouvintes = std::exchange(Ouvintes(), {});
  for (auto it = ouvintes.rbegin(); it != ouvintes.rend(); ++it)
    if (it->contexto) it->acao();
}

}  // namespace

void AoPedidoDeFim(QObject* contexto, std::function<void()> acao) {
  const int descritor = DescritorDoPedidoDeFim();
  if (descritor < 0 || !QCoreApplication::instance()) return;
  if (gAvisados) {
    // The notifier is off by now, so the action is queued for the event loop instead of running
    // inside this call.
    QTimer::singleShot(0, contexto, std::move(acao));
    return;
  }
  Ouvintes().push_back({contexto, std::move(acao)});
  if (!gNotificador) {
    gNotificador = new QSocketNotifier(descritor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(gNotificador, &QSocketNotifier::activated, gNotificador, [] { Avisar(); });
  }
}

}  // namespace zelu

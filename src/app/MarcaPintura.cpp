/*
 * Appends a timestamp to a file at the first paint event any widget receives. InstalarMarcaPintura
 * puts a filter on the application object, where it sees events before their targets do, and the
 * filter takes itself off after one paint.
 */
#include "app/MarcaPintura.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zelu {
namespace {

class TMarcaPintura final : public QObject {
 public:
  explicit TMarcaPintura(const char* arquivo) : QObject(QCoreApplication::instance()), FArquivo(arquivo) {}

  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Paint && alvo->isWidgetType()) {
      // The benchmark reads the same monotonic clock (CLOCK_MONOTONIC on Linux).
      const long long agora =
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      if (std::FILE* f = std::fopen(FArquivo, "a")) {
        std::fprintf(f, "pintura %lld\n", agora);
        std::fclose(f);
      }
      // Removed at once so that a second paint adds no line; deleteLater because Qt is still
      // inside this object's eventFilter.
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  // Points at getenv's own text, so the variable must stay unchanged until the first paint.
  const char* FArquivo;
};

}  // namespace

void InstalarMarcaPintura() {
  const char* arquivo = std::getenv("ZELU_MARCA_PINTURA");
  if (!arquivo || !*arquivo || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(new TMarcaPintura(arquivo));
}

}  // namespace zelu

#include "app/MarcaPintura.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zelu {
namespace {

class TMarcaPintura final : public QObject {
 public:
  explicit TMarcaPintura(const char* arquivo) : QObject(QCoreApplication::instance()), FArquivo(arquivo) {}

  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Paint && alvo->isWidgetType()) {
      timespec agora{};
      clock_gettime(CLOCK_MONOTONIC, &agora);
      char linha[64];
      const int n = std::snprintf(linha, sizeof linha, "pintura %lld\n",
                                  static_cast<long long>(agora.tv_sec) * 1000000000LL + agora.tv_nsec);
      const int fd = ::open(FArquivo, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      if (fd >= 0) {
        if (::write(fd, linha, static_cast<size_t>(n)) < 0) {
        }
        ::close(fd);
      }
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  const char* FArquivo;
};

}  // namespace

void InstalarMarcaPintura() {
  const char* arquivo = std::getenv("ZELU_MARCA_PINTURA");
  if (!arquivo || !*arquivo || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(new TMarcaPintura(arquivo));
}

}  // namespace zelu

// The bills report template, and every text of it expanded without data.
#include <QByteArray>
#include <stdexcept>

#include "Alvo.h"
#include "contas/relatorio/TExpressaoRelatorio.h"
#include "contas/relatorio/TModeloRelatorio.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  try {
    const TModeloRelatorio m =
        LerModeloRelatorio(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    (void)m.LarguraUtil();
    TContextoRelatorio c;
    for (const auto& b : m.bandas)
      for (const auto& o : b.objetos) {
        (void)ExpandirTexto(o.texto, o.formato, c);
        (void)FormatarNumeroRelatorio(-1234.5, o.formato);
      }
  } catch (const std::runtime_error&) {
    // a broken template is refused with a message: that is the expected outcome
  }
  return 0;
}

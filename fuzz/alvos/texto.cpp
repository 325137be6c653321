// The chat's text rules: canonical form, features, Unicode case.
#include "Alvo.h"
#include "core/base/Unicode.h"
#include "core/rede/Tracos.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const std::string_view t = Texto(dados, tamanho);
  (void)Normalizar(t);
  (void)Tracos(t);
  (void)MaiusculasUnicode(t);
  (void)MinusculasUnicode(t);
  return 0;
}

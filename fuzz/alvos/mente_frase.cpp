// A typed phrase through the whole mind (rules, commands, the untrained network).
#include "Alvo.h"
#include "Mente.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho > 4096) return 0;  // the chat's edit box is far shorter
  (void)MenteDoFuzz().Responder(Texto(dados, tamanho));
  return 0;
}

// The pet's "PRONTO" payload, with and without a state and catalogue.
#include "Alvo.h"
#include "Mente.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  TMente& m = MenteDoFuzz();
  (void)m.ResponderFeito(Texto(dados, tamanho));
  (void)m.AtualizarEstado(Texto(dados, tamanho));
  (void)m.AtualizarCatalogo(Texto(dados, tamanho));
  (void)m.ResponderFeito(R"({"acao":"comer","estado":"feito","arg":"banana"})");
  return 0;
}

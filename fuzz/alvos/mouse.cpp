// The tracker's "MOUSE <window> <0|1>" datagram.
#include "Alvo.h"
#include "core/rastreador/Relatorio.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho > 128) return 0;  // the tracker's receive buffer drops longer ones
  (void)InterpretarMouse(Texto(dados, tamanho));
  return 0;
}

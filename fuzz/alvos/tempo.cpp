// Time phrases of the chat ("me lembra de ... daqui a 5 minutos").
#include "Alvo.h"
#include "core/comandos/ZeluTempo.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  TDataHora agora{};
  agora.ano = 2026, agora.mes = 2, agora.dia = 28, agora.hora = 23, agora.minuto = 59;
  agora.diaSemana = DiaDaSemana(2026, 2, 28);
  TPedidoTempo p;
  (void)LerPedidoTempo(Texto(dados, tamanho), p, agora);
  return 0;
}

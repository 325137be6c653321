// The entry of a mode built as a module of its own (app/Modulos.h): the
// program's start-up, with the module's own copy of everything, for the one
// mode ZELU_MODULO_MODO whose routine is ZELU_MODULO_ENTRADA.
#include "app/Modos.h"
#include "platform/Recursos.h"
#include "platform/Sinais.h"

extern "C" __attribute__((visibility("default"))) int ZeluPetModulo(int argc, char** argv) {
  // The program has started no thread before opening the module.
  zelu::ReterPedidosDeFim();
  zelu::RegistrarRecursos();
  static constexpr zelu::TEntrada entradas[] = {{zelu::TModo::ZELU_MODULO_MODO, zelu::ZELU_MODULO_ENTRADA}};
  return zelu::ExecutarLinhaDeComando(zelu::ArgumentosDe(argc, argv), entradas);
}

#include "app/Modos.h"
#include "platform/Recursos.h"
#include "platform/Sinais.h"

int main(int argc, char** argv) {
  // Before any thread: every thread started later holds the end signals too.
  zelu::ReterPedidosDeFim();
  zelu::RegistrarRecursos();
  return zelu::ExecutarLinhaDeComando(zelu::ArgumentosDe(argc, argv));
}

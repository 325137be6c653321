#include "app/Modos.h"
#include "platform/Recursos.h"

int main(int argc, char** argv) {
  zelu::RegistrarRecursos();
  return zelu::ExecutarLinhaDeComando(zelu::ArgumentosDe(argc, argv));
}

#include "app/Modos.h"
#include "platform/Recursos.h"
#include "platform/Sinais.h"

#ifdef ZELU_MODOS_EM_MODULOS
#include "app/Modulos.h"
#endif

namespace {

// Every row of the table of tools has its routine here, or a module of its
// own (app/Modulos.h).
constexpr zelu::TEntrada kEntradas[] = {
    {zelu::TModo::Rastreador, zelu::ModoRastreadorEntrada},
#ifndef ZELU_MODOS_EM_MODULOS
    {zelu::TModo::Contas, zelu::ModoContas},
    {zelu::TModo::Atualizar, zelu::ModoAtualizar},
#endif
    {zelu::TModo::Conversa, zelu::ModoConversa},
    {zelu::TModo::Pedidos, zelu::ModoPedidos},
    {zelu::TModo::Lembretes, zelu::ModoLembretes},
    {zelu::TModo::Loja, zelu::ModoLoja},
    {zelu::TModo::Apoie, zelu::ModoApoie},
};

}  // namespace

int main(int argc, char** argv) {
  const zelu::TArgumentos args = zelu::ArgumentosDe(argc, argv);
#ifdef ZELU_MODOS_EM_MODULOS
  // Before anything of the program's own: the module runs the whole start-up.
  if (const auto status = zelu::RodarEmModulo(zelu::ModoPedido(args), argc, argv)) return *status;
#endif
  // Before any thread: every thread started later holds the end signals too.
  zelu::ReterPedidosDeFim();
  zelu::RegistrarRecursos();
  return zelu::ExecutarLinhaDeComando(args, kEntradas);
}

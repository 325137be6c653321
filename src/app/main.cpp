#include "app/Modos.h"
#include "platform/Recursos.h"

int main(int argc, char** argv) {
  using namespace zelu;
  RegistrarRecursos();
  const TArgumentos args = ArgumentosDe(argc, argv);
  switch (ModoPedido(args)) {
    case TModo::Rastreador: return ModoRastreadorEntrada(args);
    case TModo::Contas: return ModoContas(args);
    case TModo::Conversa: return ModoConversa(args);
    case TModo::Pedidos: return ModoPedidos(args);
    case TModo::Lembretes: return ModoLembretes(args);
    case TModo::Loja: return ModoLoja(args);
    case TModo::Atualizar: return ModoAtualizar(args);
    case TModo::Apoie: return ModoApoie(args);
    case TModo::Nenhum: break;
  }
  return SemModo(args);
}

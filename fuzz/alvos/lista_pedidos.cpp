// The interactions window's "LISTA" payload and every text it shows from it.
#include "Alvo.h"
#include "core/pedidos/Atividades.h"
#include "core/pedidos/EstadoPedidos.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  TEstadoPedidos e;
  (void)e.LerLista(Texto(dados, tamanho));
  (void)e.TituloJanela();
  (void)e.AgoraTitulo();
  (void)e.AgoraTexto();
  (void)e.FilaTitulo();
  const TElementosAtividade elementos = MontarCatalogo(e);
  for (const auto& b : elementos) (void)ComandoDoBotao(b, true);
  (void)DiagramarAtividades(elementos, 400, [](const TElementoAtividade&) { return 60; });
  return 0;
}

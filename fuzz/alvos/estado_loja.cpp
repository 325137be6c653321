// The shop's "ESTADO" payload, twice (the second may rebuild or keep the cards).
#include "Alvo.h"
#include "core/loja/ModeloLoja.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  loja::TModeloLoja m;  // the shop window's model
  const std::string_view t = Texto(dados, tamanho);
  const size_t meio = t.find('\n');
  (void)m.ReceberEstado(t.substr(0, meio));
  for (size_t i = 0; i < 4; ++i) (void)m.MaisUm(i);
  (void)m.Comprar(0);
  if (meio != std::string_view::npos) (void)m.ReceberEstado(t.substr(meio + 1));
  (void)m.PedirItem(0, 0);
  return 0;
}

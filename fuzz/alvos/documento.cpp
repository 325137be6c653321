// "ESTADO" and "CATALOGO" payloads, read the way the chat and the shop read them.
#include "core/documentos/Documento.h"
#include "Alvo.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  TDocumento d;
  // Input that does not parse stops here. The readers below get a parsed document whose fields may
  // still be absent or unexpected, which is why each is called whatever the others returned.
  if (!d.Ler(Texto(dados, tamanho))) return 0;
  (void)BarraConversa(d, "comida");
  (void)DinheiroConversa(d);
  (void)MortaConversa(d);
  (void)DormindoConversa(d);
  (void)OcupadaConversa(d);
  (void)MenorConversa(d);
  (void)FazendoConversa(d);
  (void)RoupaConversa(d);
  (void)ItensLoja(d);
  (void)LerEstadoLoja(d);
  for (const char* lista : {"alimentos", "remedios", "atividades"}) (void)ListaDoCatalogo(d, lista);
  (void)Estoque(d, "banana");
  // A fixed time instead of the real clock, so that a kept input behaves the same on replay.
  TDataHora agora{};
  agora.ano = 2026, agora.mes = 3, agora.dia = 10, agora.hora = 12;
  for (const char* nome : {"comida", "dinheiro", "hora", "roupa"}) (void)ValorDoEstado(d, nome, agora);
  return 0;
}

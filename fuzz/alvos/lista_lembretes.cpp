// The reminders window's "LISTA" payload.
#include "Alvo.h"
#include "core/lembretes/ListaLembretes.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  lembretes::TListaLembretes l;
  (void)l.ReceberLista(Texto(dados, tamanho));
  // Looks up ids taken from the list itself, so the search runs on whatever ids the payload
  // produced.
  for (const auto& i : l.Itens()) (void)l.IndiceDoId(i.id);
  return 0;
}

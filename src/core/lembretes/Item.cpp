/*
 * Builds TItem records from parsed JSON, one field at a time, each with its own fallback for a key
 * that cannot be used.
 */
#include "core/lembretes/Item.h"

namespace zelu::lembretes {

TItem ItemVazio() {
  TItem i;
  // These three are the only members whose initializers in TItem are not already zero or empty, so
  // a new member with another default must be reset here too.
  i.tipo.clear();
  i.repetir.clear();
  i.ativo = false;
  return i;
}

std::vector<int32_t> LerInteiros(const TJson* lista) {
  std::vector<int32_t> r;
  if (!lista || !lista->is_array()) return r;
  for (const auto& e : *lista)
    if (e.is_number()) r.push_back(LerInteiro(e, ""));
  return r;
}

TItem LerItem(const TJson& o) {
  if (!o.is_object()) return ItemVazio();
  TItem i;
  i.id = LerInteiro(o, "id", 0);
  i.tipo = LerTexto(o, "tipo", "alarme");
  i.texto = LerTexto(o, "texto");
  i.hora = LerTexto(o, "hora");
  i.repetir = LerTexto(o, "repetir", "uma_vez");
  i.data = LerTexto(o, "data");
  i.estado = LerTexto(o, "estado");
  i.ativo = LerBooleano(o, "ativo", true);
  i.tocando = LerBooleano(o, "tocando", false);
  i.semana = LerInteiros(LerLista(o, "semana"));
  i.mes = LerInteiros(LerLista(o, "mes"));
  i.proximo = LerNumero(o, "proximo", 0);
  i.resta = LerNumero(o, "resta", 0);
  i.duracao = LerNumero(o, "duracao", 0);
  return i;
}

}  // namespace zelu::lembretes

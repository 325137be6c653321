#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/documentos/Documento.h"

namespace zelu::lembretes {

// One reminder or timer as the pet publishes it in "LISTA".
struct TItem {
  int32_t id = 0;
  std::string tipo = "alarme";  // "timer" marks a timer; anything else is a reminder
  std::string texto;
  std::string hora;  // "hh:mm"
  std::string repetir = "uma_vez";
  std::string data;    // "yyyy-mm-dd"
  std::string estado;  // timers: "rodando", "pausado", anything else stopped
  bool ativo = true;
  bool tocando = false;
  std::vector<int32_t> semana;  // 0 = Sunday
  std::vector<int32_t> mes;     // 1 to 31
  double proximo = 0;           // pet's clock, seconds; 0 or less: never again
  double resta = 0;
  double duracao = 0;

  bool EhTimer() const { return tipo == "timer"; }
};
using TItens = std::vector<TItem>;

// A list element that is not an object: every field at its zero value, which
// is not the same as an object with every key missing.
TItem ItemVazio();

// Reads one element of "itens"; missing keys or keys of another type give
// the defaults above.
TItem LerItem(const TJson& objeto);

// The numbers of a JSON array, rounded half to even; other elements are
// skipped. Empty when the value is not an array.
std::vector<int32_t> LerInteiros(const TJson* lista);

}  // namespace zelu::lembretes

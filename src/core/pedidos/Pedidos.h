#pragma once

// The pet's queued requests and the things the user can offer it, as the
// interactions window reads them from the pet's "LISTA" document.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/documentos/Documento.h"

namespace zelu {

struct TPedido {
  int32_t id = 0;
  std::string texto;
  std::string origem;
  std::string estado;  // "feito", "pulado", "parou"; anything else counts as cancelled
  std::string motivo;
  std::string hora;
  bool pausado = false;
  bool operator==(const TPedido&) const = default;
};
using TPedidos = std::vector<TPedido>;

struct TItemPet {
  std::string id;
  std::string nome;
  int32_t qtd = 0;  // fridge count (negative: free and unlimited); for a locked activity, its price
  bool operator==(const TItemPet&) const = default;
};
using TItensPet = std::vector<TItemPet>;

// Members of the wrong JSON type read as their defaults; nothing here throws.
TPedido LerPedido(const TJson& objeto);
TPedidos LerPedidos(const TJson& json, std::string_view membro);
TItensPet LerItens(const TJson& json, std::string_view membro);
// One entry per member of the object, in the object's own order.
TItensPet LerBloqueadas(const TJson& json, std::string_view membro);

std::string OrigemTexto(std::string_view origem);
// "$ 500", "$ 1.500", "$ 1.234.567".
std::string PrecoTexto(int32_t preco);

// The text with its first character upper-cased (UTF-8 aware).
std::string PrimeiraMaiuscula(std::string_view texto);

}  // namespace zelu

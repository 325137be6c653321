#pragma once

#include "EstadoPet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelu::pet {

// Purchases by phone: money leaves at once, the goods arrive a little later.
class TLoja {
 public:
  static constexpr double kEntrega = 6;  // seconds of the pet's clock
  static constexpr int kMaxPorItem = 99;

  explicit TLoja(TEstadoPet& estado) : FEstado(estado) {}

  // "<id>:<n>[,<id>:<n>...]": the whole order or nothing. nullopt for an
  // order that does not read; otherwise why it was refused, or "" when placed.
  std::optional<std::string> Comprar(std::string_view pedido, double agora);
  // One unit, for the chat's "comprar" action.
  std::string ComprarUm(const std::string& id, double agora);
  // Delivers what is due; true when something arrived.
  bool Avancar(double agora);
  bool Comprando() const { return !FEntregas.empty(); }

 private:
  struct TEntrega {
    double quando;
    std::vector<std::pair<std::string, int>> itens;
  };
  std::string Fazer(std::vector<std::pair<std::string, int>> itens, double agora);

  TEstadoPet& FEstado;
  std::vector<TEntrega> FEntregas;
};

}  // namespace zelu::pet

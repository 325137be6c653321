/*
 * Turns an order into a charge now and a delivery later, both applied to the TEstadoPet it shares
 * with its owner. Comprar reads the text and ComprarUm builds a one-unit order; both end in Fazer,
 * which checks the whole order before taking money. Avancar must be called regularly, with the
 * same clock, for goods to reach the stock.
 */
#include "Loja.h"

#include "Texto.h"

#include <algorithm>

namespace zelu::pet {

std::optional<std::string> TLoja::Comprar(std::string_view pedido, double agora) {
  std::vector<std::pair<std::string, int>> itens;
  // The `<=` gives a trailing comma one more pass with an empty item, which refuses the order, as
  // it does an empty text.
  for (size_t ini = 0; ini <= pedido.size();) {
    size_t v = pedido.find(',', ini);
    if (v == std::string_view::npos) v = pedido.size();
    std::string_view par = pedido.substr(ini, v - ini);
    ini = v + 1;
    size_t d = par.find(':');
    if (d == std::string_view::npos || d == 0) return std::nullopt;
    auto n = LerInteiro(par.substr(d + 1));
    if (!n || *n < 1 || *n > kMaxPorItem) return std::nullopt;
    itens.emplace_back(std::string(par.substr(0, d)), static_cast<int>(*n));
  }
  if (itens.empty()) return std::nullopt;
  return Fazer(std::move(itens), agora);
}

std::string TLoja::ComprarUm(const std::string& id, double agora) { return Fazer({{id, 1}}, agora); }

std::string TLoja::Fazer(std::vector<std::pair<std::string, int>> pedido, double agora) {
  if (FEstado.morta) return "ela é um fantasminha";
  // One line per item, so a repeated activity is not paid twice.
  std::vector<std::pair<std::string, int>> itens;
  for (auto& [id, n] : pedido) {
    auto it = std::find_if(itens.begin(), itens.end(), [&](const auto& x) { return x.first == id; });
    if (it == itens.end())
      itens.emplace_back(id, n);
    else
      it->second = std::min(it->second + n, kMaxPorItem);
  }
  int64_t total = 0;
  for (auto& [id, n] : itens) {
    const TItemCatalogo* i = FEstado.Catalogo().PorId(id);
    if (!i) return "não conhece " + id;
    // A negative stock marks an item that is not for sale.
    if (FEstado.Estoque(id) < 0) return i->nome + " é de graça";
    if (i->grupo == "atividade") {
      if (FEstado.TemAtividade(*i)) return "já tem " + i->nome;
      n = 1;  // an activity is bought once
    }
    // Widened before multiplying, so the product cannot overflow an int.
    total += static_cast<int64_t>(i->preco) * n;
  }
  if (total > FEstado.dinheiro) return "faltam $ " + std::to_string(total - FEstado.dinheiro);
  FEstado.dinheiro -= total;
  FEntregas.push_back({agora + kEntrega, std::move(itens)});
  FEstado.comprando = true;
  return {};
}

bool TLoja::Avancar(double agora) {
  bool chegou = false;
  for (auto it = FEntregas.begin(); it != FEntregas.end();) {
    if (it->quando > agora) {
      ++it;
      continue;
    }
    for (const auto& [id, n] : it->itens) FEstado.MudarEstoque(id, n);
    it = FEntregas.erase(it);
    chegou = true;
  }
  // Recomputed from the queue, so it stays true while another order is on its way.
  FEstado.comprando = !FEntregas.empty();
  return chegou;
}

}  // namespace zelu::pet

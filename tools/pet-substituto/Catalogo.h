#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace zelu::pet {

// One thing the pet can eat, drink, take or do once bought.
struct TItemCatalogo {
  std::string id;
  std::string nome;
  std::string grupo;    // "comida", "bebida", "remedio", "atividade"
  std::string tipo;     // "comida", "copo", "garrafa", "injecao", "atividade"
  std::string palavra;  // medicines: the word that names it in a phrase
  std::string acao;     // activities: the action it unlocks
  int preco = 0;
  int estoqueInicial = 0;                               // negative: unlimited and free
  std::vector<std::pair<std::string, double>> efeitos;  // bar and how much it rises

  double Efeito(const std::string& barra) const;
  std::string TextoEfeito() const;  // "Comida +15 · Humor +5"
};

// The fixed catalog of the 33 items, in shop display order.
class TCatalogo {
 public:
  TCatalogo();
  const std::vector<TItemCatalogo>& Itens() const { return FItens; }
  const TItemCatalogo* PorId(const std::string& id) const;
  // The activity whose "acao" is the action, or none.
  const TItemCatalogo* AtividadePorAcao(const std::string& acao) const;
  // A medicine by its "palavra" or its id.
  const TItemCatalogo* Remedio(const std::string& palavraOuId) const;
  int Indice(const std::string& id) const;  // -1 when unknown

  // The "CATALOGO" document the chat reads.
  nlohmann::ordered_json Documento() const;

 private:
  std::vector<TItemCatalogo> FItens;
};

}  // namespace zelu::pet

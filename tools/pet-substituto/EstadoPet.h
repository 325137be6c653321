#pragma once

#include "Catalogo.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zelu::pet {

// The pet's own state: care bars, money, clothes, stock, wish, life and death.
// Times are seconds of the pet's clock (which the loop may run faster).
class TEstadoPet {
 public:
  static constexpr std::array<const char*, 8> kBarras = {"saude",  "banho", "energia",  "humor",
                                                         "comida", "sede",  "banheiro", "experiencia"};
  // Below this experience the pet must study before it may work.
  static constexpr double kExperienciaParaTrabalhar = 30;
  // Below this a care bar keeps the pet from working.
  static constexpr double kMinimoParaTrabalhar = 20;

  explicit TEstadoPet(const TCatalogo& catalogo);

  double Barra(const std::string& nome) const;
  void MudarBarra(const std::string& nome, double delta);  // clamped to 0..100
  void DefinirBarra(const std::string& nome, double valor);

  // Time passes: the bars drift by what the pet is doing ("trabalhar",
  // "dormir" or anything else). Returns true when the pet died in this step.
  bool Avancar(double segundos, const std::string& acaoAtual);

  // Empty when the pet may work; "estudar"; or the bar it must see to first.
  std::string PodeTrabalhar() const;
  // The lowest care bar (without health and experience) and its value.
  std::pair<std::string, double> MenorCuidado() const;

  void AplicarEfeitos(const TItemCatalogo& item);  // also ends a wish for it
  void Renascer();

  int Estoque(const std::string& id) const;             // 0 for unknown ids
  void MudarEstoque(const std::string& id, int delta);  // unlimited stays unlimited
  bool TemAtividade(const TItemCatalogo& atividade) const { return Estoque(atividade.id) > 0; }

  // The "ESTADO" document; fazendo and ocupada come from the queue.
  nlohmann::ordered_json Documento(const std::string& fazendo, bool ocupada) const;

  const TCatalogo& Catalogo() const { return FCatalogo; }

  int64_t dinheiro = 120;
  bool morta = false;
  bool comprando = false;
  std::string roupa = "uniforme";
  std::string nome;
  std::string desejo;  // display name of the wished item, empty for none
  double desejoResta = 0;

 private:
  void AvancarDesejo(double segundos);

  const TCatalogo& FCatalogo;
  std::array<double, 8> FBarras{};
  std::vector<int> FEstoque;  // aligned with the catalog
  double FAteDesejo = 90;
  std::mt19937 FSorteio;
};

}  // namespace zelu::pet

/*
 * Keeps the pet's condition: need bars, stock, current wish and whether she is dead. Avancar moves
 * it through time according to her current action, while AplicarEfeitos and MudarEstoque record
 * what is used or bought. Bar changes during play go through DefinirBarra, which holds them within
 * 0 to 100. Documento turns the whole condition into JSON for readers.
 */
#include "EstadoPet.h"

#include <algorithm>
#include <cmath>

namespace zelu::pet {
namespace {

int IndiceBarra(const std::string& nome) {
  for (size_t i = 0; i < TEstadoPet::kBarras.size(); ++i)
    if (nome == TEstadoPet::kBarras[i]) return static_cast<int>(i);
  return -1;
}

// Care bars, in the order the pet looks after them.
constexpr std::array<const char*, 6> kCuidados = {"banho", "energia", "humor", "comida", "sede", "banheiro"};

}  // namespace

TEstadoPet::TEstadoPet(const TCatalogo& catalogo)
    : FCatalogo(catalogo), FSorteio(static_cast<unsigned>(std::random_device{}())) {
  FBarras = {90, 70, 65, 70, 60, 55, 80, 10};
  // One entry per catalog item in catalog order, so Indice serves both lists.
  for (const auto& i : catalogo.Itens()) FEstoque.push_back(i.estoqueInicial);
}

// An unknown name reads as 0, and writing to one does nothing.
double TEstadoPet::Barra(const std::string& nome) const {
  int i = IndiceBarra(nome);
  return i < 0 ? 0 : FBarras[static_cast<size_t>(i)];
}

void TEstadoPet::DefinirBarra(const std::string& nome, double valor) {
  int i = IndiceBarra(nome);
  if (i >= 0) FBarras[static_cast<size_t>(i)] = std::clamp(valor, 0.0, 100.0);
}

void TEstadoPet::MudarBarra(const std::string& nome, double delta) { DefinirBarra(nome, Barra(nome) + delta); }

// Returns true just in the step in which she dies; later calls stop at `morta`. Working doubles
// the wear and sleeping cuts it to 0.4, so 100 seconds of work cost 12 of food and 16 of thirst.
// With a vital need empty, full health lasts about 333 seconds.
bool TEstadoPet::Avancar(double s, const std::string& acao) {
  if (morta || s <= 0) return false;
  const bool trabalhando = acao == "trabalhar";
  const bool dormindo = acao == "dormir";
  const double ritmo = trabalhando ? 2.0 : dormindo ? 0.4 : 1.0;
  MudarBarra("banho", -0.04 * ritmo * s);
  MudarBarra("humor", -0.03 * ritmo * s);
  MudarBarra("comida", -0.06 * ritmo * s);
  MudarBarra("sede", -0.08 * ritmo * s);
  MudarBarra("banheiro", -0.05 * ritmo * s);
  if (dormindo)
    MudarBarra("energia", 0.8 * s);
  else
    MudarBarra("energia", -0.03 * ritmo * s);
  // Health falls while a vital need is empty and slowly heals when all is well.
  if (Barra("comida") <= 0 || Barra("sede") <= 0 || Barra("energia") <= 0)
    MudarBarra("saude", -0.3 * s);
  else if (MenorCuidado().second >= 40)
    MudarBarra("saude", 0.02 * s);
  // Runs before the death test, so a wish drawn in the fatal step is cleared too.
  AvancarDesejo(s);
  if (Barra("saude") <= 0) {
    morta = true;
    desejo.clear();
    desejoResta = 0;
    return true;
  }
  return false;
}

void TEstadoPet::AvancarDesejo(double s) {
  if (!desejo.empty()) {
    desejoResta -= s;
    if (desejoResta <= 0) {
      desejo.clear();
      desejoResta = 0;
    }
    return;
  }
  // This countdown stands still while a wish is active, so the next one comes 240 seconds after
  // the last ended, whether it was met or expired.
  FAteDesejo -= s;
  if (FAteDesejo > 0) return;
  FAteDesejo = 240;
  std::vector<const TItemCatalogo*> opcoes;
  // The price test leaves out free water, so a wish names something that must be paid for.
  for (const auto& i : FCatalogo.Itens())
    if ((i.grupo == "comida" || i.grupo == "bebida") && i.preco > 0) opcoes.push_back(&i);
  if (opcoes.empty()) return;
  desejo = opcoes[std::uniform_int_distribution<size_t>(0, opcoes.size() - 1)(FSorteio)]->nome;
  desejoResta = 180;
}

std::pair<std::string, double> TEstadoPet::MenorCuidado() const {
  std::pair<std::string, double> r{kCuidados[0], Barra(kCuidados[0])};
  for (const char* b : kCuidados)
    if (Barra(b) < r.second) r = {b, Barra(b)};
  return r;
}

// Returns what prevents work, or an empty string when she may work. Lack of study is reported
// first, then the lowest care bar, then health.
std::string TEstadoPet::PodeTrabalhar() const {
  if (Barra("experiencia") < kExperienciaParaTrabalhar) return "estudar";
  auto [barra, valor] = MenorCuidado();
  if (valor < kMinimoParaTrabalhar || Barra("saude") < kMinimoParaTrabalhar)
    return valor < kMinimoParaTrabalhar ? barra : "saude";
  return {};
}

void TEstadoPet::AplicarEfeitos(const TItemCatalogo& item) {
  for (const auto& [b, v] : item.efeitos) MudarBarra(b, v);
  // Wishes are stored by display name, so names must be unique. Wanted chocolate takes a humor of
  // 50 to 85: 15 from the item and 20 for the wish.
  if (!desejo.empty() && desejo == item.nome) {
    MudarBarra("humor", 20);
    desejo.clear();
    desejoResta = 0;
  }
}

void TEstadoPet::Renascer() {
  morta = false;
  // Experience is read before the array is replaced, so it survives; money and stock are not
  // touched.
  FBarras = {100, 70, 70, 70, 70, 70, 70, Barra("experiencia")};
}

int TEstadoPet::Estoque(const std::string& id) const {
  int i = FCatalogo.Indice(id);
  return i < 0 ? 0 : FEstoque[static_cast<size_t>(i)];
}

void TEstadoPet::MudarEstoque(const std::string& id, int delta) {
  int i = FCatalogo.Indice(id);
  if (i < 0) return;
  int& e = FEstoque[static_cast<size_t>(i)];
  // Negative stock means unlimited and must not be counted down or clamped to 0.
  if (e < 0) return;
  e = std::max(0, e + delta);
  // An activity is owned once: its stock is 0 or 1.
  if (FCatalogo.Itens()[static_cast<size_t>(i)].grupo == "atividade") e = std::min(e, 1);
}

nlohmann::ordered_json TEstadoPet::Documento(const std::string& fazendo, bool ocupada) const {
  using J = nlohmann::ordered_json;
  J barras = J::object();
  // Rounds to one decimal: 62.34 is sent as 62.3.
  for (size_t i = 0; i < kBarras.size(); ++i) barras[kBarras[i]] = std::round(FBarras[i] * 10) / 10;
  J estoque = J::object();
  J itens = J::array();
  const auto& lista = FCatalogo.Itens();
  for (size_t i = 0; i < lista.size(); ++i) {
    estoque[lista[i].id] = FEstoque[i];
    itens.push_back({{"id", lista[i].id},
                     {"nome", lista[i].nome},
                     {"grupo", lista[i].grupo},
                     {"efeito", lista[i].TextoEfeito()},
                     {"preco", lista[i].preco},
                     {"qtd", FEstoque[i]}});
  }
  // "pode_trabalhar" carries the obstacle's name, not a boolean. Seconds left are rounded up, so a
  // wish with 0.2 seconds to go still shows 1.
  return J{{"dinheiro", dinheiro},   {"barras", std::move(barras)},
           {"morta", morta},         {"fazendo", fazendo},
           {"roupa", roupa},         {"pode_trabalhar", PodeTrabalhar()},
           {"ocupada", ocupada},     {"estoque", std::move(estoque)},
           {"desejo", desejo},       {"desejo_resta", static_cast<int>(std::ceil(desejoResta))},
           {"comprando", comprando}, {"itens", std::move(itens)}};
}

}  // namespace zelu::pet

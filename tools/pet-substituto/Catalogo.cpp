/*
 * Holds the table of things the pet can buy and answers lookups on it. The constructor fills the
 * list once through Item, and the lookups scan it from the front, returning a pointer into it or
 * null when nothing matches. An item's position matters as well as its id, because TEstadoPet
 * keeps its stock in a vector with the same order. Documento regroups the same entries as JSON,
 * while TextoEfeito turns an item's effects into a line for display.
 */
#include "Catalogo.h"

#include <cmath>

namespace zelu::pet {
namespace {

// Turns a bar's key into its display label; an unknown key shows as "?" rather than failing.
const char* NomeDaBarra(const std::string& b) {
  if (b == "saude") return "Saúde";
  if (b == "banho") return "Banho";
  if (b == "energia") return "Energia";
  if (b == "humor") return "Humor";
  if (b == "comida") return "Comida";
  if (b == "sede") return "Sede";
  if (b == "banheiro") return "Banheiro";
  if (b == "experiencia") return "Experiência";
  return "?";
}

// Fills an entry by position. `palavra` and `acao` come last with defaults, so foods and drinks
// omit both, medicines give the first, and activities pass {} for the word to reach the action.
TItemCatalogo Item(std::string id, std::string nome, std::string grupo, std::string tipo, int preco, int estoque,
                   std::vector<std::pair<std::string, double>> efeitos, std::string palavra = {},
                   std::string acao = {}) {
  TItemCatalogo i;
  i.id = std::move(id);
  i.nome = std::move(nome);
  i.grupo = std::move(grupo);
  i.tipo = std::move(tipo);
  i.preco = preco;
  i.estoqueInicial = estoque;
  i.efeitos = std::move(efeitos);
  i.palavra = std::move(palavra);
  i.acao = std::move(acao);
  return i;
}

}  // namespace

// Returns the change for one bar, negative when the item lowers it, and 0 when the item does not
// touch it.
double TItemCatalogo::Efeito(const std::string& barra) const {
  for (const auto& [b, v] : efeitos)
    if (b == barra) return v;
  return 0;
}

std::string TItemCatalogo::TextoEfeito() const {
  std::string r;
  for (const auto& [b, v] : efeitos) {
    if (!r.empty()) r += " · ";
    long n = std::lround(v);
    // Negative numbers bring their own sign from to_string, so just a space is added. Football
    // reads "Humor +20 · Saúde +10 · Energia -15".
    r += std::string(NomeDaBarra(b)) + (n >= 0 ? " +" : " ") + std::to_string(n);
  }
  return r;
}

TCatalogo::TCatalogo() {
  const std::string c = "comida", b = "bebida", r = "remedio", a = "atividade";
  // The order here is both the display order and the index that Indice returns. Ids must be
  // unique, since the lookups stop at the first match. Water has price 0 and stock -1, the mark
  // for an unlimited item.
  FItens = {
      Item("banana", "Banana", c, "comida", 5, 2, {{"comida", 15}}),
      Item("maca", "Maçã", c, "comida", 4, 1, {{"comida", 12}, {"saude", 3}}),
      Item("cachorro_quente", "Cachorro-quente", c, "comida", 12, 0, {{"comida", 35}}),
      Item("hamburguer", "Hambúrguer", c, "comida", 18, 0, {{"comida", 45}}),
      Item("pizza", "Pizza", c, "comida", 25, 0, {{"comida", 50}, {"humor", 5}}),
      Item("coxa_frango", "Coxa de frango", c, "comida", 15, 0, {{"comida", 40}}),
      Item("chocolate", "Chocolate", c, "comida", 8, 0, {{"comida", 10}, {"humor", 15}}),
      Item("cupcake", "Cupcake", c, "comida", 10, 0, {{"comida", 15}, {"humor", 10}}),
      Item("rosquinha", "Rosquinha", c, "comida", 7, 0, {{"comida", 15}, {"humor", 8}}),
      Item("agua", "Água", b, "garrafa", 0, -1, {{"sede", 30}}),
      Item("suco_laranja", "Suco de laranja", b, "copo", 6, 1, {{"sede", 35}, {"saude", 2}}),
      Item("suco_uva", "Suco de uva", b, "copo", 6, 0, {{"sede", 35}}),
      Item("limonada", "Limonada", b, "copo", 5, 0, {{"sede", 35}}),
      Item("cafe", "Café", b, "copo", 4, 0, {{"sede", 10}, {"energia", 20}}),
      Item("achocolatado", "Achocolatado", b, "copo", 6, 0, {{"sede", 25}, {"comida", 5}, {"humor", 5}}),
      Item("milkshake", "Milkshake", b, "copo", 12, 0, {{"sede", 20}, {"comida", 10}, {"humor", 10}}),
      Item("refrigerante", "Refrigerante", b, "garrafa", 7, 0, {{"sede", 30}, {"humor", 5}}),
      Item("guarana", "Guaraná", b, "garrafa", 6, 0, {{"sede", 30}, {"humor", 5}}),
      Item("cha_gelado", "Chá gelado", b, "garrafa", 5, 0, {{"sede", 30}}),
      Item("injecao_azul", "Injeção azul", r, "injecao", 30, 1, {{"energia", 40}}, "azul"),
      Item("injecao_verde", "Injeção verde", r, "injecao", 35, 0, {{"saude", 40}}, "verde"),
      Item("injecao_vermelha", "Injeção vermelha", r, "injecao", 30, 0, {{"humor", 40}}, "vermelha"),
      Item("injecao_adrenalina", "Injeção de adrenalina", r, "injecao", 60, 0, {{"energia", 100}}, "adrenalina"),
      Item("injecao_humor", "Injeção de humor", r, "injecao", 40, 0, {{"humor", 60}}, "humor"),
      Item("injecao_magica", "Injeção mágica", r, "injecao", 120, 0,
           {{"saude", 30}, {"banho", 30}, {"energia", 30}, {"humor", 30}, {"comida", 30}, {"sede", 30}}, "magica"),
      Item("injecao_saciedade", "Injeção de saciedade", r, "injecao", 50, 0, {{"comida", 60}, {"sede", 60}},
           "saciedade"),
      Item("video_game", "Video Game", a, "atividade", 300, 0, {{"humor", 25}, {"energia", -5}}, {}, "jogar"),
      Item("ioga", "Ioga", a, "atividade", 200, 0, {{"humor", 15}, {"saude", 10}}, {}, "ioga"),
      Item("futebol", "Futebol", a, "atividade", 250, 0, {{"humor", 20}, {"saude", 10}, {"energia", -15}}, {},
           "futebol"),
      Item("barra_fixa", "Barra fixa", a, "atividade", 180, 0, {{"saude", 12}, {"energia", -15}}, {}, "barra"),
      Item("pula_pula", "Pula Pula", a, "atividade", 220, 0, {{"humor", 25}, {"energia", -10}}, {}, "pula_pula"),
      Item("poltrona", "Relaxar", a, "atividade", 350, 0, {{"humor", 15}, {"energia", 10}}, {}, "relaxar"),
      Item("esteira", "Esteira", a, "atividade", 400, 0, {{"saude", 15}, {"energia", -15}}, {}, "esteira"),
  };
}

// The pointer leads into FItens, so it is valid for as long as this catalog lives and its list is
// unchanged.
const TItemCatalogo* TCatalogo::PorId(const std::string& id) const {
  int i = Indice(id);
  return i < 0 ? nullptr : &FItens[static_cast<size_t>(i)];
}

// A linear scan, cheap for a list this short. Callers must test for -1 before using the result as
// an index.
int TCatalogo::Indice(const std::string& id) const {
  for (size_t i = 0; i < FItens.size(); ++i)
    if (FItens[i].id == id) return static_cast<int>(i);
  return -1;
}

// Here the action is the key, which may differ from the id: "jogar" finds video_game and "relaxar"
// finds poltrona.
const TItemCatalogo* TCatalogo::AtividadePorAcao(const std::string& acao) const {
  for (const auto& i : FItens)
    if (i.grupo == "atividade" && i.acao == acao) return &i;
  return nullptr;
}

// Both "azul" and "injecao_azul" find the same medicine. The word names the item, not its effect:
// "humor" finds injecao_humor, although injecao_vermelha raises that bar too.
const TItemCatalogo* TCatalogo::Remedio(const std::string& palavraOuId) const {
  for (const auto& i : FItens)
    if (i.grupo == "remedio" && (i.palavra == palavraOuId || i.id == palavraOuId)) return &i;
  return nullptr;
}

nlohmann::ordered_json TCatalogo::Documento() const {
  // The three lists are created up front, so a reader finds them even when one has no entries.
  nlohmann::ordered_json d = {{"alimentos", nlohmann::ordered_json::array()},
                              {"remedios", nlohmann::ordered_json::array()},
                              {"atividades", nlohmann::ordered_json::array()}};
  for (const auto& i : FItens) {
    nlohmann::ordered_json o = {{"id", i.id}, {"nome", i.nome}, {"tipo", i.tipo}, {"preco", i.preco}};
    if (!i.palavra.empty()) o["palavra"] = i.palavra;
    if (!i.acao.empty()) o["acao"] = i.acao;
    // Effects become keys beside the fixed ones, so the apple ends with "comida": 12 and "saude":
    // 3. A bar named like a fixed key, such as "preco", would overwrite it.
    for (const auto& [b, v] : i.efeitos) o[b] = v;
    // Foods and drinks share "alimentos"; there `tipo` tells them apart, with "copo" or "garrafa"
    // for drinks.
    const char* lista = i.grupo == "remedio" ? "remedios" : i.grupo == "atividade" ? "atividades" : "alimentos";
    d[lista].push_back(std::move(o));
  }
  return d;
}

}  // namespace zelu::pet

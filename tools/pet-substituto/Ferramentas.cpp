#include "Ferramentas.h"

namespace zelu::pet {

const std::vector<TInfoFerramenta>& Ferramentas() {
  static const std::vector<TInfoFerramenta> tabela = {
      {TFerramenta::Rastreador, "rastreador", "--rastreador", 0, 1},
      {TFerramenta::Conversa, "conversa", "--conversa", 2, 3},
      {TFerramenta::Pedidos, "pedidos", "--pedidos", 4, 5},
      {TFerramenta::Lembretes, "lembretes", "--lembretes", 6, 7},
      {TFerramenta::Loja, "loja", "--loja", 8, 9},
      {TFerramenta::Atualizar, "atualizar", "--atualizar", 12, -1},
      {TFerramenta::Contas, "contas", "--contas", -1, -1},
      {TFerramenta::Apoie, "apoie", "--apoie", -1, -1},
  };
  return tabela;
}

const TInfoFerramenta& Info(TFerramenta f) {
  for (const auto& i : Ferramentas())
    if (i.ferramenta == f) return i;
  return Ferramentas().front();
}

std::optional<TFerramenta> FerramentaPorNome(std::string_view nome) {
  for (const auto& i : Ferramentas())
    if (nome == i.nome) return i.ferramenta;
  return std::nullopt;
}

std::vector<TFerramenta> FerramentasComPorta() {
  std::vector<TFerramenta> r;
  for (const auto& i : Ferramentas())
    if (i.desvioPet >= 0) r.push_back(i.ferramenta);
  return r;
}

uint16_t PortaPet(TFerramenta f, uint16_t base) {
  int d = Info(f).desvioPet;
  return d < 0 ? 0 : static_cast<uint16_t>(base + d);
}

uint16_t PortaFerramenta(TFerramenta f, uint16_t base) {
  int d = Info(f).desvioProprio;
  return d < 0 ? 0 : static_cast<uint16_t>(base + d);
}

namespace {
constexpr const char* kPaginas[] = {"atividade", "comida", "bebida", "remedio"};
// The table's own text for a page, or nullptr.
const char* Pagina(std::string_view p) {
  for (const char* k : kPaginas)
    if (p == k) return k;
  return nullptr;
}
}  // namespace

bool PaginaDaLoja(std::string_view p) { return Pagina(p) != nullptr; }

std::vector<TAlvo> LerJanelas(std::string_view texto, int* ignorados) {
  std::vector<TAlvo> r;
  int fora = 0;
  size_t i = 0;
  while (i < texto.size()) {
    size_t j = texto.find(' ', i);
    if (j == std::string_view::npos) j = texto.size();
    std::string_view w = texto.substr(i, j - i);
    i = j + 1;
    if (w.empty()) continue;
    // The windows a tool may ask for; the tracker, the updater and the
    // support window are the pet's own decision.
    if (w == "barras") {
      r.push_back({});
    } else if (w == "conversa" || w == "pedidos" || w == "lembretes" || w == "loja" || w == "contas") {
      r.push_back({FerramentaPorNome(w), {}});
    } else if (PaginaDaLoja(w) && !r.empty() && r.back().ferramenta == TFerramenta::Loja && r.back().pagina.empty()) {
      r.back().pagina = Pagina(w);
    } else {
      ++fora;
    }
  }
  if (ignorados) *ignorados = fora;
  return r;
}

std::vector<std::string> LinhaDeComando(const std::string& programa, TFerramenta f, uint16_t base, uint32_t pid,
                                        const std::string& pagina, bool automatico) {
  const auto& info = Info(f);
  std::vector<std::string> a = {programa, info.chave};
  const std::string p = std::to_string(pid);
  switch (f) {
    case TFerramenta::Rastreador:
      a.insert(a.end(), {"--pid", p, "--porta", std::to_string(PortaPet(f, base))});
      break;
    case TFerramenta::Conversa:
    case TFerramenta::Pedidos:
    case TFerramenta::Lembretes:
    case TFerramenta::Loja:
      a.insert(a.end(), {"--pid", p, "--porta", std::to_string(PortaFerramenta(f, base)), "--porta-pet",
                         std::to_string(PortaPet(f, base))});
      if (const char* pg = Pagina(pagina); f == TFerramenta::Loja && pg) a.insert(a.end(), {"--filtro", pg});
      break;
    case TFerramenta::Atualizar:
      if (automatico) a.push_back("--auto");
      a.insert(a.end(), {"--pid", p, "--porta-pet", std::to_string(PortaPet(f, base))});
      break;
    case TFerramenta::Apoie:
      a.insert(a.end(), {"--pid", p});
      break;
    case TFerramenta::Contas:
      break;
  }
  return a;
}

}  // namespace zelu::pet

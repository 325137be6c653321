/*
 * Translates between tool names, ports and command lines, using the rows of the shared contract
 * table. Text from outside is matched against fixed names, by LerJanelas for windows and by Pagina
 * for shop pages, and what comes back is a table value instead of the text itself. LinhaDeComando
 * builds on that, adding the ports that PortaPet and PortaFerramenta shift to the chosen base.
 */
#include "Ferramentas.h"

#include <algorithm>

#include "core/base/Texto.h"
#include "core/contrato/Mensagens.h"

namespace zelu::pet {

const zelu::TFerramenta& Info(TFerramenta f) { return zelu::Ferramenta(f); }

std::optional<TFerramenta> FerramentaPorNome(std::string_view nome) {
  if (const zelu::TFerramenta* f = zelu::FerramentaPorNome(nome)) return f->modo;
  return std::nullopt;
}

std::vector<TFerramenta> FerramentasComPorta() {
  std::vector<TFerramenta> r;
  for (const auto& f : zelu::Ferramentas())
    if (f.portaPet != 0) r.push_back(f.modo);
  return r;
}

namespace {
// A default of 0 means no port and must stay 0, or the shift would invent one. Otherwise the
// distance from kPortaBase is kept: a default of kPortaBase + 2 with base 50000 gives 50002.
uint16_t Mover(uint16_t padrao, uint16_t base) {
  return padrao == 0 ? 0 : static_cast<uint16_t>(base + (padrao - msg::kPortaBase));
}
}  // namespace

uint16_t PortaPet(TFerramenta f, uint16_t base) { return Mover(Info(f).portaPet, base); }

uint16_t PortaFerramenta(TFerramenta f, uint16_t base) { return Mover(Info(f).porta, base); }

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

// "loja comida conversa conversa xyz" gives the shop with page comida, then conversa, and counts 1
// ignored word: the repeated name is skipped without being counted.
std::vector<TAlvo> LerJanelas(std::string_view texto, int* ignorados) {
  std::vector<TAlvo> r;
  int fora = 0;
  for (const std::string& w : DividirEmBrancos(texto)) {
    // The windows a tool may ask for; the tracker, the updater and the
    // support window are the pet's own decision.
    // A window named twice is opened once: "ABRIR contas contas ..." must not
    // start a process per word.
    const auto ja = [&](std::optional<TFerramenta> f) {
      return std::any_of(r.begin(), r.end(), [&](const TAlvo& a) { return a.ferramenta == f; });
    };
    if (w == "barras") {
      if (!ja(std::nullopt)) r.push_back({});
    } else if (w == "conversa" || w == "pedidos" || w == "lembretes" || w == "loja" || w == "contas") {
      if (!ja(FerramentaPorNome(w))) r.push_back({FerramentaPorNome(w), {}});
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
      // For the tracker kOpcaoPorta carries the pet's port; the windows below get their own port
      // there and the pet's in kOpcaoPortaPet.
      a.insert(a.end(), {kOpcaoPid, p, kOpcaoPorta, std::to_string(PortaPet(f, base))});
      break;
    case TFerramenta::Conversa:
    case TFerramenta::Pedidos:
    case TFerramenta::Lembretes:
    case TFerramenta::Loja:
      a.insert(a.end(), {kOpcaoPid, p, kOpcaoPorta, std::to_string(PortaFerramenta(f, base)), kOpcaoPortaPet,
                         std::to_string(PortaPet(f, base))});
      if (const char* pg = Pagina(pagina); f == TFerramenta::Loja && pg) a.insert(a.end(), {kOpcaoFiltro, pg});
      break;
    case TFerramenta::Atualizar:
      if (automatico) a.push_back(kOpcaoAuto);
      a.insert(a.end(), {kOpcaoPid, p, kOpcaoPortaPet, std::to_string(PortaPet(f, base))});
      break;
    case TFerramenta::Apoie: a.insert(a.end(), {kOpcaoPid, p}); break;
    case TFerramenta::Contas:
    case TFerramenta::Nenhum: break;
  }
  return a;
}

}  // namespace zelu::pet

/*
 * Keeps the shop's state, cart and page, and derives from them all that the window shows.
 * ReceberEstado takes in the pet's state, the button methods change the cart or return a message
 * for the caller to send, and AtualizarLoja builds a complete view afterwards. FQtd runs parallel
 * to FItens, with the quantity at an index belonging to the item at that index, so both must keep
 * the same length. FAvisoAte is the deadline of the temporary notice, with 0 meaning none.
 */
#include "core/loja/ModeloLoja.h"

#include "core/base/Unicode.h"
#include "core/contrato/Ferramentas.h"
#include "core/contrato/Mensagens.h"
#include "core/loja/TextosLoja.h"

namespace zelu::loja {
namespace {

bool EhRemedio(const TItem& item) { return item.grupo == "remedio"; }

std::string Legenda() { return Ferramenta(TModo::Loja).legenda; }

}  // namespace

bool EhAtividade(const TItem& item) { return item.grupo == "atividade"; }

TModeloLoja::TRecebido TModeloLoja::ReceberEstado(std::string_view payload) {
  if (FTemEstado && payload == FUltimoEstado) return TRecebido::Ignorado;
  TDocumento documento;
  // Nothing has been changed yet at this point, so an unreadable payload leaves the previous state
  // whole.
  if (!documento.Ler(payload)) return TRecebido::Ignorado;
  TEstadoLoja estado = LerEstadoLoja(documento);
  FUltimoEstado = std::string(payload);
  FTemEstado = true;
  FDinheiro = estado.dinheiro;
  FDesejo = std::move(estado.desejo);
  FDesejoResta = estado.desejoResta;
  FComprando = estado.comprando;
  FMorta = estado.morta;
  // A state without bars keeps the text of the last one that had them.
  if (estado.barras)
    FBarras = "Comida " + std::to_string(estado.barras->comida) + "   ·   Sede " + std::to_string(estado.barras->sede) +
              "   ·   Saúde " + std::to_string(estado.barras->saude);
  // The length is compared first because the loop below indexes both lists with the same i and
  // runs only when they match.
  bool remontar = estado.itens.size() != FItens.size();
  for (size_t i = 0; !remontar && i < FItens.size(); ++i) remontar = estado.itens[i].id != FItens[i].id;
  FItens = std::move(estado.itens);
  // The cart survives a state that changes only prices or stock. When an id differs at some
  // position, the old quantities would attach to the wrong items, so all return to 0.
  if (remontar) FQtd.assign(FItens.size(), 0);
  // Must follow the resizing of FQtd, which it indexes by item position.
  TirarAtividadesCompradas();
  return remontar ? TRecebido::Remontar : TRecebido::Aceito;
}

void TModeloLoja::TirarAtividadesCompradas() {
  for (size_t i = 0; i < FItens.size(); ++i)
    if (EhAtividade(FItens[i]) && FItens[i].qtd > 0) FQtd[i] = 0;
}

bool TModeloLoja::PodeAumentar(size_t i) const {
  if (i >= FItens.size() || FQtd[i] >= kMaximoPorItem) return false;
  const TItem& item = FItens[i];
  // An activity is bought at most once, so it needs both an empty cart entry and no owned copy.
  if (EhAtividade(item)) return FQtd[i] == 0 && item.qtd <= 0;
  // A free item is never bought.
  return item.qtd >= 0;
}

bool TModeloLoja::MaisUm(size_t i) {
  // The notice ends even when the quantity cannot change, so the status line goes back to
  // describing the cart.
  FAvisoAte = 0;
  if (!PodeAumentar(i)) return false;
  ++FQtd[i];
  return true;
}

bool TModeloLoja::MenosUm(size_t i) {
  FAvisoAte = 0;
  if (i >= FQtd.size() || FQtd[i] <= 0) return false;
  --FQtd[i];
  return true;
}

std::optional<std::string> TModeloLoja::PedirItem(size_t i, int64_t agora) {
  if (i >= FItens.size() || FMorta) return std::nullopt;
  const TItem& item = FItens[i];
  std::string verbo = EhRemedio(item) ? "tomar " : item.grupo == "comida" ? "comer " : "beber ";
  MostrarAviso("Pedido: " + verbo + MinusculasUnicode(item.nome) + ".", agora);
  // Food and drink share COMER and only medicine uses TOMAR, although the notice has a separate
  // verb for drinks.
  return std::string(EhRemedio(item) ? msg::TOMAR : msg::COMER) + " " + item.id;
}

int64_t TModeloLoja::Total() const {
  int64_t total = 0;
  // The cast comes before the multiplication so that the product is computed in 64 bits.
  for (size_t i = 0; i < FItens.size(); ++i) total += static_cast<int64_t>(FItens[i].preco) * FQtd[i];
  return total;
}

int64_t TModeloLoja::Contagem() const {
  int64_t n = 0;
  for (int32_t q : FQtd) n += q;
  return n;
}

// Spending exactly all the money is allowed, and FComprando holds back a second order while one is
// under way.
bool TModeloLoja::PodeComprar() const { return FTemEstado && Contagem() > 0 && Total() <= FDinheiro && !FComprando; }

std::optional<std::string> TModeloLoja::Comprar(int64_t agora) {
  // The button is disabled then; a request it would not send is not sent.
  if (!PodeComprar()) return std::nullopt;
  std::string pares;
  // Quantities 2, 0 and 1 for ids "a", "b" and "c" give "a:2,c:1".
  for (size_t i = 0; i < FItens.size(); ++i) {
    if (FQtd[i] < 1) continue;
    if (!pares.empty()) pares += ',';
    pares += FItens[i].id + ":" + std::to_string(FQtd[i]);
  }
  if (pares.empty()) return std::nullopt;
  FQtd.assign(FItens.size(), 0);
  // Set here without waiting for the pet; the next accepted state overwrites it with its own
  // value.
  FComprando = true;
  MostrarAviso("Pedido enviado! Ela vai pedir pelo celular.", agora);
  return std::string(msg::COMPRAR) + " " + pares;
}

void TModeloLoja::LimparCarrinho() {
  FQtd.assign(FItens.size(), 0);
  FAvisoAte = 0;
}

TPagina TModeloLoja::Pagina() const {
  return FGeladeira ? TPagina::Geladeira : FCarrinho ? TPagina::Carrinho : TPagina::Loja;
}

void TModeloLoja::EscolherModo(TPagina pagina) {
  FGeladeira = pagina == TPagina::Geladeira;
  FCarrinho = pagina == TPagina::Carrinho;
  FAvisoAte = 0;
}

void TModeloLoja::EscolherCategoria(int categoria) {
  // An index out of range keeps the current category, which Cartao relies on when it indexes
  // kCategorias unchecked.
  if (categoria >= 0 && categoria < static_cast<int>(kCategorias.size())) FCategoria = categoria;
}

bool TModeloLoja::AplicarFiltro(std::string_view filtro) {
  // Starts at 1 because entry 0 admits all groups and is not a filter.
  for (size_t c = 1; c < kCategorias.size(); ++c) {
    if (filtro != kCategorias[c].grupo) continue;
    FGeladeira = false;
    FCarrinho = false;
    FCategoria = static_cast<int>(c);
    return true;
  }
  return false;
}

void TModeloLoja::MostrarAviso(std::string texto, int64_t agora) {
  FAviso = std::move(texto);
  FAvisoAte = agora + kDuracaoAviso;
}

bool TModeloLoja::Tique(int64_t agora) {
  // A notice shown at 10000 ends at 14000: a tick at 13999 returns false, and the one at 14000
  // clears the deadline and returns true. Later ticks return false until another notice is shown.
  if (FAvisoAte == 0 || agora < FAvisoAte) return false;
  FAvisoAte = 0;
  return true;
}

// The index must be below FItens.size(), since it is not checked here.
TVistaCartao TModeloLoja::Cartao(size_t i) const {
  const TItem& item = FItens[i];
  const int32_t q = FQtd[i];
  const TPagina pagina = Pagina();
  TVistaCartao c;
  const char* grupo = kCategorias[static_cast<size_t>(FCategoria)].grupo;
  // Category and page must both admit the card. The fridge hides items with stock 0 and activities
  // but keeps negative stock, which means unlimited, and the cart hides quantities below 1.
  c.visivel = (FCategoria == 0 || item.grupo == grupo) &&
              !(pagina == TPagina::Geladeira && (item.qtd == 0 || EhAtividade(item))) &&
              !(pagina == TPagina::Carrinho && q < 1);
  c.desejado = !FDesejo.empty() && FDesejo == item.nome;
  c.nome = c.desejado ? TRotulo{item.nome + "   ♥ ela quer!", TCor::Rosa} : TRotulo{item.nome, TCor::Texto};
  c.efeito = item.efeito;
  if (EhAtividade(item))
    c.nota = item.qtd > 0 ? "já comprada" : "uma vez só";
  else if (item.qtd < 0)
    c.nota = "grátis";
  else if (item.qtd > 0)
    c.nota = std::string(EhRemedio(item) ? "tem: " : "na geladeira: ") + std::to_string(item.qtd);
  if (pagina == TPagina::Geladeira) {
    c.comAcao = true;
    // Unlimited stock has no count to show.
    c.preco = {item.qtd < 0 ? std::string("x ∞") : "x " + std::to_string(item.qtd), TCor::Texto};
    c.nota.clear();
    c.acao = item.grupo == "comida" ? "Comer" : item.grupo == "bebida" ? "Beber" : "Tomar";
    c.acaoHabilitada = !FMorta;
    // Leaves before the quantity and the "−" and "+" states are filled, so they keep their
    // defaults on a fridge card.
    return c;
  }
  if (pagina == TPagina::Carrinho) {
    // The cart shows the line total as the price and replaces the stock note set above with the
    // unit price: 3 items at 30 give a price of 90 and a note of 30 each.
    c.preco = {TextoDinheiro(static_cast<int64_t>(item.preco) * q), TCor::Amarelo};
    c.nota = TextoDinheiro(item.preco) + " cada";
  } else {
    c.preco = {TextoDinheiro(item.preco), TCor::Amarelo};
  }
  c.quantidade = {std::to_string(q), q > 0 ? TCor::Verde : TCor::Fraco};
  c.menosHabilitado = q > 0;
  c.maisHabilitado = PodeAumentar(i);
  return c;
}

TVistaLoja TModeloLoja::AtualizarLoja() {
  // Runs before the totals so that an owned activity is neither counted nor charged in this view.
  TirarAtividadesCompradas();

  TVistaLoja v;
  const TPagina pagina = Pagina();
  const int64_t total = Total();
  const int64_t contagem = Contagem();
  if (FTemEstado) {
    v.titulo = Legenda();
    v.dinheiro = TextoDinheiro(FDinheiro);
    v.sobraVisivel = contagem > 0;
    // With money 100, a total of 130 shows 30 missing in red, and a total of 100 shows 0 left in
    // green.
    if (total > FDinheiro)
      v.sobra = {"→  faltam " + TextoDinheiro(total - FDinheiro), TCor::Vermelho};
    else
      v.sobra = {"→  " + TextoDinheiro(FDinheiro - total) + " depois da compra", TCor::Verde};
  } else {
    v.titulo = Legenda() + " (esperando o pet...)";
  }
  if (FMorta)
    v.desejo = "Ela virou fantasminha... (Renascer, no menu dela)";
  else if (!FDesejo.empty())
    v.desejo = "Desejo: " + FDesejo + "  (" + TextoMinutos(FDesejoResta) + ")";
  v.barras = FBarras;

  // Only positive stock is added, because the negative value of unlimited items would lower the
  // sum.
  int64_t naGeladeira = 0;
  for (const TItem& item : FItens)
    if (item.qtd > 0 && !EhAtividade(item)) naGeladeira += item.qtd;
  v.chipGeladeira = naGeladeira > 0 ? "Geladeira (" + std::to_string(naGeladeira) + ")" : "Geladeira";
  v.chipCarrinho = contagem > 0 ? "Carrinho (" + std::to_string(contagem) + ")" : "Carrinho";

  bool algumVisivel = false;
  v.cartoes.reserve(FItens.size());
  for (size_t i = 0; i < FItens.size(); ++i) {
    v.cartoes.push_back(Cartao(i));
    algumVisivel = algumVisivel || v.cartoes.back().visivel;
  }
  if (!FTemEstado) {
    v.vazioVisivel = true;
    v.vazio = "Esperando o pet...";
  } else {
    v.vazioVisivel = !algumVisivel;
    v.vazio = pagina == TPagina::Geladeira  ? "A geladeira está vazia. Compre na aba Loja!"
              : pagina == TPagina::Carrinho ? "O carrinho está vazio. Escolha na aba Loja!"
                                            : "Nada aqui.";
  }

  v.botoesVisiveis = pagina != TPagina::Geladeira;
  if (pagina == TPagina::Geladeira)
    v.resumo = {"O que ela tem", TCor::Texto};
  else if (contagem == 0)
    v.resumo = {"Carrinho vazio", TCor::Fraco};
  else
    v.resumo = {"Carrinho: " + (contagem == 1 ? std::string("1 item") : std::to_string(contagem) + " itens") + "  ·  " +
                    TextoDinheiro(total),
                total > FDinheiro ? TCor::Vermelho : TCor::Texto};
  v.comprarHabilitado = PodeComprar();
  v.limparHabilitado = contagem > 0;

  // The first match wins: a notice covers the purchase under way, which covers the page hints. The
  // deadline is not compared with a clock here, so a notice stays until Tique or a cart or page
  // action clears it.
  if (FAvisoAte != 0)
    v.status = {FAviso, TCor::Verde};
  else if (FComprando)
    v.status = {"Ela está pedindo pelo celular...", TCor::Rosa};
  else if (pagina == TPagina::Geladeira)
    v.status = {"Ela pega na geladeira e come (ou bebe) na mesa.", TCor::Fraco};
  else if (total > FDinheiro)
    v.status = {"Faltam " + TextoDinheiro(total - FDinheiro) + ". Tire alguma coisa do carrinho.", TCor::Vermelho};
  else
    v.status = {"Ela compra tudo de uma vez, pelo celular.", TCor::Fraco};
  return v;
}

}  // namespace zelu::loja

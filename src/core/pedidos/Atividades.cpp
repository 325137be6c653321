/*
 * Turns the pet's state into a flat list of sections, buttons and notes, lays it out in wrapping
 * rows, and translates clicks into commands. MontarCatalogo fills the list through TMontagem, and
 * DiagramarAtividades returns one box per element at the same index. ComandoDoBotao works from the
 * action, detail and visual stored at build time, so a click needs no second look at the state.
 * Both sides agree on kMarcaLoja as the action of shop buttons.
 */
#include "core/pedidos/Atividades.h"

#include <algorithm>

#include "core/base/Texto.h"
#include "core/contrato/Mensagens.h"
#include "core/pedidos/EstadoPedidos.h"

namespace zelu {
namespace {

const TItemPet* Bloqueada(const TEstadoPedidos& e, const std::string& acao) {
  for (const auto& b : e.Bloqueadas())
    if (b.id == acao) return &b;
  return nullptr;
}

class TMontagem {
 public:
  explicit TMontagem(const TEstadoPedidos& e) : FEstado(e) {}

  void Secao(const char* legenda, const char* etiqueta = "") {
    FLista.push_back({TTipoElemento::Secao, legenda, {}, {}, TVisual::Normal, etiqueta});
  }
  void Botao(std::string legenda, std::string acao, std::string detalhe = {}, TVisual visual = TVisual::Normal) {
    FLista.push_back({TTipoElemento::Botao, std::move(legenda), std::move(acao), std::move(detalhe), visual, {}});
  }
  void Nota(const char* texto) { FLista.push_back({TTipoElemento::Nota, texto, {}, {}, TVisual::Normal, {}}); }

  // An activity that may still have to be bought in the shop.
  void Compravel(const char* legenda, const char* acao) {
    // A locked activity trades its action for kMarcaLoja, so a click opens the shop instead of
    // sending a request. With a price of 1500, "Futebol" reads "Futebol  ·  $ 1.500".
    if (const TItemPet* b = Bloqueada(FEstado, acao))
      Botao(std::string(legenda) + "  ·  " + PrecoTexto(b->qtd), kMarcaLoja, "atividade", TVisual::Bloqueado);
    else
      Botao(legenda, acao);
  }

  void Itens(const char* secao, const char* etiqueta, const TItensPet& itens, const char* acao, const char* vazio) {
    Secao(secao, etiqueta);
    for (const auto& i : itens)
      Botao(i.nome + "  ·  " + (i.qtd < 0 ? std::string("grátis") : std::to_string(i.qtd)), acao, i.id);
    // The shop button carries the section's label as its detail, which ComandoDoBotao turns from
    // "comida" into "loja comida".
    if (itens.empty()) {
      Nota(vazio);
      Botao("Ir à loja", kMarcaLoja, etiqueta);
    }
  }

  TElementosAtividade FLista;

 private:
  // Held by reference, so the state must outlive the builder.
  const TEstadoPedidos& FEstado;
};

}  // namespace

const char* DicaModo(bool naFila) {
  return naFila ? "Vai para o fim da fila: ela faz depois do que está fazendo."
                : "Ela larga o que está fazendo e faz já.";
}

TElementosAtividade MontarCatalogo(const TEstadoPedidos& e) {
  TMontagem m(e);
  if (!e.Recebido()) {
    m.Nota("Esperando o pet...");
    return m.FLista;
  }
  m.Secao("Atividades", "atividade");
  m.Botao("Estudar", "estudar");
  // Empty means work is available; otherwise the value is the reason it is not, and anything but
  // "estudar" is shown as a need for care.
  if (e.Trabalhar().empty())
    m.Botao("Trabalhar", "trabalhar");
  else if (e.Trabalhar() == "estudar")
    m.Botao("Trabalhar (precisa estudar)", "trabalhar", {}, TVisual::Indisponivel);
  else
    m.Botao("Trabalhar (precisa se cuidar)", "trabalhar", {}, TVisual::Indisponivel);
  m.Compravel("Video Game", "jogar");
  m.Botao("Sentar", "sentar");
  m.Compravel("Ioga", "ioga");
  m.Compravel("Futebol", "futebol");
  m.Compravel("Barra fixa", "barra");
  m.Compravel("Pula Pula", "pula_pula");
  m.Compravel("Relaxar", "relaxar");
  m.Compravel("Esteira", "esteira");
  m.Botao("Dormir", "dormir");

  m.Secao("Cuidados");
  if (e.Morta()) m.Botao("Renascer", "renascer");
  m.Botao("Tomar banho", "banho");
  m.Botao("Ir ao banheiro", "banheiro");

  m.Itens("Comer", "comida", e.Comidas(), "comer", "Nada para comer na geladeira.");
  m.Itens("Beber", "bebida", e.Bebidas(), "beber", "Nada para beber na geladeira.");
  m.Itens("Remédios", "remedio", e.Remedios(), "remedio", "Nenhum remédio.");

  m.Secao("Roupas");
  // With no clothes known, the uniform is shown as worn.
  const std::string vestida = e.Roupa().empty() ? std::string(kRoupas[0].id) : e.Roupa();
  // An id outside kRoupas leaves no button marked.
  for (const auto& r : kRoupas)
    m.Botao(r.legenda, "roupa", r.id, vestida == r.id ? TVisual::Escolhido : TVisual::Normal);
  return m.FLista;
}

std::string ComandoAbrir(const std::string& alvo) { return std::string(msg::ABRIR) + " " + alvo; }

std::string AlvoDaSecao(const TElementoAtividade& secao) {
  if (secao.tipo != TTipoElemento::Secao || secao.etiquetaLoja.empty()) return {};
  return "loja " + secao.etiquetaLoja;
}

TComandoBotao ComandoDoBotao(const TElementoAtividade& b, bool naFila) {
  using T = TComandoBotao::TTipo;
  if (b.tipo != TTipoElemento::Botao || b.visual == TVisual::Indisponivel) return {};
  // This test must come before the message is built, or the marker would be sent to the pet as an
  // action.
  if (b.acao == kMarcaLoja) return {T::AbrirNoPet, "loja " + std::string(Aparar(b.detalhe))};
  std::string m = std::string(naFila ? msg::FILA : msg::PEDIR) + " " + b.acao;
  if (!b.detalhe.empty()) m += " " + b.detalhe;
  return {T::Enviar, std::move(m)};
}

TDiagramaAtividades DiagramarAtividades(const TElementosAtividade& elementos, int32_t larguraLinha,
                                        const std::function<int32_t(const TElementoAtividade&)>& larguraTexto) {
  TDiagramaAtividades d;
  int32_t x = kMargemAtividades, y = 0, fundo = 0;
  for (const auto& e : elementos) {
    TCaixa c;
    switch (e.tipo) {
      case TTipoElemento::Secao:
        // The 44 covers the previous row and a gap; the first header needs neither. After one
        // button row at y 24, the next header lands at 68 and its buttons at 92.
        if (y > 0) y += 44;
        x = kMargemAtividades;
        c = {kMargemAtividades, y, 400, kAlturaSecao};
        y += 24;
        break;
      case TTipoElemento::Botao: {
        // A caption longer than a whole row is cut to it (the button shows "…").
        const int32_t largura = std::min(larguraTexto(e) + 26, std::max(larguraLinha - kMargemAtividades, 26));
        // In a row of 300, buttons 126 wide start at 16 and 148; a third would end at 280 + 126 =
        // 406, so it wraps. The first condition keeps a button already at the margin from leaving
        // a blank row.
        if (x > kMargemAtividades && x + largura > larguraLinha) {
          x = kMargemAtividades;
          y += 36;
        }
        c = {x, y, largura, kAlturaBotao};
        x += largura + 6;
        break;
      }
      case TTipoElemento::Nota: {
        const int32_t largura = larguraTexto(e);
        // The 6 centres a note 18 high on a button row 30 high. Notes do not wrap, and x moves on
        // so that a following button can share the row.
        c = {x, y + 6, largura, kAlturaNota};
        x += largura + 8;
        break;
      }
    }
    fundo = std::max(fundo, c.y + c.altura);
    d.caixas.push_back(c);
  }
  // A spacer below the last row, so the list ends with a margin.
  d.altura = fundo + 30;
  return d;
}

}  // namespace zelu

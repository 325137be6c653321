#pragma once

// The activity panel of the interactions window as data: the shortcut bar,
// the two request modes, and the catalogue of sections and buttons built
// from the "itens" the pet sent, with its flow layout.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelu {

class TEstadoPedidos;

struct TAtalho {
  const char* legenda;
  const char* alvo;
};
inline constexpr TAtalho kAtalhos[] = {{"Conversar", "conversa"},
                                       {"Loja e geladeira", "loja"},
                                       {"Lembretes e timer", "lembretes"},
                                       {"Contas a pagar", "contas"},
                                       {"Barras de status", "barras"}};

struct TRoupa {
  const char* legenda;
  const char* id;
};
inline constexpr TRoupa kRoupas[] = {{"Uniforme", "uniforme"}, {"Trabalho", "trabalho"}, {"Diversão", "diversao"},
                                     {"Banho", "banho"},       {"Pijama", "pijama"},     {"Ioga", "ioga"},
                                     {"Futebol", "futebol"},   {"Esporte", "esporte"}};

// The action of a button that opens the shop instead of asking the pet;
// no real action looks like it.
inline constexpr const char* kMarcaLoja = "<loja>";

// Hint beside the two toggles.
const char* DicaModo(bool naFila);

enum class TVisual { Normal = 0, Escolhido = 1, Indisponivel = 2, Bloqueado = 3 };
enum class TTipoElemento { Secao, Botao, Nota };

struct TElementoAtividade {
  TTipoElemento tipo = TTipoElemento::Nota;
  std::string legenda;
  std::string acao;     // buttons: the action or kMarcaLoja
  std::string detalhe;  // buttons: the detail (an item id, a clothes id, a shop page)
  TVisual visual = TVisual::Normal;
  std::string etiquetaLoja;  // sections: the shop page they link to; empty for none
  bool operator==(const TElementoAtividade&) const = default;
};
using TElementosAtividade = std::vector<TElementoAtividade>;

// The catalogue for the current state; before the first payload, only the
// note "Esperando o pet...".
TElementosAtividade MontarCatalogo(const TEstadoPedidos& estado);

// What a click on a catalogue button does.
struct TComandoBotao {
  enum class TTipo { Nada, AbrirNoPet, Enviar } tipo = TTipo::Nada;
  std::string texto;  // AbrirNoPet: the target ("loja comida"); Enviar: the whole datagram
  bool operator==(const TComandoBotao&) const = default;
};
TComandoBotao ComandoDoBotao(const TElementoAtividade& botao, bool naFila);
// "ABRIR " followed by the target.
std::string ComandoAbrir(const std::string& alvo);
// A section header's target ("loja comida"); empty when it is no link.
std::string AlvoDaSecao(const TElementoAtividade& secao);

// Flow layout, in pixels at 96 dpi. `larguraTexto(e)` gives the measured
// width of an element's caption (buttons: bold at size 9; notes: italic at
// size 9). Rows wrap at `larguraLinha`; no button is wider than a row.
struct TCaixa {
  int32_t x = 0, y = 0, largura = 0, altura = 0;
  bool operator==(const TCaixa&) const = default;
};
struct TDiagramaAtividades {
  std::vector<TCaixa> caixas;  // one per element
  int32_t altura = 0;          // content height, with the margin below the last row
};
TDiagramaAtividades DiagramarAtividades(const TElementosAtividade& elementos, int32_t larguraLinha,
                                        const std::function<int32_t(const TElementoAtividade&)>& larguraTexto);

inline constexpr int32_t kMargemAtividades = 16;
inline constexpr int32_t kAlturaBotao = 30;
inline constexpr int32_t kAlturaSecao = 20;
inline constexpr int32_t kAlturaNota = 18;

}  // namespace zelu

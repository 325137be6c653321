#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/documentos/Documento.h"

namespace zelu::loja {

// The shop's own record of one "itens" object.
using TItem = TItemLoja;
using TItens = TItensLoja;

enum class TPagina { Loja, Carrinho, Geladeira };

// Colour roles of the window's texts; the view maps them to its palette.
enum class TCor { Texto, Fraco, Amarelo, Rosa, Vermelho, Verde };

struct TRotulo {
  std::string texto;
  TCor cor = TCor::Texto;
  bool operator==(const TRotulo&) const = default;
};

inline constexpr int kMaximoPorItem = 20;
inline constexpr int64_t kDuracaoAviso = 4000;  // ms

// Category chips in order: caption and the group they admit (empty: all).
struct TCategoria {
  const char* rotulo;
  const char* grupo;
};
inline constexpr std::array<TCategoria, 5> kCategorias = {
    {{"Tudo", ""}, {"Comidas", "comida"}, {"Bebidas", "bebida"}, {"Remédios", "remedio"}, {"Atividades", "atividade"}}};

// What one card shows.
struct TVistaCartao {
  bool visivel = false;
  bool desejado = false;  // the wished-card colour
  TRotulo nome;
  std::string efeito;
  TRotulo preco;
  std::string nota;
  // Fridge page: only the action button; otherwise "−", quantity and "+".
  bool comAcao = false;
  std::string acao;
  bool acaoHabilitada = false;
  TRotulo quantidade;
  bool menosHabilitado = false;
  bool maisHabilitado = false;
  bool operator==(const TVistaCartao&) const = default;
};

// Every caption, colour role and enabling of the window after a change.
struct TVistaLoja {
  std::string titulo;
  std::string dinheiro;
  bool sobraVisivel = false;
  TRotulo sobra;  // the money-left line beside the money
  std::string desejo;
  std::string barras;
  std::string chipGeladeira;
  std::string chipCarrinho;
  std::vector<TVistaCartao> cartoes;
  bool vazioVisivel = false;
  std::string vazio;
  bool botoesVisiveis = true;  // "Comprar" and "Limpar"
  bool comprarHabilitado = false;
  bool limparHabilitado = false;
  TRotulo resumo;
  TRotulo status;
};

// The shop and fridge without widgets: the last state, the cart, the page and
// category, the temporary notice, and the datagrams the window sends.
// Times are milliseconds of a monotonic clock given by the caller.
class TModeloLoja {
 public:
  enum class TRecebido { Ignorado, Aceito, Remontar };

  // One "ESTADO" payload. Remontar: the cards must be rebuilt (and the cart
  // was emptied), because the list changed length or an id moved.
  TRecebido ReceberEstado(std::string_view payload);

  // Card buttons. Return false when nothing changed in the cart.
  bool MaisUm(size_t indice);
  bool MenosUm(size_t indice);
  // The fridge's action: "COMER <id>" or "TOMAR <id>", with its notice.
  std::optional<std::string> PedirItem(size_t indice, int64_t agora);
  // "COMPRAR id:n,..." in list order; empties the cart and marks the purchase
  // under way. Nothing when the cart cannot be bought.
  std::optional<std::string> Comprar(int64_t agora);
  void LimparCarrinho();

  void EscolherModo(TPagina pagina);
  void EscolherCategoria(int categoria);
  // "comida", "bebida", "remedio", "atividade": the shop page filtered to it.
  // Any other text changes nothing (false).
  bool AplicarFiltro(std::string_view filtro);

  void MostrarAviso(std::string texto, int64_t agora);
  // True when the notice has just run out (the window refreshes).
  bool Tique(int64_t agora);

  // Refreshes the derived state (an owned activity leaves the cart) and
  // returns what the window shows.
  TVistaLoja AtualizarLoja();

  const TItens& Itens() const { return FItens; }
  int32_t Quantidade(size_t indice) const { return indice < FQtd.size() ? FQtd[indice] : 0; }
  int64_t Total() const;
  int64_t Contagem() const;
  bool TemEstado() const { return FTemEstado; }
  bool Comprando() const { return FComprando; }
  int32_t Dinheiro() const { return FDinheiro; }
  TPagina Pagina() const;
  bool Geladeira() const { return FGeladeira; }
  void DefinirGeladeira(bool geladeira) { EscolherModo(geladeira ? TPagina::Geladeira : TPagina::Loja); }
  int Categoria() const { return FCategoria; }
  int64_t AvisoAte() const { return FAvisoAte; }

 private:
  // An activity the pet has is never in the cart.
  void TirarAtividadesCompradas();
  bool PodeComprar() const;
  bool PodeAumentar(size_t indice) const;
  TVistaCartao Cartao(size_t indice) const;

  TItens FItens;
  std::vector<int32_t> FQtd;
  int32_t FDinheiro = 0;
  std::string FDesejo;
  int32_t FDesejoResta = 0;
  bool FComprando = false;
  bool FMorta = false;
  bool FTemEstado = false;
  std::string FUltimoEstado;
  std::string FBarras;
  bool FGeladeira = false;
  bool FCarrinho = false;
  int FCategoria = 0;
  int64_t FAvisoAte = 0;
  std::string FAviso;
};

bool EhAtividade(const TItem& item);

}  // namespace zelu::loja

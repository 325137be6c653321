#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/documentos/Relogio.h"

namespace zelu {

// Member order matters to several readers, so every document keeps it.
using TJson = nlohmann::ordered_json;

// Typed lookups on any JSON value. `caminho` is a member name or a dotted path
// into nested objects ("barras.saude", "estoque.agua"); an empty path names the
// value itself. A missing member, a path through a non-object, or a member of
// another JSON type gives the default. Nothing here throws.
const TJson* AcharCaminho(const TJson& json, std::string_view caminho);
double LerNumero(const TJson& json, std::string_view caminho, double padrao = 0);
// Integers saturate at the 32-bit (or 64-bit) limits; a fractional number is
// rounded to the nearest integer, halves to even.
int32_t LerInteiro(const TJson& json, std::string_view caminho, int32_t padrao = 0);
int64_t LerInteiro64(const TJson& json, std::string_view caminho, int64_t padrao = 0);
bool LerBooleano(const TJson& json, std::string_view caminho, bool padrao = false);
std::string LerTexto(const TJson& json, std::string_view caminho, std::string_view padrao = {});
// nullptr when missing or not an object / not an array.
const TJson* LerObjeto(const TJson& json, std::string_view caminho);
const TJson* LerLista(const TJson& json, std::string_view caminho);

// Rounds to the nearest integer with halves to even (2.5 -> 2, 3.5 -> 4).
double ArredondarPar(double valor);

// One document received from the pet ("ESTADO", "CATALOGO"): always a JSON
// object, the empty object before the first valid payload.
class TDocumento {
 public:
  TDocumento();

  // Replaces the document with the payload when it parses to a JSON object;
  // otherwise returns false and keeps the previous document.
  bool Ler(std::string_view payload);

  // The whole document; writers (the substitute pet) may change it freely.
  const TJson& Json() const { return FJson; }
  TJson& Json() { return FJson; }

  // Compact JSON text of the document (invalid UTF-8 in strings is replaced).
  std::string Serializar() const;

  const TJson* Achar(std::string_view caminho) const { return AcharCaminho(FJson, caminho); }
  double Numero(std::string_view caminho, double padrao = 0) const { return LerNumero(FJson, caminho, padrao); }
  int32_t Inteiro(std::string_view caminho, int32_t padrao = 0) const { return LerInteiro(FJson, caminho, padrao); }
  int64_t Inteiro64(std::string_view caminho, int64_t padrao = 0) const { return LerInteiro64(FJson, caminho, padrao); }
  bool Booleano(std::string_view caminho, bool padrao = false) const { return LerBooleano(FJson, caminho, padrao); }
  std::string Texto(std::string_view caminho, std::string_view padrao = {}) const {
    return LerTexto(FJson, caminho, padrao);
  }
  const TJson* Objeto(std::string_view caminho) const { return LerObjeto(FJson, caminho); }
  const TJson* Lista(std::string_view caminho) const { return LerLista(FJson, caminho); }

  // Sets a member by dotted path, creating the objects on the way; a member on
  // the way that is not an object is replaced by one. False for an empty path.
  bool Definir(std::string_view caminho, TJson valor);

 private:
  TJson FJson;
};

// ---- The chat's values derived from the state document ----

// The eight care bars, and the six that "menor" looks at.
inline constexpr const char* kBarras[] = {"saude",  "banho", "energia",  "humor",
                                          "comida", "sede",  "banheiro", "experiencia"};
inline constexpr const char* kBarrasDeCuidado[] = {"banho", "energia", "humor", "comida", "sede", "banheiro"};

// "barras.<bar>" rounded half to even; missing: 100 for "saude", 0 for
// "experiencia", 50 for the others.
double BarraConversa(const TDocumento& estado, std::string_view barra);
// "dinheiro" (default 50) rounded down.
double DinheiroConversa(const TDocumento& estado);
// 1 or 0 each.
double MortaConversa(const TDocumento& estado);
double TrabalhaConversa(const TDocumento& estado);  // missing "pode_trabalhar" counts as "estudar"
double DormindoConversa(const TDocumento& estado);
double OcupadaConversa(const TDocumento& estado);
// Lowest of the six rounded care bars, never above 100.
double MenorConversa(const TDocumento& estado);
// "fazendo" with the chat's default "à toa"; "roupa" with default "uniforme".
std::string FazendoConversa(const TDocumento& estado);
std::string RoupaConversa(const TDocumento& estado);

// The chat's condition value by name: a bar name, "dinheiro", "morta",
// "trabalha", "dormindo", "menor", "ocupada", and "hora" (the hour of `agora`,
// 0 to 23). nullopt for any other name, which the mind answers itself.
std::optional<double> ValorDoEstado(const TDocumento& estado, std::string_view nome, const TDataHora& agora);

// ---- The shop's reading of the state document ----

// One object of "itens", as the shop keeps it.
struct TItemLoja {
  std::string id;
  std::string nome;
  std::string grupo;
  std::string efeito;
  int32_t preco = 0;
  int32_t qtd = 0;
};
using TItensLoja = std::vector<TItemLoja>;

// "itens" in display order; an element that is not an object gives an item
// with every member empty. A missing list gives none.
TItensLoja ItensLoja(const TDocumento& estado);
TItemLoja LerItemLoja(const TJson& objeto);

struct TBarrasLoja {
  int32_t comida = 0;
  int32_t sede = 0;
  int32_t saude = 0;
};

// The shop's defaults: numbers read as integers, missing ones 0.
struct TEstadoLoja {
  int32_t dinheiro = 0;
  std::string desejo;
  int32_t desejoResta = 0;
  bool comprando = false;
  bool morta = false;
  // nullopt when "barras" is not an object: the bars line stays as it was.
  std::optional<TBarrasLoja> barras;
  TItensLoja itens;
};
TEstadoLoja LerEstadoLoja(const TDocumento& estado);

// ---- The catalog ("CATALOGO") ----

inline constexpr const char* kListasDoCatalogo[] = {"alimentos", "remedios", "atividades"};

// One element of a catalog list. Flags tell a missing member from an empty one.
struct TItemCatalogo {
  std::string id;
  std::string nome;
  std::string tipo;  // as written; empty when missing (see temTipo)
  bool temTipo = false;
  double preco = 0;
  std::string palavra;
  bool temPalavra = false;
  std::string acao;
  double comida = 0;  // how much it raises each bar, 0 when missing
  double sede = 0;
  // "tipo" with the catalog's reading default: "injecao" when missing.
  std::string TipoOuInjecao() const { return temTipo ? tipo : std::string("injecao"); }
};
using TItensCatalogo = std::vector<TItemCatalogo>;

TItemCatalogo LerItemCatalogo(const TJson& objeto);
// The elements of one list ("alimentos", "remedios", "atividades") in order;
// empty when the list is missing. Elements that are not objects read as empty items.
TItensCatalogo ListaDoCatalogo(const TDocumento& catalogo, std::string_view lista);

// "estoque.<id>" as an integer, 0 when missing; negative means unlimited.
int32_t Estoque(const TDocumento& estado, std::string_view id);

}  // namespace zelu

/*
 * Finds values in JSON documents by dotted path and derives from them what the chat, the shop and
 * the catalog work with. The typed readers first resolve the path with AcharCaminho and then check
 * the JSON type, so a missing member and one of the wrong type end in the same default. TDocumento
 * holds one JSON value and swaps it only after a new payload has parsed as an object. The
 * functions after it keep no state of their own. Pointers from the lookups point into the
 * document, so they must not be used after it is changed or replaced.
 */
#include "core/documentos/Documento.h"

#include <cmath>
#include <limits>

namespace zelu {

namespace {

// Parses without exceptions; false unless the text is one JSON value.
bool Analisar(std::string_view texto, TJson& saida) {
  TJson j = TJson::parse(texto.begin(), texto.end(), nullptr, false);
  // With exceptions off, a syntax error comes back as a discarded value; leaving here keeps saida
  // untouched.
  if (j.is_discarded()) return false;
  saida = std::move(j);
  return true;
}

// Rounds half to even and then clamps to the range of T, because casting a double outside that
// range is undefined behaviour. NaN becomes 0, and infinities end at a limit. For int32_t, 3e9
// gives 2147483647 and -2.5 gives -2.
template <typename T>
T Saturar(double v) {
  if (std::isnan(v)) return 0;
  const double v2 = ArredondarPar(v);
  // Compare in double; the upper limit of int64 is not exact as a double, so use >=.
  if (v2 >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (v2 <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(v2);
}

// Reads the number in the form the parser stored it, so an integer does not pass through a double,
// which is exact only up to 2^53. Only floating-point values go through Saturar.
template <typename T>
T InteiroDe(const TJson* v, T padrao) {
  if (v == nullptr || !v->is_number()) return padrao;
  // Unsigned has to be tested first: is_number_integer is also true for unsigned values, and one
  // above the int64 maximum would turn negative when read as int64_t.
  if (v->is_number_unsigned()) {
    const auto u = v->get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max() : static_cast<T>(u);
  }
  if (v->is_number_integer()) {
    const auto i = v->get<int64_t>();
    if (i > static_cast<int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(i);
  }
  return Saturar<T>(v->get<double>());
}

}  // namespace

double ArredondarPar(double valor) {
  if (!std::isfinite(valor)) return valor;
  return std::nearbyint(valor);  // default rounding mode: to nearest, ties to even
}

// Steps into one object per path segment. For "barras.saude" the first pass finds the dot at 6 and
// moves to "barras"; the second starts at 7, finds no dot and returns "saude". An empty segment,
// as in "a..b", is looked up as a member with an empty name.
const TJson* AcharCaminho(const TJson& json, std::string_view caminho) {
  const TJson* atual = &json;
  if (caminho.empty()) return atual;
  size_t ini = 0;
  while (true) {
    const size_t ponto = caminho.find('.', ini);
    const std::string_view nome =
        caminho.substr(ini, ponto == std::string_view::npos ? std::string_view::npos : ponto - ini);
    if (!atual->is_object()) return nullptr;
    const auto it = atual->find(nome);
    if (it == atual->end()) return nullptr;
    atual = &*it;
    if (ponto == std::string_view::npos) return atual;
    ini = ponto + 1;
  }
}

double LerNumero(const TJson& json, std::string_view caminho, double padrao) {
  const TJson* v = AcharCaminho(json, caminho);
  return v != nullptr && v->is_number() ? v->get<double>() : padrao;
}

int32_t LerInteiro(const TJson& json, std::string_view caminho, int32_t padrao) {
  return InteiroDe<int32_t>(AcharCaminho(json, caminho), padrao);
}

int64_t LerInteiro64(const TJson& json, std::string_view caminho, int64_t padrao) {
  return InteiroDe<int64_t>(AcharCaminho(json, caminho), padrao);
}

bool LerBooleano(const TJson& json, std::string_view caminho, bool padrao) {
  const TJson* v = AcharCaminho(json, caminho);
  return v != nullptr && v->is_boolean() ? v->get<bool>() : padrao;
}

// The text is copied, so unlike the pointers from LerObjeto and LerLista it outlives a change of
// the document.
std::string LerTexto(const TJson& json, std::string_view caminho, std::string_view padrao) {
  const TJson* v = AcharCaminho(json, caminho);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(padrao);
}

const TJson* LerObjeto(const TJson& json, std::string_view caminho) {
  const TJson* v = AcharCaminho(json, caminho);
  return v != nullptr && v->is_object() ? v : nullptr;
}

const TJson* LerLista(const TJson& json, std::string_view caminho) {
  const TJson* v = AcharCaminho(json, caminho);
  return v != nullptr && v->is_array() ? v : nullptr;
}

// ---- TDocumento ----

TDocumento::TDocumento() : FJson(TJson::object()) {}

bool TDocumento::Ler(std::string_view payload) {
  TJson novo;
  if (!Analisar(payload, novo) || !novo.is_object()) return false;
  FJson = std::move(novo);
  return true;
}

// The default error handler of dump throws on invalid UTF-8; with replace, bad bytes in a received
// text cannot make serialising fail. Indent -1 keeps the output on one line.
std::string TDocumento::Serializar() const { return FJson.dump(-1, ' ', false, TJson::error_handler_t::replace); }

// The tree is changed while walking. Setting "a.b" to 1 on {"a":5} moves to a, replaces the 5 with
// an empty object and stores b there, giving {"a":{"b":1}}.
bool TDocumento::Definir(std::string_view caminho, TJson valor) {
  if (caminho.empty()) return false;
  TJson* atual = &FJson;
  size_t ini = 0;
  while (true) {
    const size_t ponto = caminho.find('.', ini);
    const std::string nome(caminho.substr(ini, ponto == std::string_view::npos ? std::string_view::npos : ponto - ini));
    // Indexing by name throws on a number, text or array. A member just created by the previous
    // pass is null and becomes an object here too.
    if (!atual->is_object()) *atual = TJson::object();
    if (ponto == std::string_view::npos) {
      (*atual)[nome] = std::move(valor);
      return true;
    }
    atual = &(*atual)[nome];
    ini = ponto + 1;
  }
}

// ---- The chat's derived values ----

double BarraConversa(const TDocumento& estado, std::string_view barra) {
  const double padrao = barra == "saude" ? 100.0 : barra == "experiencia" ? 0.0 : 50.0;
  const TJson* barras = estado.Objeto("barras");
  if (barras == nullptr) return padrao;
  const auto it = barras->find(barra);
  if (it == barras->end() || !it->is_number()) return padrao;
  return ArredondarPar(it->get<double>());
}

// The shop reads the same member differently: 10.7 is 10 here but 11 in LerEstadoLoja, and a
// missing amount is 50 here but 0 there.
double DinheiroConversa(const TDocumento& estado) { return std::floor(estado.Numero("dinheiro", 50)); }

double MortaConversa(const TDocumento& estado) { return estado.Booleano("morta", false) ? 1 : 0; }

// An empty text is what means yes. Any other text gives 0, and so does a missing or non-text
// member, through the default.
double TrabalhaConversa(const TDocumento& estado) { return estado.Texto("pode_trabalhar", "estudar").empty() ? 1 : 0; }

// Searches for the words anywhere in the text, so a longer description containing one of them
// counts as well. The match is case-sensitive.
double DormindoConversa(const TDocumento& estado) {
  const std::string fazendo = estado.Texto("fazendo");
  return fazendo.find("dormindo") != std::string::npos || fazendo.find("cochilando") != std::string::npos ? 1 : 0;
}

double OcupadaConversa(const TDocumento& estado) { return estado.Booleano("ocupada", false) ? 1 : 0; }

double MenorConversa(const TDocumento& estado) {
  // Starting at 100 is what caps the result: if all six bars are above 100, the answer is still
  // 100. With no bars at all each one reads as 50, and so does the result.
  double menor = 100;
  for (const char* barra : kBarrasDeCuidado) {
    const double v = BarraConversa(estado, barra);
    if (v < menor) menor = v;
  }
  return menor;
}

std::string FazendoConversa(const TDocumento& estado) { return estado.Texto("fazendo", "à toa"); }

std::string RoupaConversa(const TDocumento& estado) { return estado.Texto("roupa", "uniforme"); }

// Yes/no values are returned as 1 or 0 so that all names share one numeric type. A 0 is therefore
// a real answer, and only nullopt means the name is unknown.
std::optional<double> ValorDoEstado(const TDocumento& estado, std::string_view nome, const TDataHora& agora) {
  for (const char* barra : kBarras)
    if (nome == barra) return BarraConversa(estado, nome);
  if (nome == "dinheiro") return DinheiroConversa(estado);
  if (nome == "morta") return MortaConversa(estado);
  if (nome == "trabalha") return TrabalhaConversa(estado);
  if (nome == "dormindo") return DormindoConversa(estado);
  if (nome == "menor") return MenorConversa(estado);
  if (nome == "ocupada") return OcupadaConversa(estado);
  if (nome == "hora") return static_cast<double>(agora.hora);
  return std::nullopt;
}

// ---- The shop ----

TItemLoja LerItemLoja(const TJson& objeto) {
  TItemLoja item;
  if (!objeto.is_object()) return item;
  item.id = LerTexto(objeto, "id");
  item.nome = LerTexto(objeto, "nome");
  item.grupo = LerTexto(objeto, "grupo");
  item.efeito = LerTexto(objeto, "efeito");
  item.preco = LerInteiro(objeto, "preco");
  item.qtd = LerInteiro(objeto, "qtd");
  return item;
}

// Gives one item per element, malformed ones included, so an index in the result is also the index
// in "itens".
TItensLoja ItensLoja(const TDocumento& estado) {
  TItensLoja itens;
  if (const TJson* lista = estado.Lista("itens")) {
    itens.reserve(lista->size());
    for (const TJson& e : *lista) itens.push_back(LerItemLoja(e));
  }
  return itens;
}

TEstadoLoja LerEstadoLoja(const TDocumento& estado) {
  TEstadoLoja r;
  r.dinheiro = estado.Inteiro("dinheiro", 0);
  r.desejo = estado.Texto("desejo");
  r.desejoResta = estado.Inteiro("desejo_resta", 0);
  r.comprando = estado.Booleano("comprando", false);
  r.morta = estado.Booleano("morta", false);
  // Set only when "barras" is an object, which lets the caller tell absent bars from bars at 0.
  // Inside it a missing bar reads as 0, where BarraConversa would give 100 or 50.
  if (const TJson* barras = estado.Objeto("barras")) {
    TBarrasLoja b;
    b.comida = LerInteiro(*barras, "comida");
    b.sede = LerInteiro(*barras, "sede");
    b.saude = LerInteiro(*barras, "saude");
    r.barras = b;
  }
  r.itens = ItensLoja(estado);
  return r;
}

// ---- The catalog ----

TItemCatalogo LerItemCatalogo(const TJson& objeto) {
  TItemCatalogo item;
  if (!objeto.is_object()) return item;
  item.id = LerTexto(objeto, "id");
  item.nome = LerTexto(objeto, "nome");
  // Looked up by hand because LerTexto cannot tell a missing member from an empty one. With
  // "tipo":"" temTipo is true and TipoOuInjecao returns the empty text, not "injecao".
  const auto tipo = objeto.find("tipo");
  item.temTipo = tipo != objeto.end() && tipo->is_string();
  if (item.temTipo) item.tipo = tipo->get<std::string>();
  item.preco = LerNumero(objeto, "preco");
  const auto palavra = objeto.find("palavra");
  item.temPalavra = palavra != objeto.end() && palavra->is_string();
  if (item.temPalavra) item.palavra = palavra->get<std::string>();
  item.acao = LerTexto(objeto, "acao");
  item.comida = LerNumero(objeto, "comida");
  item.sede = LerNumero(objeto, "sede");
  return item;
}

TItensCatalogo ListaDoCatalogo(const TDocumento& catalogo, std::string_view lista) {
  TItensCatalogo itens;
  const TJson* l = nullptr;
  // The mutable Json() lets a writer put any value in the document, so its type is checked before
  // members are looked up.
  if (catalogo.Json().is_object()) {
    const auto it = catalogo.Json().find(lista);
    if (it != catalogo.Json().end() && it->is_array()) l = &*it;
  }
  if (l == nullptr) return itens;
  itens.reserve(l->size());
  for (const TJson& e : *l) itens.push_back(LerItemCatalogo(e));
  return itens;
}

// A missing "estoque", an unknown id and a count that is not a number all read as 0; other counts
// round and saturate as in LerInteiro.
int32_t Estoque(const TDocumento& estado, std::string_view id) {
  // Looked up directly, not by dotted path: an id is a single member name.
  const TJson* estoque = estado.Objeto("estoque");
  if (estoque == nullptr) return 0;
  const auto it = estoque->find(id);
  return it == estoque->end() ? 0 : InteiroDe<int32_t>(&*it, 0);
}

}  // namespace zelu

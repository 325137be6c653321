/*
 * Converts the pet's JSON into plain requests and items, and formats their origins, prices and
 * names for display. The list readers return an empty vector when the member lookup gives nothing,
 * so callers need no separate check. LerPedidos and LerItens keep one entry per array element,
 * which preserves positions.
 */
#include "core/pedidos/Pedidos.h"

#include <cstdlib>

#include "core/base/Unicode.h"

namespace zelu {

TPedido LerPedido(const TJson& objeto) {
  TPedido p;
  p.id = LerInteiro(objeto, "id");
  p.texto = LerTexto(objeto, "texto");
  p.origem = LerTexto(objeto, "origem");
  p.estado = LerTexto(objeto, "estado");
  p.motivo = LerTexto(objeto, "motivo");
  p.hora = LerTexto(objeto, "hora");
  p.pausado = LerBooleano(objeto, "pausado");
  return p;
}

TPedidos LerPedidos(const TJson& json, std::string_view membro) {
  TPedidos r;
  const TJson* lista = LerLista(json, membro);
  if (!lista) return r;
  r.reserve(lista->size());
  // An element that is not an object keeps its place as an empty request.
  for (const auto& e : *lista) r.push_back(e.is_object() ? LerPedido(e) : TPedido{});
  return r;
}

TItensPet LerItens(const TJson& json, std::string_view membro) {
  TItensPet r;
  const TJson* lista = LerLista(json, membro);
  if (!lista) return r;
  r.reserve(lista->size());
  for (const auto& e : *lista) {
    TItemPet i;
    if (e.is_object()) {
      i.id = LerTexto(e, "id");
      i.nome = LerTexto(e, "nome");
      i.qtd = LerInteiro(e, "qtd");
    }
    // Pushed even when the element was no object, leaving an item with empty texts and a count of
    // 0.
    r.push_back(std::move(i));
  }
  return r;
}

TItensPet LerBloqueadas(const TJson& json, std::string_view membro) {
  TItensPet r;
  const TJson* objeto = LerObjeto(json, membro);
  if (!objeto) return r;
  // The member name becomes the id, which the catalogue compares with its actions; the price goes
  // into qtd and nome stays empty.
  for (const auto& [nome, valor] : objeto->items()) r.push_back({nome, {}, LerInteiro(valor, "")});
  return r;
}

std::string OrigemTexto(std::string_view origem) {
  if (origem == "menu") return "pelo menu";
  if (origem == "conversa") return "pela conversa";
  if (origem == "sozinha") return "sozinha";
  if (origem == "loja") return "pela loja";
  if (origem == "interacoes") return "pelas interações";
  return std::string(origem);
}

std::string PrecoTexto(int32_t preco) {
  // The dots go into the digits only: a sign in front must not count as one.
  const std::string d = std::to_string(std::llabs(static_cast<long long>(preco)));
  // At most two dots: before the last three digits and before the last six.
  std::string s;
  // For 1234567, dots go in at i = 1 (six digits left) and i = 4 (three left), giving "1.234.567".
  // The i > 0 test keeps "500" from becoming ".500".
  for (size_t i = 0; i < d.size(); ++i) {
    const size_t resta = d.size() - i;
    if (i > 0 && (resta == 3 || (resta == 6 && d.size() > 6))) s += '.';
    s += d[i];
  }
  return std::string("$ ") + (preco < 0 ? "-" : "") + s;
}

std::string PrimeiraMaiuscula(std::string_view texto) {
  if (texto.empty()) return {};
  size_t n = 1;
  const auto c = static_cast<unsigned char>(texto[0]);
  // The lead byte gives the length of the UTF-8 sequence: "água" starts with 0xC3, so two bytes
  // are upper-cased together.
  if (c >= 0xF0)
    n = 4;
  else if (c >= 0xE0)
    n = 3;
  else if (c >= 0xC0)
    n = 2;
  // A sequence cut off at the end of the text would otherwise make substr(n) throw.
  if (n > texto.size()) n = texto.size();
  return MaiusculasUnicode(texto.substr(0, n)) + std::string(texto.substr(n));
}

}  // namespace zelu

/*
 * Writes the tracked windows as a plain-text report and parses the short message that asks for a
 * change to one window's mouse handling. TextoRelatorio walks the windows in order and has
 * BordaSuperior and BordaVertical work out what the windows before each one leave visible. Those
 * pieces go through the same formatter as TrechosParaTexto, so both drop short pieces alike. No
 * state is kept between calls.
 */
#include "core/rastreador/Relatorio.h"

#include <charconv>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/contrato/Mensagens.h"

namespace zelu {

namespace {

void AcrescentarNumero(std::string& texto, int64_t n) {
  char buf[24];
  // The longest int64_t takes 20 characters, sign included, so the conversion fits and its error
  // code can be ignored.
  auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, n);
  (void)erro;
  texto.append(buf, fim);
}

void AcrescentarTrechos(std::string& texto, const TTrechos& trechos, std::string_view tag) {
  for (const TTrecho& t : trechos) {
    // Widened first so that extreme coordinates cannot overflow the subtraction. A piece 100:123
    // is 23 pixels long and dropped, while 100:124 is kept.
    if (int64_t(t.Fim) - t.Inicio < kTrechoMinimo) continue;
    texto += ' ';
    texto += tag;
    AcrescentarNumero(texto, t.Inicio);
    texto += ':';
    AcrescentarNumero(texto, t.Fim);
  }
}

}  // namespace

std::string TrechosParaTexto(const TTrechos& trechos, std::string_view tag) {
  std::string texto;
  AcrescentarTrechos(texto, trechos, tag);
  return texto;
}

std::string TextoRelatorio(uint32_t contador, bool ouvindo, const TJanelas& janelas) {
  std::string texto;
  texto.reserve(32 + janelas.size() * 96);
  texto += msg::PET_;
  AcrescentarNumero(texto, contador);
  if (ouvindo) texto += " MOUSE";
  texto += '\n';
  for (size_t i = 0; i < janelas.size(); ++i) {
    const TRetangulo& r = janelas[i].Rect;
    texto += "W ";
    AcrescentarNumero(texto, janelas[i].Handle);
    for (int32_t v : {r.esquerda, r.topo, r.direita, r.base}) {
      texto += ' ';
      AcrescentarNumero(texto, v);
    }
    AcrescentarTrechos(texto, BordaSuperior(janelas, i), "");
    AcrescentarTrechos(texto, BordaVertical(janelas, i, r.esquerda), "E:");
    // direita is exclusive: a window from 0 to 100 has its last column at 99.
    AcrescentarTrechos(texto, BordaVertical(janelas, i, r.direita - 1), "D:");
    texto += '\n';
  }
  return texto;
}

std::optional<TPedidoMouse> InterpretarMouse(std::string_view texto) {
  constexpr std::string_view prefixo = msg::MOUSE_;
  if (texto.substr(0, prefixo.size()) != prefixo) return std::nullopt;
  texto.remove_prefix(prefixo.size());
  size_t branco = texto.find(' ');
  if (branco == std::string_view::npos) return std::nullopt;
  std::string_view numero = texto.substr(0, branco);
  // from_chars takes a '-' but not a '+'.
  if (numero.size() > 1 && numero[0] == '+' && numero[1] != '-') numero.remove_prefix(1);
  int64_t valor = 0;
  auto [fim, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
  // Trailing characters or overflow discard the whole number: "12x" gives 0, not 12.
  if (erro != std::errc() || fim != numero.data() + numero.size()) valor = 0;
  TPedidoMouse pedido;
  pedido.Janela = static_cast<uint32_t>(static_cast<uint64_t>(valor));
  pedido.Passar = Aparar(texto.substr(branco + 1)) == "1";
  return pedido;
}

}  // namespace zelu

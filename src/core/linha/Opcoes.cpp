/*
 * Reads the command line into texts, ports, process ids and a mode. The three option readers share
 * ParaCadaValor, which hands them the values in order, and the numeric ones pass each value
 * through Inteiro for a range check. LerOpcoesJanela combines them for a window, and ModoPedido
 * looks for the switches of the tool table.
 */
#include "core/linha/Opcoes.h"

#include <charconv>
#include <optional>

#include "core/base/Unicode.h"

namespace zelu {
namespace {

// Visits every value given to the option, in order.
template <typename F>
void ParaCadaValor(const TArgumentos& args, const std::string& nome, F&& f) {
  for (size_t i = 0; i < args.size(); ++i) {
    // A name in the last position has no value and is passed over, which also keeps args[i + 1] in
    // range.
    if (args[i] == nome && i + 1 < args.size()) {
      f(args[i + 1]);
      // Steps over the value, so one that equals the option name is not taken for the option
      // again.
      ++i;
    }
  }
}

std::optional<uint64_t> Inteiro(const std::string& t, uint64_t maximo) {
  uint64_t v = 0;
  auto [p, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end pointer test refuses trailing text such as "80x"; from_chars itself refuses signs,
  // leading blanks and values beyond 64 bits.
  if (t.empty() || erro != std::errc() || p != t.data() + t.size() || v > maximo) return std::nullopt;
  return v;
}

}  // namespace

TArgumentos ArgumentosDe(int argc, const char* const* argv) {
  TArgumentos r;
  for (int i = 1; i < argc; ++i) r.emplace_back(argv[i]);
  return r;
}

bool TemParametro(const TArgumentos& args, const std::string& chave) {
  for (const auto& a : args)
    if (IguaisSemCaixaAscii(a, chave)) return true;
  return false;
}

std::string LerOpcaoTexto(const TArgumentos& args, const std::string& nome, const std::string& padrao) {
  std::string r = padrao;
  ParaCadaValor(args, nome, [&](const std::string& v) { r = v; });
  return r;
}

uint16_t LerOpcaoPorta(const TArgumentos& args, const std::string& nome, uint16_t padrao) {
  uint16_t r = padrao;
  ParaCadaValor(args, nome, [&](const std::string& v) {
    auto n = Inteiro(v, 65535);
    // Falls back to padrao and not to the earlier value: "80" followed by "x" gives the default.
    r = n ? static_cast<uint16_t>(*n) : padrao;
  });
  return r;
}

uint32_t LerOpcaoPid(const TArgumentos& args, const std::string& nome, uint32_t padrao) {
  uint32_t r = padrao;
  ParaCadaValor(args, nome, [&](const std::string& v) {
    auto n = Inteiro(v, 0xFFFFFFFFull);
    r = n ? static_cast<uint32_t>(*n) : padrao;
  });
  return r;
}

TOpcoesJanela LerOpcoesJanela(const TArgumentos& args, uint16_t portaPadrao, uint16_t portaPetPadrao) {
  TOpcoesJanela o;
  o.pid = LerOpcaoPid(args, kOpcaoPid, 0);
  o.porta = LerOpcaoPorta(args, kOpcaoPorta, portaPadrao);
  o.portaPet = LerOpcaoPorta(args, kOpcaoPortaPet, portaPetPadrao);
  return o;
}

TOpcoesJanela LerOpcoesJanela(const TArgumentos& args, const TFerramenta& f) {
  return LerOpcoesJanela(args, f.porta, f.portaPet);
}

TModo ModoPedido(const TArgumentos& args) {
  for (const auto& f : Ferramentas())
    if (TemParametro(args, f.chave)) return f.modo;
  return TModo::Nenhum;
}

const char* ChaveDoModo(TModo modo) { return Ferramenta(modo).chave; }

}  // namespace zelu

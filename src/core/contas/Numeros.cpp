/*
 * Converts between doubles and Brazilian number text without consulting the locale. For output,
 * FormatarValor rounds through Arredondar and then inserts the separators; for input,
 * LerValorTexto checks the grammar, rebuilds the number with a decimal point and parses that.
 * FormatarValorTexto chains the two, with unreadable text becoming 0.
 */
#include "core/contas/Numeros.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {
namespace {

constexpr const char* kErroArredondar = "Não é permitido precisão para arredondamento maior que 10!";
// The formatter's message has always been spelled this way; callers match it.
constexpr const char* kErroFormatar = "Não é permitido precisão para arrendoamento maior que 10!";

// Indexed by the number of places: the size of one rounding step in ten-thousandths, so 2 places
// step by 100.
constexpr int64_t kPassos[] = {10000, 1000, 100, 10, 1};

bool Digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double Arredondar(double valor, int casas) {
  // Negative places have no meaning here; they are refused like too many.
  if (casas > 10 || casas < 0) throw std::invalid_argument(kErroArredondar);
  if (!std::isfinite(valor)) throw std::overflow_error("Valor inválido para arredondamento.");
  const double sinal = std::signbit(valor) ? -1.0 : 1.0;
  if (casas <= 4) {
    // Multiplying first absorbs the binary error: 2.345 becomes 23450, which is 234 steps of 100
    // with 50 left over, and the half rounds it up to 235, or 2.35.
    const double fixo = std::nearbyint(valor * 10000.0);  // ties to even
    // Keeps the cast to int64_t below in range; an out-of-range conversion would be undefined.
    if (!(std::fabs(fixo) < 9.2e18)) throw std::overflow_error("Valor grande demais para arredondamento.");
    const int64_t e = static_cast<int64_t>(std::fabs(fixo));
    const int64_t m = kPassos[casas];
    int64_t q = e / m;
    const int64_t r = e % m;
    if (2 * r >= m) ++q;
    return sinal * static_cast<double>(q * m) / 10000.0;
  }
  double f = 1.0;
  for (int i = 0; i < casas; ++i) f *= 10.0;
  // Beyond 4 places there is no fixing step, so a value whose binary form lies just under a half
  // may round down.
  return sinal * std::trunc(std::fabs(valor) * f + 0.5) / f;
}

std::string FormatarValor(int casas, bool milhar, double valor) {
  // Must come before the try: the same refusal thrown by Arredondar would be caught there and
  // printed as zero.
  if (casas > 10 || casas < 0) throw std::invalid_argument(kErroFormatar);
  double v = 0;
  try {
    v = Arredondar(valor, casas);
  } catch (const std::exception&) {
    return casas == 0 ? std::string("0") : "0," + std::string(static_cast<size_t>(casas), '0');
  }
  // to_chars gives the nearest decimal of the binary value and ignores the
  // locale (Qt sets the user's), so the separators are put in by hand.
  char buf[400];
  // A finite double has at most 309 integer digits, so with the point and 10 decimals it fits the
  // buffer.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, casas);
  std::string num(buf, r.ptr);
  const auto ponto = num.find('.');
  std::string inteira = num.substr(0, ponto);
  std::string fracao = ponto == std::string::npos ? std::string() : num.substr(ponto + 1);
  std::string saida;
  bool zero = true;
  for (char c : num)
    if (Digito(c) && c != '0') zero = false;
  // Rounding can leave a negative zero: -0.001 at 2 places prints "0,00" without the sign.
  if (std::signbit(v) && !zero) saida += '-';
  if (milhar) {
    const size_t n = inteira.size();
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) saida += '.';
      saida += inteira[i];
    }
  } else {
    saida += inteira;
  }
  if (casas > 0) saida += "," + fracao;
  return saida;
}

std::optional<double> LerValorTexto(std::string_view texto) {
  std::string_view t = Aparar(texto);
  if (t.empty()) return std::nullopt;
  size_t i = 0;
  bool negativo = false;
  if (t[i] == '-' || t[i] == '+') {
    negativo = t[i] == '-';
    ++i;
  }
  // Integer part: plain digits, or digits grouped by "." in threes.
  std::string digitos;
  size_t inicio = i;
  while (i < t.size() && Digito(t[i])) digitos += t[i++];
  const size_t primeiroGrupo = i - inicio;
  if (i < t.size() && t[i] == '.') {
    // Once a point appears, the first group must have 1 to 3 digits, so "1234.567" is refused.
    if (primeiroGrupo == 0 || primeiroGrupo > 3) return std::nullopt;
    while (i < t.size() && t[i] == '.') {
      ++i;
      size_t n = 0;
      // Reading up to a fourth digit exposes a group that is too long: "1.2345" counts 4 and is
      // refused, as "1.23" is with 2.
      while (i < t.size() && Digito(t[i]) && n < 4) {
        digitos += t[i++];
        ++n;
      }
      if (n != 3) return std::nullopt;
    }
  }
  std::string fracao;
  if (i < t.size() && t[i] == ',') {
    ++i;
    while (i < t.size() && Digito(t[i])) fracao += t[i++];
  }
  if (i != t.size() || (digitos.empty() && fracao.empty())) return std::nullopt;
  std::string c;
  if (negativo) c += '-';
  // A missing integer part becomes 0, so ",5" reads as 0.5. The plus sign is left out because
  // from_chars does not accept one.
  c += digitos.empty() ? std::string_view("0") : std::string_view(digitos);
  if (!fracao.empty()) c += "." + fracao;
  double v = 0;
  const auto r = std::from_chars(c.data(), c.data() + c.size(), v);  // locale-free
  if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatarValorTexto(std::string_view texto, int casas, bool milhar) {
  return FormatarValor(casas, milhar, LerValorTexto(texto).value_or(0.0));
}

char32_t FiltrarTeclaValor(char32_t tecla) {
  if (tecla == 8 || tecla == 13 || tecla == U',' || tecla == U'-' || (tecla >= U'0' && tecla <= U'9')) return tecla;
  // The point key thus enters decimals: typing 12.5 gives "12,5", whereas LerValorTexto refuses
  // "12.5".
  if (tecla == U'.') return U',';
  return 0;
}

}  // namespace zelu

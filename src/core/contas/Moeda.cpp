/*
 * Turns amounts into text and back using integer arithmetic alone. The writers take the magnitude
 * as unsigned, place the point or comma by counting digits from the right, and add the sign
 * separately. DeTexto gathers the digits and a power of ten, then shifts them to ten-thousandths,
 * so no floating-point value appears on the way.
 */
#include "core/contas/Moeda.h"

#include <cstdlib>
#include <limits>

namespace zelu {

namespace {

// Digits of |v| with at least `casas` + 1 of them, so a point can go in.
std::string DigitosComCasas(std::int64_t v, int casas) {
  // Magnitude as unsigned so the most negative value has one too.
  std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string d = std::to_string(m);
  // Small amounts need leading zeros: 5 with 4 places becomes "00005", which TextoDecimal splits
  // into "0.0005".
  if (d.size() < static_cast<size_t>(casas) + 1) d.insert(0, casas + 1 - d.size(), '0');
  return d;
}

}  // namespace

std::string TMoeda::TextoDecimal() const {
  const std::string d = DigitosComCasas(FValor, 4);
  const size_t ponto = d.size() - 4;
  std::string r;
  if (FValor < 0) r += '-';
  r.append(d, 0, ponto);
  r += '.';
  r.append(d, ponto, std::string::npos);
  return r;
}

std::string TMoeda::TextoJson() const {
  std::string t = TextoDecimal();
  while (t.back() == '0') t.pop_back();
  // The loop above stops at the point at the latest, so zeros of the integer part survive:
  // "10.0000" becomes "10." and then "10".
  if (t.back() == '.') t.pop_back();
  if (t == "-0") t = "0";
  return t;
}

std::string TMoeda::TextoBrasil(int casas) const {
  if (casas < 0) casas = 0;
  if (casas > 4) casas = 4;
  static constexpr std::int64_t kPassos[] = {10000, 1000, 100, 10, 1};
  const std::int64_t m = kPassos[casas];
  std::uint64_t a = FValor < 0 ? 0 - static_cast<std::uint64_t>(FValor) : static_cast<std::uint64_t>(FValor);
  std::uint64_t q = a / m;
  if (2 * (a % m) >= static_cast<std::uint64_t>(m)) ++q;  // halves away from zero
  std::string d = std::to_string(q);
  if (d.size() < static_cast<size_t>(casas) + 1) d.insert(0, casas + 1 - d.size(), '0');
  std::string inteiro = d.substr(0, d.size() - casas);
  std::string fracao = d.substr(d.size() - casas);
  std::string comPontos;
  for (size_t i = 0; i < inteiro.size(); ++i) {
    // A point goes in wherever a multiple of three digits remains: 1234567 gives "1.234.567".
    if (i > 0 && (inteiro.size() - i) % 3 == 0) comPontos += '.';
    comPontos += inteiro[i];
  }
  std::string r;
  // The sign depends on the rounded value: -49 units at 2 places rounds to 0 and prints "0,00",
  // while -50 prints "-0,01".
  if (FValor < 0 && q != 0) r += '-';
  r += comPontos;
  if (casas > 0) r += "," + fracao;
  return r;
}

std::optional<TMoeda> TMoeda::DeTexto(std::string_view t) {
  size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
  std::string digitos;
  long expoente = 0;
  bool algum = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    digitos += t[i++];
    algum = true;
  }
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      digitos += t[i++];
      --expoente;
      algum = true;
    }
  }
  if (!algum) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNeg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNeg = t[i++] == '-';
    if (i >= t.size() || t[i] < '0' || t[i] > '9') return std::nullopt;
    long e = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      // Further exponent digits are consumed but no longer added, which keeps e from overflowing
      // on a very long exponent.
      if (e < 100000) e = e * 10 + (t[i] - '0');
      ++i;
    }
    expoente += expNeg ? -e : e;
  }
  if (i != t.size()) return std::nullopt;

  // Value = digitos x 10^expoente; we want it in ten-thousandths.
  size_t inicio = digitos.find_first_not_of('0');
  // Zero leaves before the size checks, so "0e999" is 0 and not a refusal.
  if (inicio == std::string::npos) return TMoeda(0);
  digitos.erase(0, inicio);
  long deslocamento = expoente + 4;
  bool arredondaCima = false;
  if (deslocamento < 0) {
    const size_t corte = static_cast<size_t>(-deslocamento);
    // When the cut is longer than the digits, the first dropped place is an implied 0, so the
    // result is 0 with no rounding: "0.000005" has one digit and a cut of 2.
    if (corte > digitos.size()) {
      digitos.clear();
    } else {
      // The first dropped digit alone decides the rounding: "0.00005" drops its 5, leaves no
      // digits and becomes 1 unit.
      if (corte <= digitos.size() && corte > 0) arredondaCima = digitos[digitos.size() - corte] >= '5';
      digitos.erase(digitos.size() - corte);
    }
  } else {
    // Checked before appending, so a large exponent cannot ask for a huge string.
    if (digitos.size() + static_cast<size_t>(deslocamento) > 20) return std::nullopt;
    digitos.append(static_cast<size_t>(deslocamento), '0');
  }
  if (digitos.size() > 20) return std::nullopt;
  unsigned __int128 v = 0;
  for (char c : digitos) v = v * 10 + static_cast<unsigned>(c - '0');
  if (arredondaCima) ++v;
  // Twenty digits can exceed 64 bits, hence the wider v. Both signs share the positive maximum, so
  // negating s cannot overflow.
  const unsigned __int128 limite = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
  if (v > limite) return std::nullopt;
  const auto s = static_cast<std::int64_t>(v);
  return TMoeda(negativo ? -s : s);
}

}  // namespace zelu

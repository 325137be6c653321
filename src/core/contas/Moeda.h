#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelu {

// An amount in ten-thousandths of a real: the unit of the NUMERIC(15,4)
// columns, kept as an integer so no amount ever rounds through a float.
class TMoeda {
 public:
  constexpr TMoeda() = default;
  static constexpr TMoeda DeDezMilesimos(std::int64_t v) { return TMoeda(v); }
  static constexpr TMoeda DeCentavos(std::int64_t c) { return TMoeda(c * 100); }

  constexpr std::int64_t DezMilesimos() const { return FValor; }
  constexpr bool Negativa() const { return FValor < 0; }

  constexpr TMoeda operator+(TMoeda o) const { return TMoeda(FValor + o.FValor); }
  constexpr TMoeda operator-(TMoeda o) const { return TMoeda(FValor - o.FValor); }
  constexpr TMoeda& operator+=(TMoeda o) {
    FValor += o.FValor;
    return *this;
  }
  constexpr auto operator<=>(const TMoeda&) const = default;

  // Plain decimal text with a point and four places ("-1234.5000"): what the
  // database driver is given.
  std::string TextoDecimal() const;
  // Reais as a JSON number text with no trailing zeros ("1234.5", "7").
  std::string TextoJson() const;
  // Brazilian display: thousands points, decimal comma, `casas` places (0-4),
  // halves away from zero ("1.234,50").
  std::string TextoBrasil(int casas = 2) const;

  // Reads a decimal number: optional sign, digits, an optional '.' or ','
  // fraction and an optional exponent ("1234.5", "0,25", "1e+11"). Places
  // beyond the fourth round half away from zero. nullopt when the text is
  // not a number or does not fit.
  static std::optional<TMoeda> DeTexto(std::string_view texto);

 private:
  constexpr explicit TMoeda(std::int64_t v) : FValor(v) {}
  std::int64_t FValor = 0;
};

}  // namespace zelu

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelu {

// Rounds to 0..10 decimal places, halves away from zero. Up to 4 places the
// value is first fixed at four decimals, so 2.345 rounds to 2.35 although its
// binary value lies just below. Throws std::invalid_argument for places
// outside 0..10 and std::overflow_error for values that cannot be fixed.
double Arredondar(double valor, int casas);

// Amount in the Brazilian format whatever the system locale: 1234.5 with 2
// places and milhar gives "1.234,50". Places outside 0..10 throw; a value
// that cannot be rounded prints as "0" with the decimals.
std::string FormatarValor(int casas, bool milhar, double valor);

// Reads an amount typed in the Brazilian format ("1234,5", "1.234,50", "-3");
// nullopt when the text is not a number.
std::optional<double> LerValorTexto(std::string_view texto);

// The text read as an amount (0 when it is not one), then FormatarValor.
std::string FormatarValorTexto(std::string_view texto, int casas, bool milhar);

// Key filter of amount fields: backspace, Enter, ",", "-" and digits pass,
// "." becomes ",", anything else becomes 0 (swallowed).
char32_t FiltrarTeclaValor(char32_t tecla);

}  // namespace zelu

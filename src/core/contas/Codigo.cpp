/*
 * Converts short ASCII texts to and from groups of three hex digits, using an addend and a divisor
 * chosen by character position. Both directions share the two tables, so changing an entry makes
 * values already encoded at that position decode differently.
 */
#include "core/contas/Codigo.h"

#include <array>
#include <stdexcept>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {
namespace {

// Per-position addend and divisor. code * B + A + filler must stay within
// three hex digits for every ASCII code: 126 * 29 + 300 + 28 < 4096.
constexpr std::array<int, 24> kA = {137, 52,  211, 9,  176, 88, 263, 31,  145, 299, 17, 204,
                                    73,  158, 241, 66, 190, 12, 287, 109, 45,  222, 96, 170};
constexpr std::array<int, 24> kB = {17, 23, 11, 29, 13, 19, 7,  27, 21, 9,  25, 15,
                                    28, 14, 8,  22, 16, 26, 10, 24, 12, 18, 20, 29};

constexpr const char* kInvalido = "Texto codificado inválido.";

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Decodificar(std::string_view texto) {
  const std::string_view t = Aparar(texto);
  // The tables bound the length to 24 characters; an empty text passes and decodes to an empty
  // string.
  if (t.size() % 3 != 0 || t.size() / 3 > kA.size()) throw std::invalid_argument(kInvalido);
  std::string saida;
  for (size_t i = 0; i < t.size() / 3; ++i) {
    int v = 0;
    for (size_t k = 0; k < 3; ++k) {
      const int d = Hex(t[i * 3 + k]);
      if (d < 0) throw std::invalid_argument(kInvalido);
      v = v * 16 + d;
    }
    // Integer division drops the filler. At position 1, 0x612 is 1554, and (1554 - 52) / 23 gives
    // 65, the letter A.
    const int codigo = (v - kA[i]) / kB[i];
    if (v < kA[i] || codigo < 1 || codigo > 127) throw std::invalid_argument(kInvalido);
    saida += static_cast<char>(codigo);
  }
  return saida;
}

std::string Codificar(std::string_view texto) {
  if (texto.size() > kA.size()) throw std::invalid_argument(kInvalido);
  static const char* digitos = "0123456789abcdef";
  std::string saida;
  for (size_t i = 0; i < texto.size(); ++i) {
    const int codigo = static_cast<unsigned char>(texto[i]);
    if (codigo < 1 || codigo > 127) throw std::invalid_argument(kInvalido);
    // The remainder keeps the filler below kB[i], so it cannot carry into the next code. For A at
    // position 1: 65 * 23 + 52 + 7 = 1554, written as 612.
    const int v = codigo * kB[i] + kA[i] + static_cast<int>(i * 7) % kB[i];
    saida += digitos[(v >> 8) & 15];
    saida += digitos[(v >> 4) & 15];
    saida += digitos[v & 15];
  }
  return saida;
}

}  // namespace zelu

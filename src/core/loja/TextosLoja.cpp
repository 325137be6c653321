/*
 * Turns whole numbers into display text: an amount with dotted thousands, and a duration in
 * seconds as minutes and seconds.
 */
#include "core/loja/TextosLoja.h"

#include <cstdio>

namespace zelu::loja {

std::string TextoDinheiro(int64_t valor) {
  // Unsigned, so the lowest 64-bit value has an absolute value too.
  uint64_t absoluto = valor < 0 ? 0 - static_cast<uint64_t>(valor) : static_cast<uint64_t>(valor);
  std::string digitos = std::to_string(absoluto);
  std::string agrupado;
  for (size_t i = 0; i < digitos.size(); ++i) {
    // A dot goes in wherever a multiple of three digits is left: 1234567 gets one at i = 1 and i =
    // 4.
    if (i > 0 && (digitos.size() - i) % 3 == 0) agrupado += '.';
    agrupado += digitos[i];
  }
  return std::string("$ ") + (valor < 0 ? "-" : "") + agrupado;
}

std::string TextoMinutos(int64_t segundos) {
  if (segundos < 0) segundos = 0;
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.2lld:%.2lld", static_cast<long long>(segundos / 60),
                static_cast<long long>(segundos % 60));
  return texto;
}

}  // namespace zelu::loja

/*
 * Formats dotted versions for display, checks their shape digit by digit and orders them by plain
 * text comparison.
 */
#include "core/contas/Versao.h"

#include <vector>

namespace zelu {

std::string TextoVersao(std::string_view versao) {
  std::vector<std::string_view> c;
  size_t i = 0;
  for (;;) {
    const size_t p = versao.find('.', i);
    c.push_back(versao.substr(i, p == std::string_view::npos ? std::string_view::npos : p - i));
    if (p == std::string_view::npos) break;
    i = p + 1;
  }
  // Reads c[0] to c[2], so call it only once the field count is known to be 3 or 4.
  auto dma = [&] { return std::string(c[2]) + "/" + std::string(c[1]) + "/" + std::string(c[0]); };
  if (c.size() == 4 && c[3].size() == 4)
    return dma() + " " + std::string(c[3].substr(0, 2)) + ":" + std::string(c[3].substr(2, 2));
  if (c.size() == 3) return dma();
  return std::string(versao);
}

bool VersaoValida(std::string_view versao) {
  int campos = 1, digitos = 0;
  for (char c : versao) {
    if (c == '.') {
      if (digitos == 0 || ++campos > 4) return false;
      digitos = 0;
    } else if (c < '0' || c > '9' || ++digitos > 4) {
      return false;
    }
  }
  // No dot follows the last field, so its emptiness is tested here: "2026.07.21." ends with campos
  // 4 but digitos 0 and fails.
  return campos == 4 && digitos > 0;
}

bool VersaoMaisNova(std::string_view servidor, std::string_view instalada) { return servidor > instalada; }

}  // namespace zelu

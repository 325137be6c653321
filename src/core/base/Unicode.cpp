/*
 * Changes the case of UTF-8 text: pure ASCII byte by byte, anything else through ICU, which works
 * on UTF-16. The ICU path converts to UTF-16, maps the case and converts back, and returns the
 * input unchanged when ICU reports a failure.
 */
#include "core/base/Unicode.h"

#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <vector>

namespace zelu {
namespace {

enum class Caixa { Alta, Baixa };

std::string MudarCaixa(std::string_view utf8, Caixa caixa) {
  if (utf8.empty()) return {};
  UErrorCode erro = U_ZERO_ERROR;
  int32_t tam16 = 0;
  // Pre-flight into UTF-16; ill-formed sequences become U+FFFD.
  u_strFromUTF8WithSub(nullptr, 0, &tam16, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &erro);
  // Measuring without a buffer reports overflow even when all goes well, so that one error is let
  // through; tam16 then holds the length.
  if (erro != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(erro)) return std::string(utf8);
  std::vector<UChar> entrada(static_cast<size_t>(tam16) + 1);
  erro = U_ZERO_ERROR;
  u_strFromUTF8WithSub(entrada.data(), static_cast<int32_t>(entrada.size()), &tam16, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &erro);
  if (U_FAILURE(erro)) return std::string(utf8);

  // Case mapping can grow the text (ß -> SS); retry once with the size ICU asks for.
  std::vector<UChar> saida(static_cast<size_t>(tam16) * 2 + 8);
  int32_t tamSaida = 0;
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    erro = U_ZERO_ERROR;
    // The empty locale name picks ICU's root rules; a null one would follow the system's language,
    // and Turkish maps "i" to a dotted capital.
    tamSaida = caixa == Caixa::Alta
                   ? u_strToUpper(saida.data(), static_cast<int32_t>(saida.size()), entrada.data(), tam16, "", &erro)
                   : u_strToLower(saida.data(), static_cast<int32_t>(saida.size()), entrada.data(), tam16, "", &erro);
    if (erro == U_BUFFER_OVERFLOW_ERROR) {
      // After an overflow tamSaida holds the length needed; the extra unit leaves room for the
      // terminating zero.
      saida.resize(static_cast<size_t>(tamSaida) + 1);
      continue;
    }
    break;
  }
  if (U_FAILURE(erro)) return std::string(utf8);

  int32_t tam8 = 0;
  erro = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &tam8, saida.data(), tamSaida, &erro);
  if (erro != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(erro)) return std::string(utf8);
  std::string resultado(static_cast<size_t>(tam8), '\0');
  erro = U_ZERO_ERROR;
  // The buffer has exactly tam8 bytes, so ICU has no room for a terminating zero and answers with
  // a warning, which is not a failure; std::string supplies its own zero.
  u_strToUTF8(resultado.data(), tam8, &tam8, saida.data(), tamSaida, &erro);
  if (U_FAILURE(erro) && erro != U_STRING_NOT_TERMINATED_WARNING) return std::string(utf8);
  return resultado;
}

// In UTF-8 every byte of a non-ASCII character is 128 or more, so looking at single bytes is
// enough.
bool SoAscii(std::string_view t) {
  for (unsigned char c : t)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string MaiusculasUnicode(std::string_view utf8) {
  if (SoAscii(utf8)) {  // fast path: most chat text is plain ASCII
    std::string r(utf8);
    for (char& c : r)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
  }
  return MudarCaixa(utf8, Caixa::Alta);
}

std::string MinusculasUnicode(std::string_view utf8) {
  if (SoAscii(utf8)) return MinusculasAscii(utf8);
  return MudarCaixa(utf8, Caixa::Baixa);
}

std::string MinusculasAscii(std::string_view texto) {
  std::string r(texto);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

bool IguaisSemCaixaAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace zelu

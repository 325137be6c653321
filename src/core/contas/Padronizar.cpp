/*
 * Cleans typed text one UTF-16 unit at a time, then returns to UTF-8 for upper-casing and cutting.
 * The order matters: characters are replaced or dropped first, and the length is counted only on
 * the final upper-cased text.
 */
#include "core/contas/Padronizar.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <vector>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {
namespace {

std::u16string ParaUtf16(std::string_view utf8) {
  std::u16string saida;
  if (utf8.empty()) return saida;
  UErrorCode erro = U_ZERO_ERROR;
  int32_t tam = 0;
  // This first call has no buffer and only measures the length. It reports a buffer overflow in
  // erro, which must be reset because ICU functions do nothing when entered with a failure.
  // Malformed bytes become U+FFFD.
  u_strFromUTF8WithSub(nullptr, 0, &tam, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &erro);
  saida.resize(static_cast<size_t>(tam));
  erro = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(saida.data()), tam, &tam, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &erro);
  if (U_FAILURE(erro)) saida.clear();
  return saida;
}

// Only BMP code units without surrogates reach this, so each is one character.
std::string ParaUtf8(const std::u16string& t) {
  std::string saida;
  saida.reserve(t.size() * 2);
  for (char16_t c : t) {
    uint8_t buf[4];
    int32_t n = 0;
    UBool erro = false;
    U8_APPEND(buf, n, 4, static_cast<UChar32>(c), erro);
    if (!erro) saida.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
  }
  return saida;
}

// Surrogates are on the list, so a character beyond the BMP, such as an emoji, is dropped whole;
// ParaUtf8 relies on that.
bool Remover(char16_t c) {
  return c <= 8 || c == 11 || c == 12 || (c >= 14 && c <= 31) || c == 127 || c == 173 || (c >= 8203 && c <= 8205) ||
         c == 8288 || (c >= 0xD800 && c <= 0xDFFF) || c == 65279;
}

// Tabs and line breaks turn into blanks instead of vanishing, so words on separate lines stay
// apart.
bool ViraEspaco(char16_t c) {
  return c == 9 || c == 10 || c == 13 || c == 160 || (c >= 8192 && c <= 8202) || c == 8239 || c == 8287 || c == 12288;
}

}  // namespace

std::string PadronizarTexto(std::string_view texto, bool maiusculas, int tamanho) {
  if (Aparar(texto).empty()) return {};
  std::u16string u = ParaUtf16(texto);
  std::u16string limpo;
  limpo.reserve(u.size() + 8);
  auto poe = [&limpo](char16_t c) {
    // Compares with the last character kept, so two blanks merge even when an invisible character
    // stood between them.
    if (c == u' ' && !limpo.empty() && limpo.back() == u' ') return;
    limpo += c;
  };
  for (char16_t c : u) {
    if (c == 0x2026) {  // the single ellipsis character
      limpo += u"...";
    } else if (Remover(c)) {
      continue;
    } else if (ViraEspaco(c) || c == u' ') {
      poe(u' ');
    } else if (c >= 8208 && c <= 8213) {
      poe(u'-');
    } else if (c == 8216 || c == 8217 || c == 8219) {
      poe(u'\'');
    } else if (c == 8220 || c == 8221 || c == 8223) {
      poe(u'"');
    } else {
      poe(c);
    }
  }
  std::string r(Aparar(ParaUtf8(limpo)));
  if (maiusculas) r = MaiusculasUnicode(r);
  if (tamanho > 0) {
    // Upper-casing may have made characters outside the BMP impossible, but
    // it can still make more characters than before (ß -> SS): count here.
    size_t i = 0;
    int n = 0;
    while (i < r.size() && n < tamanho) {
      UChar32 cp;
      U8_NEXT(reinterpret_cast<const uint8_t*>(r.data()), i, r.size(), cp);
      (void)cp;
      ++n;
    }
    // The cut may fall just after a blank: "AB CD" cut to 3 leaves "AB ", trimmed here to "AB".
    r = std::string(Aparar(std::string_view(r).substr(0, i)));
  }
  return r;
}

}  // namespace zelu

/*
 * Trims, splits and compares text byte by byte, without decoding UTF-8. The string_view results
 * point into the caller's text, so that text must outlive them.
 */
#include "core/base/Texto.h"

namespace zelu {

// Bytes compare as unsigned, so the bytes of accented UTF-8 letters, 128 and up, are not taken for
// blanks.
std::string_view Aparar(std::string_view t) {
  size_t i = 0, f = t.size();
  while (i < f && static_cast<unsigned char>(t[i]) <= 32) ++i;
  while (f > i && static_cast<unsigned char>(t[f - 1]) <= 32) --f;
  return t.substr(i, f - i);
}

std::string Aparado(std::string_view t) { return std::string(Aparar(t)); }

void DividirEmBrancos(std::string_view t, TStringArray& saida) {
  size_t i = 0;
  while (i < t.size()) {
    size_t fim = t.find(' ', i);
    if (fim == std::string_view::npos) fim = t.size();
    if (fim > i) saida.emplace_back(t.substr(i, fim - i));
    // With no blank left, fim is the size and this step ends the loop.
    i = fim + 1;
  }
}

TStringArray DividirEmBrancos(std::string_view t) {
  TStringArray r;
  DividirEmBrancos(t, r);
  return r;
}

bool TemPalavra(std::string_view t, std::string_view palavra) {
  size_t i = 0;
  while (i < t.size()) {
    size_t fim = t.find(' ', i);
    if (fim == std::string_view::npos) fim = t.size();
    if (fim > i && t.substr(i, fim - i) == palavra) return true;
    i = fim + 1;
  }
  return false;
}

std::pair<std::string_view, std::string_view> PrimeiraPalavra(std::string_view t) {
  size_t b = t.find(' ');
  if (b == std::string_view::npos) return {t, {}};
  // Only the first blank goes: "a  b" gives "a" and " b".
  return {t.substr(0, b), t.substr(b + 1)};
}

bool ComecaCom(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

bool TerminaCom(std::string_view s, std::string_view f) {
  return s.size() >= f.size() && s.substr(s.size() - f.size()) == f;
}

}  // namespace zelu

/*
 * Strict number parsing and byte-limited text handling that respects UTF-8. The parsers accept a
 * string only if from_chars consumes it to the end, and ParaRegistro relies on SequenciaUtf8 to
 * decide whether high bytes are copied or escaped.
 */
#include "Texto.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zelu::pet {

std::optional<int64_t> LerInteiro(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  const char* ini = s.data();
  // from_chars does not accept a plus sign, so it is stepped over here.
  if (*ini == '+') ++ini;
  auto [p, e] = std::from_chars(ini, s.data() + s.size(), v);
  if (e != std::errc() || p != s.data() + s.size() || ini == s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> LerNumero(std::string_view s) {
  if (s.empty()) return std::nullopt;
  double v = 0;
  // With the fixed format an exponent is left unread, so "1e5" fails the end test. "inf" and "nan"
  // still parse, hence the finite check.
  auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (e != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Cortar(std::string_view s, size_t maximo) {
  if (s.size() <= maximo) return std::string(s);
  size_t n = maximo;
  // Step back over continuation bytes so the cut falls between characters.
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return std::string(s.substr(0, n));
}

namespace {
// Length of a valid UTF-8 sequence at s[i], or 0.
size_t SequenciaUtf8(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  // A sequence cut short by the end of the text counts as invalid.
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}
}  // namespace

std::string ParaRegistro(std::string_view s, size_t maximo) {
  std::string r;
  size_t i = 0;
  // The limit counts output bytes, escapes included. Pieces go in whole, so the last one may pass
  // it by up to 3 bytes.
  for (; i < s.size() && r.size() < maximo;) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == '\n') {
      r += "\\n";
      ++i;
    } else if (c == '\t') {
      r += "\\t";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      r += static_cast<char>(c);
      ++i;
    } else if (size_t n = c >= 0x80 ? SequenciaUtf8(s, i) : 0) {
      r.append(s.substr(i, n));
      i += n;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      r += buf;
      ++i;
    }
  }
  if (i < s.size()) r += "… (" + std::to_string(s.size()) + " bytes)";
  return r;
}

}  // namespace zelu::pet

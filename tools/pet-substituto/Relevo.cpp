/*
 * Turns a tracker's text report into the ledges and walls of a TRelevo. LerRelevo checks the
 * header, then hands each later line to LerJanela, which splits it into words, checks the window's
 * number and rectangle, and appends what its pieces describe. Parsing is tolerant per piece: a bad
 * one is dropped while its neighbours still count.
 */
#include "Relevo.h"

#include <charconv>

namespace zelu::pet {
namespace {

std::optional<int64_t> Numero(std::string_view s) {
  int64_t v = 0;
  auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be consumed, so "12x" fails. The range spans int32 and uint32 together
  // because both signed coordinates and unsigned window numbers pass through here; callers narrow
  // it further.
  if (erro != std::errc() || fim != s.data() + s.size() || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
  return v;
}

// "a:b" with a below b.
std::optional<std::pair<int32_t, int32_t>> Faixa(std::string_view s) {
  size_t p = s.find(':');
  if (p == std::string_view::npos) return std::nullopt;
  auto a = Numero(s.substr(0, p)), b = Numero(s.substr(p + 1));
  if (!a || !b || *a > INT32_MAX || *b > INT32_MAX || *a >= *b) return std::nullopt;
  return std::make_pair(int32_t(*a), int32_t(*b));
}

std::vector<std::string_view> Palavras(std::string_view linha) {
  std::vector<std::string_view> r;
  for (size_t i = 0; i < linha.size();) {
    size_t j = linha.find(' ', i);
    if (j == std::string_view::npos) j = linha.size();
    if (j > i) r.push_back(linha.substr(i, j - i));
    // With two spaces in a row the next find returns j equal to i, and no empty word is stored.
    i = j + 1;
  }
  return r;
}

void LerJanela(std::string_view linha, TRelevo& r) {
  auto p = Palavras(linha);
  if (p.size() < 6 || p[0] != "W") return;
  auto h = Numero(p[1]);
  std::optional<int64_t> q[4];
  for (int k = 0; k < 4; ++k) q[k] = Numero(p[2 + k]);
  if (!h || *h < 0 || !q[0] || !q[1] || !q[2] || !q[3]) return;
  // Only the upper bound is left to test, since Numero already rejected anything below INT32_MIN.
  for (auto& v : q)
    if (*v > INT32_MAX) return;
  int32_t esquerda = int32_t(*q[0]), topo = int32_t(*q[1]), direita = int32_t(*q[2]), base = int32_t(*q[3]);
  if (esquerda >= direita || topo >= base) return;
  for (size_t k = 6; k < p.size(); ++k) {
    std::string_view t = p[k];
    if (t.starts_with("E:") || t.starts_with("D:")) {
      // The right edge is exclusive, so its wall stands on the last column inside: "W 7 10 20 110
      // 80 D:30:50" gives x 109 and rows 30 to 49.
      if (auto f = Faixa(t.substr(2))) r.paredes.push_back({t[0] == 'E' ? esquerda : direita - 1, f->first, f->second});
    } else if (auto f = Faixa(t)) {
      r.beirais.push_back({uint32_t(*h), topo, f->first, f->second});
    }
  }
}

}  // namespace

std::optional<TRelevo> LerRelevo(std::string_view relatorio) {
  if (!relatorio.starts_with("PET ")) return std::nullopt;
  TRelevo r;
  size_t i = relatorio.find('\n');
  // i sits on the newline before the line to read, so the header is skipped and a final newline
  // yields no extra line.
  while (i != std::string_view::npos && i + 1 < relatorio.size()) {
    size_t j = relatorio.find('\n', i + 1);
    LerJanela(relatorio.substr(i + 1, j == std::string_view::npos ? std::string_view::npos : j - i - 1), r);
    i = j;
  }
  return r;
}

}  // namespace zelu::pet

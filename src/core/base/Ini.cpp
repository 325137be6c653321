/*
 * Loads a whole INI file into a sorted map of sections when the object is built, answers reads
 * from that map, and touches the disk again only when Salvar is called. Integers and booleans are
 * stored and parsed as text, so a single map holds every type. Keys above the first section header
 * belong to the empty section name. Comment lines are not kept, so a save drops them and puts
 * sections and keys in name order.
 */
#include "core/base/Ini.h"

#include <charconv>

#include "core/base/Arquivo.h"
#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {

bool TIni::MenorSemCaixa::operator()(const std::string& a, const std::string& b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

TIni::TIni(std::string caminho) : FCaminho(std::move(caminho)) {
  auto conteudo = LerArquivo(FCaminho);
  if (!conteudo) return;
  std::string secao;
  size_t pos = 0;
  const std::string& c = *conteudo;
  // The <= lets a text ending in a line break run one last empty line, which is skipped; pos then
  // passes the size and the loop ends.
  while (pos <= c.size()) {
    size_t fim = c.find('\n', pos);
    if (fim == std::string::npos) fim = c.size();
    std::string_view linha = Aparar(std::string_view(c).substr(pos, fim - pos));
    pos = fim + 1;
    if (linha.empty() || linha[0] == ';' || linha[0] == '#') continue;
    if (linha.front() == '[' && linha.back() == ']') {
      secao = std::string(Aparar(linha.substr(1, linha.size() - 2)));
      // Creates the section even when no key follows, so a bare header survives a save.
      FSecoes[secao];
      continue;
    }
    size_t igual = linha.find('=');
    if (igual == std::string_view::npos) continue;
    std::string chave(Aparar(linha.substr(0, igual)));
    if (chave.empty()) continue;
    // Only the first = splits, so "a=b=c" stores "b=c" under "a". A repeated key keeps its last
    // value.
    FSecoes[secao][chave] = std::string(Aparar(linha.substr(igual + 1)));
  }
}

std::string TIni::LerTexto(const std::string& secao, const std::string& chave, const std::string& padrao) const {
  auto s = FSecoes.find(secao);
  if (s == FSecoes.end()) return padrao;
  auto k = s->second.find(chave);
  return k == s->second.end() ? padrao : k->second;
}

int TIni::LerInteiro(const std::string& secao, const std::string& chave, int padrao) const {
  std::string t = LerTexto(secao, chave, "");
  int v = 0;
  auto [p, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be a number that fits an int: "12px", "+5" and an empty value give the
  // default.
  if (erro != std::errc() || p != t.data() + t.size() || t.empty()) return padrao;
  return v;
}

bool TIni::LerBooleano(const std::string& secao, const std::string& chave, bool padrao) const {
  std::string t = LerTexto(secao, chave, "");
  if (t == "1" || t == "true" || t == "True") return true;
  if (t == "0" || t == "false" || t == "False") return false;
  return padrao;
}

void TIni::EscreverTexto(const std::string& secao, const std::string& chave, const std::string& valor) {
  // Line breaks would split the entry on reading; keep the value on one line.
  std::string v;
  for (char c : valor) v += (c == '\n' || c == '\r') ? ' ' : c;
  FSecoes[secao][chave] = v;
}

void TIni::EscreverInteiro(const std::string& secao, const std::string& chave, int valor) {
  EscreverTexto(secao, chave, std::to_string(valor));
}

void TIni::EscreverBooleano(const std::string& secao, const std::string& chave, bool valor) {
  EscreverTexto(secao, chave, valor ? "1" : "0");
}

bool TIni::Salvar() const {
  std::string saida;
  for (const auto& [secao, chaves] : FSecoes) {
    if (!secao.empty() || !chaves.empty()) {
      // The empty name sorts first, so its keys go above every header, where reading puts them
      // back under no section.
      if (!secao.empty()) saida += "[" + secao + "]\n";
      for (const auto& [k, v] : chaves) saida += k + "=" + v + "\n";
      saida += "\n";
    }
  }
  return EscreverArquivoAtomico(FCaminho, saida);
}

}  // namespace zelu

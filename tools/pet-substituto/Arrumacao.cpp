/*
 * Works out starting places for a group of tool windows and, on a first run, saves them.
 * ArrumarJanelas is pure geometry: it picks the requested entries of a fixed size table, fits them
 * into one row and puts the chat below or in front. ArrumarNaPrimeiraVez writes that result out
 * once it has checked that none of the files exists. Row order comes from the table, so the order
 * or repetition of the requested tools has no effect.
 */
#include "Arrumacao.h"

#include "core/base/Arquivo.h"
#include "core/base/Ini.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zelu::pet {
namespace {

// Each window's default size and minimum width at 96 dpi, as the tools
// themselves have them, in the order they are laid out.
struct TTamanho {
  TFerramenta ferramenta;
  int largura, altura, larguraMinima, alturaMinima;
};
constexpr TTamanho kTamanhos[] = {
    {TFerramenta::Conversa, 380, 480, 300, 300},
    {TFerramenta::Pedidos, 860, 620, 800, 520},
    {TFerramenta::Loja, 650, 740, 640, 420},
    {TFerramenta::Lembretes, 470, 700, 470, 560},
};

constexpr int kMargem = 8;   // between windows and from the area's sides
constexpr int kTitulo = 40;  // room above each client area for its title bar

// The error_code overload makes a file-system error count as "not there" instead of throwing.
bool Existe(const std::string& caminho) {
  std::error_code e;
  return std::filesystem::exists(CaminhoNativo(caminho), e);
}

}  // namespace

std::vector<TJanelaArrumada> ArrumarJanelas(const std::vector<TFerramenta>& ferramentas, const TRetangulo& area,
                                            double escala) {
  auto S = [&](int v) { return static_cast<int32_t>(std::lround(v * escala)); };
  auto pedida = [&](TFerramenta f) {
    return std::find(ferramentas.begin(), ferramentas.end(), f) != ferramentas.end();
  };
  std::vector<const TTamanho*> linha;
  const TTamanho* conversa = nullptr;
  // The null slot from emplace_back() is added just for tools other than the chat, and the
  // assignment fills it at once.
  for (const auto& t : kTamanhos)
    if (pedida(t.ferramenta)) (t.ferramenta == TFerramenta::Conversa ? conversa : linha.emplace_back()) = &t;
  const int32_t topo = area.topo + kTitulo;
  // The chat is small: under the first window of the row when there is room
  // for it, otherwise in the row too.
  auto cabeEmbaixo = [&](const TTamanho& primeira) {
    const int32_t altura = std::min(S(primeira.altura), area.base - topo - kMargem);
    // At scale 1, with the area from 0 to 1080, a first window 620 high leaves 1080 - (40 + 620 +
    // 8 + 40) - 8 = 364, enough for the chat's 300. One 740 high leaves 244, so the chat joins the
    // row.
    return area.base - (topo + altura + kMargem + kTitulo) - kMargem >= S(conversa->alturaMinima);
  };
  const bool conversaEmbaixo = conversa && !linha.empty() && cabeEmbaixo(*linha.front());
  if (conversa && !conversaEmbaixo) linha.insert(linha.begin(), conversa);
  std::vector<TJanelaArrumada> r;
  if (linha.empty()) return r;
  const int n = static_cast<int>(linha.size());

  std::vector<int32_t> larguras;
  int64_t soma = 0, folga = 0;
  for (const TTamanho* t : linha) {
    larguras.push_back(S(t->largura));
    soma += S(t->largura);
    folga += S(t->largura) - S(t->larguraMinima);
  }
  const int64_t cabe = area.Largura() - 2 * kMargem - int64_t{n - 1} * kMargem;
  int64_t excesso = soma - cabe;
  // Narrower first, each in proportion to what it can give.
  if (excesso > 0 && folga > 0) {
    const int64_t tirar = std::min(excesso, folga);
    for (int i = 0; i < n; ++i) {
      const int64_t pode = larguras[i] - S(linha[i]->larguraMinima);
      // Rounding up makes the cuts add up to at least `tirar`: an excess of 35 against slacks of
      // 60, 10 and 0 takes 30, 5 and 0.
      larguras[i] -= static_cast<int32_t>((pode * tirar + folga - 1) / folga);
      larguras[i] = std::max(larguras[i], S(linha[i]->larguraMinima));
    }
    soma = 0;
    for (int32_t l : larguras) soma += l;
    excesso = soma - cabe;
  }
  // Still too wide: neighbours overlap by the same amount.
  const int64_t sobreposicao = excesso > 0 && n > 1 ? (excesso + n - 2) / (n - 1) : 0;
  int64_t x = area.esquerda + kMargem;
  for (int i = 0; i < n; ++i) {
    const TTamanho* t = linha[i];
    TColocacao c;
    c.largura = larguras[i];
    c.altura = std::max(std::min(S(t->altura), area.base - topo - kMargem), S(t->alturaMinima));
    c.esquerda = static_cast<int32_t>(std::min<int64_t>(x, area.direita - c.largura));
    // Applied after the right-hand limit, so a window wider than the area keeps its left side
    // visible.
    c.esquerda = std::max(c.esquerda, area.esquerda);
    c.topo = topo;
    r.push_back({t->ferramenta, c});
    x += c.largura + kMargem - sobreposicao;
  }
  if (conversaEmbaixo) {
    const TColocacao& primeira = r.front().colocacao;
    TColocacao c;
    c.esquerda = primeira.esquerda;
    c.topo = primeira.topo + primeira.altura + kMargem + kTitulo;
    c.largura = std::min(S(conversa->largura), primeira.largura);
    c.altura = std::min(S(conversa->altura), area.base - c.topo - kMargem);
    // `primeira` refers into `r` and is invalid after this insertion, so `c` must be complete
    // before it.
    r.insert(r.begin(), {TFerramenta::Conversa, c});
  }
  return r;
}

bool ArrumarNaPrimeiraVez(const std::string& pasta, const std::vector<TFerramenta>& ferramentas, const TRetangulo& area,
                          double escala) {
  const auto arrumadas = ArrumarJanelas(ferramentas, area, escala);
  if (arrumadas.empty()) return false;
  auto arquivo = [&](TFerramenta f) { return pasta + "/" + Info(f).colocacao; };
  for (const auto& a : arrumadas)
    if (Existe(arquivo(a.ferramenta))) return false;
  bool ok = true;
  for (const auto& a : arrumadas) {
    TIni ini(arquivo(a.ferramenta));
    EscreverColocacao(ini, a.colocacao);
    // Salvar() stands first so that a failed file does not stop the later ones from being saved.
    ok = ini.Salvar() && ok;
  }
  return ok;
}

}  // namespace zelu::pet

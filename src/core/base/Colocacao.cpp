#include "core/base/Colocacao.h"

#include <algorithm>
#include <cmath>

namespace zelu {

namespace {
constexpr const char* kSecao = "janela";
}

int32_t Escalar(int32_t valor, double escala) { return static_cast<int32_t>(std::lround(valor * escala)); }

TColocacao LerColocacao(const TIni& ini, const TColocacao& p) {
  TColocacao c;
  c.largura = ini.LerInteiro(kSecao, "largura", p.largura);
  c.altura = ini.LerInteiro(kSecao, "altura", p.altura);
  c.esquerda = ini.LerInteiro(kSecao, "esquerda", p.esquerda);
  c.topo = ini.LerInteiro(kSecao, "topo", p.topo);
  return c;
}

TColocacao LerColocacao(const TIni& ini, const std::function<TColocacao(int32_t)>& padrao) {
  const int32_t largura = ini.LerInteiro(kSecao, "largura", padrao(0).largura);
  return LerColocacao(ini, padrao(largura));
}

void EscreverColocacao(TIni& ini, const TColocacao& c) {
  ini.EscreverInteiro(kSecao, "largura", c.largura);
  ini.EscreverInteiro(kSecao, "altura", c.altura);
  ini.EscreverInteiro(kSecao, "esquerda", c.esquerda);
  ini.EscreverInteiro(kSecao, "topo", c.topo);
}

TColocacao TamanhoNaArea(TColocacao c, const TRetangulo& a, const TColocacao& padrao) {
  // A size from the file is only a wish: a huge one would allocate a window
  // the size of the number, a negative one breaks every rule after it.
  if (c.largura <= 0) c.largura = padrao.largura;
  if (c.altura <= 0) c.altura = padrao.altura;
  if (a.Largura() > 0 && c.largura > a.Largura()) c.largura = a.Largura();
  if (a.Altura() > 0 && c.altura > a.Altura()) c.altura = a.Altura();
  return c;
}

TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& a, int32_t esquerdaPadrao, int32_t topoPadrao) {
  // In 64 bits: corners anywhere in the 32-bit range must not wrap around.
  const int64_t esquerda = c.esquerda, largura = c.largura, topo = c.topo;
  if (esquerda > int64_t{a.direita} - 80 || esquerda + largura < int64_t{a.esquerda} + 80) c.esquerda = esquerdaPadrao;
  if (topo > int64_t{a.base} - 60 || topo < a.topo) c.topo = topoPadrao;
  return c;
}

namespace {

// One axis: the client's start and length, the frame before and after it,
// the area's start and end (exclusive).
void Encaixar(int32_t& inicio, int32_t& tamanho, int64_t antes, int64_t depois, int64_t de, int64_t ate,
              int32_t minimo) {
  const int64_t cabe = ate - de - antes - depois;
  if (tamanho > cabe) tamanho = static_cast<int32_t>(std::max<int64_t>(cabe, minimo));
  int64_t i = inicio;
  if (i + tamanho + depois > ate) i = ate - depois - tamanho;
  if (i - antes < de) i = de + antes;
  inicio = static_cast<int32_t>(i);
}

}  // namespace

TColocacao DentroDaArea(TColocacao c, const TRetangulo& a, const TMoldura& m, int32_t larguraMinima,
                        int32_t alturaMinima) {
  if (a.Largura() <= 0 || a.Altura() <= 0) return c;
  Encaixar(c.esquerda, c.largura, m.esquerda, m.direita, a.esquerda, a.direita, larguraMinima);
  Encaixar(c.topo, c.altura, m.topo, m.base, a.topo, a.base, alturaMinima);
  return c;
}

}  // namespace zelu

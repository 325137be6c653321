#include "base/Colocacao.h"

namespace zelu {

namespace {
constexpr const char* kSecao = "janela";
}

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

TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& a, int32_t esquerdaPadrao, int32_t topoPadrao) {
  if (c.esquerda > a.direita - 80 || c.esquerda + c.largura < a.esquerda + 80) c.esquerda = esquerdaPadrao;
  if (c.topo > a.base - 60 || c.topo < a.topo) c.topo = topoPadrao;
  return c;
}

}  // namespace zelu

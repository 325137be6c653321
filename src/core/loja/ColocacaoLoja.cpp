#include "loja/ColocacaoLoja.h"

#include "base/Ini.h"

#include <algorithm>
#include <cmath>

namespace zelu::loja {
namespace {

constexpr const char* kSecao = "janela";

int32_t EsquerdaPadrao(int32_t largura, const TAreaUtil& area, double escala) {
  return area.Direita() - largura - Escalar(380, escala);
}

}  // namespace

int32_t Escalar(int32_t valor, double escala) { return static_cast<int32_t>(std::lround(valor * escala)); }

TColocacaoLoja ColocacaoPadrao(const TAreaUtil& area, double escala) {
  TColocacaoLoja c;
  c.largura = Escalar(650, escala);
  c.altura = std::min(Escalar(740, escala), area.altura - 40);
  c.esquerda = EsquerdaPadrao(c.largura, area, escala);
  c.topo = area.topo + 20;
  return c;
}

TColocacaoLoja ColocacaoAlcancavel(TColocacaoLoja c, const TAreaUtil& area, double escala) {
  if (c.esquerda > area.Direita() - 80 || c.esquerda + c.largura < area.esquerda + 80)
    c.esquerda = EsquerdaPadrao(c.largura, area, escala);
  if (c.topo > area.Baixo() - 60 || c.topo < area.topo) c.topo = area.topo + 20;
  return c;
}

TColocacaoLoja CarregarColocacaoLoja(const std::string& arquivo, const TAreaUtil& area, double escala) {
  const TColocacaoLoja padrao = ColocacaoPadrao(area, escala);
  TIni ini(arquivo);
  TColocacaoLoja c;
  c.largura = ini.LerInteiro(kSecao, "largura", padrao.largura);
  c.altura = ini.LerInteiro(kSecao, "altura", padrao.altura);
  c.esquerda = ini.LerInteiro(kSecao, "esquerda", EsquerdaPadrao(c.largura, area, escala));
  c.topo = ini.LerInteiro(kSecao, "topo", padrao.topo);
  c.geladeira = ini.LerBooleano(kSecao, "geladeira", false);
  return ColocacaoAlcancavel(c, area, escala);
}

bool SalvarColocacaoLoja(const std::string& arquivo, const TColocacaoLoja& c, bool normal) {
  TIni ini(arquivo);
  ini.EscreverBooleano(kSecao, "geladeira", c.geladeira);
  if (normal) {
    ini.EscreverInteiro(kSecao, "esquerda", c.esquerda);
    ini.EscreverInteiro(kSecao, "topo", c.topo);
    ini.EscreverInteiro(kSecao, "largura", c.largura);
    ini.EscreverInteiro(kSecao, "altura", c.altura);
  }
  return ini.Salvar();
}

}  // namespace zelu::loja

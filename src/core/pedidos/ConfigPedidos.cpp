#include "pedidos/ConfigPedidos.h"

#include <algorithm>

#include "base/Ini.h"

namespace zelu {

TColocacaoPedidos ColocacaoNaTela(TColocacaoPedidos c, const TRetangulo& a) {
  if (c.esquerda > a.direita - 80 || c.esquerda + c.largura < a.esquerda + 80)
    c.esquerda = std::max(a.esquerda, a.direita - c.largura - 400);
  if (c.topo > a.base - 60 || c.topo < a.topo) c.topo = a.topo + 120;
  if (c.topo + c.altura > a.base) c.topo = std::max(a.topo, a.base - c.altura);
  return c;
}

TConfigPedidos CarregarConfigPedidos(const std::string& arquivo, const TRetangulo& a, int32_t larguraPadrao,
                                     int32_t alturaPadrao) {
  TIni ini(arquivo);
  TConfigPedidos c;
  c.colocacao.largura = ini.LerInteiro("janela", "largura", larguraPadrao);
  c.colocacao.altura = ini.LerInteiro("janela", "altura", alturaPadrao);
  c.colocacao.esquerda = ini.LerInteiro("janela", "esquerda", a.direita - c.colocacao.largura - 400);
  c.colocacao.topo = ini.LerInteiro("janela", "topo", a.topo + 120);
  c.colocacao = ColocacaoNaTela(c.colocacao, a);
  c.naFila = ini.LerBooleano("pedir", "na_fila", false);
  return c;
}

bool SalvarConfigPedidos(const std::string& arquivo, const TConfigPedidos& c) {
  TIni ini(arquivo);
  ini.EscreverBooleano("pedir", "na_fila", c.naFila);
  ini.EscreverInteiro("janela", "esquerda", c.colocacao.esquerda);
  ini.EscreverInteiro("janela", "topo", c.colocacao.topo);
  ini.EscreverInteiro("janela", "largura", c.colocacao.largura);
  ini.EscreverInteiro("janela", "altura", c.colocacao.altura);
  return ini.Salvar();
}

}  // namespace zelu

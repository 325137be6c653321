#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Apoio.h"
#include "base/Ini.h"
#include "pedidos/ConfigPedidos.h"

namespace zelu {
namespace {

const TRetangulo kArea{0, 0, 1920, 1040};

TEST(PedidosColocacao, PadroesSemArquivo) {
  teste::TPastaTemp pasta;
  auto c = CarregarConfigPedidos(pasta / "interacoes.ini", kArea);
  EXPECT_EQ(c.colocacao, (TColocacaoPedidos{860, 620, 1920 - 860 - 400, 120}));
  EXPECT_FALSE(c.naFila);
  // Scaled defaults are the caller's.
  auto d = CarregarConfigPedidos(pasta / "interacoes.ini", kArea, 1720, 1240);
  EXPECT_EQ(d.colocacao, (TColocacaoPedidos{1720, 1240, -200, 0}));  // too tall: pulled up to the top
}

TEST(PedidosColocacao, PuxadaDeVoltaParaATela) {
  struct TCaso {
    const char* nome;
    TColocacaoPedidos antes, depois;
  };
  const std::vector<TCaso> casos = {
      {"no lugar", {860, 620, 300, 200}, {860, 620, 300, 200}},
      {"esquerda no limite", {860, 620, 1840, 200}, {860, 620, 1840, 200}},
      {"esquerda alem", {860, 620, 1841, 200}, {860, 620, 660, 200}},
      {"direita no limite", {860, 620, -780, 200}, {860, 620, -780, 200}},
      {"direita aquem", {860, 620, -781, 200}, {860, 620, 660, 200}},
      {"largura maior que a tela", {1900, 620, 5000, 200}, {1900, 620, 0, 200}},
      {"topo no limite de baixo", {860, 20, 300, 980}, {860, 20, 300, 980}},
      {"topo alem de baixo", {860, 20, 300, 981}, {860, 20, 300, 120}},
      {"topo acima", {860, 620, 300, -1}, {860, 620, 300, 120}},
      {"topo zero", {860, 620, 300, 0}, {860, 620, 300, 0}},
      {"base passa", {860, 620, 300, 421}, {860, 620, 300, 420}},
      {"base no limite", {860, 620, 300, 420}, {860, 620, 300, 420}},
      {"mais alta que a tela", {860, 1200, 300, 500}, {860, 1200, 300, 0}},
  };
  for (const auto& k : casos) EXPECT_EQ(ColocacaoNaTela(k.antes, kArea), k.depois) << k.nome;
  // A work area that does not start at 0.
  EXPECT_EQ(ColocacaoNaTela({860, 620, 2000, 10}, {200, 30, 1000, 900}), (TColocacaoPedidos{860, 620, 200, 150}));
}

TEST(PedidosColocacao, SalvaELeDeVolta) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "interacoes.ini";
  ASSERT_TRUE(SalvarConfigPedidos(arq, {{900, 640, 50, 60}, true}));
  auto c = CarregarConfigPedidos(arq, kArea);
  EXPECT_EQ(c.colocacao, (TColocacaoPedidos{900, 640, 50, 60}));
  EXPECT_TRUE(c.naFila);
  TIni ini(arq);
  EXPECT_EQ(ini.LerTexto("pedir", "na_fila", ""), "1");
  // A saved placement off screen comes back.
  ASSERT_TRUE(SalvarConfigPedidos(arq, {{900, 640, 4000, 60}, false}));
  c = CarregarConfigPedidos(arq, kArea);
  EXPECT_EQ(c.colocacao.esquerda, 1920 - 900 - 400);
  EXPECT_FALSE(c.naFila);
}

}  // namespace
}  // namespace zelu

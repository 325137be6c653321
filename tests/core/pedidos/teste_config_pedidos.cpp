/*
 * Checks where the requests window opens, how a remembered place is pulled back onto the work
 * area, and how the queue mode survives in an ini file. A placement is width, height, left and
 * top, while an area is left, top, right and bottom. The default placement also supplies the left
 * or top that replaces an unusable one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Apoio.h"
#include "core/pedidos/ConfigPedidos.h"

namespace zelu {
namespace {

const TRetangulo kArea{0, 0, 1920, 1040};

TEST(PedidosColocacao, Padroes) {
  EXPECT_EQ(ColocacaoPadraoPedidos(kArea), (TColocacao{860, 620, 1920 - 860 - 400, 120}));
  // Left is the right edge minus the width minus 400, here 1380 - 900 - 400 = 80; the default is
  // not clamped, although this area starts at 100.
  EXPECT_EQ(ColocacaoPadraoPedidos({100, 30, 1380, 800}, 900), (TColocacao{900, 620, 80, 150}));
}

// At least 80 pixels of width must stay in view: left 1840 is 1920 - 80 and stays, 1841 falls back
// to 660. Top may go down to 1040 - 60 = 980. A bottom that overruns is moved up, 1040 - 620 =
// 420, but not past the area's top.
TEST(PedidosColocacao, PuxadaDeVoltaParaATela) {
  struct TCaso {
    const char* nome;
    TColocacao antes, depois;
  };
  const std::vector<TCaso> casos = {
      {"no lugar", {860, 620, 300, 200}, {860, 620, 300, 200}},
      {"esquerda no limite", {860, 620, 1840, 200}, {860, 620, 1840, 200}},
      {"esquerda alem", {860, 620, 1841, 200}, {860, 620, 660, 200}},
      {"direita no limite", {860, 620, -780, 200}, {860, 620, -780, 200}},
      {"direita aquem", {860, 620, -781, 200}, {860, 620, 660, 200}},
      {"largura quase a da tela", {1900, 620, 5000, 200}, {1900, 620, 0, 200}},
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
  EXPECT_EQ(ColocacaoNaTela({860, 620, 2000, 10}, {200, 30, 1000, 900}), (TColocacao{860, 620, 200, 150}));
}

TEST(PedidosColocacao, ModoDaFilaNoArquivo) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "interacoes.ini";
  EXPECT_FALSE(LerNaFila(TIni(arq)));
  {
    TIni ini(arq);
    EscreverNaFila(ini, true);
    ASSERT_TRUE(ini.Salvar());
  }
  EXPECT_TRUE(LerNaFila(TIni(arq)));
  EXPECT_EQ(TIni(arq).LerTexto("pedir", "na_fila", ""), "1");
}

}  // namespace
}  // namespace zelu

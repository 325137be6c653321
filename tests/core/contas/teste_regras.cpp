// Rules of the bills windows that need no screen.
#include <gtest/gtest.h>

#include "contas/RegrasContas.h"

using namespace zelu;
using namespace std::chrono;

namespace {
constexpr year_month_day D(int a, unsigned m, unsigned d) { return year{a} / month{m} / day{d}; }
}  // namespace

TEST(RegrasContas, SomarMesesNoFimDoMes) {
  struct {
    year_month_day de;
    int meses;
    year_month_day da;
  } casos[] = {
      {D(2027, 1, 31), 0, D(2027, 1, 31)},   {D(2027, 1, 31), 1, D(2027, 2, 28)},  {D(2027, 1, 31), 2, D(2027, 3, 31)},
      {D(2028, 1, 31), 1, D(2028, 2, 29)},  // leap year
      {D(2027, 1, 28), 1, D(2027, 2, 28)},   {D(2027, 1, 29), 1, D(2027, 2, 28)},  {D(2027, 3, 31), 1, D(2027, 4, 30)},
      {D(2027, 3, 30), 1, D(2027, 4, 30)},   {D(2027, 12, 31), 1, D(2028, 1, 31)}, {D(2027, 11, 30), 3, D(2028, 2, 29)},
      {D(2027, 1, 15), 59, D(2031, 12, 15)},
  };
  for (const auto& c : casos) EXPECT_EQ(SomarMeses(c.de, c.meses), c.da) << c.meses;
}

TEST(RegrasContas, QuantasContasUmSalvarGrava) {
  struct {
    int modo, indice, contas;
  } casos[] = {{1, 0, 1}, {1, 1, 2}, {1, 2, 3}, {1, 59, 60}, {1, -1, 1}, {2, 3, 1}, {3, 3, 1}};
  for (const auto& c : casos) EXPECT_EQ(QuantidadeDeContas(c.modo, c.indice), c.contas) << c.modo << " " << c.indice;
}

TEST(RegrasContas, CoresDaLinha) {
  const year_month_day hoje = D(2027, 5, 10);
  struct {
    year_month_day vencimento;
    int detalhes;
    uint32_t fundo, fonte;
  } casos[] = {
      {D(2027, 5, 9), 1, 0xF5C9A9, 0xC03000},   // overdue with a detail
      {D(2027, 5, 9), 0, 0xF5A9A9, 0x800000},   // overdue
      {D(2027, 5, 10), 1, 0xF5E9A9, 0xC06000},  // due today is not overdue
      {D(2027, 5, 10), 0, 0xEFFBEF, 0x008000}, {D(2027, 6, 1), 3, 0xF5E9A9, 0xC06000},
  };
  for (const auto& c : casos) {
    const TCoresConta r = CoresDaConta(c.vencimento, hoje, c.detalhes);
    EXPECT_EQ(r.fundo, c.fundo);
    EXPECT_EQ(r.fonte, c.fonte);
  }
}

TEST(RegrasContas, Textos) {
  EXPECT_EQ(PerguntaExcluirConta(0), "Deseja realmente excluir a conta selecionada?");
  EXPECT_EQ(
      PerguntaExcluirConta(1),
      "Esta conta possui 1 detalhe(s), que também serão excluídos.\rDeseja realmente excluir a conta selecionada?");
  EXPECT_EQ(LegendaDetalhes("LUZ", "10,00", "2,50", "12,50"),
            "Detalhes da Conta: LUZ   -   Conta: R$ 10,00   +   Detalhes: R$ 2,50   =   Total: R$ 12,50");
  EXPECT_EQ(TituloDaLista(true), "Contas à Pagar (vencidas):");
  EXPECT_EQ(TituloDaLista(false), "Contas à Pagar:");
}

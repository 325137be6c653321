// Rules of the bills windows that need no screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "core/contas/RegrasContas.h"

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
    uint32_t fundo;
  } casos[] = {
      {D(2027, 5, 9), 1, 0xF5C9A9},   // overdue with a detail
      {D(2027, 5, 9), 0, 0xF5A9A9},   // overdue
      {D(2027, 5, 10), 1, 0xF5E9A9},  // due today is not overdue
      {D(2027, 5, 10), 0, 0xEFFBEF}, {D(2027, 6, 1), 3, 0xF5E9A9},
  };
  for (const auto& c : casos) EXPECT_EQ(CoresDaConta(c.vencimento, hoje, c.detalhes).fundo, c.fundo);
  // Colours that already read well are kept as they are.
  EXPECT_EQ(CoresDaConta(D(2027, 5, 9), hoje, 0).fonte, 0x800000u);
  EXPECT_EQ(CoresDaConta(D(2027, 5, 10), hoje, 0).fonte, 0x008000u);
}

// Every row reads at 4.5:1 at least, as it is and selected (its text colour
// behind white text); the grid keeps these colours while it is disabled.
TEST(RegrasContas, LinhasLegiveisEmTodoEstado) {
  const year_month_day hoje = D(2027, 5, 10);
  const TCoresConta linhas[] = {CoresDaConta(D(2027, 5, 9), hoje, 1), CoresDaConta(D(2027, 5, 9), hoje, 0),
                                CoresDaConta(D(2027, 5, 10), hoje, 1), CoresDaConta(D(2027, 5, 10), hoje, 0),
                                CoresDaLinhaDaConta()};
  for (const TCoresConta& c : linhas) {
    EXPECT_GE(Contraste(c.fundo, c.fonte), kContrasteMinimo) << std::hex << c.fundo;
    EXPECT_GE(Contraste(c.fonte, 0xFFFFFF), kContrasteMinimo) << std::hex << c.fonte;
  }
  // The orange of the rows with details is darkened, not replaced: same hue.
  const uint32_t laranja = CoresDaLinhaDaConta().fonte;
  EXPECT_LT(laranja, 0xC06000u);
  EXPECT_NEAR(double((laranja >> 8) & 0xFF) / double(laranja >> 16), 96.0 / 192.0, 0.02);
}

TEST(RegrasContas, Contraste) {
  EXPECT_NEAR(Contraste(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(Contraste(0xFFFFFF, 0x000000), 21.0, 1e-9);
  EXPECT_NEAR(Contraste(0x777777, 0xFFFFFF), 4.48, 0.01);  // just under AA
  EXPECT_NEAR(Contraste(0x767676, 0xFFFFFF), 4.54, 0.01);  // just over
  EXPECT_NEAR(Contraste(0x808080, 0xF5A9A9), 2.09, 0.01);  // grey text of a disabled grid on a red row
  EXPECT_EQ(FonteLegivel(0xFFFFFF, 0x767676), 0x767676u);
  EXPECT_GE(Contraste(0xFFFFFF, FonteLegivel(0xFFFFFF, 0x777777)), kContrasteMinimo);
}

TEST(RegrasContas, Repetir) {
  EXPECT_EQ(TextoRepetir(0), "Não");
  EXPECT_EQ(TextoRepetir(59), "+59");
  struct {
    const char* busca;
    std::optional<int> indice;
  } casos[] = {
      {"+1", 1}, {"+12", 12}, {"+120", std::nullopt}, {"+5", 5},         {"+59", 59}, {"+60", std::nullopt}, {"+6", 6},
      {"n", 0},  {"NÃO", 0},  {"x", std::nullopt},    {"", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(IndiceRepetir(c.busca), c.indice) << c.busca;
}

TEST(RegrasContas, ValoresDigitadosESomas) {
  struct {
    const char* texto;
    std::optional<int64_t> dezMilesimos;
  } casos[] = {
      {"1.234,56", 12345600},
      {"1234,5", 12345000},
      {"0,00005", 1},  // fifth place rounds
      {"9.999.999.999,99", 99999999999900},
      {"-3", -30000},
      {"1.23", std::nullopt},
      {"12a", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : casos) {
    const auto v = LerValorDigitado(c.texto);
    EXPECT_EQ(v ? std::optional<int64_t>(v->DezMilesimos()) : std::nullopt, c.dezMilesimos) << c.texto;
  }
  EXPECT_EQ(TextoEmReais(kValorMaximo), "R$ 9.999.999.999,99");
  EXPECT_EQ(TextoDoCampo(TMoeda::DeCentavos(123456789)), "1234567,89");
  // The largest amount 92,000 times over still adds up; past the 64-bit range
  // the sum says so instead of wrapping round.
  std::optional<TMoeda> soma = TMoeda();
  for (int i = 0; i < 92000 && soma; ++i) soma = Somar(*soma, kValorMaximo);
  ASSERT_TRUE(soma);
  EXPECT_FALSE(Somar(TMoeda::DeDezMilesimos(INT64_MAX), TMoeda::DeDezMilesimos(1)));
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
  EXPECT_EQ(ResumoDetalhes("10,00", "2,50", "12,50"), "Total: R$ 12,50   =   Conta: R$ 10,00   +   Detalhes: R$ 2,50");
}

#include <gtest/gtest.h>

#include "core/contas/Moeda.h"

namespace zelu {
namespace {

struct TCasoTexto {
  const char* FTexto;
  std::optional<std::int64_t> FEsperado;
};

class MoedaDeTexto : public ::testing::TestWithParam<TCasoTexto> {};

TEST_P(MoedaDeTexto, LeExatamente) {
  const auto& c = GetParam();
  const auto m = TMoeda::DeTexto(c.FTexto);
  if (!c.FEsperado) {
    EXPECT_FALSE(m.has_value()) << c.FTexto;
  } else {
    ASSERT_TRUE(m.has_value()) << c.FTexto;
    EXPECT_EQ(m->DezMilesimos(), *c.FEsperado) << c.FTexto;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, MoedaDeTexto,
    ::testing::Values(TCasoTexto{"1234.5", 12345000}, TCasoTexto{"1234,50", 12345000}, TCasoTexto{"-2.345", -23450},
                      TCasoTexto{"0.0001", 1}, TCasoTexto{"0.00005", 1}, TCasoTexto{"0.000049", 0},
                      TCasoTexto{"-0.00005", -1}, TCasoTexto{"99999999999.99991", 999999999999999},
                      TCasoTexto{"1e+11", 1000000000000000}, TCasoTexto{"1.5E-3", 15}, TCasoTexto{"7", 70000},
                      TCasoTexto{".5", 5000}, TCasoTexto{"922337203685477.5807", INT64_MAX},
                      TCasoTexto{"922337203685477.5808", std::nullopt}, TCasoTexto{"", std::nullopt},
                      TCasoTexto{"abc", std::nullopt}, TCasoTexto{"1.2.3", std::nullopt},
                      TCasoTexto{"1e", std::nullopt}, TCasoTexto{"1e999999", std::nullopt}, TCasoTexto{"1e-999999", 0},
                      TCasoTexto{" 1", std::nullopt}));

TEST(Moeda, TextosDeSaida) {
  struct {
    std::int64_t v;
    const char* decimal;
    const char* json;
    const char* brasil;
  } casos[] = {
      {12345000, "1234.5000", "1234.5", "1.234,50"},
      {0, "0.0000", "0", "0,00"},
      {1, "0.0001", "0.0001", "0,00"},
      {50, "0.0050", "0.005", "0,01"},  // half a cent goes away from zero
      {49, "0.0049", "0.0049", "0,00"},
      {-50, "-0.0050", "-0.005", "-0,01"},
      {-49, "-0.0049", "-0.0049", "0,00"},  // rounds to zero: no "-0,00"
      {999999999999999, "99999999999.9999", "99999999999.9999", "100.000.000.000,00"},
      {70000, "7.0000", "7", "7,00"},
      {10000000000, "1000000.0000", "1000000", "1.000.000,00"},
  };
  for (const auto& c : casos) {
    const TMoeda m = TMoeda::DeDezMilesimos(c.v);
    EXPECT_EQ(m.TextoDecimal(), c.decimal) << c.v;
    EXPECT_EQ(m.TextoJson(), c.json) << c.v;
    EXPECT_EQ(m.TextoBrasil(2), c.brasil) << c.v;
    EXPECT_EQ(TMoeda::DeTexto(m.TextoDecimal())->DezMilesimos(), c.v);
  }
  EXPECT_EQ(TMoeda::DeDezMilesimos(INT64_MIN).TextoDecimal(), "-922337203685477.5808");
}

}  // namespace
}  // namespace zelu

/*
 * Pins how the shop writes money and time left, with one table of values and texts for each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/loja/TextosLoja.h"

using namespace zelu::loja;

// The sign comes after the $ and does not count as a digit, so -999 gets no dot. The smallest
// int64_t has no positive counterpart to format.
TEST(TextoDinheiro, AgrupaMilhares) {
  struct {
    int64_t valor;
    const char* esperado;
  } casos[] = {
      {0, "$ 0"},
      {999, "$ 999"},
      {1000, "$ 1.000"},
      {-999, "$ -999"},
      {-1000, "$ -1.000"},
      {-1500, "$ -1.500"},
      {-50, "$ -50"},
      {999999, "$ 999.999"},
      {1000000, "$ 1.000.000"},
      {1234567, "$ 1.234.567"},
      {2147483647, "$ 2.147.483.647"},
      {std::numeric_limits<int64_t>::min(), "$ -9.223.372.036.854.775.808"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoDinheiro(c.valor), c.esperado) << c.valor;
}

// Minutes do not roll into hours: 3725 is 62 x 60 + 5.
TEST(TextoMinutos, MinutosESegundos) {
  struct {
    int64_t segundos;
    const char* esperado;
  } casos[] = {
      {0, "00:00"}, {-5, "00:00"}, {59, "00:59"}, {60, "01:00"}, {125, "02:05"}, {3725, "62:05"}, {6000, "100:00"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoMinutos(c.segundos), c.esperado) << c.segundos;
}

#include "core/documentos/Relogio.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zelu {
namespace {

struct TCasoData {
  int ano, mes, dia;
  int64_t dias;
};

// Both directions, on each side of the epoch, of leap days and of a
// century that is not a leap year.
TEST(CivilDeDias, VoltaADataDeDiasDesdeEpoca) {
  const TCasoData casos[] = {
      {1970, 1, 1, 0},     {1969, 12, 31, -1},   {1900, 2, 28, -25509}, {1900, 3, 1, -25508}, {2000, 2, 29, 11016},
      {2000, 3, 1, 11017}, {2024, 2, 29, 19782}, {2024, 3, 1, 19783},   {1, 1, 1, -719162},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(DiasDesdeEpoca(c.ano, c.mes, c.dia), c.dias) << c.dias;
    int ano = 0, mes = 0, dia = 0;
    CivilDeDias(c.dias, ano, mes, dia);
    EXPECT_EQ(ano, c.ano) << c.dias;
    EXPECT_EQ(mes, c.mes) << c.dias;
    EXPECT_EQ(dia, c.dia) << c.dias;
  }
}

}  // namespace
}  // namespace zelu

// Fills the bills database of APPDATA (given as the only argument) with
// 20,000 bills, about eleven a day around today, every fifth with a detail:
// the large ledger the start-up benchmark opens.
#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstdlib>

#include "EncherBanco.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: encher_contas APPDATA\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  setenv("APPDATA", argv[1], 1);
  constexpr int kTotal = 20000, kPorDia = 11;
  try {
    zelu::bench::EncherContas(kTotal, QDate::currentDate().addDays(-(kTotal / kPorDia) / 2), kPorDia);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "encher_contas: %s\n", e.what());
    return 1;
  }
  return 0;
}

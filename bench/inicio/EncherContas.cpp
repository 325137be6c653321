// Fills the bills database of APPDATA (given as the only argument) with
// 20,000 bills, about eleven a day around today, every fifth with a detail:
// the large ledger the start-up benchmark opens.
#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstdlib>

#include "contas/db/ZeluContasDB.h"
#include "platform/Pastas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: encher_contas APPDATA\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  setenv("APPDATA", argv[1], 1);
  constexpr int kTotal = 20000, kPorDia = 11;
  try {
    zelu::CriarPastas(zelu::PastaContas());
    zelu::TZeluDB::PrepararBanco({});
    zelu::TZeluDB db;
    const QDate primeiro = QDate::currentDate().addDays(-(kTotal / kPorDia) / 2);
    for (int i = 0; i < kTotal; ++i) {
      const QDate venc = primeiro.addDays(i / kPorDia);
      db.Rodar("INSERT INTO CONTAS_PAGAR(DESCR, VALOR, VENCIMENTO, OPERACAO) VALUES(:D, :V, :VE, :O) RETURNING(ID)",
               {{":D", QString("CONTA %1 DE LUZ").arg(i)},
                {":V", QString("%1.2500").arg(i % 900)},
                {":VE", venc},
                {":O", venc}});
      db.Consulta().next();
      const int id = db.Consulta().value(0).toInt();
      if (i % 5 == 0)
        db.Rodar("INSERT INTO CONTAS_PAGAR_DET(ID_CONTAS_PAGAR, DESCR, VALOR, OPERACAO) VALUES(:I, 'JUROS', 1.5, :O)",
                 {{":I", id}, {":O", venc}});
    }
    db.Confirmar();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "encher_contas: %s\n", e.what());
    return 1;
  }
  return 0;
}

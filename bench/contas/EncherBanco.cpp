/*
 * Builds a bills ledger with predictable content: the folder and database are prepared before the
 * connection opens, each inserted bill hands back its id for the detail row, and Confirmar runs
 * once after the loop.
 */
#include "EncherBanco.h"

#include <QString>

#include "contas/db/ZeluContasDB.h"
#include "platform/Pastas.h"

namespace zelu::bench {

void EncherContas(int total, const QDate& primeiro, int porDia) {
  CriarPastas(PastaContas());
  TZeluDB::PrepararBanco({});
  TZeluDB db;
  for (int i = 0; i < total; ++i) {
    // Integer division: with porDia 11, bills 0 to 10 fall on primeiro and bill 11 on the next
    // day.
    const QDate venc = primeiro.addDays(i / porDia);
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
}

}  // namespace zelu::bench

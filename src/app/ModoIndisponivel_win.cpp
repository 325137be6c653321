// The bills ledger and the updater in the Windows build: their libraries
// (the Firebird client, the archive reader, the download client) are not in
// it yet. The modes stay, so the pet's switches still reach a program that
// says plainly why nothing opens.
#include <QString>
#include <algorithm>

#include "app/Modos.h"
#include "platform/Caixas.h"

namespace zelu {
namespace {
int Indisponivel(const QString& ferramenta) {
  MostrarCaixa(TIconeCaixa::Aviso, QStringLiteral("Vopel"),
               QStringLiteral("%1 ainda não está disponível nesta versão do ZeluPet para Windows.").arg(ferramenta));
  return 1;
}
}  // namespace

int ModoContas(const TContextoModo&) { return Indisponivel(QStringLiteral("O controle de contas à pagar")); }

int ModoAtualizar(const TContextoModo& c) {
  // The pet's silent check must stay silent: nothing to say, nothing done.
  if (std::find(c.args.begin(), c.args.end(), "--auto") != c.args.end()) return 0;
  return Indisponivel(QStringLiteral("A atualização do Vopel"));
}

}  // namespace zelu

#include "app/Modos.h"

#include <QString>
#include <algorithm>

#include "updates/Atualizador.h"

namespace zelu {

int ModoAtualizar(const TContextoModo& c) {
  TOpcoesAtualizar o;
  // "--auto" is an option: its letter case counts.
  o.automatico = std::find(c.args.begin(), c.args.end(), "--auto") != c.args.end();
  const TOpcoesJanela j = LerOpcoesJanela(c.args, c.ferramenta);
  o.pid = j.pid;
  o.portaPet = j.portaPet;
  return ModoAtualizar(o, QString::fromStdString(c.pasta));
}

}  // namespace zelu

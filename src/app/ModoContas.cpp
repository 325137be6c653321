#include "app/Modos.h"

#include <QString>

#include "platform/Caixas.h"

namespace zelu {

int ModoContas(const TContextoModo& c) {
  if (!c.pastaPronta) {
    // Unlike the other modes, the bills tool cannot work without its folder.
    MostrarCaixa(TIconeCaixa::Erro, QString::fromUtf8(c.ferramenta.titulo),
                 QStringLiteral("Não foi possível preparar o banco de dados.\r\rNão foi possível criar a pasta %1!")
                     .arg(QString::fromStdString(c.pasta)));
    return 1;
  }
  return AindaNaoDisponivel(c);
}

}  // namespace zelu

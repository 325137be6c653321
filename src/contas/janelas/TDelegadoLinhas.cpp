/*
 * Applies a callback's bold and colours to each row.
 */
#include "contas/janelas/TDelegadoLinhas.h"

#include "contas/ZeluContas.h"

namespace zelu {

void TDelegadoLinhas::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  // The base call fills the option from the model, so row overrides come after it.
  QStyledItemDelegate::initStyleOption(opcao, indice);
  if (!FCores) return;
  const TCores c = FCores(indice.row());
  if (c.negrito) opcao->font.setBold(true);
  if (c.fundo.isValid()) Zelu().CorLinhaGrade(*opcao, c.fundo, c.fonte);
}

}  // namespace zelu

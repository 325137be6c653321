#pragma once

#include <QStyledItemDelegate>

#include "core/pedidos/EstadoPedidos.h"
#include "views/pedidos/CoresPedidos.h"

namespace zelu {

// Draws the rows of "Na fila": position, request and a
// second line with who asked and when, or why it is paused; an empty queue
// shows a two-line hint in its single row.
class TDesenhoFila final : public QStyledItemDelegate {
 public:
  TDesenhoFila(const TEstadoPedidos& estado, const TCoresPedidos& cores, QObject* pai);
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
  QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

 private:
  const TEstadoPedidos& FEstado;
  const TCoresPedidos& FCores;
};

}  // namespace zelu

#pragma once

#include <QStyledItemDelegate>

#include "core/pedidos/EstadoPedidos.h"
#include "views/pedidos/CoresPedidos.h"

namespace zelu {

// Draws the rows of "Feitos": a mark by how the request
// ended, the request, and the time with its status.
class TDesenhoFeitos final : public QStyledItemDelegate {
 public:
  TDesenhoFeitos(const TEstadoPedidos& estado, const TCoresPedidos& cores, QObject* pai);
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
  QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

 private:
  const TEstadoPedidos& FEstado;
  const TCoresPedidos& FCores;
};

}  // namespace zelu

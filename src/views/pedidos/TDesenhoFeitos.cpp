/*
 * Draws the rows of the finished requests straight from the shared state. The model index supplies
 * only the row number; the request and its texts come from TEstadoPedidos at each paint.
 */
#include "views/pedidos/TDesenhoFeitos.h"

#include <QPainter>

#include "views/pedidos/Desenho.h"

namespace zelu {

using namespace desenho;

// Both references must outlive the delegate.
TDesenhoFeitos::TDesenhoFeitos(const TEstadoPedidos& estado, const TCoresPedidos& cores, QObject* pai)
    : QStyledItemDelegate(pai), FEstado(estado), FCores(cores) {}

QSize TDesenhoFeitos::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex&) const {
  return {opcao.rect.width(), 40};
}

void TDesenhoFeitos::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  p->save();
  const QRect r = opcao.rect;
  p->fillRect(r, FCores.lista);
  const int linha = indice.row();
  const auto& feitos = FEstado.Feitos();
  // The view may still ask for a row the state no longer has; it gets a plain background, and the
  // painter is restored on this path too.
  if (linha < 0 || static_cast<size_t>(linha) >= feitos.size()) {
    p->restore();
    return;
  }
  const TPedido& pedido = feitos[static_cast<size_t>(linha)];
  const TLinhaFeito l = TEstadoPedidos::LinhaFeito(pedido);
  // Cancelled requests keep this dim colour.
  QColor cor = FCores.nota;
  switch (l.tipo) {
    case TMarcaFeito::Feito: cor = FCores.feito; break;
    case TMarcaFeito::Pulado: cor = FCores.pulado; break;
    case TMarcaFeito::Parou: cor = FCores.pausado; break;
    case TMarcaFeito::Cancelado: break;
  }
  p->setFont(FonteComo(opcao.font, 11, QFont::Bold));
  p->setPen(cor);
  // The mark sits at 9 from the left, and both text lines start at 30, at heights 2 and 22 of the
  // 40-pixel row.
  Escrever(p, r, r.left() + 9, r.top() + 8, Q(l.marca));
  p->setFont(FonteComo(opcao.font, 10));
  p->setPen(FCores.texto);
  Escrever(p, r, r.left() + 30, r.top() + 2, Q(pedido.texto));
  p->setFont(FonteComo(opcao.font, 8));
  p->setPen(FCores.nota);
  Escrever(p, r, r.left() + 30, r.top() + 22, Q(l.detalhe));
  p->restore();
}

}  // namespace zelu

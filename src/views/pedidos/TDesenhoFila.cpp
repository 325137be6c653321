/*
 * Paints the queue rows straight from the TEstadoPedidos it refers to, with the row number as
 * index into Fila(); the list widget only supplies how many rows there are, where they lie and
 * which one is selected.
 */
#include "views/pedidos/TDesenhoFila.h"

#include <QPainter>

#include "views/pedidos/Desenho.h"

namespace zelu {

using namespace desenho;

TDesenhoFila::TDesenhoFila(const TEstadoPedidos& estado, const TCoresPedidos& cores, QObject* pai)
    : QStyledItemDelegate(pai), FEstado(estado), FCores(cores) {}

QSize TDesenhoFila::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex&) const {
  // Tall enough for both text lines, the lower of which starts 23 pixels down.
  return {opcao.rect.width(), 42};
}

void TDesenhoFila::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  p->save();
  const QRect r = opcao.rect;
  const int linha = indice.row();
  const auto& fila = FEstado.Fila();
  // A row counts only while Fila() has a request behind it: with three requests, row 3 would get
  // bare background and no selection colour. The hint needs both an empty queue and row 0.
  const bool real = linha >= 0 && static_cast<size_t>(linha) < fila.size();
  const bool selecionada = real && (opcao.state & QStyle::State_Selected);
  p->fillRect(r, selecionada ? FCores.selecionada : FCores.lista);
  if (!real) {
    if (fila.empty() && linha == 0) {
      p->setFont(FonteComo(opcao.font, 9, QFont::Normal, true));
      p->setPen(FCores.nota);
      Escrever(p, r, r.left() + 10, r.top() + 4, QString::fromUtf8(kDicaFila1));
      Escrever(p, r, r.left() + 10, r.top() + 21, QString::fromUtf8(kDicaFila2));
    }
    p->restore();
    return;
  }
  const TPedido& pedido = fila[static_cast<size_t>(linha)];
  const TLinhaFila l = TEstadoPedidos::LinhaFila(pedido, linha);
  p->setFont(FonteComo(opcao.font, 9));
  p->setPen(FCores.nota);
  Escrever(p, r, r.left() + 8, r.top() + 5, Q(l.posicao));
  p->setFont(FonteComo(opcao.font, 10));
  p->setPen(FCores.texto);
  Escrever(p, r, r.left() + 30, r.top() + 3, Q(pedido.texto));
  p->setFont(FonteComo(opcao.font, 8));
  p->setPen(l.pausado ? FCores.pausado : FCores.texto);
  Escrever(p, r, r.left() + 30, r.top() + 23, Q(l.segunda));
  p->restore();
}

}  // namespace zelu

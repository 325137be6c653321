/*
 * Paints reminder and timer rows. paint uses only the row number from the view and fetches the
 * item from the shared list model, so the view's own items need no text, but the view must be
 * repainted when the model changes. A missing item leads to the placeholder; otherwise the clock
 * text is measured first and the title and status get the width left beside it.
 */
#include "views/lembretes/TDesenhoLinhas.h"

#include "core/lembretes/TextosLembretes.h"

#include <QPainter>

namespace zelu::lembretes {

namespace {

// Text whose top-left corner is at (x, y), cut with "…" beyond `largura`.
void Escrever(QPainter* p, int x, int y, int largura, const QString& texto) {
  const QFontMetrics fm(p->font());
  // A negative width, possible when the clock text nearly fills a narrow row, is treated as zero.
  p->drawText(QRect(x, y, std::max(0, largura), fm.height()), Qt::AlignLeft | Qt::AlignTop,
              fm.elidedText(texto, Qt::ElideRight, std::max(0, largura)));
}

}  // namespace

TDesenhoLinhas::TDesenhoLinhas(const lembretes::TListaLembretes& lista, bool timers, const TCoresLembretes& cores,
                               const TEscala& escala, QObject* pai)
    : QStyledItemDelegate(pai), FLista(lista), FTimers(timers), FCores(cores), FEscala(escala) {}

QSize TDesenhoLinhas::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex&) const {
  // Every row of one list has the same height, the placeholder included, which the drawing offsets
  // rely on.
  return {opcao.rect.width(), S(FTimers ? 54 : 48)};
}

void TDesenhoLinhas::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  // The view uses one painter for all rows, so pen and font changes must not leak into the next.
  p->save();
  const QRect r = opcao.rect;
  const lembretes::TItem* item = FTimers ? FLista.TimerDaLinha(indice.row()) : FLista.LembreteDaLinha(indice.row());
  // The placeholder has no item and so is not highlighted, even when its row is selected.
  const bool selecionada = (opcao.state & QStyle::State_Selected) && item;
  p->fillRect(r, selecionada ? FCores.selecionada : FCores.lista);
  if (!item)
    DesenharVazio(p, r);
  else if (FTimers)
    DesenharTimer(p, r, *item);
  else
    DesenharLembrete(p, r, *item);
  p->restore();
}

void TDesenhoLinhas::DesenharVazio(QPainter* p, const QRect& r) const {
  p->setFont(FonteComo(p->font(), 9, QFont::Normal, true));
  p->setPen(FCores.nota);
  const int largura = r.width() - S(20);
  if (FTimers) {
    Escrever(p, r.left() + S(10), r.top() + S(8), largura,
             QStringLiteral("Nenhum timer. Escolha o tempo em cima e Iniciar,"));
    Escrever(p, r.left() + S(10), r.top() + S(26), largura, QStringLiteral("ou um dos atalhos (1 a 30 min)."));
  } else {
    Escrever(p, r.left() + S(10), r.top() + S(6), largura, QStringLiteral("Nenhum lembrete ainda."));
    Escrever(p, r.left() + S(10), r.top() + S(24), largura,
             QStringLiteral("Escreva embaixo o que lembrar, a hora, e salve."));
  }
}

void TDesenhoLinhas::DesenharLembrete(QPainter* p, const QRect& r, const lembretes::TItem& item) const {
  // Ringing wins over switched off: a reminder that is both gets the ringing colour.
  const QColor cor = item.tocando ? FCores.tocando : !item.ativo ? FCores.apagado : FCores.texto;
  // Kept because p->font() changes below, and each size should derive from the row's original
  // font.
  const QFont base = p->font();
  p->setPen(cor);
  p->setFont(FonteComo(base, 15, QFont::Bold));
  const QString hora = Q(item.hora);
  const int larguraHora = QFontMetrics(p->font()).horizontalAdvance(hora);
  // Right-aligned by measuring. At scale 1, a row from 0 to 449 and an hour 50 wide give 449 - 50
  // - 12 = 387, which leaves the title 387 - 8 - 10 = 369.
  const int xHora = r.right() - larguraHora - S(12);
  // The extra pixel keeps the hour from being elided in a box of exactly its own width.
  Escrever(p, xHora, r.top() + S(8), larguraHora + 1, hora);
  // Title and status stop short of the hour.
  const int largura = xHora - S(8) - (r.left() + S(10));
  p->setFont(FonteComo(base, 10, QFont::Bold));
  Escrever(p, r.left() + S(10), r.top() + S(4), largura, Q(lembretes::TituloLembrete(item)));
  p->setFont(FonteComo(base, 8));
  p->setPen(item.tocando ? FCores.tocando : FCores.nota);
  Escrever(p, r.left() + S(10), r.top() + S(26), largura, Q(lembretes::StatusLembrete(item, FLista.Agora())));
}

void TDesenhoLinhas::DesenharTimer(QPainter* p, const QRect& r, const lembretes::TItem& item) const {
  const auto status = lembretes::StatusTimer(item);
  QColor cor = FCores.texto;
  switch (status.cor) {
    case lembretes::TCorRelogio::Tocando: cor = FCores.tocando; break;
    case lembretes::TCorRelogio::Primaria: cor = FCores.texto; break;
    case lembretes::TCorRelogio::Apagada: cor = FCores.apagado; break;
    case lembretes::TCorRelogio::Pausada: cor = FCores.pausado; break;
  }
  const QFont base = p->font();
  p->setPen(cor);
  p->setFont(FonteComo(base, 20, QFont::Bold));
  const QString relogio = Q(lembretes::TextoRelogio(item.resta));
  // Measured at each paint, since the width changes with the time left and the name's space
  // follows it.
  const int larguraRelogio = QFontMetrics(p->font()).horizontalAdvance(relogio);
  const int xRelogio = r.right() - larguraRelogio - S(12);
  Escrever(p, xRelogio, r.top() + S(6), larguraRelogio + 1, relogio);
  const int largura = xRelogio - S(8) - (r.left() + S(10));
  p->setFont(FonteComo(base, 10, QFont::Bold));
  Escrever(p, r.left() + S(10), r.top() + S(6), largura, Q(lembretes::NomeTimer(item)));
  p->setFont(FonteComo(base, 8));
  p->setPen(FCores.nota);
  Escrever(p, r.left() + S(10), r.top() + S(30), largura, Q(status.texto));
}

}  // namespace zelu::lembretes

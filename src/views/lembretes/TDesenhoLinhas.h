#pragma once

#include <QStyledItemDelegate>

#include "core/lembretes/ListaLembretes.h"
#include "views/lembretes/CoresLembretes.h"

namespace zelu::lembretes {

// Draws the rows of the reminders list or of the timers list straight from
// the list model: row r shows the item at position r of its row array, and an
// empty list shows one placeholder row.
class TDesenhoLinhas final : public QStyledItemDelegate {
 public:
  TDesenhoLinhas(const lembretes::TListaLembretes& lista, bool timers, const TCoresLembretes& cores,
                 const TEscala& escala, QObject* pai);

  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
  QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

 private:
  void DesenharLembrete(QPainter* p, const QRect& r, const lembretes::TItem& item) const;
  void DesenharTimer(QPainter* p, const QRect& r, const lembretes::TItem& item) const;
  void DesenharVazio(QPainter* p, const QRect& r) const;
  int S(double v) const { return FEscala(v); }

  const lembretes::TListaLembretes& FLista;
  bool FTimers;
  const TCoresLembretes& FCores;
  TEscala FEscala;
};

}  // namespace zelu::lembretes

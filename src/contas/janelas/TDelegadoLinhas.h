#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

namespace zelu {

// Row colours of a bills grid, asked per row; selected rows are shown
// inverted by the shared row colouring.
class TDelegadoLinhas final : public QStyledItemDelegate {
 public:
  struct TCores {
    QColor fundo;  // invalid: the grid's own colours
    QColor fonte;
    bool negrito = false;
  };
  using TPerguntaCores = std::function<TCores(int linha)>;

  TDelegadoLinhas(TPerguntaCores cores, QObject* pai) : QStyledItemDelegate(pai), FCores(std::move(cores)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

 private:
  TPerguntaCores FCores;
};

}  // namespace zelu

#pragma once

#include <QIdentityProxyModel>

class QTableView;

namespace zelu {

class TBufDados;

// One shown column of a bills grid: the dataset field, its title, alignment
// and width (0 = the width is set elsewhere).
struct TColunaGrade {
  QString campo;
  QString titulo;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  int largura = 0;
};

// Puts the grid's titles and alignments over the dataset's columns; fields
// without a column of their own are hidden, the others shown in the order
// given.
class TColunasGrade final : public QIdentityProxyModel {
  Q_OBJECT

 public:
  TColunasGrade(TBufDados* dados, QVector<TColunaGrade> colunas, QObject* pai);

  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;

  // Hides, orders and sizes the grid's columns; again after every reload.
  void Arrumar(QTableView* grade) const;
  QString CampoDaColuna(int coluna) const;
  const QVector<TColunaGrade>& Colunas() const { return FColunas; }

 private:
  const TColunaGrade* Coluna(int secao) const;
  TBufDados* FDados;
  QVector<TColunaGrade> FColunas;
};

}  // namespace zelu

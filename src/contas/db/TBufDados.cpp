/*
 * Keeps a query result as columns and rows and serves it both to code, by row number and field
 * name, and to Qt views through the model functions. Reads by name go through Coluna and Valor,
 * which answer an unknown field or row with an empty QVariant instead of failing. Changes are
 * announced to the attached views, so rows must be altered only through these methods.
 */
#include "contas/db/TBufDados.h"

namespace zelu {

TBufDados::TBufDados(QObject* pai) : QAbstractTableModel(pai) {}

void TBufDados::Substituir(std::vector<TCampo> campos, std::vector<TLinha> linhas) {
  beginResetModel();
  FCampos = std::move(campos);
  FLinhas = std::move(linhas);
  // Short rows are filled with null values and long ones cut, because the other methods index a
  // row by column number without checking its size.
  for (auto& l : FLinhas) l.resize(FCampos.size());
  endResetModel();
}

// The columns go too, so Coluna returns -1 for every name afterwards.
void TBufDados::Limpar() { Substituir({}, {}); }

int TBufDados::Coluna(const QString& campo) const {
  for (size_t i = 0; i < FCampos.size(); ++i)
    if (FCampos[i].FNome.compare(campo, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

QVariant TBufDados::Valor(int linha, const QString& campo) const {
  const int c = Coluna(campo);
  if (c < 0 || linha < 0 || linha >= Quantidade()) return {};
  return FLinhas[linha][c];
}

QString TBufDados::Texto(int linha, const QString& campo) const { return Valor(linha, campo).toString(); }
int TBufDados::Inteiro(int linha, const QString& campo) const { return Valor(linha, campo).toInt(); }
TMoeda TBufDados::Moeda(int linha, const QString& campo) const {
  // The cell holds ten-thousandths: 123400 is 12.34. A null cell reads as 0.
  return TMoeda::DeDezMilesimos(Valor(linha, campo).toLongLong());
}
QDate TBufDados::Data(int linha, const QString& campo) const { return Valor(linha, campo).toDate(); }

void TBufDados::DefinirValor(int linha, const QString& campo, const QVariant& valor) {
  const int c = Coluna(campo);
  if (c < 0 || linha < 0 || linha >= Quantidade()) return;
  FLinhas[linha][c] = valor;
  const QModelIndex i = index(linha, c);
  emit dataChanged(i, i);
}

void TBufDados::Remover(int linha) {
  if (linha < 0 || linha >= Quantidade()) return;
  // Views must be told before the row goes and again after it.
  beginRemoveRows(QModelIndex(), linha, linha);
  FLinhas.erase(FLinhas.begin() + linha);
  endRemoveRows();
}

int TBufDados::Localizar(const QString& campo, const QVariant& valor) const {
  const int c = Coluna(campo);
  if (c < 0) return -1;
  for (int i = 0; i < Quantidade(); ++i)
    if (FLinhas[i][c] == valor) return i;
  return -1;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TBufDados::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Quantidade(); }
int TBufDados::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(FCampos.size());
}

QVariant TBufDados::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= Quantidade() || indice.column() >= columnCount()) return {};
  const QVariant& v = FLinhas[indice.row()][indice.column()];
  if (papel == PapelValor || papel == Qt::EditRole) return v;
  if (papel != Qt::DisplayRole) return {};
  switch (FCampos[indice.column()].FTipo) {
    // A null amount is shown as zero, a null date as empty text.
    case TTipoCampo::Moeda: return QString::fromStdString(TMoeda::DeDezMilesimos(v.toLongLong()).TextoBrasil(2));
    case TTipoCampo::Data: return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    default: return v;
  }
}

QVariant TBufDados::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount()) return {};
  return FCampos[secao].FNome;
}

}  // namespace zelu

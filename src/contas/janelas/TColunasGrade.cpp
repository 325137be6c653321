/*
 * Dresses a dataset's columns for a table view without copying rows: the proxy passes the data
 * through and replaces alignments and horizontal titles. Columns are matched to dataset fields by
 * name, so Arrumar has to run once the dataset has its fields.
 */
#include "contas/janelas/TColunasGrade.h"

#include <QHeaderView>
#include <QTableView>

#include "contas/db/TBufDados.h"

namespace zelu {

TColunasGrade::TColunasGrade(TBufDados* dados, QVector<TColunaGrade> colunas, QObject* pai)
    : QIdentityProxyModel(pai), FDados(dados), FColunas(std::move(colunas)) {
  setSourceModel(dados);
}

QString TColunasGrade::CampoDaColuna(int coluna) const {
  const auto& campos = FDados->Campos();
  if (coluna < 0 || coluna >= int(campos.size())) return {};
  return campos[coluna].FNome;
}

const TColunaGrade* TColunasGrade::Coluna(int secao) const {
  const QString campo = CampoDaColuna(secao);
  for (const auto& c : FColunas)
    if (c.campo == campo) return &c;
  // Null marks a field with no column: callers hide it, or fall back to an empty title and left
  // alignment.
  return nullptr;
}

QVariant TColunasGrade::data(const QModelIndex& indice, int papel) const {
  if (papel == Qt::TextAlignmentRole) {
    const TColunaGrade* c = Coluna(indice.column());
    return QVariant::fromValue((c ? c->alinhamento : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  return QIdentityProxyModel::data(indice, papel);
}

QVariant TColunasGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao == Qt::Horizontal) {
    const TColunaGrade* c = Coluna(secao);
    if (papel == Qt::DisplayRole) return c ? c->titulo : QString();
    if (papel == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  }
  return QIdentityProxyModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags TColunasGrade::flags(const QModelIndex& indice) const {
  // Read-only grid: rows are changed through the edit strip only.
  return QIdentityProxyModel::flags(indice) & ~Qt::ItemIsEditable;
}

void TColunasGrade::Arrumar(QTableView* grade) const {
  QHeaderView* cabecalho = grade->horizontalHeader();
  for (int i = 0; i < columnCount(); ++i) grade->setColumnHidden(i, Coluna(i) == nullptr);
  int visual = 0;
  for (const auto& c : FColunas) {
    const int logica = FDados->Coluna(c.campo);
    if (logica < 0) continue;
    // moveSection takes visual positions and each move shifts others, so the field's place is
    // looked up afresh. With fields ID, DESCR, VALOR and the order VALOR, DESCR wanted, VALOR goes
    // from 2 to 0, then DESCR, pushed to 2, goes to 1.
    cabecalho->moveSection(cabecalho->visualIndex(logica), visual++);
    if (c.largura > 0) grade->setColumnWidth(logica, c.largura);
  }
}

}  // namespace zelu

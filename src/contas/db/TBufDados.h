#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "core/contas/Moeda.h"

namespace zelu {

// The in-memory dataset a bills list is copied into: named, typed columns
// and rows of values that the window shows, marks and walks. Amounts are
// kept as ten-thousandths (TMoeda), dates as QDate (null when empty).
class TBufDados : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class TTipoCampo { Texto, Inteiro, Moeda, Data };
  struct TCampo {
    QString FNome;
    TTipoCampo FTipo = TTipoCampo::Texto;
  };
  using TLinha = std::vector<QVariant>;
  // Role of the stored value itself (a TMoeda column gives qlonglong
  // ten-thousandths); Qt::DisplayRole gives the Brazilian text.
  static constexpr int PapelValor = Qt::UserRole + 1;

  explicit TBufDados(QObject* pai = nullptr);

  // Replaces the columns and every row at once.
  void Substituir(std::vector<TCampo> campos, std::vector<TLinha> linhas);
  void Limpar();

  int Quantidade() const { return static_cast<int>(FLinhas.size()); }
  const std::vector<TCampo>& Campos() const { return FCampos; }
  int Coluna(const QString& campo) const;  // -1 when there is no such field

  QVariant Valor(int linha, const QString& campo) const;
  QString Texto(int linha, const QString& campo) const;
  int Inteiro(int linha, const QString& campo) const;
  TMoeda Moeda(int linha, const QString& campo) const;
  QDate Data(int linha, const QString& campo) const;

  // Changes one stored value (the selection mark "X"/" " of SEL).
  void DefinirValor(int linha, const QString& campo, const QVariant& valor);
  void Remover(int linha);
  // First row whose field equals the value; -1 when none.
  int Localizar(const QString& campo, const QVariant& valor) const;

  int rowCount(const QModelIndex& pai = QModelIndex()) const override;
  int columnCount(const QModelIndex& pai = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

 private:
  std::vector<TCampo> FCampos;
  std::vector<TLinha> FLinhas;
};

}  // namespace zelu

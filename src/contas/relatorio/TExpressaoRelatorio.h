#pragma once

#include <QString>
#include <QVariant>

#include "contas/relatorio/IDadosRelatorio.h"

namespace zelu {

// Where a text object is being filled: the dataset and row of the data band,
// the band's name (for COUNT) and the page numbers.
struct TContextoRelatorio {
  const IDadosRelatorio* dados = nullptr;
  QString bandaDados;
  int linha = -1;
  int pagina = 1;
  int totalPaginas = 1;
};

// A number with a pattern such as "#,##0.00": decimals from the digits after
// ".", thousands grouping when there is a ",", printed the Brazilian way
// (1.234,50). Halves go away from zero.
QString FormatarNumeroRelatorio(double valor, const QString& formato);

// A value as the report prints it: dates dd/mm/yyyy, numbers through the
// pattern (or plainly with a decimal comma), text as it is.
QString TextoDoValor(const QVariant& valor, const QString& formato);

// Replaces every [expression] of the text: a field name, SUM([FIELD]),
// COUNT(band), PAGE# and TOTALPAGES. Unknown fields print nothing; a "["
// without its "]" stays as written.
QString ExpandirTexto(const QString& texto, const QString& formato, const TContextoRelatorio& contexto);

}  // namespace zelu

/*
 * Turns report text with bracketed expressions into printable text. ExpandirTexto finds each outer
 * bracket pair, Avaliar resolves its content against the page, row and dataset in the context, and
 * TextoDoValor renders the result, passing numbers through the given format when there is one.
 * Text outside the brackets is copied unchanged.
 */
#include "contas/relatorio/TExpressaoRelatorio.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace zelu {
namespace {

QString Agrupar(QString inteiros, bool milhar) {
  if (!milhar) return inteiros;
  // Works from the right so pending positions stay valid: 1234567 gets a point at 4, then at 1,
  // giving 1.234.567.
  for (int i = int(inteiros.size()) - 3; i > 0; i -= 3) inteiros.insert(i, u'.');
  return inteiros;
}

bool EhNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return true;
    default: return false;
  }
}

// Text inside the outer brackets starting at `inicio` (which holds "["), or
// -1 when the bracket is never closed.
qsizetype FimDaExpressao(const QString& texto, qsizetype inicio) {
  // Depth counting lets "[SUM([X])]" end at its last bracket, not the first closing one.
  int nivel = 0;
  for (qsizetype i = inicio; i < texto.size(); ++i) {
    if (texto[i] == u'[')
      ++nivel;
    else if (texto[i] == u']' && --nivel == 0)
      return i;
  }
  return -1;
}

QString SemColchetes(QString s) {
  s = s.trimmed();
  if (s.startsWith(u'[') && s.endsWith(u']')) s = s.mid(1, s.size() - 2).trimmed();
  return s;
}

// Keywords match in any case, but field and band names are passed on as written.
QVariant Avaliar(const QString& expressao, const TContextoRelatorio& c) {
  const QString e = expressao.trimmed();
  const QString maiuscula = e.toUpper();
  if (maiuscula == u"PAGE#") return c.pagina;
  if (maiuscula == u"TOTALPAGES") return c.totalPaginas;
  if (maiuscula.startsWith(u"SUM(") && e.endsWith(u')')) {
    const QString campo = SemColchetes(e.mid(4, e.size() - 5));
    double soma = 0;
    // Sums every row whatever the current one; values that don't convert to a number add zero.
    if (c.dados)
      for (int i = 0; i < c.dados->QuantidadeLinhas(); ++i) soma += c.dados->ValorCampo(i, campo).toDouble();
    return soma;
  }
  if (maiuscula.startsWith(u"COUNT(") && e.endsWith(u')')) {
    const QString banda = SemColchetes(e.mid(6, e.size() - 7));
    if (!c.dados || (banda != c.bandaDados && banda != c.dados->NomeDados())) return 0;
    return c.dados->QuantidadeLinhas();
  }
  // A plain field needs a current row; without one the invalid value prints as empty text.
  if (!c.dados || c.linha < 0 || c.linha >= c.dados->QuantidadeLinhas()) return {};
  return c.dados->ValorCampo(c.linha, e);
}

}  // namespace

// Characters after the first point set the decimals and a comma anywhere turns on grouping:
// "#,##0.00" prints 1234.5 as 1.234,50.
QString FormatarNumeroRelatorio(double valor, const QString& formato) {
  const qsizetype ponto = formato.indexOf(u'.');
  const int casas = ponto < 0 ? 0 : int(formato.size() - ponto - 1);
  const bool milhar = formato.contains(u',');
  if (!std::isfinite(valor) || casas > 10) return QStringLiteral("0");
  // Amounts carry four decimals: fix them first so 2.345 is 23450, not 23449.99...
  long long escala = 1;
  for (int i = 0; i < casas; ++i) escala *= 10;
  long long unidades;
  if (casas <= 4) {
    long long fixo = std::llround(std::fabs(valor) * 10000.0);
    long long m = 10000 / escala;
    // Rounds halves away from zero in integers: 2.345 with two decimals is 23450 / 100 = 234,
    // remainder 50, so 235 and "2,35".
    unidades = fixo / m + ((2 * (fixo % m) >= m) ? 1 : 0);
  } else {
    unidades = (long long)std::trunc(std::fabs(valor) * double(escala) + 0.5);
  }
  // The sign is dropped when rounding reaches zero: -0.004 with two decimals prints "0,00".
  const bool negativo = valor < 0 && unidades != 0;
  QString inteiros = QString::number(unidades / escala);
  QString texto = Agrupar(inteiros, milhar);
  // Padding keeps leading zeros, so 205 hundredths print as "2,05", not "2,5".
  if (casas > 0) texto += u',' + QString::number(unidades % escala).rightJustified(casas, u'0');
  return negativo ? u'-' + texto : texto;
}

QString TextoDoValor(const QVariant& valor, const QString& formato) {
  if (!valor.isValid() || valor.isNull()) return {};
  if (valor.typeId() == QMetaType::QDate) return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
  if (EhNumero(valor)) {
    if (!formato.isEmpty()) return FormatarNumeroRelatorio(valor.toDouble(), formato);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0,3.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
      return QString::number(valor.toDouble(), 'g', 15).replace(u'.', u',');
    return valor.toString();
  }
  return valor.toString();
}

QString ExpandirTexto(const QString& texto, const QString& formato, const TContextoRelatorio& contexto) {
  QString saida;
  qsizetype i = 0;
  while (i < texto.size()) {
    const qsizetype abre = texto.indexOf(u'[', i);
    if (abre < 0) break;
    const qsizetype fecha = FimDaExpressao(texto, abre);
    // An unclosed bracket ends the scan, and the rest is copied literally below.
    if (fecha < 0) break;
    saida += texto.mid(i, abre - i);
    saida += TextoDoValor(Avaliar(texto.mid(abre + 1, fecha - abre - 1), contexto), formato);
    i = fecha + 1;
  }
  saida += texto.mid(i);
  return saida;
}

}  // namespace zelu

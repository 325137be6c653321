#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

namespace zelu {

// Units of a template: pixels at 96 dots per inch, as the window layouts use.
// An A4 page is 794 x 1123 of them.

enum class TTipoBanda { Titulo, CabecalhoPagina, Dados, Sumario, RodapePagina };
enum class TTipoObjeto { Texto, Forma };
enum class TAlinhamento { Esquerda, Centro, Direita };

struct TFonteRelatorio {
  QString familia = QStringLiteral("Arial");
  double tamanho = 8;  // points
  bool negrito = false;
  bool sublinhado = false;
  bool italico = false;
};

// One element of a band, as the template says it; positions relative to the
// band's top left corner (the left page margin).
struct TObjetoRelatorio {
  TTipoObjeto tipo = TTipoObjeto::Texto;
  QString nome;
  QRectF retangulo;
  QString texto;    // may hold [expressions]
  QString formato;  // "#,##0.00" for numbers; empty keeps the value as it is
  TAlinhamento alinhamento = TAlinhamento::Esquerda;
  TFonteRelatorio fonte;
  QColor corTexto = Qt::black;
  QColor corFundo;  // invalid = transparent
  QColor corBorda;  // invalid = no border
};

struct TBandaRelatorio {
  TTipoBanda tipo = TTipoBanda::Dados;
  QString nome;
  QString dados;  // data band: name of the dataset it walks
  double altura = 0;
  QVector<TObjetoRelatorio> objetos;
};

struct TModeloRelatorio {
  QString nome;
  double largura = 794;
  double altura = 1123;
  double margemEsquerda = 36, margemTopo = 36, margemDireita = 36, margemBaixo = 36;
  int passagens = 2;
  QVector<TBandaRelatorio> bandas;

  const TBandaRelatorio* Banda(TTipoBanda tipo) const;
  double LarguraUtil() const { return largura - margemEsquerda - margemDireita; }
};

// Reads a template; throws std::runtime_error with a readable message when the
// XML is broken or says something the engine does not know.
TModeloRelatorio LerModeloRelatorio(const QByteArray& xml);
TModeloRelatorio CarregarModeloRelatorio(const QString& caminho);

}  // namespace zelu

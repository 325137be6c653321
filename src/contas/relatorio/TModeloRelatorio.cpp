/*
 * Turns the XML of a report template into bands and objects. LerModeloRelatorio walks the root and
 * hands each band element to LerBanda, which hands its children to LerObjeto; the helpers before
 * them convert one attribute value at a time. Values they reject throw at once through Falhar,
 * while broken XML only ends the reading loops and is reported after them. Each reader must
 * consume its element up to the closing tag, or its caller's loop would lose its place among the
 * siblings.
 */
#include "contas/relatorio/TModeloRelatorio.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>
#include <stdexcept>

namespace zelu {
namespace {

[[noreturn]] void Falhar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

double Numero(const QXmlStreamAttributes& a, const char* nome, double padrao) {
  const QString v = a.value(QLatin1String(nome)).toString().trimmed();
  if (v.isEmpty()) return padrao;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok || d < 0 || !std::isfinite(d))
    Falhar(QStringLiteral("Modelo de relatório: valor inválido em %1: \"%2\"").arg(nome, v));
  return d;
}

bool Sim(const QXmlStreamAttributes& a, const char* nome) {
  const QString v = a.value(QLatin1String(nome)).toString().trimmed().toLower();
  return v == u"sim" || v == u"1" || v == u"true";
}

// A missing colour takes the default, while "nenhuma" gives an invalid QColor, which
// DesenharPagina takes as no fill or no border.
QColor Cor(const QXmlStreamAttributes& a, const char* nome, QColor padrao) {
  const QString v = a.value(QLatin1String(nome)).toString().trimmed();
  if (v.isEmpty()) return padrao;
  if (v == u"nenhuma") return QColor();
  QColor c = QColor::fromString(v);
  if (!c.isValid()) Falhar(QStringLiteral("Modelo de relatório: cor inválida em %1: \"%2\"").arg(nome, v));
  return c;
}

TTipoBanda TipoBanda(const QString& v) {
  if (v == u"titulo") return TTipoBanda::Titulo;
  if (v == u"cabecalho_pagina") return TTipoBanda::CabecalhoPagina;
  if (v == u"dados") return TTipoBanda::Dados;
  if (v == u"sumario") return TTipoBanda::Sumario;
  if (v == u"rodape_pagina") return TTipoBanda::RodapePagina;
  Falhar(QStringLiteral("Modelo de relatório: banda desconhecida \"%1\"").arg(v));
}

TAlinhamento Alinhamento(const QString& v) {
  if (v.isEmpty() || v == u"esquerda") return TAlinhamento::Esquerda;
  if (v == u"centro") return TAlinhamento::Centro;
  if (v == u"direita") return TAlinhamento::Direita;
  Falhar(QStringLiteral("Modelo de relatório: alinhamento desconhecido \"%1\"").arg(v));
}

TObjetoRelatorio LerObjeto(QXmlStreamReader& xml, TTipoObjeto tipo) {
  // Copied before the element's content is read, since the reader drops the attributes as it moves
  // on.
  const auto a = xml.attributes();
  TObjetoRelatorio o;
  o.tipo = tipo;
  o.nome = a.value(QLatin1String("nome")).toString();
  o.retangulo = QRectF(Numero(a, "x", 0), Numero(a, "y", 0), Numero(a, "largura", 0), Numero(a, "altura", 0));
  o.formato = a.value(QLatin1String("formato")).toString();
  o.alinhamento = Alinhamento(a.value(QLatin1String("alinhamento")).toString());
  if (a.hasAttribute(QLatin1String("fonte"))) o.fonte.familia = a.value(QLatin1String("fonte")).toString();
  o.fonte.tamanho = Numero(a, "tamanho", o.fonte.tamanho);
  o.fonte.negrito = Sim(a, "negrito");
  o.fonte.sublinhado = Sim(a, "sublinhado");
  o.fonte.italico = Sim(a, "italico");
  o.corTexto = Cor(a, "cor", Qt::black);
  o.corFundo = Cor(a, "fundo", QColor());
  o.corBorda = Cor(a, "borda", QColor());
  // Both branches stop at the closing tag. A child element inside a text raises a reader error,
  // which LerModeloRelatorio throws at its end.
  if (tipo == TTipoObjeto::Texto)
    o.texto = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
  else
    xml.skipCurrentElement();
  return o;
}

TBandaRelatorio LerBanda(QXmlStreamReader& xml) {
  const auto a = xml.attributes();
  TBandaRelatorio b;
  b.tipo = TipoBanda(a.value(QLatin1String("tipo")).toString());
  b.nome = a.value(QLatin1String("nome")).toString();
  b.dados = a.value(QLatin1String("dados")).toString();
  b.altura = Numero(a, "altura", 0);
  if (b.tipo == TTipoBanda::Dados && b.dados.isEmpty())
    Falhar(QStringLiteral("Modelo de relatório: a banda de dados não diz o conjunto de dados"));
  // Ends at the band's closing tag but also on a reader error, so the band may be partial; the
  // caller's hasError test then rejects the whole template.
  while (xml.readNextStartElement()) {
    if (xml.name() == u"texto")
      b.objetos.append(LerObjeto(xml, TTipoObjeto::Texto));
    else if (xml.name() == u"forma")
      b.objetos.append(LerObjeto(xml, TTipoObjeto::Forma));
    else
      Falhar(QStringLiteral("Modelo de relatório: elemento desconhecido <%1>").arg(xml.name().toString()));
  }
  return b;
}

}  // namespace

// Gives the first band of the type, or null when the template has none. The pointer goes into
// bandas and is invalid once that list changes.
const TBandaRelatorio* TModeloRelatorio::Banda(TTipoBanda tipo) const {
  for (const auto& b : bandas)
    if (b.tipo == tipo) return &b;
  return nullptr;
}

TModeloRelatorio LerModeloRelatorio(const QByteArray& dados) {
  QXmlStreamReader xml(dados);
  TModeloRelatorio m;
  if (!xml.readNextStartElement() || xml.name() != u"relatorio")
    Falhar(QStringLiteral("Modelo de relatório inválido: falta o elemento <relatorio>"));
  const auto a = xml.attributes();
  m.nome = a.value(QLatin1String("nome")).toString();
  const QString papel = a.value(QLatin1String("papel")).toString();
  if (!papel.isEmpty() && papel != u"A4")
    Falhar(QStringLiteral("Modelo de relatório: papel \"%1\" não suportado").arg(papel));
  // The swap comes before the explicit sizes, so these win: landscape with largura 1000 gives 1000
  // x 794.
  if (a.value(QLatin1String("orientacao")) == u"paisagem") std::swap(m.largura, m.altura);
  m.largura = Numero(a, "largura", m.largura);
  m.altura = Numero(a, "altura", m.altura);
  const double margem = Numero(a, "margens", 36);
  m.margemEsquerda = Numero(a, "margem_esquerda", margem);
  m.margemTopo = Numero(a, "margem_topo", margem);
  m.margemDireita = Numero(a, "margem_direita", margem);
  m.margemBaixo = Numero(a, "margem_baixo", margem);
  // A whole count the engine can run; converting any double to int is undefined past its range.
  const double passagens = Numero(a, "passagens", 2);
  if (passagens < 1 || passagens > 9 || passagens != std::floor(passagens))
    Falhar(QStringLiteral("Modelo de relatório: valor inválido em passagens: \"%1\"")
               .arg(a.value(QLatin1String("passagens")).toString()));
  m.passagens = static_cast<int>(passagens);
  while (xml.readNextStartElement()) {
    if (xml.name() != u"banda")
      Falhar(QStringLiteral("Modelo de relatório: elemento desconhecido <%1>").arg(xml.name().toString()));
    m.bandas.append(LerBanda(xml));
  }
  if (xml.hasError())
    Falhar(QStringLiteral("Modelo de relatório inválido (linha %1): %2").arg(xml.lineNumber()).arg(xml.errorString()));
  // One data or summary band must fit beside all the fixed bands, as on the first page, where
  // title, header and footer all take room. The default page leaves 1123 - 36 - 36 = 1051, so
  // fixed bands of 100 allow a data band of up to 951. Preparar relies on this, since it places a
  // band on a fresh page without measuring again.
  const double util = m.altura - m.margemTopo - m.margemBaixo;
  double fixas = 0;
  for (const auto& b : m.bandas)
    if (b.tipo != TTipoBanda::Sumario && b.tipo != TTipoBanda::Dados) fixas += b.altura;
  for (const auto& b : m.bandas)
    if ((b.tipo == TTipoBanda::Dados || b.tipo == TTipoBanda::Sumario) && fixas + b.altura > util)
      Falhar(QStringLiteral("Modelo de relatório: as bandas não cabem na página"));
  return m;
}

TModeloRelatorio CarregarModeloRelatorio(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    Falhar(QStringLiteral("Não foi possível abrir o modelo de relatório %1").arg(caminho));
  return LerModeloRelatorio(f.readAll());
}

}  // namespace zelu

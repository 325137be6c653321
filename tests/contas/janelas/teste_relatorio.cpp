// The report layer: template reading, expressions and formats, page layout,
// the drawing hook, and PDFs read back with poppler.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "Apoio.h"
#include "apoio_relatorio.h"
#include "contas/relatorio/TExpressaoRelatorio.h"
#include "contas/relatorio/TRelatorio.h"

using namespace zelu;

namespace {

const QString kModeloReal = QStringLiteral(ZELU_FONTE_DIR "/resources/contas_pagar.lrf");

// Small page so the boundaries are easy to count: usable height on page 1 is
// 270 - 40 = 230 (20 rows and the summary, or 23 rows), 250 on later pages.
const char* kModeloPequeno = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="teste" largura="200" altura="300" margens="10">
  <banda tipo="titulo" altura="20"><texto largura="180" altura="20">Título</texto></banda>
  <banda tipo="cabecalho_pagina" altura="10"><texto largura="180" altura="10">Cabeçalho</texto></banda>
  <banda tipo="dados" nome="Banda" dados="linhas" altura="10">
    <forma nome="ShapeZebra" largura="180" altura="10"/>
    <texto largura="180" altura="10">[N]</texto>
  </banda>
  <banda tipo="sumario" altura="30"><texto largura="180" altura="30">[COUNT(Banda)] linhas</texto></banda>
  <banda tipo="rodape_pagina" altura="20"><texto largura="180" altura="20">Pag: [PAGE#]/[TOTALPAGES]</texto></banda>
</relatorio>)";

// The band of the small model asks for a set called "linhas", so the default name lets Preparar
// accept these rows; another name is passed to provoke the refusal. Field N holds i + 1, so
// Linhas(3) gives 1, 2, 3 and a printed number tells which row it came from.
teste::TDadosFixos Linhas(int n, const QString& nome = QStringLiteral("linhas")) {
  teste::TDadosFixos d(nome);
  for (int i = 0; i < n; ++i) d.Adicionar({{QStringLiteral("N"), i + 1}});
  return d;
}

// Returns the texts in the order the page holds its items, with the shapes left out. They are read
// after Preparar, when the bracketed expressions have already been replaced by their values.
QStringList Textos(const TPaginaRelatorio& p) {
  QStringList t;
  for (const auto& i : p.itens)
    if (i.objeto.tipo == TTipoObjeto::Texto) t << i.objeto.texto;
  return t;
}

// Bills as the bills window lists them: due dates a day apart from 1 Jan 2027.
teste::TDadosFixos Contas(int n, double* soma = nullptr) {
  // This is the name the data band of the real model asks for, so the report accepts the set.
  teste::TDadosFixos d(QStringLiteral("frDBDataSetContasPagar"));
  double s = 0;
  for (int i = 0; i < n; ++i) {
    // Every total ends in exactly one half, which binary holds without error, so the sum is exact
    // too. Row 1 is 1000.50 and row 120 is 1119.50; 120 rows add up to 127200.00.
    const double total = 1000 + i + 0.5;
    s += total;
    d.Adicionar({{QStringLiteral("VENCIMENTO"), QDate(2027, 1, 1).addDays(i)},
                 {QStringLiteral("DESCR"), QStringLiteral("CONTA %1").arg(i + 1, 3, 10, QChar(u'0'))},
                 {QStringLiteral("TOTAL"), total},
                 {QStringLiteral("OPERACAO"), QDate(2026, 12, 20)}});
  }
  if (soma) *soma = s;
  return d;
}

// The bills window's zebra: white first, then grey, alternating.
TRelatorio::TAntesDeDesenhar Zebra(bool& zebra) {
  // The flag is captured by reference, so the caller's variable must outlive every use of the
  // report, and the alternation carries on from row to row without restarting at a page break.
  return [&zebra](TObjetoRelatorio& o) {
    // The hook is handed the texts as well as the shapes. Without this filter each text would flip
    // the flag too, and the colours would no longer follow the rows.
    if (o.nome != u"ShapeZebra") return;
    o.corFundo = zebra ? QColor(240, 240, 240) : QColor(Qt::white);
    zebra = !zebra;
  };
}

}  // namespace

TEST(RelatorioFormato, NumerosNoPadraoBrasileiro) {
  // Three cases mark the edges of the rounding: 999.995 carries into a new thousands group, giving
  // 1.000,00; 1234.5 with no decimals must give 1.235, where rounding halves to even would give
  // 1.234; and "0.00" leaves the grouping out because the format has no comma.
  struct {
    double valor;
    const char* formato;
    const char* esperado;
  } casos[] = {
      {1234.5, "#,##0.00", "1.234,50"},
      {0, "#,##0.00", "0,00"},
      {999.99, "#,##0.00", "999,99"},
      {1000, "#,##0.00", "1.000,00"},
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {2.345, "#,##0.00", "2,35"},  // the half goes up, not lost in binary
      {-2.345, "#,##0.00", "-2,35"},
      {-0.004, "#,##0.00", "0,00"},  // no "-0,00"
      {999.995, "#,##0.00", "1.000,00"},
      {1234.5, "0.00", "1234,50"},
      {1234.5, "#,##0", "1.235"},
  };
  // Both sides are compared as UTF-8 std::string, so a failure prints readable text along with the
  // value and the format.
  for (const auto& c : casos)
    EXPECT_EQ(FormatarNumeroRelatorio(c.valor, QString::fromUtf8(c.formato)).toStdString(), c.esperado)
        << c.valor << " " << c.formato;
}

// The number format applies to numbers alone: a string passes through untouched and an empty
// QVariant gives an empty text, not 0,00. With no format, a date comes out as day/month/year and a
// number keeps just the decimals it has, with a comma.
TEST(RelatorioFormato, ValoresPorTipo) {
  EXPECT_EQ(TextoDoValor(QDate(2027, 3, 5), {}), u"05/03/2027");
  EXPECT_EQ(TextoDoValor(QString("LUZ"), "#,##0.00"), u"LUZ");
  EXPECT_EQ(TextoDoValor(7, {}), u"7");
  EXPECT_EQ(TextoDoValor(12.5, {}), u"12,5");
  EXPECT_EQ(TextoDoValor(QVariant(), "#,##0.00"), u"");
}

TEST(RelatorioExpressao, CamposFuncoesEPaginas) {
  auto dados = Linhas(4);
  // The context is the data, the band's name, the current row, the page and the page total. The
  // row counts from zero: index 2 is the third row, whose N is 3.
  TContextoRelatorio c{&dados, QStringLiteral("Banda"), 2, 2, 5};
  // SUM and COUNT run over all four rows whatever the current one is: 1 + 2 + 3 + 4 = 10. COUNT
  // takes the name of the band or of its data set and gives 0 for any other name. An unknown field
  // expands to nothing, while a bracket that is never closed is kept as plain text.
  struct {
    const char* texto;
    const char* formato;
    const char* esperado;
  } casos[] = {
      {"[N]", "", "3"},
      {"Pag: [PAGE#]/[TOTALPAGES]", "", "Pag: 2/5"},
      {"Total R$ [SUM([N])]", "#,##0.00", "Total R$ 10,00"},
      {"Soma [SUM(N)]", "", "Soma 10"},
      {"[COUNT(Banda)] contas encontradas", "", "4 contas encontradas"},
      {"[COUNT(linhas)]", "", "4"},
      {"[COUNT(Outra)]", "", "0"},
      {"[NAO_EXISTE]x", "", "x"},
      {"sem fim [N", "", "sem fim [N"},
      {"[N] e [N]", "", "3 e 3"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(ExpandirTexto(QString::fromUtf8(k.texto), QString::fromUtf8(k.formato), c).toStdString(), k.esperado)
        << k.texto;
}

TEST(RelatorioModelo, ModeloRealLido) {
  const auto m = CarregarModeloRelatorio(kModeloReal);
  EXPECT_DOUBLE_EQ(m.largura, 794);
  EXPECT_DOUBLE_EQ(m.altura, 1123);
  EXPECT_DOUBLE_EQ(m.margemEsquerda, 36);
  const TBandaRelatorio* dados = m.Banda(TTipoBanda::Dados);
  // The pointer is dereferenced right below, so the test has to stop here when the model has no
  // data band; the check for an empty object list guards front() in the same way.
  ASSERT_NE(dados, nullptr);
  EXPECT_EQ(dados->dados, u"frDBDataSetContasPagar");
  EXPECT_EQ(dados->nome, u"MasterDataDados");
  ASSERT_FALSE(dados->objetos.isEmpty());
  EXPECT_EQ(dados->objetos.front().nome, u"ShapeZebra");  // under the texts
  for (const auto& o : dados->objetos)
    if (o.texto == u"[TOTAL]") {
      EXPECT_EQ(o.formato, u"#,##0.00");
      EXPECT_EQ(o.alinhamento, TAlinhamento::Direita);
      EXPECT_DOUBLE_EQ(o.retangulo.width(), 85);
    }
}

// These are the two ends of the accepted range; 0 and 10, just outside it, are among the refused
// values in the next test.
TEST(RelatorioModelo, PassagensNosLimites) {
  EXPECT_EQ(LerModeloRelatorio("<relatorio passagens='1'/>").passagens, 1);
  EXPECT_EQ(LerModeloRelatorio("<relatorio passagens='9'/>").passagens, 9);
}

TEST(RelatorioModelo, ErrosLegiveis) {
  // Each case pairs a bad model with a fragment its message must contain, so the rest of the
  // wording may change. In the "não cabem" case a page of 100 with margins of 10 leaves 80, less
  // than the band's 90.
  struct {
    const char* xml;
    const char* trecho;
  } casos[] = {
      {"<relatorio><banda tipo='nenhuma'/></relatorio>", "banda desconhecida"},
      {"<relatorio><banda tipo='dados' altura='10'/></relatorio>", "conjunto de dados"},
      {"<relatorio><banda tipo='titulo'><imagem/></banda></relatorio>", "elemento desconhecido"},
      {"<relatorio><banda tipo='titulo' altura='x'/></relatorio>", "valor inválido"},
      {"<relatorio><banda tipo='titulo'>", "inválido"},
      {"<outro/>", "<relatorio>"},
      {"<relatorio altura='100' margens='10'><banda tipo='dados' dados='d' altura='90'/></relatorio>", "não cabem"},
      // Counts and sizes beyond what the engine can hold are refused, not converted.
      {"<relatorio passagens='5555555555555555555555'/>", "passagens"},
      {"<relatorio passagens='0'/>", "passagens"},
      {"<relatorio passagens='10'/>", "passagens"},
      {"<relatorio passagens='1.5'/>", "passagens"},
      {"<relatorio largura='inf'/>", "valor inválido"},
  };
  for (const auto& c : casos) {
    try {
      LerModeloRelatorio(c.xml);
      // ADD_FAILURE records the failure and goes on, so one model accepted by mistake does not
      // hide the cases after it.
      ADD_FAILURE() << "aceitou " << c.xml;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
    }
  }
}

TEST(RelatorioPaginas, SumarioEQuebraDePagina) {
  // The cases sit on both sides of each page boundary. With 20 rows, 200 + 30 fills the 230 of
  // page 1; row 21 pushes the summary to page 2. With 23 rows the page is full and the summary
  // stands alone on page 2. Later pages hold 250, so 22 rows and the summary fit (45 rows in all),
  // and one row more sends the summary to page 3. No rows at all still gives one page.
  struct {
    int linhas;
    int paginas;
  } casos[] = {{0, 1}, {20, 1}, {21, 2}, {23, 2}, {24, 2}, {23 + 22, 2}, {23 + 23, 3}};
  for (const auto& c : casos) {
    TRelatorio r;
    r.DefinirModelo(LerModeloRelatorio(kModeloPequeno));
    auto dados = Linhas(c.linhas);
    r.DefinirDados(&dados);
    r.Preparar();
    EXPECT_EQ(r.TotalPaginas(), c.paginas) << c.linhas << " linhas";
    // Every row printed once, in order, and the summary on the last page.
    QStringList todas;
    for (const auto& p : r.Paginas()) todas << Textos(p);
    QStringList numeros;
    // A row's text is digits alone. The summary, such as "20 linhas", also starts with a digit but
    // has a space, and the footer starts with a letter. The emptiness test must come first because
    // t[0] needs a character.
    for (const auto& t : todas)
      if (!t.isEmpty() && t[0].isDigit() && !t.contains(u' ')) numeros << t;
    // The loop below indexes numeros up to the row count, so a wrong size has to end the test
    // here.
    ASSERT_EQ(numeros.size(), c.linhas);
    for (int i = 0; i < c.linhas; ++i) EXPECT_EQ(numeros[i], QString::number(i + 1));
    EXPECT_TRUE(Textos(r.Paginas().back()).contains(QStringLiteral("%1 linhas").arg(c.linhas)));
  }
}

TEST(RelatorioPaginas, TituloCabecalhoERodape) {
  TRelatorio r;
  r.DefinirModelo(LerModeloRelatorio(kModeloPequeno));
  // Page 1 takes 23 rows and page 2 takes 25, which leaves 12 rows and the summary for page 3.
  auto dados = Linhas(60);
  r.DefinirDados(&dados);
  r.Preparar();
  ASSERT_EQ(r.TotalPaginas(), 3);
  for (int p = 0; p < 3; ++p) {
    const QStringList t = Textos(r.Paginas()[p]);
    EXPECT_EQ(t.count(QStringLiteral("Título")), p == 0 ? 1 : 0) << p;
    EXPECT_EQ(t.count(QStringLiteral("Cabeçalho")), 1) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("Pag: %1/3").arg(p + 1))) << p;
  }
  // The footer sits at the bottom margin, the rows start under the header.
  for (const auto& i : r.Paginas()[1].itens) {
    if (i.objeto.texto.startsWith(u"Pag:")) {
      // The page is 300 high with a margin of 10, so the footer ends at 290 however many rows are
      // above it. The header starts at 10 on this page because the title is printed on the first
      // page only.
      EXPECT_DOUBLE_EQ(i.objeto.retangulo.bottom(), 290);
    }
    if (i.objeto.texto == u"Cabeçalho") {
      EXPECT_DOUBLE_EQ(i.objeto.retangulo.top(), 10);
    }
  }
}

TEST(RelatorioPaginas, GanchoAntesDeDesenharAlternaAZebra) {
  TRelatorio r;
  r.DefinirModelo(LerModeloRelatorio(kModeloPequeno));
  // Thirty rows pass the 23 that fit on page 1, so the colours are also checked across a page
  // break, where the alternation must not restart.
  auto dados = Linhas(30);
  r.DefinirDados(&dados);
  bool zebra = false;
  r.DefinirAntesDeDesenhar(Zebra(zebra));
  r.Preparar();
  QVector<QColor> cores;
  // What the hook changed is kept in the prepared pages, so the colours can be read back from them
  // without drawing anything.
  for (const auto& p : r.Paginas())
    for (const auto& i : p.itens)
      if (i.objeto.nome == u"ShapeZebra") cores << i.objeto.corFundo;
  ASSERT_EQ(cores.size(), 30);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(cores[k], k % 2 ? QColor(240, 240, 240) : QColor(Qt::white)) << k;
}

TEST(RelatorioPaginas, DadosComOutroNomeSaoRecusados) {
  TRelatorio r;
  r.DefinirModelo(LerModeloRelatorio(kModeloPequeno));
  auto dados = Linhas(3, QStringLiteral("outros"));
  r.DefinirDados(&dados);
  // DefinirDados accepts a set with the wrong name; the mismatch with the band's "linhas" is
  // reported when the pages are prepared.
  EXPECT_THROW(r.Preparar(), std::runtime_error);
}

TEST(RelatorioPdf, ContasEmTresPaginas) {
  teste::TPastaTemp pasta;
  const std::string pdf = pasta / "contas.pdf";
  double soma = 0;
  auto dados = Contas(120, &soma);
  TRelatorio r;
  r.CarregarDoArquivo(kModeloReal);
  r.DefinirDados(&dados);
  bool zebra = false;
  r.DefinirAntesDeDesenhar(Zebra(zebra));
  // There is no call to Preparar here: SalvarPdf leaves the pages prepared, and TotalPaginas is
  // read only after it.
  r.SalvarPdf(QString::fromStdString(pdf));

  // ZELU_GUARDAR_PDF=folder keeps a copy to look at.
  if (qEnvironmentVariableIsSet("ZELU_GUARDAR_PDF"))
    QFile::copy(QString::fromStdString(pdf), qEnvironmentVariable("ZELU_GUARDAR_PDF") + "/contas.pdf");
  ASSERT_EQ(teste::PaginasDoPdf(pdf), r.TotalPaginas());
  ASSERT_EQ(r.TotalPaginas(), 3);
  const std::string texto = teste::TextoDoPdf(pdf);
  for (const char* t :
       {"Contas à Pagar", "Vencimento", "Descrição", "Valor", "Operação", "Pag: 1/3", "Pag: 2/3", "Pag: 3/3",
        "120 contas encontradas", "01/01/2027", "CONTA 001", "1.000,50", "CONTA 120", "1.119,50", "20/12/2026"})
    EXPECT_NE(texto.find(t), std::string::npos) << t;
  // The expected total goes through the same formatter as the report: 127200 becomes 127.200,00.
  const std::string total = "Total das Contas R$ " + FormatarNumeroRelatorio(soma, "#,##0.00").toStdString();
  EXPECT_NE(texto.find(total), std::string::npos) << total << "\n" << texto.substr(texto.size() - 600);
  EXPECT_EQ(texto.find("Pag: 4/"), std::string::npos);
  // The summary follows the last row, on the last page.
  EXPECT_LT(texto.find("CONTA 120"), texto.find("Total das Contas"));
  // The extracted text follows the page order, so a total found after the footer of page 2 has to
  // be on page 3.
  EXPECT_GT(texto.find("Total das Contas"), texto.find("Pag: 2/3"));
}

TEST(RelatorioPdf, ListaVaziaTemUmaPagina) {
  teste::TPastaTemp pasta;
  const std::string pdf = pasta / "vazio.pdf";
  // With no rows the summary is still printed, with a sum of 0,00 and a count of 0, and the page
  // total is 1, not 0.
  auto dados = Contas(0);
  TRelatorio r;
  r.CarregarDoArquivo(kModeloReal);
  r.DefinirDados(&dados);
  r.SalvarPdf(QString::fromStdString(pdf));
  EXPECT_EQ(teste::PaginasDoPdf(pdf), 1);
  const std::string texto = teste::TextoDoPdf(pdf);
  for (const char* t : {"Total das Contas R$ 0,00", "0 contas encontradas", "Pag: 1/1"})
    EXPECT_NE(texto.find(t), std::string::npos) << t;
}

TEST(RelatorioPdf, ZebraNaPaginaDesenhada) {
  teste::TPastaTemp pasta;
  const std::string pdf = pasta / "zebra.pdf";
  auto dados = Contas(10);
  TRelatorio r;
  r.CarregarDoArquivo(kModeloReal);
  r.DefinirDados(&dados);
  bool zebra = false;
  r.DefinirAntesDeDesenhar(Zebra(zebra));
  r.SalvarPdf(QString::fromStdString(pdf));
  const QImage pagina = teste::PaginaDoPdf(pdf, 1);
  ASSERT_FALSE(pagina.isNull());
  // The image is as wide as the model's page, 794, so one pixel is one model unit and the
  // rectangles of the prepared pages serve directly as pixel positions.
  ASSERT_EQ(pagina.width(), 794);
  // Rows start under the title (42) and the column titles (24), 18 high; a
  // point inside the description column right of the short texts.
  double topo = -1;
  // The first zebra shape gives the top of row 1. If there is none, topo stays at -1 and the
  // assertion after the loop stops the test before any pixel is read.
  for (const auto& i : r.Paginas()[0].itens)
    if (i.objeto.nome == u"ShapeZebra") {
      topo = i.objeto.retangulo.top();
      break;
    }
  ASSERT_GT(topo, 0);
  const int x = 36 + 102 + 380;
  for (int linha = 0; linha < 10; ++linha) {
    // Adding 9, half of the row height of 18, samples the middle of each row, away from the edges
    // where two colours meet. Row index 3, for example, is read at topo + 63.
    const QColor c = pagina.pixelColor(x, int(topo + 18 * linha + 9));
    const int esperado = linha % 2 ? 240 : 255;
    // A difference of up to 3 allows for rounding in the drawing, yet stays far below the 15 that
    // separate white from the grey.
    EXPECT_NEAR(c.red(), esperado, 3) << linha;
    EXPECT_NEAR(c.green(), esperado, 3) << linha;
    EXPECT_NEAR(c.blue(), esperado, 3) << linha;
  }
  // Below the last row the page is plain white again, then the summary.
  const QColor fora = pagina.pixelColor(x, int(topo + 18 * 10 + 30));
  EXPECT_EQ(fora, QColor(Qt::white));
  pagina.save(QString::fromStdString(pasta / "pagina1.png"));
}

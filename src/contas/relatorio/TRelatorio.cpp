/*
 * Lays a band template out on pages, fills in its texts and draws the result on a printer, a
 * preview or a PDF. Preparar turns FModelo and the dataset into FPaginas, and the drawing methods
 * read only those finished pages. A new template discards the pages, but a new dataset or element
 * hook does not, so set both before preparing or call Preparar again. SalvarPdf and Visualizar
 * prepare only when FPreparado is false; Desenhar never does.
 */
#include "contas/relatorio/TRelatorio.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <stdexcept>

#include "contas/relatorio/TExpressaoRelatorio.h"

namespace zelu {
namespace {

// One hook shared by all reports; while it is empty, Visualizar opens the real preview. The local
// static is built on first use, so setting it early is fine.
TRelatorio::TGanchoVisualizacao& GanchoVisualizacao() {
  static TRelatorio::TGanchoVisualizacao gancho;
  return gancho;
}

// A band's place on a page during Preparar. The pointer goes into FModelo.bandas, and linha is -1
// for bands that are not data rows.
struct TColocacao {
  const TBandaRelatorio* banda;
  double y;
  int linha;
};

// An 8-point font on a 300-dpi device becomes 8 * 96 / 300 = 2.56 points; the painter's 300 / 96
// scale brings it back to 8.
QFont FonteNoDispositivo(const TFonteRelatorio& f, double dpiY) {
  QFont fonte(f.familia);
  // The painter is scaled to 96-dpi units; undo the device's own scaling.
  fonte.setPointSizeF(f.tamanho * 96.0 / dpiY);
  fonte.setBold(f.negrito);
  fonte.setUnderline(f.sublinhado);
  fonte.setItalic(f.italico);
  return fonte;
}

Qt::Alignment Alinhar(TAlinhamento a) {
  switch (a) {
    case TAlinhamento::Centro: return Qt::AlignHCenter;
    case TAlinhamento::Direita: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

// The margins are zero because Preparar already adds the template's own to each element.
QPageLayout LayoutDaPagina(const TModeloRelatorio& m) {
  const bool paisagem = m.largura > m.altura;
  return QPageLayout(QPageSize(QPageSize::A4), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

}  // namespace

void TRelatorio::DefinirGanchoVisualizacao(TGanchoVisualizacao gancho) { GanchoVisualizacao() = std::move(gancho); }

void TRelatorio::Limpar() {
  FModelo = TModeloRelatorio();
  FPaginas.clear();
  FPreparado = false;
}

void TRelatorio::CarregarDoArquivo(const QString& caminho) { DefinirModelo(CarregarModeloRelatorio(caminho)); }

void TRelatorio::DefinirModelo(TModeloRelatorio modelo) {
  FModelo = std::move(modelo);
  FPaginas.clear();
  FPreparado = false;
}

void TRelatorio::Preparar() {
  const TModeloRelatorio& m = FModelo;
  const TBandaRelatorio* titulo = m.Banda(TTipoBanda::Titulo);
  const TBandaRelatorio* cabecalho = m.Banda(TTipoBanda::CabecalhoPagina);
  const TBandaRelatorio* dados = m.Banda(TTipoBanda::Dados);
  const TBandaRelatorio* sumario = m.Banda(TTipoBanda::Sumario);
  const TBandaRelatorio* rodape = m.Banda(TTipoBanda::RodapePagina);
  if (dados && FDados && dados->dados != FDados->NomeDados())
    throw std::runtime_error(QStringLiteral("O relatório espera os dados \"%1\", não \"%2\"")
                                 .arg(dados->dados, FDados->NomeDados())
                                 .toStdString());

  // Pass 1: where each band goes.
  QVector<QVector<TColocacao>> paginas;
  // Room for the footer is kept on every page, so rows stop where it starts.
  const double limite = m.altura - m.margemBaixo - (rodape ? rodape->altura : 0);
  double y = 0;
  auto novaPagina = [&] {
    paginas.append(QVector<TColocacao>());
    y = m.margemTopo;
    if (paginas.size() == 1 && titulo) {
      paginas.back().append({titulo, y, -1});
      y += titulo->altura;
    }
    if (cabecalho) {
      paginas.back().append({cabecalho, y, -1});
      y += cabecalho->altura;
    }
  };
  // With a limit of 1087 and rows of 100 starting at 87, ten rows end exactly at 1087 and the
  // eleventh opens a page. The 0.001 absorbs rounding in summed fractional heights, which could
  // otherwise push out a row that fits.
  auto colocar = [&](const TBandaRelatorio* banda, int linha) {
    if (y + banda->altura > limite + 0.001) novaPagina();
    paginas.back().append({banda, y, linha});
    y += banda->altura;
  };
  novaPagina();
  const int linhas = (dados && FDados) ? FDados->QuantidadeLinhas() : 0;
  for (int i = 0; i < linhas; ++i) colocar(dados, i);
  if (sumario) colocar(sumario, -1);
  if (rodape)
    for (auto& p : paginas) p.append({rodape, m.altura - m.margemBaixo - rodape->altura, -1});

  // Pass 2: fill the texts, now that the total is known.
  FPaginas.clear();
  TContextoRelatorio contexto;
  contexto.dados = FDados;
  contexto.bandaDados = dados ? dados->nome : QString();
  contexto.totalPaginas = int(paginas.size());
  for (int p = 0; p < paginas.size(); ++p) {
    TPaginaRelatorio pagina;
    contexto.pagina = p + 1;
    for (const TColocacao& c : paginas[p]) {
      contexto.linha = c.linha;
      for (const TObjetoRelatorio& modelo : c.banda->objetos) {
        // A copy, so the template keeps its [expressions] for the next Preparar.
        TItemPagina item{modelo};
        item.objeto.texto = ExpandirTexto(item.objeto.texto, item.objeto.formato, contexto);
        // The hook sees the filled text but still band-relative coordinates; its changes touch
        // only this copy.
        if (FAntesDeDesenhar) FAntesDeDesenhar(item.objeto);
        item.objeto.retangulo.translate(m.margemEsquerda, c.y);
        pagina.itens.append(item);
      }
    }
    FPaginas.append(pagina);
  }
  FPreparado = true;
}

void TRelatorio::DesenharPagina(QPainter& pintor, int pagina) const {
  if (pagina < 0 || pagina >= FPaginas.size()) return;
  QPaintDevice* dispositivo = pintor.device();
  const double dpiX = dispositivo->logicalDpiX(), dpiY = dispositivo->logicalDpiY();
  pintor.save();
  pintor.scale(dpiX / 96.0, dpiY / 96.0);
  pintor.setRenderHint(QPainter::Antialiasing, false);
  pintor.setRenderHint(QPainter::TextAntialiasing, true);
  for (const TItemPagina& item : FPaginas[pagina].itens) {
    const TObjetoRelatorio& o = item.objeto;
    if (o.corFundo.isValid()) pintor.fillRect(o.retangulo, o.corFundo);
    if (o.corBorda.isValid()) {
      pintor.setPen(QPen(o.corBorda, 1));
      pintor.setBrush(Qt::NoBrush);
      // Half a unit inwards keeps the 1-unit line inside the rectangle.
      pintor.drawRect(o.retangulo.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (o.tipo != TTipoObjeto::Texto || o.texto.isEmpty()) continue;
    const QFont fonte = FonteNoDispositivo(o.fonte, dpiY);
    pintor.setFont(fonte);
    pintor.setPen(o.corTexto);
    const QRectF area = o.retangulo.adjusted(2, 0, -2, 0);
    // The reduced font measured on the device gives widths in template units, so they compare
    // directly with area.
    const QString texto = QFontMetricsF(fonte, dispositivo).elidedText(o.texto, Qt::ElideRight, area.width());
    pintor.drawText(area, int(Alinhar(o.alinhamento) | Qt::AlignVCenter | Qt::TextSingleLine), texto);
  }
  pintor.restore();
}

void TRelatorio::Desenhar(QPagedPaintDevice* dispositivo) const {
  int primeira = 0, ultima = int(FPaginas.size()) - 1;
  // Printer pages count from 1: pages 3 to 9 of a 5-page report become indexes 2 to 4.
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo);
      impressora && impressora->printRange() == QPrinter::PageRange && impressora->fromPage() > 0) {
    primeira = impressora->fromPage() - 1;
    ultima = std::min(ultima, impressora->toPage() - 1);
  }
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return;
  for (int p = primeira; p <= ultima; ++p) {
    // The painter starts on a first page of its own, so a new one is asked for only between pages.
    if (p > primeira) dispositivo->newPage();
    DesenharPagina(pintor, p);
  }
  pintor.end();
}

void TRelatorio::SalvarPdf(const QString& caminho) {
  if (!FPreparado) Preparar();
  {
    // The inner block destroys the writer before the file's size is checked.
    QPdfWriter pdf(caminho);
    pdf.setResolution(300);
    pdf.setTitle(FModelo.nome);
    pdf.setCreator(QStringLiteral("ZeluPet"));
    pdf.setPageLayout(LayoutDaPagina(FModelo));
    Desenhar(&pdf);
  }
  // Desenhar reports no failure, so a missing or empty file is the sign of one.
  if (QFileInfo(caminho).size() <= 0)
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o PDF %1").arg(caminho).toStdString());
}

void TRelatorio::Visualizar(QWidget* pai) {
  if (!FPreparado) Preparar();
  if (GanchoVisualizacao()) {
    GanchoVisualizacao()(*this);
    return;
  }
  QPrinter impressora(QPrinter::HighResolution);
  // Puts the origin at the paper's corner, as the template's margins are already in the
  // coordinates.
  impressora.setFullPage(true);
  impressora.setPageLayout(LayoutDaPagina(FModelo));
  impressora.setDocName(FModelo.nome);
  QPrintPreviewDialog previa(&impressora, pai);
  previa.setWindowTitle(QStringLiteral("Visualizar impressão"));
  previa.resize(980, 760);
  // The preview may ask for painting repeatedly; each time the same prepared pages are drawn.
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [this](QPrinter* p) { Desenhar(p); });
  previa.exec();
}

}  // namespace zelu

#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "contas/relatorio/IDadosRelatorio.h"
#include "contas/relatorio/TModeloRelatorio.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace zelu {

// One element placed on a page, its text already filled in.
struct TItemPagina {
  TObjetoRelatorio objeto;  // retangulo in page coordinates
};

struct TPaginaRelatorio {
  QVector<TItemPagina> itens;
};

// The report engine: a template of bands, a dataset for the data band, a hook
// called before each element is put on a page, and the finished pages, which
// can be drawn on a printer, shown in a preview or written as PDF.
class TRelatorio {
 public:
  using TAntesDeDesenhar = std::function<void(TObjetoRelatorio& objeto)>;
  // Tests replace the preview window: the hook gets the prepared report.
  using TGanchoVisualizacao = std::function<void(const TRelatorio& relatorio)>;

  void Limpar();
  void CarregarDoArquivo(const QString& caminho);  // throws std::runtime_error
  void DefinirModelo(TModeloRelatorio modelo);
  const TModeloRelatorio& Modelo() const { return FModelo; }

  // The dataset must live while the report is prepared; its name must be the
  // one the data band asks for.
  void DefinirDados(const IDadosRelatorio* dados) { FDados = dados; }
  void DefinirAntesDeDesenhar(TAntesDeDesenhar gancho) { FAntesDeDesenhar = std::move(gancho); }

  // First pass lays the bands out on pages, so the second one, which fills
  // the texts and calls the hook, knows the total page count.
  void Preparar();
  int TotalPaginas() const { return int(FPaginas.size()); }
  const QVector<TPaginaRelatorio>& Paginas() const { return FPaginas; }

  // Draws the prepared pages (on a QPrinter only its chosen page range).
  void Desenhar(QPagedPaintDevice* dispositivo) const;
  void DesenharPagina(QPainter& pintor, int pagina) const;
  // Prepares when needed and writes a PDF; throws std::runtime_error on failure.
  void SalvarPdf(const QString& caminho);
  // Prepares when needed and opens the print preview, from which the user prints.
  void Visualizar(QWidget* pai);

  static void DefinirGanchoVisualizacao(TGanchoVisualizacao gancho);

 private:
  TModeloRelatorio FModelo;
  const IDadosRelatorio* FDados = nullptr;
  TAntesDeDesenhar FAntesDeDesenhar;
  QVector<TPaginaRelatorio> FPaginas;
  bool FPreparado = false;
};

}  // namespace zelu

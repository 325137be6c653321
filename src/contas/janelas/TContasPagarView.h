#pragma once

#include <memory>

#include <QString>
#include <QWidget>
#include <functional>

#include "contas/relatorio/TRelatorio.h"
#include "core/contas/EdicaoContas.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;
class QToolButton;

namespace zelu {

class TPreviaDeTeclas;

class TBotao;
class TBufDados;
class TColunasGrade;
class TDadosDoBuf;
class TListaImagens;

// The bills window: the bills of a period (or the overdue ones) with totals,
// an edit strip to add or change a bill with monthly repetition, deletion,
// the details window per bill and the printed list. Every reload rewrites
// the due-date file the pet reads.
class TContasPagarView final : public QWidget {
  Q_OBJECT

 public:
  explicit TContasPagarView(QWidget* pai = nullptr);
  ~TContasPagarView() override;

  // Reload: always ends browsing, with the totals recomputed.
  void AtualizarLista();
  void CalcularTotais();
  void HabilitarEdicao();
  void Detalhar();
  void Imprimir(const QString& arquivo);

  int Modo() const { return static_cast<int>(FEdicao.Modo()); }
  int Quantidade() const { return FEdicao.Quantidade(); }
  bool Vencidas() const { return FVencidas; }
  TBufDados* Dados() const { return BufDados; }
  int LinhaAtual() const;
  // The first fill of the list, or the due-date file after it, still to come:
  // both wait for the window's first paint.
  bool AberturaPendente() const { return FListaPendente || FVencimentosPendentes; }
  // Run once before the list is first read; false leaves the list empty.
  void DefinirAntesDaLista(std::function<bool()> f) { FAntesDaLista = std::move(f); }

  // Handlers, named after their controls.
  void btnFecharClick();
  void btnPeriodoClick();
  void btnVencidasClick();
  void btnAnteriorClick();
  void btnAtualClick();
  void btnProximoClick();
  void FiltroChange();
  void DBGridDadosCellClick(const QModelIndex& indice);
  void DBGridDadosDblClick();
  void btnNovoClick();
  void btnEditarClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void btnExcluirClick();
  void btnDetalharClick();
  void btnImprimirClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The window's keys and its fields' focus changes, before the controls get them.
  bool Previa(QWidget* alvo, QEvent* e);
  void Montar();
  void FormShow();
  void PreencherAposMostrar();
  bool Recarregar(bool vencimentos);
  void GerarVencimentosPendentes();
  void FrameResize();
  bool FormKeyDown(int tecla);
  void PadraoTextoExit();
  void PadraoValorExit();
  bool PadraoValorKeyPress(QKeyEvent* e);
  void PadraoComboBoxEnter();
  bool PadraoComboBoxKeyPress(QKeyEvent* e);
  void MudarPeriodo(const QDate& inicio);
  void IrParaLinha(int linha);
  int IdAtual() const;
  void MostrarErro(const std::exception& e);

  // Controls (names of the stored form).
  QLabel* LabelTitulo = nullptr;
  QToolButton* btnFechar = nullptr;
  QTableView* DBGridDados = nullptr;
  TBufDados* BufDados = nullptr;
  TColunasGrade* DataSourceDados = nullptr;
  QFrame* PanelFiltros = nullptr;
  QGroupBox* GroupBoxPeriodo = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLabel* LabelBusca = nullptr;
  QLineEdit* EditBusca = nullptr;
  QGroupBox* GroupBoxTotal = nullptr;
  QLabel* LabelTotal = nullptr;
  QGroupBox* GroupBoxSelecionado = nullptr;
  QLabel* LabelSelecionado = nullptr;
  TListaImagens* FImagens = nullptr;
  QFrame* PanelNav = nullptr;
  TBotao* btnPeriodo = nullptr;
  TBotao* btnVencidas = nullptr;
  TBotao* btnAnterior = nullptr;
  TBotao* btnAtual = nullptr;
  TBotao* btnProximo = nullptr;
  QFrame* PanelCampos = nullptr;
  QLabel* LabelDescr = nullptr;
  QLineEdit* EditDescr = nullptr;
  QLabel* LabelValor = nullptr;
  QLineEdit* EditValor = nullptr;
  QLabel* LabelVencimento = nullptr;
  QDateEdit* dtpVencimento = nullptr;
  QLabel* LabelRepetir = nullptr;
  QComboBox* ComboBoxRepetir = nullptr;
  QLabel* LabelOperacao = nullptr;
  QDateEdit* dtpOperacao = nullptr;
  QFrame* PanelBtn = nullptr;
  TBotao* btnNovo = nullptr;
  TBotao* btnEditar = nullptr;
  TBotao* btnSalvar = nullptr;
  TBotao* btnCancelar = nullptr;
  TBotao* btnExcluir = nullptr;
  TBotao* btnDetalhar = nullptr;
  TBotao* btnImprimir = nullptr;

  TEdicaoContas FEdicao{TJanelaContas::Lista};
  int FId = 0;
  bool FPronto = false;
  bool FListaPendente = false;
  bool FPreenchimentoAgendado = false;
  bool FVencimentosPendentes = false;
  std::function<bool()> FAntesDaLista;
  bool FVencidas = false;
  QString FBusca;
  int FRepetirAntesDaBusca = 0;
  bool FZebra = false;
  TRelatorio FRelatorio;
  TDadosDoBuf* FRelatorioDados = nullptr;
  std::unique_ptr<TPreviaDeTeclas> FPrevia;
};

}  // namespace zelu

/*
 * Shows one bill with its details in a dialog and lets the details be added, changed and deleted.
 * DefinirIdConta has to come before the window is shown, because showing it loads the list through
 * AtualizarDetalhes. The button handlers move FEdicao between browsing and editing, write through
 * ContaPagarModel and load the list again. FId carries the detail being edited, and after a write
 * the one to select again; each reload sets it back to 0. FAlterou turns true at the first
 * successful write and stays so, which tells the caller to refresh its own list.
 */
#include "contas/janelas/TContasPagarDetalheView.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "contas/TBotao.h"
#include "contas/ZeluContas.h"
#include "contas/db/TBufDados.h"
#include "contas/janelas/ContasComum.h"
#include "contas/janelas/TColunasGrade.h"
#include "contas/janelas/TDelegadoLinhas.h"
#include "core/contas/RegrasContas.h"
#include "kit/Construtores.h"
#include "kit/TPreviaDeTeclas.h"

namespace zelu {
namespace {

const std::string kClasse = "TContasPagarDetalheView";

QString Titulo(const char* metodo, const char* linha) {
  return QString::fromStdString(TituloLocal(kClasse, metodo, linha));
}

}  // namespace

TContasPagarDetalheView::TContasPagarDetalheView(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("ContasPagarDetalheView"));
  resize(597, 419);
  FImagens = NovasImagens(this);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(10, 10, 10, 10);
  raiz->setSpacing(6);

  // The bill and its sums, total first, also inside the window: the window
  // manager cuts a long caption.
  auto* topo = new QVBoxLayout;
  topo->setSpacing(0);
  LabelTitulo = Rotulo(this, QStringLiteral("LabelTitulo"), QString());
  LabelResumo = Rotulo(this, QStringLiteral("LabelResumo"), QString());
  topo->addWidget(LabelTitulo);
  topo->addWidget(LabelResumo);
  raiz->addLayout(topo);

  BufDados = new TBufDados(this);
  DataSourceDados = new TColunasGrade(BufDados,
                                      {{QStringLiteral("OPERACAO"), QStringLiteral("Operação"), Qt::AlignHCenter, 90},
                                       {QStringLiteral("DESCR"), QStringLiteral("Descrição"), Qt::AlignLeft, 0},
                                       {QStringLiteral("VALOR"), QStringLiteral("Valor"), Qt::AlignRight, 90}},
                                      this);
  DBGridDados = NovaGrade(this, DataSourceDados);
  DBGridDados->setItemDelegate(new TDelegadoLinhas(
      [this](int linha) {
        TDelegadoLinhas::TCores c;
        // Default colours serve the details, and also any call made before the window is ready or
        // while there are no rows. Past this test the row is the bill itself (ORDEM 0), which
        // stands out in bold.
        if (!FPronto || BufDados->Quantidade() == 0 || BufDados->Inteiro(linha, QStringLiteral("ORDEM")) != 0) return c;
        const TCoresConta cores = CoresDaLinhaDaConta();
        c.fundo = QColor::fromRgb(cores.fundo);
        c.fonte = QColor::fromRgb(cores.fonte);
        c.negrito = true;
        return c;
      },
      DBGridDados));
  raiz->addWidget(DBGridDados, 1);

  // Fills in PanelCampos, EditDescr and EditValor, so it has to run before the date field and the
  // labels that take PanelCampos as their parent.
  auto* campos = NovaFaixaDeCampos(this, raiz, PanelCampos, EditDescr, EditValor);
  dtpOperacao = NovaData(PanelCampos, QStringLiteral("dtpOperacao"));
  LabelDescr =
      NovaColuna(campos, PanelCampos, QStringLiteral("LabelDescr"), QStringLiteral("Descrição"), EditDescr, 280);
  LabelValor = NovaColuna(campos, PanelCampos, QStringLiteral("LabelValor"), QStringLiteral("Valor"), EditValor, 120);
  LabelOperacao =
      NovaColuna(campos, PanelCampos, QStringLiteral("LabelOperacao"), QStringLiteral("Operação"), dtpOperacao, 120);

  QHBoxLayout* botoes = nullptr;
  NovosBotoesDeEdicao(this, raiz, FImagens, 108,
                      {[this] { btnNovoClick(); }, [this] { btnEditarClick(); }, [this] { btnSalvarClick(); },
                       [this] { btnCancelarClick(); }, [this] { btnExcluirClick(); }},
                      PanelBtn, botoes, {&btnNovo, &btnEditar, &btnSalvar, &btnCancelar, &btnExcluir});

  // Last, because the key preview set up there compares events against controls that must already
  // exist.
  FormCreate();
}

// Defined here, where TPreviaDeTeclas is a complete type, as unique_ptr needs to delete it. The
// preview goes first so that Previa gets no events while the controls are being destroyed.
TContasPagarDetalheView::~TContasPagarDetalheView() { FPrevia.reset(); }

void TContasPagarDetalheView::FormCreate() {
  FEdicao.Navegar();
  FId = 0;
  FAlterou = false;
  FPronto = false;
  Zelu().AjustarTela(this, true);
  setWindowTitle(QStringLiteral("Detalhes da Conta"));
  // Key preview and the fields' focus changes: the window's events pass here first.
  FPrevia = std::make_unique<TPreviaDeTeclas>(
      this, [this](QWidget* alvo, QEvent* e) { return Previa(alvo, e); },
      QSet<int>{QEvent::KeyPress, QEvent::FocusOut, QEvent::FocusIn});
  FPronto = true;
}

void TContasPagarDetalheView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, such as a restore after minimising; they
  // must not reload the list or drop an edit in progress.
  if (!e->spontaneous()) FormShow();
}

void TContasPagarDetalheView::FormShow() {
  AtualizarDetalhes();
  // AtualizarDetalhes sets the mode but not the enabled state of the controls; the cancel path
  // does that through HabilitarEdicao.
  btnCancelar->Click();
}

void TContasPagarDetalheView::keyPressEvent(QKeyEvent* e) {
  // Escape and Enter are ours (FormKeyDown), not the dialog's.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

// Returning true swallows the event. Focus changes pass on after the field is tidied, while a key
// goes first to the window's shortcuts and then, in EditValor, to the filter for amounts.
bool TContasPagarDetalheView::Previa(QWidget* alvo, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (alvo == EditDescr) EditDescrExit();
    if (alvo == EditValor) EditValorExit();
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (FormKeyDown(k->key())) return true;
    if (alvo == EditValor) return FiltrarTeclaDeValor(EditValor, k);
  }
  return false;
}

bool TContasPagarDetalheView::FormKeyDown(int tecla) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    // Outside an input field Enter is left unhandled here, so it does not move the focus from the
    // grid or a button.
    if (!EhCampoDeEntrada(QApplication::focusWidget())) return false;
    focusNextChild();
    return true;
  }
  // The null takes the place that the print button has in the bills window; there is none here.
  return ClicarPelaTecla(tecla, FEdicao, {btnNovo, btnEditar, btnSalvar, btnCancelar, btnExcluir, nullptr});
}

void TContasPagarDetalheView::EditDescrExit() { LimparCampoDescricao(EditDescr); }

void TContasPagarDetalheView::EditValorExit() { LimparCampoValor(EditValor); }

int TContasPagarDetalheView::LinhaAtual() const { return LinhaAtualDaGrade(DBGridDados); }

// True also with no rows or no current row. Callers that go on after a false answer may therefore
// use LinhaAtual() as a valid index.
bool TContasPagarDetalheView::EhAConta() const {
  const int linha = LinhaAtual();
  return BufDados->Quantidade() == 0 || linha < 0 || BufDados->Inteiro(linha, QStringLiteral("ORDEM")) == 0;
}

// Reloads the rows, then rebuilds what depends on them: column widths, row count, selection,
// caption and sums. An exception skips the remaining steps of the block, but the lines after it
// still clear FId, return to browsing and turn painting on again.
void TContasPagarDetalheView::AtualizarDetalhes() {
  DBGridDados->setUpdatesEnabled(false);
  try {
    ContaPagarModel().getDetalhes(*BufDados, FIdConta);
    DataSourceDados->Arrumar(DBGridDados);
    const int valor = BufDados->Coluna(QStringLiteral("VALOR"));
    const int largura = LarguraParaTextos(DBGridDados, valor, 90);
    if (valor >= 0) DBGridDados->setColumnWidth(valor, largura);
    const int descr = BufDados->Coluna(QStringLiteral("DESCR"));
    // The description takes the rest: 113 is the 90 of Operação plus 23 more. A grid 577 wide with
    // a value column of 90 leaves 374; below 100 it stops shrinking.
    if (descr >= 0) DBGridDados->setColumnWidth(descr, std::max(100, DBGridDados->width() - 113 - largura));
    FEdicao.DefinirQuantidade(BufDados->Quantidade());
    const int quantidade = FEdicao.Quantidade();
    // The bill's text and amount are taken from its own row, which is expected first; without it
    // the previous ones stay.
    if (quantidade > 0 && BufDados->Inteiro(0, QStringLiteral("ORDEM")) == 0) {
      FDescrConta = BufDados->Texto(0, QStringLiteral("DESCR"));
      FValorConta = BufDados->Moeda(0, QStringLiteral("VALOR"));
    }
    // Bills and details number their rows apart, so a detail's id may be
    // the bill's too: only the details (ORDEM 1) are looked at.
    int alvo = 0;
    // With FId at 0 the loop does not start and the first row is selected, as it is when no detail
    // has that id.
    for (int i = 0; FId && i < quantidade; ++i)
      if (BufDados->Inteiro(i, QStringLiteral("ORDEM")) == 1 && BufDados->Inteiro(i, QStringLiteral("ID")) == FId) {
        alvo = i;
        break;
      }
    SelecionarLinha(DBGridDados, alvo);
    const TMoeda detalhes = ContaPagarModel().totalDetalhes(FIdConta);
    const auto fmt = [](TMoeda v) { return v.TextoBrasil(2); };
    const TMoeda total = Somar(FValorConta, detalhes).value_or(TMoeda());
    setWindowTitle(QString::fromStdString(
        LegendaDetalhes(FDescrConta.toStdString(), fmt(FValorConta), fmt(detalhes), fmt(total))));
    LabelTitulo->setText(FDescrConta);
    LabelResumo->setText(QString::fromStdString(ResumoDetalhes(fmt(FValorConta), fmt(detalhes), fmt(total))));
    // The left and right margins of the layout, 10 each.
    const int espaco = width() - 20;
    LabelTitulo->setToolTip(FDescrConta);
    CaberNaLargura(LabelTitulo, espaco, 16);
    QFont negrito = LabelResumo->font();
    negrito.setBold(true);
    LabelResumo->setFont(negrito);
    CaberNaLargura(LabelResumo, espaco, 14);
  } catch (const std::exception& e) {
    MostrarErroDoModelo(e, this);
  }
  FId = 0;
  FEdicao.Navegar();
  DBGridDados->setUpdatesEnabled(true);
}

void TContasPagarDetalheView::HabilitarEdicao() {
  Habilitar(FEdicao.Habilitacao(), DBGridDados, {btnNovo, btnEditar, btnSalvar, btnCancelar, btnExcluir, nullptr},
            {EditDescr, EditValor, dtpOperacao});
}

void TContasPagarDetalheView::btnNovoClick() {
  // The handlers are public and can be reached other than by a mouse click, so each one checks its
  // button first.
  if (!btnNovo->isEnabled()) return;
  FEdicao.Novo();
  FId = 0;
  HabilitarEdicao();
  PrepararCampos(EditDescr, EditValor, QString(), TMoeda());
  dtpOperacao->setDate(Hoje());
  EditDescr->setFocus();
}

void TContasPagarDetalheView::btnEditarClick() {
  if (!btnEditar->isEnabled()) return;
  if (EhAConta()) {
    Zelu().Aviso(Titulo("btnEditarClick", "236"),
                 QStringLiteral("A conta à pagar é editada na tela de Contas à Pagar, não aqui!"), this);
    return;
  }
  // Not negative here: EhAConta() has already turned away the case of no current row.
  const int linha = LinhaAtual();
  FEdicao.Editar();
  FId = BufDados->Inteiro(linha, QStringLiteral("ID"));
  HabilitarEdicao();
  PrepararCampos(EditDescr, EditValor, BufDados->Texto(linha, QStringLiteral("DESCR")),
                 BufDados->Moeda(linha, QStringLiteral("VALOR")));
  dtpOperacao->setDate(BufDados->Data(linha, QStringLiteral("OPERACAO")));
  EditDescr->setFocus();
}

void TContasPagarDetalheView::btnSalvarClick() {
  if (!btnSalvar->isEnabled()) return;
  TMoeda valor;
  // A field that fails the check stops the save with the edit still open; otherwise `valor` holds
  // the amount to write.
  if (!ConferirCampos(FEdicao, EditDescr, EditValor, this, valor)) return;
  // Saving by a key can leave the focus in the field, and then the tidying done on leaving it has
  // not run yet.
  EditDescrExit();
  bool ok = false;
  try {
    ok = ContaPagarModel().salvarDetalhe(Modo(), FId, FIdConta, EditDescr->text().toStdString(), valor,
                                         dtpOperacao->date(), FId);
  } catch (const std::exception& e) {
    MostrarErroDoModelo(e, this);
  }
  // After a failure the mode, FId and the fields stay as they are, so the user can correct them
  // and save again.
  if (!ok) return;
  FAlterou = true;
  // Before the cancel below, which sets FId to 0: the reload still needs it to select the detail
  // just saved. The reload leaves btnCancelar enabled, so the cancel ends the edit instead of
  // closing the window.
  AtualizarDetalhes();
  btnCancelar->Click();
}

void TContasPagarDetalheView::btnCancelarClick() {
  // With nothing to cancel, the same button closes the window.
  if (!btnCancelar->isEnabled()) {
    close();
    return;
  }
  FEdicao.Navegar();
  FId = 0;
  HabilitarEdicao();
  EsvaziarCampos(EditDescr, EditValor);
}

void TContasPagarDetalheView::btnExcluirClick() {
  if (!btnExcluir->isEnabled()) return;
  if (EhAConta()) {
    Zelu().Aviso(Titulo("btnExcluirClick", "316"),
                 QStringLiteral("A conta à pagar é excluída na tela de Contas à Pagar, não aqui!"), this);
    return;
  }
  if (!Zelu().Confirmar(QStringLiteral("Excluir detalhe"),
                        QStringLiteral("Deseja realmente excluir o detalhe selecionado?"), this))
    return;
  const int linha = LinhaAtual();
  FEdicao.Excluir();
  FId = BufDados->Inteiro(linha, QStringLiteral("ID"));
  bool ok = false;
  try {
    int novo = FId;
    // Mode 3 deletes by id; the bill, text, amount and date are passed empty.
    ok = ContaPagarModel().salvarDetalhe(3, FId, 0, std::string(), TMoeda(), QDate(), novo);
  } catch (const std::exception& e) {
    MostrarErroDoModelo(e, this);
  }
  if (!ok) {
    // Back to browsing by hand, since the reload that would do it is not reached.
    FEdicao.Navegar();
    FId = 0;
    return;
  }
  FAlterou = true;
  // Taking the row out first makes another row current, and its id is what the reload selects.
  // Without a current row FId becomes 0, which means the first one.
  BufDados->Remover(linha);
  const int atual = LinhaAtual();
  FId = atual >= 0 ? BufDados->Inteiro(atual, QStringLiteral("ID")) : 0;
  AtualizarDetalhes();
}

}  // namespace zelu

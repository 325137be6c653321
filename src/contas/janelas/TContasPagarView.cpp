/*
 * Runs the bills window: a filtered list with totals, a strip to add or edit bills, and the way to
 * details and printing. The constructor builds the controls and sets the current month, but rows
 * are loaded after the first paint. From then on filters, period buttons and completed writes lead
 * to Recarregar, which queries the model into BufDados, arranges the grid, selects a row and sums
 * the totals. FEdicao holds the mode and decides which controls are enabled, and FId names the
 * bill being edited or the one to select after a reload. FPronto is false while code sets the
 * dates, so that their signals start no query.
 */
#include "contas/janelas/TContasPagarView.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "contas/CoresContas.h"
#include "contas/TBotao.h"
#include "contas/ZeluContas.h"
#include "contas/db/TBufDados.h"
#include "contas/janelas/ContasComum.h"
#include "contas/janelas/IconesContas.h"
#include "contas/janelas/TColunasGrade.h"
#include "contas/janelas/TContasPagarDetalheView.h"
#include "contas/janelas/TDadosDoBuf.h"
#include "contas/janelas/TDelegadoLinhas.h"
#include "core/contas/RegrasContas.h"
#include "kit/Construtores.h"
#include "kit/TPreviaDeTeclas.h"
#include "platform/Caixas.h"

namespace zelu {
namespace {

const QString kClasse = QStringLiteral("TContasPagarView");

}  // namespace

TContasPagarView::TContasPagarView(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("ContasPagarView"));
  setWindowTitle(QStringLiteral("Contas à Pagar - Vopel"));
  resize(962, 627);
  setMinimumSize(900, 560);
  // Before everything else, since the steps below use the controls and BufDados it creates.
  Montar();

  // 1. Common look, the report and its dataset.
  Zelu().AjustarTela(this, true);
  AjustarDestaques(LabelTotal, LabelSelecionado);
  // Their titles stay readable while the filters are off during an edit.
  for (QGroupBox* g : {GroupBoxPeriodo, GroupBoxTotal, GroupBoxSelecionado}) {
    QPalette p = g->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(64, 64, 64));
    g->setPalette(p);
  }
  FRelatorioDados = new TDadosDoBuf(QStringLiteral("frDBDataSetContasPagar"), BufDados);
  // Key preview and the fields' focus changes: the window's events pass here first.
  FPrevia = std::make_unique<TPreviaDeTeclas>(
      this, [this](QWidget* alvo, QEvent* e) { return Previa(alvo, e); },
      QSet<int>{QEvent::KeyPress, QEvent::FocusOut, QEvent::FocusIn, QEvent::Paint});

  // 2. Browsing, nothing chosen.
  FPronto = false;
  FEdicao.Navegar();
  FId = 0;
  FVencidas = false;

  // 3. The current month and the usual dates.
  const QDate hoje = Hoje();
  dtpInicio->setDate(Zelu().PrimeiroDiaDoMes(hoje));
  dtpFim->setDate(Zelu().UltimoDiaDoMes(hoje));
  // A day the next month lacks becomes that month's last: on 31 January the due date offered is 28
  // or 29 February.
  dtpVencimento->setDate(hoje.addMonths(1));
  dtpOperacao->setDate(hoje);

  // 4. "Não", then "+1" to "+59".
  ComboBoxRepetir->addItem(QStringLiteral("Não"));
  // Item i reads "+i", so the index is also the number of extra bills, which is how
  // QuantidadeDeContas takes it: index 59 makes 60 bills. An item put in between would break that.
  for (int i = 1; i <= kRepeticoes; ++i) ComboBoxRepetir->addItem(QString::fromStdString(TextoRepetir(i)));
  ComboBoxRepetir->setCurrentIndex(0);

  FPronto = true;
}

// The preview goes first, so that Previa gets no events while the controls are being destroyed.
// FRelatorioDados was created without a parent and has to be deleted by hand; BufDados, which it
// was given, is a child of the window and still exists at this point.
TContasPagarView::~TContasPagarView() {
  FPrevia.reset();
  delete FRelatorioDados;
}

// Creates the controls from top to bottom and connects their signals. Order matters in places:
// BufDados comes before the proxy and the grid, and each panel before the controls that take it as
// their parent.
void TContasPagarView::Montar() {
  FImagens = NovasImagens(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(10, 8, 10, 10);
  raiz->setSpacing(6);

  auto* topo = new QHBoxLayout;
  LabelTitulo = Rotulo(this, QStringLiteral("LabelTitulo"), QStringLiteral("Contas à Pagar:"));
  btnFechar = new QToolButton(this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  btnFechar->setAutoRaise(true);
  btnFechar->setFixedSize(30, 30);
  btnFechar->setIcon(QIcon(IconeContas(QStringLiteral("fechar"), kCoresContas.rotulo, devicePixelRatio())));
  btnFechar->setIconSize(QSize(20, 20));
  btnFechar->setToolTip(QStringLiteral("Fechar - ESC"));
  btnFechar->setCursor(Qt::PointingHandCursor);
  btnFechar->setFocusPolicy(Qt::NoFocus);
  connect(btnFechar, &QToolButton::clicked, this, [this] { btnFecharClick(); });
  topo->addWidget(LabelTitulo);
  topo->addStretch();
  topo->addWidget(btnFechar);
  raiz->addLayout(topo);

  // The grid on the list's rows.
  BufDados = new TBufDados(this);
  DataSourceDados =
      new TColunasGrade(BufDados,
                        {{QStringLiteral("SEL"), QStringLiteral("X"), Qt::AlignHCenter, 30},
                         {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), Qt::AlignHCenter, 90},
                         {QStringLiteral("DESCR"), QStringLiteral("Descrição"), Qt::AlignLeft, 0},
                         {QStringLiteral("QTD_DET"), QStringLiteral("Det"), Qt::AlignHCenter, 45},
                         {QStringLiteral("TOTAL"), QStringLiteral("Valor"), Qt::AlignRight, 80},
                         {QStringLiteral("OPERACAO"), QStringLiteral("Operação"), Qt::AlignHCenter, 90}},
                        this);
  DBGridDados = NovaGrade(this, DataSourceDados);
  DBGridDados->setItemDelegate(new TDelegadoLinhas(
      [this](int linha) {
        TDelegadoLinhas::TCores c;
        // The colours are not stored with the rows. They follow from the due date, today's date
        // and the number of details when the delegate asks for them.
        const TCoresConta cores = CoresDaConta(ParaData(BufDados->Data(linha, QStringLiteral("VENCIMENTO"))),
                                               ParaData(Hoje()), BufDados->Inteiro(linha, QStringLiteral("QTD_DET")));
        c.fundo = QColor::fromRgb(cores.fundo);
        c.fonte = QColor::fromRgb(cores.fonte);
        return c;
      },
      DBGridDados));
  connect(DBGridDados, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGridDadosCellClick(i); });
  connect(DBGridDados, &QTableView::doubleClicked, this, [this] { DBGridDadosDblClick(); });
  raiz->addWidget(DBGridDados, 1);

  // Filters: period, search, totals.
  PanelFiltros = Painel<QFrame>(this, QStringLiteral("PanelFiltros"));
  auto* filtros = new QHBoxLayout(PanelFiltros);
  filtros->setContentsMargins(0, 0, 0, 0);
  filtros->setSpacing(10);
  GroupBoxPeriodo = NovoGrupo(PanelFiltros, QStringLiteral("GroupBoxPeriodo"), QStringLiteral("Período"));
  auto* periodo = new QHBoxLayout(GroupBoxPeriodo);
  periodo->setContentsMargins(8, 4, 8, 6);
  dtpInicio = NovaData(GroupBoxPeriodo, QStringLiteral("dtpInicio"));
  dtpFim = NovaData(GroupBoxPeriodo, QStringLiteral("dtpFim"));
  auto* a = Rotulo(GroupBoxPeriodo, QStringLiteral("LabelA"), QStringLiteral("a"));
  periodo->addWidget(dtpInicio);
  periodo->addWidget(a);
  periodo->addWidget(dtpFim);
  auto* busca = new QVBoxLayout;
  busca->setSpacing(2);
  LabelBusca = Rotulo(PanelFiltros, QStringLiteral("LabelBusca"), QStringLiteral("Busca"));
  EditBusca = NovoCampo(PanelFiltros, QStringLiteral("EditBusca"));
  EditBusca->setMaxLength(100);
  EditBusca->setFixedWidth(250);
  busca->addStretch();
  busca->addWidget(LabelBusca);
  busca->addWidget(EditBusca);
  busca->addSpacing(6);
  GroupBoxTotal = NovoGrupo(PanelFiltros, QStringLiteral("GroupBoxTotal"), QStringLiteral("Total"));
  LabelTotal = Rotulo(GroupBoxTotal, QStringLiteral("LabelTotal"), QStringLiteral("R$ 0,00"));
  GroupBoxSelecionado = NovoGrupo(PanelFiltros, QStringLiteral("GroupBoxSelecionado"), QStringLiteral("Selecionado"));
  LabelSelecionado = Rotulo(GroupBoxSelecionado, QStringLiteral("LabelSelecionado"), QStringLiteral("R$ 0,00"));
  for (auto [grupo, rotulo] :
       {std::pair{GroupBoxTotal, LabelTotal}, std::pair{GroupBoxSelecionado, LabelSelecionado}}) {
    auto* l = new QHBoxLayout(grupo);
    l->setContentsMargins(8, 0, 8, 2);
    l->addWidget(rotulo, 0, Qt::AlignCenter);
    grupo->setFixedWidth(190);
  }
  filtros->addWidget(GroupBoxPeriodo);
  filtros->addLayout(busca);
  filtros->addWidget(GroupBoxTotal);
  filtros->addWidget(GroupBoxSelecionado);
  // Each change of a date and each letter typed in the search reaches FiltroChange at once, with
  // no delay to gather several into one query. Code that sets these fields has to hold the reload
  // back with FPronto, as MudarPeriodo does.
  connect(dtpInicio, &QDateEdit::dateChanged, this, [this] { FiltroChange(); });
  connect(dtpFim, &QDateEdit::dateChanged, this, [this] { FiltroChange(); });
  connect(EditBusca, &QLineEdit::textChanged, this, [this] { FiltroChange(); });
  raiz->addWidget(PanelFiltros, 0, Qt::AlignHCenter);

  // Navigation buttons.
  PanelNav = Painel<QFrame>(this, QStringLiteral("PanelNav"));
  auto* nav = new QHBoxLayout(PanelNav);
  nav->setContentsMargins(0, 0, 0, 0);
  nav->setSpacing(8);
  btnPeriodo = NovoBotao(PanelNav, FImagens, QStringLiteral("btnPeriodo"), QStringLiteral("No Período"), {}, {},
                         QStringLiteral("periodo"), 150);
  btnVencidas = NovoBotao(PanelNav, FImagens, QStringLiteral("btnVencidas"), QStringLiteral("Vencidas"), {}, {},
                          QStringLiteral("vencidas"), 150);
  btnAnterior = NovoBotao(PanelNav, FImagens, QStringLiteral("btnAnterior"), QStringLiteral("Mês Anterior"), {}, {},
                          QStringLiteral("anterior"), 150);
  btnAtual = NovoBotao(PanelNav, FImagens, QStringLiteral("btnAtual"), QStringLiteral("Mês Atual"), {}, {},
                       QStringLiteral("atual"), 150);
  btnProximo = NovoBotao(PanelNav, FImagens, QStringLiteral("btnProximo"), QStringLiteral("Próximo Mês"), {}, {},
                         QStringLiteral("proximo"), 150);
  for (TBotao* b : {btnPeriodo, btnVencidas, btnAnterior, btnAtual, btnProximo}) nav->addWidget(b);
  connect(btnPeriodo, &TBotao::clicked, this, [this] { btnPeriodoClick(); });
  connect(btnVencidas, &TBotao::clicked, this, [this] { btnVencidasClick(); });
  connect(btnAnterior, &TBotao::clicked, this, [this] { btnAnteriorClick(); });
  connect(btnAtual, &TBotao::clicked, this, [this] { btnAtualClick(); });
  connect(btnProximo, &TBotao::clicked, this, [this] { btnProximoClick(); });
  raiz->addWidget(PanelNav, 0, Qt::AlignHCenter);

  // The edit strip.
  auto* campos = NovaFaixaDeCampos(this, raiz, PanelCampos, EditDescr, EditValor);
  dtpVencimento = NovaData(PanelCampos, QStringLiteral("dtpVencimento"));
  ComboBoxRepetir = new QComboBox(PanelCampos);
  ComboBoxRepetir->setObjectName(QStringLiteral("ComboBoxRepetir"));
  ComboBoxRepetir->setMaxVisibleItems(15);
  dtpOperacao = NovaData(PanelCampos, QStringLiteral("dtpOperacao"));
  LabelDescr =
      NovaColuna(campos, PanelCampos, QStringLiteral("LabelDescr"), QStringLiteral("Descrição"), EditDescr, 355);
  LabelValor = NovaColuna(campos, PanelCampos, QStringLiteral("LabelValor"), QStringLiteral("Valor"), EditValor, 135);
  LabelVencimento = NovaColuna(campos, PanelCampos, QStringLiteral("LabelVencimento"), QStringLiteral("Vencimento"),
                               dtpVencimento, 125);
  LabelRepetir =
      NovaColuna(campos, PanelCampos, QStringLiteral("LabelRepetir"), QStringLiteral("Repetir"), ComboBoxRepetir, 85);
  LabelOperacao =
      NovaColuna(campos, PanelCampos, QStringLiteral("LabelOperacao"), QStringLiteral("Operação"), dtpOperacao, 125);

  // Action buttons.
  QHBoxLayout* botoes = nullptr;
  // Also hands back the row's layout in `botoes`, so that the Detalhar and Imprimir buttons can be
  // added after the five editing ones.
  NovosBotoesDeEdicao(this, raiz, FImagens, 120,
                      {[this] { btnNovoClick(); }, [this] { btnEditarClick(); }, [this] { btnSalvarClick(); },
                       [this] { btnCancelarClick(); }, [this] { btnExcluirClick(); }},
                      PanelBtn, botoes, {&btnNovo, &btnEditar, &btnSalvar, &btnCancelar, &btnExcluir});
  const QString aguarde = QStringLiteral("Aguarde...");
  btnDetalhar = NovoBotao(PanelBtn, FImagens, QStringLiteral("btnDetalhar"), QStringLiteral("Detalhar"),
                          QStringLiteral("Enter no DBGrid - Detalhar"), aguarde, QStringLiteral("detalhar"));
  btnImprimir = NovoBotao(PanelBtn, FImagens, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"),
                          QStringLiteral("F6 - Imprimir"), aguarde, QStringLiteral("imprimir"));
  botoes->addWidget(btnDetalhar);
  botoes->addWidget(btnImprimir);
  connect(btnDetalhar, &TBotao::clicked, this, [this] { btnDetalharClick(); });
  connect(btnImprimir, &TBotao::clicked, this, [this] { btnImprimirClick(); });

  // The window opens centred on its screen.
  if (QScreen* tela = screen()) {
    QRect r(QPoint(0, 0), size());
    r.moveCenter(tela->availableGeometry().center());
    move(r.topLeft());
  }
}

// ---- events ---------------------------------------------------------------

void TContasPagarView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A restore after minimising arrives as a spontaneous show event; loading again then would throw
  // away an edit in progress.
  if (!e->spontaneous()) FormShow();
}

void TContasPagarView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FrameResize();
}

// The month's query and the due-date file wait until the window has painted
// once (or a quarter second, if no paint comes): the window shows at once, and
// the totals show nothing until they are summed, never a sum of no bills.
void TContasPagarView::FormShow() {
  FListaPendente = true;
  FPreenchimentoAgendado = false;
  FVencimentosPendentes = true;
  LabelTotal->clear();
  LabelSelecionado->clear();
  // The fallback for a paint that does not come. It also fires when the paint did come, and
  // PreencherAposMostrar then finds the list already loaded.
  QTimer::singleShot(250, this, [this] { PreencherAposMostrar(); });
}

// Reached twice after a show: from the call posted by the first paint and from the timer in
// FormShow. The first to arrive loads the list; the second goes straight to the due-date file,
// whose own flag keeps it from being written twice.
void TContasPagarView::PreencherAposMostrar() {
  if (!FListaPendente) {
    GerarVencimentosPendentes();
    return;
  }
  // False means that the step before the list has failed, so nothing more is prepared.
  if (!Recarregar(false)) return;
  // Recarregar returns the mode to browsing but leaves the fields and several buttons as they
  // were; the cancel path matches them to that mode.
  btnCancelarClick();
  FrameResize();
  // The list paints first.
  QTimer::singleShot(0, this, [this] { GerarVencimentosPendentes(); });
}

void TContasPagarView::GerarVencimentosPendentes() {
  if (!FVencimentosPendentes) return;
  // Cleared before the attempt, so a failure is reported once and not again by the other pending
  // call.
  FVencimentosPendentes = false;
  try {
    ContaPagarModel().gerarVencimentos();
  } catch (const std::exception& e) {
    MostrarErro(e);
  }
}

// Shares the grid's width out between two columns; the others keep the widths given in Montar.
// Runs on each resize and also after a reload, as the new rows may hold wider amounts.
void TContasPagarView::FrameResize() {
  if (!FPronto) return;
  // The amounts whole, however large; the description takes what is left.
  const int total = BufDados->Coluna(QStringLiteral("TOTAL"));
  const int largura = LarguraParaTextos(DBGridDados, total, 80);
  if (total >= 0) DBGridDados->setColumnWidth(total, largura);
  const int descr = BufDados->Coluna(QStringLiteral("DESCR"));
  // 278 is the sum of the other columns, 30 + 90 + 45 + 90 = 255, plus 23 more, and has to follow
  // any change to those widths. A grid 942 wide with 80 for the amounts leaves 584 for the
  // description; 120 is the least it gets.
  if (descr >= 0) DBGridDados->setColumnWidth(descr, std::max(120, DBGridDados->width() - 278 - largura));
}

// Returning true swallows the event; paints and focus changes are watched and passed on. Keys go
// first to the window's shortcuts, and what those leave goes to the amount filter or to the search
// in the repeat list, depending on the control.
bool TContasPagarView::Previa(QWidget* alvo, QEvent* e) {
  if (e->type() == QEvent::Paint) {
    // Each control paints with an event of its own, so the second flag lets the first one alone
    // post the load.
    if (FListaPendente && !FPreenchimentoAgendado) {
      // Posted: the rest of the window paints in this same pass.
      FPreenchimentoAgendado = true;
      QTimer::singleShot(0, this, [this] { PreencherAposMostrar(); });
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    if (alvo == EditDescr) PadraoTextoExit();
    if (alvo == EditValor) PadraoValorExit();
  } else if (e->type() == QEvent::FocusIn && alvo == ComboBoxRepetir) {
    PadraoComboBoxEnter();
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (FormKeyDown(k->key())) return true;
    if (alvo == EditValor) return PadraoValorKeyPress(k);
    if (alvo == ComboBoxRepetir) return PadraoComboBoxKeyPress(k);
  }
  return false;
}

bool TContasPagarView::FormKeyDown(int tecla) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    QWidget* foco = QApplication::focusWidget();
    // The focus may be in the grid or in a widget inside it, and Enter opens the details from
    // both.
    if (foco && (foco == DBGridDados || DBGridDados->isAncestorOf(foco))) {
      btnDetalhar->Click();
      return true;
    }
    // Enter moves on from an input field; elsewhere it is left to the control that has the focus.
    if (!EhCampoDeEntrada(foco)) return false;
    focusNextChild();
    return true;
  }
  return ClicarPelaTecla(tecla, FEdicao, {btnNovo, btnEditar, btnSalvar, btnCancelar, btnExcluir, btnImprimir});
}

void TContasPagarView::PadraoTextoExit() { LimparCampoDescricao(EditDescr); }

void TContasPagarView::PadraoValorExit() { LimparCampoValor(EditValor); }

bool TContasPagarView::PadraoValorKeyPress(QKeyEvent* e) { return FiltrarTeclaDeValor(EditValor, e); }

// The search starts afresh each time the list gets the focus, so letters from an earlier visit are
// not joined to the new ones.
void TContasPagarView::PadraoComboBoxEnter() { FBusca.clear(); }

// Selects a repeat option by typing. Letters gather in FBusca, and as long as the text matches,
// its item is selected at once; a text without a match restores the option from before the search
// and shows a warning.
bool TContasPagarView::PadraoComboBoxKeyPress(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return false;
  if (e->key() == Qt::Key_Backspace) {
    FBusca.clear();
    // Leaves no option selected. QuantidadeDeContas counts the index -1 as a single bill, the same
    // as "Não".
    ComboBoxRepetir->setCurrentIndex(-1);
    return true;
  }
  const QString t = e->text();
  // Keys without printable text, such as the arrows, go on to the list itself.
  if (t.isEmpty() || !t[0].isPrint()) return false;
  // Kept at the first letter, since matches along the way already move the selection.
  if (FBusca.isEmpty()) FRepetirAntesDaBusca = ComboBoxRepetir->currentIndex();
  FBusca += t;
  // Only a whole item is taken: "+120" is not "+12".
  const std::optional<int> i = IndiceRepetir(FBusca.toStdString());
  if (i) {
    ComboBoxRepetir->setCurrentIndex(*i);
    return true;
  }
  // Copied for the message, because the search is cleared and the option put back before the box
  // opens; the next letter then starts a new search.
  const QString digitado = FBusca;
  FBusca.clear();
  ComboBoxRepetir->setCurrentIndex(FRepetirAntesDaBusca);
  Zelu().Aviso(QString::fromStdString(TituloLocal(kClasse.toStdString(), "PadraoComboBoxKeyPress", "212")),
               QStringLiteral("Não há a opção \"%1\" em Repetir: escolha de +1 a +%2.").arg(digitado).arg(kRepeticoes),
               this);
  return true;
}

// ---- list -----------------------------------------------------------------

int TContasPagarView::LinhaAtual() const { return LinhaAtualDaGrade(DBGridDados); }

int TContasPagarView::IdAtual() const {
  const int linha = LinhaAtual();
  // 0 stands for no current row, the same value that FId uses for no bill.
  return linha < 0 ? 0 : BufDados->Inteiro(linha, QStringLiteral("ID"));
}

void TContasPagarView::IrParaLinha(int linha) { SelecionarLinha(DBGridDados, linha); }

void TContasPagarView::MostrarErro(const std::exception& e) { MostrarErroDoModelo(e, this); }

void TContasPagarView::AtualizarLista() { Recarregar(true); }

// Loads the list with the current filters and brings grid, buttons, title and totals into line
// with it. With `vencimentos` the due-date file is written in the same pass; the first load leaves
// it for later so that the list can paint. The result is false just when the step before the list
// refuses; a failed query shows its message and still returns true.
bool TContasPagarView::Recarregar(bool vencimentos) {
  if (FAntesDaLista) {
    // Taken out before the call, so that it runs once even if another reload starts while it is
    // showing a message. The member is set to null explicitly, because moving from it does not
    // promise to leave it empty.
    const auto antes = std::move(FAntesDaLista);
    FAntesDaLista = nullptr;
    if (!antes()) {
      // Nothing may load after a refusal, so the pending calls from the paint and the timer are
      // left with no work.
      FListaPendente = false;
      FVencimentosPendentes = false;
      return false;
    }
  }
  FListaPendente = false;
  // This pass writes the due dates itself, so the call still waiting for them has nothing left to
  // do.
  if (vencimentos) FVencimentosPendentes = false;
  DBGridDados->setUpdatesEnabled(false);
  try {
    ContaPagarModel().get(*BufDados, EditBusca->text().toStdString(), dtpInicio->date(), dtpFim->date(), FVencidas);
    DataSourceDados->Arrumar(DBGridDados);
    FrameResize();
    FEdicao.DefinirQuantidade(BufDados->Quantidade());
    if (vencimentos) ContaPagarModel().gerarVencimentos();
    // FId set to 0 asks for no bill in particular. A bill that the filters now leave out is not
    // found, and both cases end on the first row.
    const int linha = FId ? BufDados->Localizar(QStringLiteral("ID"), FId) : -1;
    IrParaLinha(linha >= 0 ? linha : 0);
    const bool tem = FEdicao.Quantidade() > 0;
    // These four need a bill to work on, so an empty list turns them off.
    for (TBotao* b : {btnEditar, btnExcluir, btnDetalhar, btnImprimir}) b->setEnabled(tem);
    LabelTitulo->setText(QString::fromStdString(TituloDaLista(FVencidas)));
  } catch (const std::exception& e) {
    MostrarErro(e);
  }
  // Reached after an error too: the window must not stay in edit mode or with the grid's painting
  // off. The totals are summed from the rows that BufDados holds at that moment.
  FId = 0;
  FEdicao.Navegar();
  DBGridDados->setUpdatesEnabled(true);
  CalcularTotais();
  return true;
}

void TContasPagarView::CalcularTotais() {
  std::optional<TMoeda> total = TMoeda(), selecionado = TMoeda();
  for (int i = 0; i < BufDados->Quantidade(); ++i) {
    const TMoeda v = BufDados->Moeda(i, QStringLiteral("TOTAL"));
    // Once a sum gives no value it stays without one, and the label gets that instead of a partial
    // amount. The two totals fail separately, so a broken overall total still lets the marked
    // bills be summed.
    if (total) total = Somar(*total, v);
    if (selecionado && BufDados->Texto(i, QStringLiteral("SEL")) == u"X") selecionado = Somar(*selecionado, v);
  }
  MostrarTotal(LabelTotal, total);
  MostrarTotal(LabelSelecionado, selecionado);
}

void TContasPagarView::HabilitarEdicao() {
  const THabilitacao h = FEdicao.Habilitacao();
  Habilitar(h, DBGridDados, {btnNovo, btnEditar, btnSalvar, btnCancelar, btnExcluir, btnImprimir},
            {EditDescr, EditValor, dtpVencimento, dtpOperacao});
  // Filters and period buttons are off together during an edit: a reload would set FId to 0 and
  // return to browsing, losing track of the bill being edited.
  PanelFiltros->setEnabled(h.filtros);
  PanelNav->setEnabled(h.filtros);
  btnDetalhar->setEnabled(h.detalhar);
  ComboBoxRepetir->setEnabled(h.repetir);
}

// ---- handlers -------------------------------------------------------------

void TContasPagarView::btnFecharClick() { close(); }

void TContasPagarView::btnPeriodoClick() {
  // Besides the disabled panel, the mode is checked here, so a call made during an edit changes
  // nothing.
  if (!FEdicao.Navegando()) return;
  FVencidas = false;
  AtualizarLista();
}

void TContasPagarView::btnVencidasClick() {
  if (!FEdicao.Navegando()) return;
  FVencidas = true;
  AtualizarLista();
}

void TContasPagarView::MudarPeriodo(const QDate& dia) {
  if (!FEdicao.Navegando()) return;
  // Each setDate would start a reload of its own, the first with a half-changed period: going from
  // March to April, it would ask for 1 April to 31 March. With the flag off, the single reload
  // below sees both dates.
  FPronto = false;
  dtpInicio->setDate(Zelu().PrimeiroDiaDoMes(dia));
  dtpFim->setDate(Zelu().UltimoDiaDoMes(dia));
  FPronto = true;
  FVencidas = false;
  AtualizarLista();
}

// Counted from the start date, whatever the end date is: with 15 March to 20 May in the filter,
// the previous month is 1 to 28 or 29 February.
void TContasPagarView::btnAnteriorClick() { MudarPeriodo(dtpInicio->date().addMonths(-1)); }
void TContasPagarView::btnAtualClick() { MudarPeriodo(Hoje()); }
void TContasPagarView::btnProximoClick() { MudarPeriodo(dtpInicio->date().addMonths(1)); }

void TContasPagarView::FiltroChange() {
  if (!FPronto || !FEdicao.Navegando()) return;
  // Changing a date or the search leaves the overdue view, as the button for the period does.
  FVencidas = false;
  AtualizarLista();
}

void TContasPagarView::DBGridDadosCellClick(const QModelIndex& indice) {
  // The column is identified by its field and not by its position, because Arrumar may show the
  // columns in another order than the dataset has them.
  if (!indice.isValid() || DataSourceDados->CampoDaColuna(indice.column()) != u"SEL") return;
  if (!FPronto || !FEdicao.Navegando() || BufDados->Quantidade() == 0) return;
  const int linha = indice.row();
  const bool marcada = BufDados->Texto(linha, QStringLiteral("SEL")) == u"X";
  // The mark is set in BufDados alone and is not sent to the model. It takes effect through the
  // sum below, which counts rows where SEL is "X".
  BufDados->DefinirValor(linha, QStringLiteral("SEL"), marcada ? QStringLiteral(" ") : QStringLiteral("X"));
  CalcularTotais();
}

void TContasPagarView::DBGridDadosDblClick() { Detalhar(); }

void TContasPagarView::btnDetalharClick() {
  if (btnDetalhar->isEnabled()) Detalhar();
}

void TContasPagarView::Detalhar() {
  // A double click arrives here without passing the button's check, so the mode and the number of
  // rows are tested again.
  if (!FEdicao.Navegando() || FEdicao.Quantidade() <= 0 || BufDados->Quantidade() == 0) return;
  const int id = IdAtual();
  if (id == 0) return;
  bool alterou = false;
  {
    // The block destroys the dialog before the list is loaded again; the answer is copied out
    // first.
    TContasPagarDetalheView detalhe(this);
    detalhe.DefinirIdConta(id);
    detalhe.exec();
    alterou = detalhe.Alterou();
  }
  if (alterou) {
    // Has the reload select the same bill, which now shows its new total and number of details.
    FId = id;
    AtualizarLista();
  }
}

void TContasPagarView::btnNovoClick() {
  if (!btnNovo->isEnabled()) return;
  FEdicao.Novo();
  FId = 0;
  HabilitarEdicao();
  // Text, amount and repetition start clean, while this handler leaves both dates as they were,
  // ready for a series of similar bills.
  PrepararCampos(EditDescr, EditValor, QString(), TMoeda());
  ComboBoxRepetir->setCurrentIndex(0);
  EditDescr->setFocus();
}

void TContasPagarView::btnEditarClick() {
  if (!btnEditar->isEnabled()) return;
  const int linha = LinhaAtual();
  if (linha < 0) return;
  FEdicao.Editar();
  FId = BufDados->Inteiro(linha, QStringLiteral("ID"));
  HabilitarEdicao();
  // The grid's Valor column shows TOTAL, but the edit takes VALOR, the bill's own amount; with the
  // total here, saving would write the sum back as the bill's amount.
  PrepararCampos(EditDescr, EditValor, BufDados->Texto(linha, QStringLiteral("DESCR")),
                 BufDados->Moeda(linha, QStringLiteral("VALOR")));
  dtpVencimento->setDate(BufDados->Data(linha, QStringLiteral("VENCIMENTO")));
  dtpOperacao->setDate(BufDados->Data(linha, QStringLiteral("OPERACAO")));
  // An edit writes one bill whatever the list says, as QuantidadeDeContas repeats just when
  // adding.
  ComboBoxRepetir->setCurrentIndex(0);
  EditDescr->setFocus();
}

void TContasPagarView::btnSalvarClick() {
  if (!btnSalvar->isEnabled()) return;
  TMoeda valor;
  if (!ConferirCampos(FEdicao, EditDescr, EditValor, this, valor)) return;
  // Saving by a key can leave the focus in a field that has not been tidied yet. The text is read
  // from the field below, so it has to be tidied first; the amount is already in `valor`.
  PadraoTextoExit();
  PadraoValorExit();
  const int modo = Modo();
  const int n = QuantidadeDeContas(modo, ComboBoxRepetir->currentIndex());
  // A repetition is written whole or not at all.
  std::vector<PContaPagar> contas;
  for (int k = 0; k < n; ++k) {
    PContaPagar conta = NovaContaPagar();
    conta->SetId(FId);
    conta->SetDescr(EditDescr->text().toStdString());
    conta->SetValor(valor);
    // Each date is counted from the first and not from the one before, so a short month does not
    // pull the later ones back. With 31 January 2023 and "+2", the three bills fall on 31 January,
    // 28 February and 31 March.
    conta->SetVencimento(DeData(SomarMeses(ParaData(dtpVencimento->date()), k)));
    conta->SetOperacao(dtpOperacao->date());
    contas.push_back(std::move(conta));
  }
  bool ok = false;
  try {
    ok = ContaPagarModel().modo(modo).salvarTodas(contas, FId);
  } catch (const std::exception& e) {
    MostrarErro(e);
  }
  // A failed save keeps the edit open with its fields, so it can be corrected and tried again.
  if (!ok) return;
  // Before the cancel, which sets FId to 0 and would lose the bill to select. The reload leaves
  // btnCancelar enabled, so the cancel closes the edit and not the window.
  AtualizarLista();
  btnCancelarClick();
}

void TContasPagarView::btnCancelarClick() {
  // With nothing to cancel, the button closes the window, so code that calls this to end an edit
  // has to do it while the button is enabled.
  if (!btnCancelar->isEnabled()) {
    close();
    return;
  }
  FEdicao.Navegar();
  FId = 0;
  HabilitarEdicao();
  EsvaziarCampos(EditDescr, EditValor);
  ComboBoxRepetir->setCurrentIndex(0);
}

void TContasPagarView::btnExcluirClick() {
  if (!btnExcluir->isEnabled()) return;
  const int linha = LinhaAtual();
  if (linha < 0) return;
  // Read for the question, which warns that the details go with the bill.
  const int detalhes = BufDados->Inteiro(linha, QStringLiteral("QTD_DET"));
  if (!Zelu().Confirmar(QStringLiteral("Excluir conta à pagar"), QString::fromStdString(PerguntaExcluirConta(detalhes)),
                        this))
    return;
  FEdicao.Excluir();
  FId = BufDados->Inteiro(linha, QStringLiteral("ID"));
  bool ok = false;
  try {
    PContaPagar conta = NovaContaPagar();
    conta->SetId(FId);
    // Mode 3 deletes, and the id is all that is set on the bill passed along.
    ok = ContaPagarModel().modo(3).conta(conta).salvar();
  } catch (const std::exception& e) {
    MostrarErro(e);
  }
  // No reload follows a failure, so the mode and FId are put back here.
  if (!ok) {
    FEdicao.Navegar();
    FId = 0;
    return;
  }
  // Taking the row out first makes another one current, and its id is what the reload selects;
  // with no rows left it is 0.
  BufDados->Remover(linha);
  FId = IdAtual();
  AtualizarLista();
}

void TContasPagarView::btnImprimirClick() {
  if (!btnImprimir->isEnabled()) return;
  Imprimir(Zelu().PastaContas() + QStringLiteral("/contas_pagar.lrf"));
}

void TContasPagarView::Imprimir(const QString& arquivo) {
  try {
    FZebra = false;
    // The report reads the same rows as the grid, so it prints the list as currently filtered.
    FRelatorioDados->DefinirBuf(BufDados);
    // FRelatorio is reused from one printing to the next. The earlier report is cleared first, and
    // the template is then read from the file again, with data and drawing hook set before the
    // pages are prepared.
    FRelatorio.Limpar();
    FRelatorio.CarregarDoArquivo(arquivo);
    FRelatorio.DefinirDados(FRelatorioDados);
    FRelatorio.DefinirAntesDeDesenhar(GanchoZebra(FZebra));
    FRelatorio.Preparar();
    FRelatorio.Visualizar(this);
  } catch (const std::exception& e) {
    MostrarErro(e);
  }
}

}  // namespace zelu

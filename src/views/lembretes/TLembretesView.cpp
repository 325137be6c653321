/*
 * Runs the reminders and timers window as a front end to the pet. Action buttons build a command
 * and send it; the lists are not edited here but change when the pet sends a list message, which
 * ReceberLista parses into FLista before Atualizar brings rows, titles, alarm strip and buttons
 * into line. The row painters read the same FLista. FSelecaoPorCodigo separates selection changes
 * made by code from the user's, and Previa sees Enter and mouse presses before the controls do.
 */
#include "views/lembretes/TLembretesView.h"

#include "core/contrato/Mensagens.h"
#include "core/lembretes/ColocacaoLembretes.h"
#include "core/lembretes/ComandosLembretes.h"
#include "core/lembretes/TextosLembretes.h"
#include "kit/Construtores.h"
#include "kit/TPreviaDeTeclas.h"
#include "platform/Caixas.h"
#include "platform/Janelas.h"
#include "views/lembretes/Controles.h"
#include "views/lembretes/TAlternador.h"
#include "views/lembretes/TDesenhoLinhas.h"
#include "views/lembretes/TPainelEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>
#include <chrono>

namespace zelu {

using namespace lembretes::controles;
using lembretes::TAlternador;
using lembretes::TCoresLembretes;
using lembretes::TDesenhoLinhas;
using lembretes::TPainelEditor;

TLembretesView::TLembretesView(const TOpcoesJanela& opcoes, const QString& pasta, TRelogio relogio, QWidget* pai)
    : TJanelaFerramenta(zelu::Ferramenta(TModo::Lembretes), opcoes, pasta, pai), FRelogio(std::move(relogio)) {
  // FormCreate
  QFont f = FonteDaJanela();
  f.setPixelSize(S(14));
  setFont(f);
  resize(S(470), S(680));
  setMinimumSize(S(470), S(560));

  QPalette p = palette();
  p.setColor(QPalette::Window, FCores.fundo);
  p.setColor(QPalette::WindowText, FCores.texto);
  p.setColor(QPalette::Base, FCores.caixaEntrada);
  p.setColor(QPalette::AlternateBase, FCores.lista);
  p.setColor(QPalette::Text, FCores.texto);
  p.setColor(QPalette::Button, FCores.caixaEntrada);
  p.setColor(QPalette::ButtonText, FCores.texto);
  p.setColor(QPalette::Highlight, FCores.destaque);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::PlaceholderText, FCores.nota);
  p.setColor(QPalette::ToolTipBase, FCores.painel);
  p.setColor(QPalette::ToolTipText, FCores.texto);
  // Must follow the calls above: setColor without a group writes all groups and would overwrite
  // these disabled colours.
  for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, papel, FCores.apagado);
  setPalette(p);
  setAutoFillBackground(true);
  // One call with everything joined, because setStyleSheet replaces the previous sheet.
  setStyleSheet(EstiloBotoes(Cores()) + EstiloBarra(Cores()) + EstiloEdicoes(FCores));

  // The next two calls use the editor, the lists and the buttons, so the controls have to exist
  // first.
  CriarTela();
  NovoLembrete();
  // -1 means no selection. This first pass also gives each empty list its placeholder row.
  Atualizar(-1, -1);
  // Enter reaches the window before the focused control.
  FPrevia = std::make_unique<TPreviaDeTeclas>(
      this, [this](QWidget*, QEvent* e) { return Previa(e); },
      QSet<int>{QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::MouseButtonDblClick});

  // Registered before Iniciar, so the handler is in place for the first list.
  Despacho().AoPrefixo(msg::LISTA_, [this](std::string_view payload) { ReceberLista(payload); });
  Iniciar();
}

// The filter calls Previa on this window, so it goes first, while the members Previa reads still
// exist.
TLembretesView::~TLembretesView() { FPrevia.reset(); }

void TLembretesView::DepoisDoTique() {
  Piscar();
  FEditor->SeguirRelogio();
}

void TLembretesView::AvisarSemLink(const QString& texto) {
  lbSemLink->setText(texto);
  // The label is small and may cut a long text, so the tooltip repeats it whole.
  lbSemLink->setToolTip(texto);
  lbSemLink->show();
}

TColocacao TLembretesView::ColocacaoPadrao(const TRetangulo& area, int32_t largura) const {
  return lembretes::ColocacaoPadraoLembretes(area, largura, Escala().Fator());
}

// ---- building the controls ----

void TLembretesView::CriarTela() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  raiz->addWidget(CriarAlarme());
  raiz->addWidget(CriarAbas());
  // Both pages have stretch 1, but only one is visible at a time, and that one gets all the height
  // left.
  raiz->addWidget(CriarPaginaLembretes(), 1);
  raiz->addWidget(CriarPaginaTimer(), 1);
  pnPaginaTimer->hide();
  MostrarAba(tbLembretes);
}

QWidget* TLembretesView::CriarAlarme() {
  pnAlarme = Painel(this, QStringLiteral("pnAlarme"), FCores.alarme1);
  pnAlarme->setFixedHeight(S(124));
  lbAlarmeTitulo = Ajustado(Rotulo(pnAlarme, QStringLiteral("lbAlarmeTitulo"), QStringLiteral("LEMBRETE"),
                                   {FCores.tituloAlarme, 9, QFont::Bold}),
                            S(14), S(8));
  // 442 is the minimum window width of 470 less 14 at each side.
  lbAlarmeTitulo->setFixedWidth(S(442));
  lbAlarmeTexto = Rotulo(pnAlarme, QStringLiteral("lbAlarmeTexto"), QString(), {Qt::white, 15, QFont::Bold});
  lbAlarmeTexto->setWordWrap(true);
  lbAlarmeTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbAlarmeTexto->setGeometry(S(14), S(26), S(442), S(48));
  auto* ok = new QPushButton(QStringLiteral("OK"), pnAlarme);
  ok->setObjectName(QStringLiteral("btOk"));
  ok->setGeometry(S(14), S(80), S(104), S(32));
  ok->setFont(FonteComo(font(), 10, QFont::Bold));
  connect(ok, &QPushButton::clicked, this, &TLembretesView::btOkClick);
  // OK ends at 14 + 104 = 118. The snooze buttons start at 128, 238 and so on, each 104 wide with
  // a gap of 6.
  int x = 128;
  for (int minutos : lembretes::kSonecas) {
    auto* b = new QPushButton(QStringLiteral("Soneca %1 min").arg(minutos), pnAlarme);
    b->setObjectName(QStringLiteral("btSoneca%1").arg(minutos));
    b->setProperty("tag", minutos);
    b->setGeometry(S(x), S(80), S(104), S(32));
    b->setStyleSheet(QStringLiteral("padding: 0 2px;"));  // "Soneca 15 min" needs the whole width
    // `minutos` is captured by value, as the loop variable is gone by the time of the click.
    connect(b, &QPushButton::clicked, this, [this, minutos] { btSonecaClick(minutos); });
    x += 110;
  }
  pnAlarme->hide();
  return pnAlarme;
}

QWidget* TLembretesView::CriarAbas() {
  pnAbas = Painel(this, QStringLiteral("pnAbas"), FCores.painel);
  pnAbas->setFixedHeight(S(46));
  tbLembretes = new TAlternador(QStringLiteral("Lembretes"), 0, 10, FCores, pnAbas);
  tbLembretes->setObjectName(QStringLiteral("tbLembretes"));
  tbLembretes->setGeometry(S(12), S(8), S(150), S(30));
  tbTimer = new TAlternador(QStringLiteral("Timer"), 1, 10, FCores, pnAbas);
  tbTimer->setObjectName(QStringLiteral("tbTimer"));
  tbTimer->setGeometry(S(168), S(8), S(150), S(30));
  // The tab only reports the click; MostrarAba changes the look of both tabs together with the
  // pages.
  connect(tbLembretes, &TAlternador::clicado, this, [this] { MostrarAba(tbLembretes); });
  connect(tbTimer, &TAlternador::clicado, this, [this] { MostrarAba(tbTimer); });
  lbSemLink = Rotulo(pnAbas, QStringLiteral("lbSemLink"), QString(), {FCores.tocando, 8});
  lbSemLink->setGeometry(S(326), S(4), S(136), S(38));
  lbSemLink->setWordWrap(true);
  lbSemLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbSemLink->hide();
  return pnAbas;
}

namespace {

// Makes a list whose rows are painted by `desenho`. The view does not take ownership of a
// delegate, so the caller must give it a parent that lives as long as the list.
QListWidget* ListaDesenhada(const char* nome, QAbstractItemDelegate* desenho, const QColor& fundo, QWidget* pai) {
  auto* l = new QListWidget(pai);
  QPalette p = l->palette();
  p.setColor(QPalette::Base, fundo);
  l->setPalette(p);
  l->setObjectName(QLatin1String(nome));
  l->setFrameShape(QFrame::NoFrame);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one row for all, which holds because the delegate's sizeHint does not
  // depend on the row.
  l->setUniformItemSizes(true);
  l->setItemDelegate(desenho);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  return l;
}

// Wraps a widget in a container with equal margins; the layout makes the container its new parent.
QWidget* Margem(QWidget* dentro, int margem, QWidget* pai) {
  auto* w = new QWidget(pai);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(margem, margem, margem, margem);
  l->addWidget(dentro);
  return w;
}

}  // namespace

QWidget* TLembretesView::CriarPaginaLembretes() {
  pnPaginaLembretes = new QWidget(this);
  pnPaginaLembretes->setObjectName(QStringLiteral("pnPaginaLembretes"));
  auto* v = new QVBoxLayout(pnPaginaLembretes);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  lsLembretes = ListaDesenhada("lsLembretes", new TDesenhoLinhas(FLista, false, FCores, Escala(), this), FCores.lista,
                               pnPaginaLembretes);
  // Selecting a reminder loads it into the editor, while selecting a timer only refreshes the
  // buttons.
  connect(lsLembretes, &QListWidget::itemSelectionChanged, this, &TLembretesView::lsLembretesSelectionChange);
  v->addWidget(Margem(lsLembretes, S(10), pnPaginaLembretes), 1);

  auto* botoes = new QWidget(pnPaginaLembretes);
  botoes->setFixedHeight(S(44));
  btDesligar = BotaoEm(QStringLiteral("Desligar"), "btDesligar", 12, 6, 130, 30, botoes, Escala());
  btApagar = BotaoEm(QStringLiteral("Apagar"), "btApagar", 148, 6, 110, 30, botoes, Escala());
  connect(btDesligar, &QPushButton::clicked, this, &TLembretesView::btDesligarClick);
  connect(btApagar, &QPushButton::clicked, this, &TLembretesView::btApagarClick);
  v->addWidget(botoes);
  FEditor = new TPainelEditor(FCores, Escala(), FRelogio, pnPaginaLembretes);
  connect(FEditor, &TPainelEditor::salvar, this, &TLembretesView::btSalvarLembreteClick);
  connect(FEditor, &TPainelEditor::novo, this, &TLembretesView::btNovoLembreteClick);
  connect(FEditor, &TPainelEditor::lembrar, this, &TLembretesView::btLembrarClick);
  v->addWidget(FEditor);
  return pnPaginaLembretes;
}

QWidget* TLembretesView::CriarPaginaTimer() {
  pnPaginaTimer = new QWidget(this);
  pnPaginaTimer->setObjectName(QStringLiteral("pnPaginaTimer"));
  auto* v = new QVBoxLayout(pnPaginaTimer);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  QWidget* topo = Painel(pnPaginaTimer, QStringLiteral("pnTimerTopo"), FCores.painel);
  topo->setFixedHeight(S(166));
  auto rotulo = [&](const QString& t, int x, int y) {
    return Ajustado(Rotulo(topo, {}, t, {FCores.nota, 9}), S(x), S(y));
  };
  // The three spins share row, width and a minimum of 0; only name, position, maximum and start
  // value differ. They start at 0 h, 5 min and 0 s.
  auto giro = [&](const char* nome, int x, int maximo, int valor) {
    return Giro(nome, x, 80, 58, 0, maximo, valor, topo, Escala(), FCores);
  };
  rotulo(QStringLiteral("Nome (opcional)"), 12, 8);
  edNome = new QLineEdit(topo);
  edNome->setObjectName(QStringLiteral("edNome"));
  edNome->setGeometry(S(12), S(26), S(446), S(28));
  edNome->setPlaceholderText(QStringLiteral("ex.: macarrão, pausa do trabalho"));
  rotulo(QStringLiteral("Tempo"), 12, 62);
  seTimerHoras = giro("seTimerHoras", 12, 23, 0);
  rotulo(QStringLiteral("h"), 74, 86);
  seTimerMinutos = giro("seTimerMinutos", 90, 59, 5);
  rotulo(QStringLiteral("min"), 152, 86);
  seTimerSegundos = giro("seTimerSegundos", 184, 59, 0);
  rotulo(QStringLiteral("s"), 246, 86);
  auto* iniciar = BotaoEm(QStringLiteral("▶ Iniciar"), "btIniciar", 290, 78, 168, 32, topo, Escala());
  iniciar->setFont(FonteComo(font(), 10, QFont::Bold));
  iniciar->setStyleSheet(EstiloDestaque(Cores()));
  connect(iniciar, &QPushButton::clicked, this, &TLembretesView::btIniciarClick);
  int i = 0;
  for (int minutos : lembretes::kAtalhosTimer) {
    // Buttons 70 wide every 75 units: 12, 87, 162 and so on. The name is left empty here because
    // it depends on the minutes and is set just below.
    auto* b = BotaoEm(QStringLiteral("%1 min").arg(minutos), "", 12 + 75 * i, 124, 70, 30, topo, Escala());
    b->setObjectName(QStringLiteral("btAtalho%1").arg(minutos));
    b->setProperty("tag", minutos);
    connect(b, &QPushButton::clicked, this, [this, minutos] { btAtalhoClick(minutos); });
    ++i;
  }
  v->addWidget(topo);

  lsTimers =
      ListaDesenhada("lsTimers", new TDesenhoLinhas(FLista, true, FCores, Escala(), this), FCores.lista, pnPaginaTimer);
  connect(lsTimers, &QListWidget::itemSelectionChanged, this, &TLembretesView::AtualizarBotoes);
  v->addWidget(Margem(lsTimers, S(10), pnPaginaTimer), 1);

  auto* botoes = new QWidget(pnPaginaTimer);
  botoes->setFixedHeight(S(44));
  btPausar = BotaoEm(QStringLiteral("Pausar"), "btPausar", 12, 6, 110, 30, botoes, Escala());
  btZerar = BotaoEm(QStringLiteral("Zerar"), "btZerar", 128, 6, 100, 30, botoes, Escala());
  btReiniciar = BotaoEm(QStringLiteral("Reiniciar"), "btReiniciar", 234, 6, 110, 30, botoes, Escala());
  btApagarTimer = BotaoEm(QStringLiteral("Apagar"), "btApagarTimer", 350, 6, 100, 30, botoes, Escala());
  connect(btPausar, &QPushButton::clicked, this, &TLembretesView::btPausarClick);
  connect(btZerar, &QPushButton::clicked, this, &TLembretesView::btZerarClick);
  connect(btReiniciar, &QPushButton::clicked, this, &TLembretesView::btReiniciarClick);
  connect(btApagarTimer, &QPushButton::clicked, this, &TLembretesView::btApagarTimerClick);
  v->addWidget(botoes);
  return pnPaginaTimer;
}

// ---- the list ----

// ---- the editor ----

const lembretes::TValoresEditor& TLembretesView::Editor() const { return FEditor->Valores(); }

// Empties the editor and drops the selection, so that no row looks as if it were being edited. The
// selection is cleared by code, so the change handler does not load anything back.
void TLembretesView::NovoLembrete() {
  FEditor->Novo();
  SelecionarLinha(lsLembretes, -1);
}

void TLembretesView::CarregarLembrete(const lembretes::TItem& item) {
  FEditor->Carregar(item);
  AtualizarBotoes();
}

// ---- the list ----

void TLembretesView::ReceberLista(std::string_view payload) {
  // Selected rows are remembered as positions in the pet's list.
  const int lembrete =
      lembretes::TListaLembretes::IndiceDaLinha(FLista.LinhasLembretes(), LinhaSelecionada(lsLembretes));
  const int timer = lembretes::TListaLembretes::IndiceDaLinha(FLista.LinhasTimers(), LinhaSelecionada(lsTimers));
  // Both positions had to be read before this call, since the rows they come from may change with
  // the new list. When the payload is not accepted, the screen stays as it is.
  if (FLista.ReceberLista(payload)) {
    // An accepted list shows that the pet is answering, so the notice about an unsaved reminder is
    // withdrawn.
    FEditor->MostrarNaoSalvo(false);
    Atualizar(lembrete, timer);
  }
}

// Gives the list one blank item per row, and at least one so that the placeholder has somewhere to
// be drawn: 0 reminders give 1 row, 3 give 3.
void TLembretesView::AjustarLinhas(QListWidget* lista, size_t linhas) {
  const int n = static_cast<int>(std::max<size_t>(linhas, 1));
  // With the same count the items are kept, and with them the scroll position; only what the
  // delegate paints will differ.
  if (lista->count() == n) return;
  // clear() can fire the selection signal, which must not be taken for a choice by the user.
  FSelecaoPorCodigo = true;
  lista->clear();
  for (int i = 0; i < n; ++i) lista->addItem(new QListWidgetItem());
  FSelecaoPorCodigo = false;
}

// Selects a row without loading it into the editor. A row outside the list, such as -1, clears the
// selection.
void TLembretesView::SelecionarLinha(QListWidget* lista, int linha) {
  FSelecaoPorCodigo = true;
  if (linha >= 0 && linha < lista->count())
    lista->setCurrentRow(linha);
  else
    lista->clearSelection();
  FSelecaoPorCodigo = false;
}

// Reads the selection and not the current row, because clearSelection leaves the current row where
// it was.
int TLembretesView::LinhaSelecionada(QListWidget* lista) const {
  const auto sel = lista->selectedItems();
  return sel.isEmpty() ? -1 : lista->row(sel.front());
}

const lembretes::TItem* TLembretesView::LembreteSelecionado() const {
  return FLista.LembreteDaLinha(LinhaSelecionada(lsLembretes));
}

const lembretes::TItem* TLembretesView::TimerSelecionado() const {
  return FLista.TimerDaLinha(LinhaSelecionada(lsTimers));
}

// Takes positions in the pet's list, not rows, because sorting or deletion can move an item to
// another row. The row counts are adjusted before selecting, so that SelecionarLinha checks
// against the new count.
void TLembretesView::Atualizar(int lembrete, int timer) {
  using lembretes::TListaLembretes;
  AjustarLinhas(lsLembretes, FLista.LinhasLembretes().size());
  AjustarLinhas(lsTimers, FLista.LinhasTimers().size());
  SelecionarLinha(lsLembretes, TListaLembretes::LinhaDoIndice(FLista.LinhasLembretes(), lembrete));
  SelecionarLinha(lsTimers, TListaLembretes::LinhaDoIndice(FLista.LinhasTimers(), timer));
  // The items hold no data of their own, so a changed time or status would not trigger a repaint
  // by itself.
  lsLembretes->viewport()->update();
  lsTimers->viewport()->update();
  tbLembretes->setText(Q(FLista.TituloAbaLembretes()));
  tbTimer->setText(Q(FLista.TituloAbaTimer()));
  setWindowTitle(Q(FLista.TituloJanela()));
  AtualizarAlarme();
  AtualizarBotoes();
}

// Shows or hides the alarm strip from the list's state. A new ring also switches to the page of
// what is ringing, brings the window forward and emits novoToque; a ring already announced only
// keeps its text up to date.
void TLembretesView::AtualizarAlarme() {
  const lembretes::TAlarme a = FLista.AtualizarAlarme();
  // isVisibleTo ignores whether the window itself is shown; isVisible would report a change
  // whenever the window is hidden.
  const bool mudou = pnAlarme->isVisibleTo(this) != a.visivel;
  const bool timerAntes = PaginaTimerVisivel();
  pnAlarme->setVisible(a.visivel);
  if (a.visivel) {
    lbAlarmeTitulo->setText(Q(a.titulo));
    MostrarTextoAlarme(Q(a.mensagem), Q(a.sufixo));
  }
  if (a.novoToque) {
    MostrarAba(a.paginaTimer ? tbTimer : tbLembretes);
    TrazerParaFrente(this);
    QApplication::alert(this);
    emit novoToque();
  }
  // The strip pushes everything below it by its own height, and a page switch replaces the
  // controls, so the click guard is told when either happens.
  if (mudou || timerAntes != PaginaTimerVisivel()) FGuardaCliques.Mudou(AgoraMs());
}

int64_t TLembretesView::AgoraMs() {
  using namespace std::chrono;
  // A steady clock, because the guard measures intervals and a change of the system time must not
  // stretch or shorten them.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TLembretesView::MostrarTextoAlarme(const QString& texto, const QString& sufixo) {
  // Size 15 as long as the message fits its two lines; a longer one gets a
  // smaller size, and at the smallest it is cut, whole in the tooltip.
  const QRect area(0, 0, lbAlarmeTexto->width(), 100000);
  const int altura = lbAlarmeTexto->height();
  QFont f;
  QString mostrado = texto;
  for (int pontos : {15, 13, 11}) {
    f = FonteComo(font(), pontos, QFont::Bold);
    // The area is far taller than any message, so the returned height is that of the whole wrapped
    // text and can be compared with the label's.
    if (QFontMetrics(f).boundingRect(area, Qt::TextWordWrap, texto).height() <= altura) break;
    if (pontos == 11) {
      // The longest beginning that fits with "…" and the "e mais" ending.
      const QFontMetrics fm(f);
      // The ending is taken off before cutting and put back after the "…", so it survives however
      // short the beginning gets. This counts on `sufixo` being the end of `texto`.
      const QString inicio = texto.left(texto.size() - sufixo.size());
      auto cortado = [&](int n) { return inicio.left(n).trimmed() + QChar(0x2026) + sufixo; };
      auto cabe = [&](int n) { return fm.boundingRect(area, Qt::TextWordWrap, cortado(n)).height() <= altura; };
      // Binary search: `dentro` is a length taken as fitting, `fora` one taken as too long. With
      // 100 characters of which 60 fit, it tries 50, 75, 62, 56, 59, 60 and 61, and stops with 60
      // and 61. Length 0 is assumed to fit without a test.
      int dentro = 0, fora = static_cast<int>(inicio.size());
      while (fora - dentro > 1) {
        const int meio = (dentro + fora) / 2;
        (cabe(meio) ? dentro : fora) = meio;
      }
      mostrado = cortado(dentro);
    }
  }
  lbAlarmeTexto->setFont(f);
  lbAlarmeTexto->setText(mostrado);
  // Turned into rich text because Qt wraps only rich tooltips; the conversion also escapes
  // characters that would read as markup.
  lbAlarmeTexto->setToolTip(mostrado == texto ? QString() : Qt::convertFromPlainText(texto));
}

void TLembretesView::Piscar() {
  if (!pnAlarme->isVisibleTo(this)) return;
  ++FPiscar;
  // Each colour lasts two ticks: counts 2 and 3 give alarme2, 4 and 5 alarme1.
  Pintar(pnAlarme, FPiscar % 4 < 2 ? FCores.alarme1 : FCores.alarme2);
}

// Derives the buttons from the selected items, with null meaning none. It has to run after each
// change of selection or list, since nothing else enables these buttons.
void TLembretesView::AtualizarBotoes() {
  const lembretes::TItem* l = LembreteSelecionado();
  btApagar->setEnabled(l);
  btDesligar->setEnabled(l);
  // The caption names what the click will do, so a reminder that is off offers "Ligar".
  btDesligar->setText(l && !l->ativo ? QStringLiteral("Ligar") : QStringLiteral("Desligar"));
  const lembretes::TItem* t = TimerSelecionado();
  for (auto* b : {btPausar, btZerar, btReiniciar, btApagarTimer}) b->setEnabled(t);
  // Every state other than "rodando" offers "Continuar", not just a paused one.
  btPausar->setText(t && t->estado != "rodando" ? QStringLiteral("Continuar") : QStringLiteral("Pausar"));
  FEditor->AtualizarBotaoSalvar();
}

void TLembretesView::MostrarAba(TAlternador* aba) {
  tbLembretes->DefinirSelecionado(aba == tbLembretes);
  tbTimer->DefinirSelecionado(aba == tbTimer);
  pnPaginaLembretes->setVisible(aba == tbLembretes);
  pnPaginaTimer->setVisible(aba == tbTimer);
}

// The tab's look is the only record of which page is open, so it also works while the window is
// hidden.
bool TLembretesView::PaginaTimerVisivel() const { return tbTimer->Selecionado(); }

// ---- commands ----

void TLembretesView::Enviar(const std::string& comando) { TJanelaFerramenta::Enviar(comando); }

// An open link is not enough: the list must also report that the pet has answered, or a command
// could go out with nobody to act on it.
bool TLembretesView::PetOuvindo() const { return LinkAberto() && FLista.PetRespondeu(); }

// Acknowledges the first ringing item, one per call, and tells whether there was one. The item is
// not removed here, so the strip stays until the pet sends a new list.
bool TLembretesView::Reconhecer() {
  if (FLista.Tocando().empty()) return false;
  Enviar(lembretes::ComandoOk(FLista.Tocando().front()));
  return true;
}

void TLembretesView::btOkClick() { Reconhecer(); }

void TLembretesView::btSonecaClick(int minutos) {
  if (!FLista.Tocando().empty()) Enviar(lembretes::ComandoSoneca(FLista.Tocando().front(), minutos));
}

void TLembretesView::lsLembretesSelectionChange() {
  // Loads the editor only for a choice by the user; otherwise each list from the pet would
  // overwrite what is being typed.
  if (!FSelecaoPorCodigo)
    if (const lembretes::TItem* l = LembreteSelecionado()) CarregarLembrete(*l);
  AtualizarBotoes();
}

void TLembretesView::btDesligarClick() {
  if (const lembretes::TItem* l = LembreteSelecionado()) Enviar(lembretes::ComandoAtivar(*l));
}

void TLembretesView::btApagarClick() {
  const lembretes::TItem* l = LembreteSelecionado();
  if (!l) return;
  Enviar(lembretes::ComandoApagar(l->id));
  // The editor may still hold the reminder just deleted, so it goes back to a new one.
  NovoLembrete();
  // Needed although NovoLembrete clears the selection: with nothing selected before, no signal
  // comes to refresh the buttons.
  AtualizarBotoes();
}

// Validates first, then checks the link, and clears the editor only after sending. On both early
// returns the typed text stays, so the user can correct it or try again.
void TLembretesView::btSalvarLembreteClick() {
  const auto r = lembretes::MontarSalvar(FEditor->Ler());
  if (!r.ok) {
    MostrarCaixa(TIconeCaixa::Informacao, QString::fromUtf8(lembretes::kTituloValidacao), Q(r.erro), this);
    return;
  }
  if (!PetOuvindo()) {
    FEditor->MostrarNaoSalvo(true);
    return;
  }
  Enviar(r.comando);
  NovoLembrete();
  AtualizarBotoes();
}

void TLembretesView::btNovoLembreteClick() {
  NovoLembrete();
  AtualizarBotoes();
  FEditor->FocarTexto();
}

void TLembretesView::btLembrarClick() {
  // Without text there is nothing to remember, and the click is ignored with no message.
  if (!lembretes::TemTexto(FEditor->TextoLembrete().toStdString())) return;
  if (!PetOuvindo()) {
    FEditor->MostrarNaoSalvo(true);
    return;
  }
  Enviar(lembretes::ComandoDaqui(FEditor->MinutosDaqui(), FEditor->TextoLembrete().toStdString()));
  NovoLembrete();
  AtualizarBotoes();
}

void TLembretesView::btIniciarClick() {
  // 1 h, 5 min and 30 s give 3600 + 300 + 30 = 3930.
  const int64_t segundos =
      int64_t{seTimerHoras->value()} * 3600 + seTimerMinutos->value() * 60 + seTimerSegundos->value();
  // An empty result means that no timer can be made from this time; nothing is sent and the name
  // stays in its field.
  if (auto c = lembretes::ComandoTimer(segundos, edNome->text().toStdString())) {
    Enviar(*c);
    edNome->clear();
  }
}

void TLembretesView::btAtalhoClick(int minutos) {
  // The shortcut uses its own minutes and the typed name, and ignores the three spins.
  if (auto c = lembretes::ComandoTimer(int64_t{minutos} * 60, edNome->text().toStdString())) Enviar(*c);
  edNome->clear();
}

void TLembretesView::btPausarClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoPausar(*t));
}
void TLembretesView::btZerarClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoZerar(t->id));
}
void TLembretesView::btReiniciarClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoReiniciar(t->id));
}
void TLembretesView::btApagarTimerClick() {
  const lembretes::TItem* t = TimerSelecionado();
  if (!t) return;
  Enviar(lembretes::ComandoApagar(t->id));
  // The next timer would move into the deleted one's row: a second click
  // would delete a timer nobody chose.
  SelecionarLinha(lsTimers, -1);
  AtualizarBotoes();
}

// ---- keys ----

bool TLembretesView::Previa(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter is consumed only when something was ringing, so it answers the alarm without also
    // pressing the focused button. With no alarm, Reconhecer returns false and the key goes on to
    // its control.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Reconhecer();
  }
  // A click on what just moved under the pointer is dropped.
  return !FGuardaCliques.Aceita(AgoraMs());
}

}  // namespace zelu

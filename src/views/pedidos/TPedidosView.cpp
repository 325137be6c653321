/*
 * Builds the window from three panels, shortcuts on top, the catalogue on the left and the lists
 * on the right, and keeps them in step with FEstado. A LISTA payload goes through ReceberLista
 * into FEstado, from which the lists are refilled and, when needed, the catalogue is rebuilt.
 * Clicks go back as text commands through Enviar and leave the lists alone until another payload
 * arrives. FNaFila decides which command a catalogue button yields; FPressionado and FFimDestaque
 * time its highlight. All this needs the panels, so FormCreate makes them first and calls Iniciar
 * last.
 */
#include "views/pedidos/TPedidosView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/contrato/Mensagens.h"
#include "core/pedidos/ConfigPedidos.h"
#include "views/pedidos/TBotaoAtividade.h"
#include "views/pedidos/TDesenhoFeitos.h"
#include "views/pedidos/TDesenhoFila.h"
#include "views/pedidos/TRotuloSecao.h"

namespace zelu {
namespace {

// How long a clicked catalogue button stays lit unless another is clicked; a tick ends it, so it
// lasts until the first tick at or past this limit.
constexpr auto kDestaque = std::chrono::milliseconds(220);

// "SUBIR 12": a queue command about one request.
std::string Comando(const char* palavra, int32_t id) { return std::string(palavra) + " " + std::to_string(id); }

// The queue buttons: flat, in the window's own button colours.
QString EstiloFila(const TCoresPedidos& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: none; border-radius: 4px; padding: 0 6px; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; }"
             "QPushButton:disabled { background: %5; color: %6; }")
      .arg(Rgb(c.botao), Rgb(c.texto), Rgb(c.botaoSobre), Rgb(c.destaque), Rgb(c.indisponivel),
           Rgb(c.textoIndisponivel));
}

QString EstiloRolagem(const TCoresPedidos& c) { return EstiloBarra(c.painel, c.botao, c.destaque); }

QListWidget* Lista(const char* nome, QWidget* pai, const TCoresPedidos& c) {
  auto* l = new QListWidget(pai);
  l->setObjectName(QLatin1String(nome));
  l->setFrameShape(QFrame::NoFrame);
  l->setUniformItemSizes(true);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // whole rows, never a cut first one
  l->verticalScrollBar()->setStyleSheet(EstiloRolagem(c));
  Colorir(l, c.lista, c.texto);
  Colorir(l->viewport(), c.lista, c.texto);
  return l;
}

}  // namespace

TPedidosView::TPedidosView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai)
    : TJanelaFerramenta(zelu::Ferramenta(TModo::Pedidos), opcoes, pasta, pai) {
  // Runs in this constructor's body, not the base's, because a virtual call made while the base is
  // being built would not yet reach the overrides below.
  FormCreate();
}

TPedidosView::~TPedidosView() = default;

void TPedidosView::FormCreate() {
  resize(860, 620);
  setMinimumSize(800, 520);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  CriarAtalhos();
  raiz->addWidget(pnAtalhos);
  auto* corpo = new QHBoxLayout;
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->setSpacing(0);
  CriarPedir();
  CriarDireita();
  corpo->addWidget(pnPedir);
  corpo->addWidget(pnDireita, 1);
  raiz->addLayout(corpo, 1);

  // Escape closes (the base's); Delete cancels the selected request.
  auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
  connect(del, &QShortcut::activated, this, [this] {
    if (FEstado.IdDaLinha(LinhaSelecionada())) btCancelarClick();
  });

  // Registered before Iniciar() opens the link, so the first list to arrive already has its
  // handler.
  Despacho().AoPrefixo(msg::LISTA_, [this](std::string_view payload) { ReceberLista(payload); });

  // These three fill widgets made by the Criar calls, and the catalogue also needs pnPedir's
  // width. They show FEstado as constructed, until a list arrives.
  DefinirNaFila(false);
  AtualizarListas(std::nullopt);
  MontarAtividades();
  // Placement and the saved mode, the link and "OI".
  Iniciar();
}

QWidget* TPedidosView::FocoAoMostrar() { return lsFila; }

void TPedidosView::DepoisDoTique() { TerminarDestaque(std::chrono::steady_clock::now()); }

void TPedidosView::AvisarSemLink(const QString& texto) {
  // Nothing will come: say why instead of waiting for the pet forever.
  lbAgora->setText(texto);
}

TColocacao TPedidosView::ColocacaoPadrao(const TRetangulo& area, int32_t largura) const {
  return ColocacaoPadraoPedidos(area, largura);
}

TColocacao TPedidosView::Alcancavel(const TColocacao& lida, const TRetangulo& area) const {
  return ColocacaoNaTela(lida, area);
}

// Goes through DefinirNaFila so that the toggles and the hint follow the saved mode, not just the
// flag.
void TPedidosView::LerConfiguracao(const TIni& ini) { DefinirNaFila(LerNaFila(ini)); }

void TPedidosView::EscreverConfiguracao(TIni& ini) {
  // A minimised or maximised window keeps the saved mode with its placement.
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  EscreverNaFila(ini, FNaFila);
}

// Lays the shortcuts out by hand from the left: each is as wide as its bold caption plus 30, with
// 8 pixels between. A 60 pixel caption gives a 90 pixel button at 12, and the next one starts at
// 110.
void TPedidosView::CriarAtalhos() {
  pnAtalhos = Painel(this, QStringLiteral("pnAtalhos"), FCores.painel, FCores.texto);
  pnAtalhos->setFixedHeight(54);
  const QFontMetrics m(FonteComo(font(), 10, QFont::Bold));
  int x = 12;
  for (const auto& a : kAtalhos) {
    const QString legenda = QString::fromUtf8(a.legenda);
    auto* b = new TBotaoAtividade(legenda, TBotaoAtividade::TPapel::Atalho, FCores, pnAtalhos);
    const int largura = m.horizontalAdvance(legenda) + 30;
    b->setGeometry(x, 11, largura, 32);
    x += largura + 8;
    const std::string alvo = a.alvo;
    connect(b, &QPushButton::clicked, this, [this, alvo] { AbrirNoPet(alvo); });
    FAtalhos.push_back(b);
  }
}

void TPedidosView::CriarPedir() {
  pnPedir = Painel(this, QStringLiteral("pnPedir"), FCores.painel, FCores.texto);
  pnPedir->setFixedWidth(450);
  auto* v = new QVBoxLayout(pnPedir);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  pnCabecalho = Painel(pnPedir, QStringLiteral("pnCabecalho"), FCores.painel, FCores.texto);
  pnCabecalho->setFixedHeight(88);
  auto* titulo =
      Rotulo(pnCabecalho, QStringLiteral("lbPedir"), QStringLiteral("Pedir para ela"), {FCores.texto, 12, QFont::Bold});
  titulo->setGeometry(16, 10, 300, 24);
  btAgora =
      new TBotaoAtividade(QStringLiteral("Fazer agora"), TBotaoAtividade::TPapel::Alternador, FCores, pnCabecalho);
  btAgora->setObjectName(QStringLiteral("btAgora"));
  btAgora->setGeometry(16, 44, 118, 30);
  btNaFila =
      new TBotaoAtividade(QStringLiteral("Pôr na fila"), TBotaoAtividade::TPapel::Alternador, FCores, pnCabecalho);
  btNaFila->setObjectName(QStringLiteral("btNaFila"));
  btNaFila->setGeometry(140, 44, 118, 30);
  connect(btAgora, &QPushButton::clicked, this, [this] { AlternadorClick(false); });
  connect(btNaFila, &QPushButton::clicked, this, [this] { AlternadorClick(true); });
  lbDica = Rotulo(pnCabecalho, QStringLiteral("lbDica"), {}, {FCores.nota, 8});
  lbDica->setWordWrap(true);
  lbDica->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbDica->setGeometry(268, 42, 170, 36);
  v->addWidget(pnCabecalho);

  sbAtividades = new QScrollArea(pnPedir);
  sbAtividades->setObjectName(QStringLiteral("sbAtividades"));
  sbAtividades->setFrameShape(QFrame::NoFrame);
  sbAtividades->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbAtividades->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sbAtividades->verticalScrollBar()->setSingleStep(32);
  sbAtividades->verticalScrollBar()->setTracking(true);
  sbAtividades->verticalScrollBar()->setStyleSheet(EstiloRolagem(FCores));
  // The catalogue keeps the size MontarAtividades gives it; a resizable widget would be stretched
  // to the viewport, against the boxes laid out for it.
  sbAtividades->setWidgetResizable(false);
  Colorir(sbAtividades, FCores.painel, FCores.texto);
  Colorir(sbAtividades->viewport(), FCores.painel, FCores.texto);
  pnCatalogo = Painel(nullptr, QStringLiteral("pnCatalogo"), FCores.painel, FCores.texto);
  sbAtividades->setWidget(pnCatalogo);
  v->addWidget(sbAtividades, 1);

  // The wheel anywhere over the panel scrolls the catalogue (FormMouseWheel).
  pnPedir->installEventFilter(this);
  // The viewport and the bar would otherwise handle the wheel themselves, by Qt's own step instead
  // of the one in eventFilter.
  sbAtividades->viewport()->installEventFilter(this);
  sbAtividades->verticalScrollBar()->installEventFilter(this);
}

void TPedidosView::CriarDireita() {
  pnDireita = Painel(this, QStringLiteral("pnDireita"), FCores.fundo, FCores.texto);
  auto* v = new QVBoxLayout(pnDireita);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  const QString estilo = EstiloFila(FCores);

  pnAgora = Painel(pnDireita, QStringLiteral("pnAgora"), FCores.painel, FCores.texto);
  pnAgora->setFixedHeight(72);
  {
    auto* g = new QVBoxLayout(pnAgora);
    g->setContentsMargins(14, 8, 14, 8);
    g->setSpacing(2);
    lbAgoraTitulo = Rotulo(pnAgora, QStringLiteral("lbAgoraTitulo"), QStringLiteral("Fazendo agora"), {FCores.nota, 9});
    g->addWidget(lbAgoraTitulo);
    auto* h = new QHBoxLayout;
    h->setSpacing(10);
    lbAgora = Rotulo(pnAgora, QStringLiteral("lbAgora"), QStringLiteral("..."), {FCores.texto, 13, QFont::Bold});
    lbAgora->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbAgora->setMinimumWidth(1);
    // Ignored, with a minimum width of 1, keeps a long text from widening the panel: the label
    // takes whatever btParar leaves.
    lbAgora->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(lbAgora, 1);
    btParar = zelu::Botao(QStringLiteral("btParar"), QStringLiteral("■ Parar"), 80, 30, pnAgora);
    btParar->setStyleSheet(estilo);
    connect(btParar, &QPushButton::clicked, this, &TPedidosView::btPararClick);
    h->addWidget(btParar, 0, Qt::AlignVCenter);
    g->addLayout(h, 1);
  }
  v->addWidget(pnAgora);

  lbFilaTitulo = Rotulo(pnDireita, QStringLiteral("lbFilaTitulo"), QStringLiteral("Na fila"), {FCores.nota});
  lbFilaTitulo->setContentsMargins(14, 8, 0, 6);
  v->addWidget(lbFilaTitulo);

  lsFila = Lista("lsFila", pnDireita, FCores);
  // The view does not own its delegate, so the list is also its parent. The delegate reads FEstado
  // by reference when it paints.
  lsFila->setItemDelegate(new TDesenhoFila(FEstado, FCores, lsFila));
  lsFila->setSelectionMode(QAbstractItemView::SingleSelection);
  lsFila->setFocusPolicy(Qt::StrongFocus);
  connect(lsFila, &QListWidget::itemSelectionChanged, this, &TPedidosView::lsFilaSelectionChange);
  v->addWidget(lsFila, 1);

  pnFilaBotoes = Painel(pnDireita, QStringLiteral("pnFilaBotoes"), FCores.fundo, FCores.texto);
  pnFilaBotoes->setFixedHeight(46);
  {
    auto* h = new QHBoxLayout(pnFilaBotoes);
    h->setContentsMargins(14, 8, 14, 8);
    h->setSpacing(8);
    btSubir = zelu::Botao(QStringLiteral("btSubir"), QStringLiteral("↑ Subir"), 72, 30, pnFilaBotoes);
    btDescer = zelu::Botao(QStringLiteral("btDescer"), QStringLiteral("↓ Descer"), 72, 30, pnFilaBotoes);
    btCancelar = zelu::Botao(QStringLiteral("btCancelar"), QStringLiteral("✕ Cancelar"), 86, 30, pnFilaBotoes);
    btCancelarTodos =
        zelu::Botao(QStringLiteral("btCancelarTodos"), QStringLiteral("Cancelar todos"), 112, 30, pnFilaBotoes);
    for (auto* b : {btSubir, btDescer, btCancelar, btCancelarTodos}) b->setStyleSheet(estilo);
    h->addWidget(btSubir);
    h->addWidget(btDescer);
    h->addWidget(btCancelar);
    h->addStretch(1);
    h->addWidget(btCancelarTodos);
    connect(btSubir, &QPushButton::clicked, this, &TPedidosView::btSubirClick);
    connect(btDescer, &QPushButton::clicked, this, &TPedidosView::btDescerClick);
    connect(btCancelar, &QPushButton::clicked, this, &TPedidosView::btCancelarClick);
    connect(btCancelarTodos, &QPushButton::clicked, this, &TPedidosView::btCancelarTodosClick);
  }
  v->addWidget(pnFilaBotoes);

  pnFeitosTopo = Painel(pnDireita, QStringLiteral("pnFeitosTopo"), FCores.fundo, FCores.texto);
  pnFeitosTopo->setFixedHeight(34);
  {
    auto* h = new QHBoxLayout(pnFeitosTopo);
    h->setContentsMargins(14, 4, 14, 4);
    lbFeitosTitulo = Rotulo(pnFeitosTopo, QStringLiteral("lbFeitosTitulo"), QStringLiteral("Feitos"), {FCores.nota});
    h->addWidget(lbFeitosTitulo, 1);
    btLimpar = zelu::Botao(QStringLiteral("btLimpar"), QStringLiteral("Limpar"), 80, 26, pnFeitosTopo);
    btLimpar->setStyleSheet(estilo);
    connect(btLimpar, &QPushButton::clicked, this, &TPedidosView::btLimparClick);
    h->addWidget(btLimpar);
  }
  v->addWidget(pnFeitosTopo);

  lsFeitos = Lista("lsFeitos", pnDireita, FCores);
  lsFeitos->setItemDelegate(new TDesenhoFeitos(FEstado, FCores, lsFeitos));
  lsFeitos->setFixedHeight(176);
  lsFeitos->setSelectionMode(QAbstractItemView::NoSelection);
  lsFeitos->setFocusPolicy(Qt::NoFocus);
  v->addWidget(lsFeitos);
}

void TPedidosView::ReceberLista(std::string_view payload) {
  // Read the id before LerLista replaces the queue the row refers to. If request 12 sat in row 2
  // and now sits in row 1, the refill selects row 1, so the selection follows the request and not
  // the position.
  const auto selecionado = FEstado.IdDaLinha(LinhaSelecionada());
  const TLeituraLista r = FEstado.LerLista(payload);
  if (r.atualizar) AtualizarListas(selecionado);
  if (r.remontar) MontarAtividades();
}

// Asks for the selection, not the current row, because a row can be current without being
// selected. Gives -1 when nothing is.
int TPedidosView::LinhaSelecionada() const {
  const auto itens = lsFila->selectedItems();
  return itens.isEmpty() ? -1 : lsFila->row(itens.first());
}

// Refills both lists from FEstado and puts the selection back on the given request. Rows must keep
// the order of Fila(), because TDesenhoFila looks up its request by row number, not by the item.
void TPedidosView::AtualizarListas(std::optional<int32_t> selecionar) {
  setWindowTitle(Q(FEstado.TituloJanela()));
  lbAgoraTitulo->setText(Q(FEstado.AgoraTitulo()));
  lbAgora->setText(Q(FEstado.AgoraTexto()));
  lbFilaTitulo->setText(Q(FEstado.FilaTitulo()));

  // Clearing and selecting can emit itemSelectionChanged while the list is half filled; the flag
  // mutes lsFilaSelectionChange, and one AtualizarBotoes at the end does the work.
  FPreenchendo = true;
  lsFila->clear();
  for (const auto& p : FEstado.Fila()) lsFila->addItem(Q(p.texto));
  if (FEstado.Fila().empty()) {
    // A textless item that gives TDesenhoFila a row 0 to draw its hint in; passing lsFila adds it
    // to the list.
    auto* dica = new QListWidgetItem(lsFila);
    dica->setFlags(Qt::ItemIsEnabled);  // the hint row is never selected
  }
  // Negative means there is nothing to select, as when the request has left the queue.
  const int linha = FEstado.LinhaDoId(selecionar);
  if (linha >= 0)
    lsFila->setCurrentRow(linha, QItemSelectionModel::ClearAndSelect);
  else
    lsFila->clearSelection();
  lsFeitos->clear();
  for (const auto& p : FEstado.Feitos()) lsFeitos->addItem(Q(p.texto));
  FPreenchendo = false;
  AtualizarBotoes();
}

// FEstado decides from the selected row what may be pressed, so this must run after a change of
// either: at the end of a refill and when the user selects a row.
void TPedidosView::AtualizarBotoes() {
  const TBotoesFila b = FEstado.Botoes(LinhaSelecionada());
  btParar->setEnabled(b.parar);
  btSubir->setEnabled(b.subir);
  btDescer->setEnabled(b.descer);
  btCancelar->setEnabled(b.cancelar);
  btCancelarTodos->setEnabled(b.cancelarTodos);
  btLimpar->setEnabled(b.limpar);
}

void TPedidosView::lsFilaSelectionChange() {
  if (!FPreenchendo) AtualizarBotoes();
}

// Replaces the whole catalogue: takes the elements from FEstado, has DiagramarAtividades place
// them by caption width, and makes one widget per box. The old widgets are deleted at once, so
// never call it from the click of a catalogue button or header.
void TPedidosView::MontarAtividades() {
  QScrollBar* barra = sbAtividades->verticalScrollBar();
  const int posicao = barra->value();
  pnCatalogo->setUpdatesEnabled(false);
  barra->setValue(0);
  // Emptied before the deletion, so that no pointer to a dead widget stays behind and no highlight
  // carries over.
  FPressionado = nullptr;
  FBotoes.clear();
  FSecoes.clear();
  // Deleted now and not later: the loop below that shows the direct children would otherwise find
  // the old ones too.
  for (QWidget* w : pnCatalogo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;

  const int32_t larguraLinha = pnPedir->width() - 34;
  // These must match the fonts the widgets draw with, or captions would not fit their boxes:
  // lbNota is made below with the mNota settings, and TRotuloSecao sets itself to 9 point bold.
  const QFontMetrics mBotao(FonteComo(font(), 9, QFont::Bold)), mNota(FonteComo(font(), 9, QFont::Normal, true));
  const TElementosAtividade elementos = MontarCatalogo(FEstado);
  const TDiagramaAtividades d = DiagramarAtividades(elementos, larguraLinha, [&](const TElementoAtividade& e) {
    return e.tipo == TTipoElemento::Nota ? mNota.horizontalAdvance(Q(e.legenda))
                                         : mBotao.horizontalAdvance(Q(e.legenda));
  });

  for (size_t i = 0; i < elementos.size(); ++i) {
    const auto& e = elementos[i];
    // Boxes and elements are paired by index, so DiagramarAtividades must return one box per
    // element, in order.
    const auto& c = d.caixas[i];
    const QRect r(c.x, c.y, c.largura, c.altura);
    switch (e.tipo) {
      case TTipoElemento::Secao: {
        auto* s = new TRotuloSecao(Q(e.legenda), Q(AlvoDaSecao(e)), FCores, pnCatalogo);
        s->setGeometry(r);
        connect(s, &TRotuloSecao::clicado, this, [this](const QString& alvo) { AbrirNoPet(alvo.toStdString()); });
        FSecoes.push_back(s);
        break;
      }
      case TTipoElemento::Botao: {
        auto* b = new TBotaoAtividade(Q(e.legenda), TBotaoAtividade::TPapel::Catalogo, FCores, pnCatalogo);
        b->elemento = e;
        b->DefinirVisual(e.visual);
        b->setGeometry(r);
        connect(b, &QPushButton::clicked, this, [this, b] { BotaoDoCatalogoClick(b); });
        FBotoes.push_back(b);
        break;
      }
      case TTipoElemento::Nota: {
        auto* n = Rotulo(pnCatalogo, QStringLiteral("lbNota"), Q(e.legenda), {FCores.nota, 9, QFont::Normal, true});
        n->setGeometry(r);
        break;
      }
    }
  }
  pnCatalogo->resize(pnPedir->width() - 10, d.altura);  // room for the scroll bar
  // Qt leaves a child hidden when it is added to a parent already on screen, as happens when a
  // list arrives while the window is open.
  for (QWidget* w : pnCatalogo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
  pnCatalogo->setUpdatesEnabled(true);
  // Back to where the user was; setValue clamps it if the new catalogue is shorter.
  barra->setValue(posicao);
}

// Changes the mode for later catalogue clicks and shows it on the hint and the toggles, exactly
// one of which is Escolhido. Nothing is sent to the pet here.
void TPedidosView::DefinirNaFila(bool naFila) {
  FNaFila = naFila;
  btNaFila->DefinirVisual(naFila ? TVisual::Escolhido : TVisual::Normal);
  btAgora->DefinirVisual(naFila ? TVisual::Normal : TVisual::Escolhido);
  lbDica->setText(QString::fromUtf8(DicaModo(naFila)));
}

void TPedidosView::AlternadorClick(bool naFila) { DefinirNaFila(naFila); }

// Asks ComandoDoBotao what the element means in the current mode. Nada ends the click, AbrirNoPet
// sends its target without a highlight, and the rest is sent and lit. One button at most is lit:
// another goes dark first, while a second click on the same one restarts its time.
void TPedidosView::BotaoDoCatalogoClick(TBotaoAtividade* b) {
  const TComandoBotao c = ComandoDoBotao(b->elemento, FNaFila);
  if (c.tipo == TComandoBotao::TTipo::Nada) return;
  if (c.tipo == TComandoBotao::TTipo::AbrirNoPet) {
    AbrirNoPet(c.texto);
    return;
  }
  Enviar(c.texto);
  if (FPressionado && FPressionado != b) FPressionado->DefinirPressionado(false);
  FPressionado = b;
  b->DefinirPressionado(true);
  FFimDestaque = std::chrono::steady_clock::now() + kDestaque;
}

// A button clicked at time 0 is still lit at a tick after 200 ms and goes dark at one after 230
// ms. If it was deleted in between, the QPointer reads as null.
void TPedidosView::TerminarDestaque(std::chrono::steady_clock::time_point agora) {
  if (FPressionado && agora >= FFimDestaque) {
    FPressionado->DefinirPressionado(false);
    FPressionado = nullptr;
  }
}

void TPedidosView::AbrirNoPet(const std::string& alvo) {
  // X11 has no foreground lock to lift: the pet raises the opened window itself.
  Enviar(ComandoAbrir(alvo));
}

void TPedidosView::btPararClick() { Enviar(msg::PARAR); }

void TPedidosView::btSubirClick() {
  // Names the request by id, not by row, so the command still means the same request if the pet's
  // queue has moved on since the last list. Without an id nothing is sent.
  if (auto id = FEstado.IdDaLinha(LinhaSelecionada())) Enviar(Comando(msg::SUBIR, *id));
}

void TPedidosView::btDescerClick() {
  if (auto id = FEstado.IdDaLinha(LinhaSelecionada())) Enviar(Comando(msg::DESCER, *id));
}

void TPedidosView::btCancelarClick() {
  if (auto id = FEstado.IdDaLinha(LinhaSelecionada())) Enviar(Comando(msg::CANCELAR, *id));
}

void TPedidosView::btCancelarTodosClick() { Enviar(msg::CANCELAR_TODOS); }

void TPedidosView::btLimparClick() { Enviar(msg::LIMPAR); }

bool TPedidosView::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::Wheel &&
      (alvo == pnPedir || alvo == sbAtividades->viewport() || alvo == sbAtividades->verticalScrollBar())) {
    auto* w = static_cast<QWheelEvent*>(e);
    QScrollBar* barra = sbAtividades->verticalScrollBar();
    // A wheel notch is usually 120 units, so it moves 60 pixels: from 100, a turn towards the user
    // (-120) gives 160. setValue keeps the result within the range.
    barra->setValue(barra->value() - w->angleDelta().y() / 2);
    w->accept();
    return true;
  }
  return QWidget::eventFilter(alvo, e);
}

// The first match wins and null means none. The pointer lasts only until the next
// MontarAtividades.
TBotaoAtividade* TPedidosView::BotaoDoCatalogo(const QString& legenda) const {
  for (auto* b : FBotoes)
    if (b->text() == legenda) return b;
  return nullptr;
}

QWidget* TPedidosView::Secao(const QString& legenda) const {
  // The cast holds because MontarAtividades puts nothing but TRotuloSecao, a QLabel, in FSecoes.
  for (auto* s : FSecoes)
    if (static_cast<QLabel*>(s)->text() == legenda) return s;
  return nullptr;
}

TBotaoAtividade* TPedidosView::Atalho(const QString& legenda) const {
  for (auto* b : FAtalhos)
    if (b->text() == legenda) return b;
  return nullptr;
}

QPushButton* TPedidosView::Botao(const char* nome) const { return findChild<QPushButton*>(QLatin1String(nome)); }

}  // namespace zelu

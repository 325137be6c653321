/*
 * Lays out the shop window in code and keeps its widgets in step with the model. Clicks, filters,
 * state payloads and the notice's timer first change the model; AtualizarLoja then pulls one
 * complete view from it and refreshes header, chips, cards and bottom bar. The list is virtual:
 * PosicionarCartoes keeps only enough cards for the visible stretch and binds them again as it
 * scrolls. FMostrados maps a position on the page to an item index, and FCartoes holds what each
 * item's card shows, so both must be replaced together before cards are placed. MontarTela has to
 * run before anything that chooses a page or refreshes.
 */
#include "views/loja/TLojaView.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/base/Ini.h"
#include "core/base/Texto.h"
#include "core/contrato/Mensagens.h"
#include "core/loja/ColocacaoLoja.h"
#include "platform/Recursos.h"
#include "views/loja/TLinha.h"

namespace zelu {
namespace {

using loja::TCor;
using loja::TPagina;

// The shop's own colours beside the shared ones.
struct TCoresLoja : TCores {
  // Background of a card whose item is flagged `desejado`; the others use the shared `lista`
  // colour.
  QColor cartaoDesejado{62, 40, 64};
  QColor amarelo{255, 214, 90};
  QColor vermelho{255, 110, 110};
  QColor verde{120, 230, 140};
};
const TCoresLoja kCores;

// "loja.ini": the page beside the placement.
constexpr const char* kSecaoJanela = "janela";
constexpr const char* kChaveGeladeira = "geladeira";

// Changes only the WindowText role on a copy of the label's palette, so the label's other colours
// survive the call.
void CorDoTexto(QLabel* l, const QColor& cor) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
}

// A flat toggle: accent with white bold text when selected, chip colour with
// dim regular text otherwise.
void VisualDoChip(QPushButton* chip, bool selecionado) {
  // The whole style sheet is replaced each time, so one call both sets and clears the selected
  // look. It names no font size, which leaves the size given by CriarChip in force.
  chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 4px;"
                                     " font-weight: %3; }")
                          .arg(Rgb(selecionado ? kCores.destaque : kCores.caixaEntrada),
                               Rgb(selecionado ? QColor(Qt::white) : kCores.nota),
                               selecionado ? QStringLiteral("bold") : QStringLiteral("normal")));
}

// `caixa` must already be scaled, as no scaling is done here. The chip starts unselected;
// AtualizarChips lights the right one afterwards.
QPushButton* CriarChip(QWidget* pai, const QString& titulo, QRect caixa, double pontos) {
  auto* c = new QPushButton(titulo, pai);
  c->setGeometry(caixa);
  c->setFocusPolicy(Qt::NoFocus);
  c->setCursor(Qt::PointingHandCursor);
  QFont f = c->font();
  f.setPointSizeF(pontos);
  c->setFont(f);
  VisualDoChip(c, false);
  return c;
}

}  // namespace

TLojaView::TLojaView(const TOpcoesJanela& opcoes, const QString& pasta, const std::string& filtro, QWidget* pai)
    : TJanelaFerramenta(zelu::Ferramenta(TModo::Loja), opcoes, pasta, pai) {
  // FormCreate
  // Narrower, the chip bar and the bottom bar would lose their ends.
  setMinimumSize(S(640), S(420));
  // The order matters: choosing a page touches chips, scroll bar and labels, so the widgets must
  // exist first. Iniciar may choose the saved page through LerConfiguracao, and the filter comes
  // after it so that a page asked for at start wins over the saved one.
  MontarTela();
  EscolherModo(TPagina::Loja);
  DefinirMostrarComPagina(true);
  Despacho().AoPrefixo(msg::ESTADO_, [this](std::string_view e) { ReceberEstado(e); });
  Iniciar();  // placement (with the page), the link and "OI"
  AplicarFiltro(filtro);
  AtualizarLoja();
}

TColocacao TLojaView::ColocacaoPadrao(const TRetangulo& area, int32_t largura) const {
  return loja::ColocacaoPadraoLoja(area, largura, Escala().Fator());
}

// Reading the placement: the base reads the place; the page is the shop's own key.
void TLojaView::LerConfiguracao(const TIni& ini) {
  // Only a yes or no is stored, so the window reopens on the shop or the fridge, never on the
  // cart. A missing key means the shop.
  EscolherModo(ini.LerBooleano(kSecaoJanela, kChaveGeladeira, false) ? TPagina::Geladeira : TPagina::Loja);
}

// Writing the placement: "geladeira" is written always, the place only in the normal state.
void TLojaView::EscreverConfiguracao(TIni& ini) {
  ini.EscreverBooleano(kSecaoJanela, kChaveGeladeira, FModelo.Geladeira());
}

void TLojaView::Mostrar(std::string_view pagina) {
  // The page is chosen before the base class handles the request.
  AplicarFiltro(Aparar(pagina));
  TJanelaFerramenta::Mostrar(pagina);
}

void TLojaView::AvisarSemLink(const QString& texto) {
  // Kept rather than written straight to the label, because AtualizarLoja rewrites the status line
  // on each refresh and decides there whether this text still applies.
  FSemLink = texto;
  AtualizarLoja();
}

// The clock is static: it starts at the first call and is shared by all windows of this class, so
// its values mean something only compared with each other.
int64_t TLojaView::Agora() const {
  static QElapsedTimer relogio = [] {
    QElapsedTimer r;
    r.start();
    return r;
  }();
  // Never 0: 0 means "no notice".
  return relogio.elapsed() + 1;
}

QColor TLojaView::Cor(TCor cor) const {
  switch (cor) {
    case TCor::Texto: return kCores.texto;
    case TCor::Fraco: return kCores.nota;
    case TCor::Amarelo: return kCores.amarelo;
    case TCor::Rosa: return kCores.rosa;
    case TCor::Vermelho: return kCores.vermelho;
    case TCor::Verde: return kCores.verde;
  }
  // A colour not named above falls back to the normal text colour.
  return kCores.texto;
}

void TLojaView::MontarTela() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  // Header: money, what is left after the cart, the wish, and the bars on the right.
  pnTopo = Painel(this, {}, kCores.painel, kCores.texto);
  pnTopo->setObjectName(QStringLiteral("pnTopo"));
  pnTopo->setFixedHeight(S(78));
  lbDinheiro = Em(Rotulo(pnTopo, {}, {}, {kCores.amarelo, 22, QFont::Bold}), S(16), S(8));
  lbDinheiro->setObjectName(QStringLiteral("lbDinheiro"));
  lbSobra = Em(Rotulo(pnTopo, {}, {}, {kCores.verde, 11, QFont::Bold}), 0, S(22));
  lbSobra->setObjectName(QStringLiteral("lbSobra"));
  lbDesejo = Em(Rotulo(pnTopo, {}, {}, {kCores.rosa, 9}), S(16), S(50));
  lbDesejo->setObjectName(QStringLiteral("lbDesejo"));
  lbBarras = Em(Rotulo(pnTopo, {}, {}, {kCores.nota, 9}), 0, S(14));
  lbBarras->setObjectName(QStringLiteral("lbBarras"));
  lbBarras->resize(S(314), S(56));
  lbBarras->setAlignment(Qt::AlignRight | Qt::AlignTop);
  lbBarras->setWordWrap(true);
  pnTopo->installEventFilter(this);
  raiz->addWidget(pnTopo);

  // Chip bar: the three pages, then the five categories.
  pnChips = Painel(this, {}, kCores.painel, kCores.texto);
  pnChips->setObjectName(QStringLiteral("pnChips"));
  pnChips->setFixedHeight(S(46));
  chLoja = CriarChip(pnChips, QStringLiteral("Loja"), {S(12), S(8), S(70), S(30)}, 10);
  chCarrinho = CriarChip(pnChips, QStringLiteral("Carrinho"), {S(88), S(8), S(106), S(30)}, 10);
  chGeladeira = CriarChip(pnChips, QStringLiteral("Geladeira"), {S(200), S(8), S(114), S(30)}, 10);
  chLoja->setObjectName(QStringLiteral("chLoja"));
  chCarrinho->setObjectName(QStringLiteral("chCarrinho"));
  chGeladeira->setObjectName(QStringLiteral("chGeladeira"));
  connect(chLoja, &QPushButton::clicked, this, [this] { EscolherModo(TPagina::Loja); });
  connect(chCarrinho, &QPushButton::clicked, this, [this] { EscolherModo(TPagina::Carrinho); });
  connect(chGeladeira, &QPushButton::clicked, this, [this] { EscolherModo(TPagina::Geladeira); });
  // Unscaled widths, one per category: kCategorias must not grow past these five without a new
  // entry here. Each chip starts 4 after the previous one, so with 324 as the start they sit at
  // 324, 368, 428, 486 and 550 and end at 616, inside the minimum width of 640.
  const int larguras[] = {40, 56, 54, 60, 66};
  int x = 324;
  for (size_t c = 0; c < loja::kCategorias.size(); ++c) {
    auto* chip =
        CriarChip(pnChips, QString::fromUtf8(loja::kCategorias[c].rotulo), {S(x), S(12), S(larguras[c]), S(24)}, 8);
    chip->setObjectName(QStringLiteral("chCategoria%1").arg(c));
    // `c` is captured by value: each chip keeps its own index after the loop has moved on.
    connect(chip, &QPushButton::clicked, this, [this, c] { EscolherCategoria(static_cast<int>(c)); });
    FChipsCategoria.push_back(chip);
    x += larguras[c] + 4;
  }
  raiz->addWidget(pnChips);

  // The list of cards.
  sbLista = new QScrollArea(this);
  sbLista->setObjectName(QStringLiteral("sbLista"));
  sbLista->setFrameShape(QFrame::NoFrame);
  sbLista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area stretches pnLista to the viewport's width, but the list's length is known only
  // to PosicionarCartoes, which sets it as a minimum height.
  sbLista->setWidgetResizable(true);
  sbLista->verticalScrollBar()->setSingleStep(S(32));
  sbLista->verticalScrollBar()->setTracking(true);
  sbLista->verticalScrollBar()->setStyleSheet(EstiloBarra(kCores));
  Colorir(sbLista->viewport(), kCores.fundo, kCores.texto);
  // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
  pnLista = new QWidget();
  pnLista->setObjectName(QStringLiteral("pnLista"));
  Colorir(pnLista, kCores.fundo, kCores.texto);
  // One style sheet for every card's buttons: one per button costs a style
  // object per widget.
  pnLista->setStyleSheet(EstiloBotoes(kCores));
  pnLista->installEventFilter(this);
  lbVazio = Em(Rotulo(pnLista, {}, {}, {kCores.nota, 10}), S(20), S(20));
  lbVazio->setObjectName(QStringLiteral("lbVazio"));
  QFont italico = lbVazio->font();
  italico.setItalic(true);
  lbVazio->setFont(italico);
  sbLista->setWidget(pnLista);
  sbLista->viewport()->installEventFilter(this);
  // Each scroll movement rebinds cards, otherwise the list would scroll into empty space past the
  // few that exist.
  connect(sbLista->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PosicionarCartoes(); });
  // The bar's own wheel step would differ from the window's.
  sbLista->verticalScrollBar()->installEventFilter(this);
  raiz->addWidget(sbLista, 1);

  // Bottom bar: the cart's summary, the status line and the two buttons.
  pnBaixo = Painel(this, {}, kCores.painel, kCores.texto);
  pnBaixo->setObjectName(QStringLiteral("pnBaixo"));
  pnBaixo->setFixedHeight(S(76));
  lbResumo = Em(Rotulo(pnBaixo, {}, {}, {kCores.texto, 11, QFont::Bold}), S(16), S(10));
  lbResumo->setObjectName(QStringLiteral("lbResumo"));
  lbStatus = Em(Rotulo(pnBaixo, {}, {}, {kCores.nota, 9}), S(16), S(40));
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  auto* direita = new QWidget(pnBaixo);
  // AjustarRodape finds this panel by its object name, so a rename must be made in both places or
  // the lookup there yields a null pointer.
  direita->setObjectName(QStringLiteral("pnBotoes"));
  direita->setFixedSize(S(250), S(76));
  btLimpar = new QPushButton(QStringLiteral("Limpar"), direita);
  btLimpar->setObjectName(QStringLiteral("btLimpar"));
  btLimpar->setGeometry(S(4), S(20), S(90), S(36));
  btLimpar->setStyleSheet(EstiloBotoes(kCores));
  btComprar = new QPushButton(QStringLiteral("Comprar"), direita);
  btComprar->setObjectName(QStringLiteral("btComprar"));
  btComprar->setGeometry(S(100), S(20), S(136), S(36));
  // Disabled it must not look like the accent button it is otherwise.
  btComprar->setStyleSheet(EstiloDestaque(kCores) +
                           QStringLiteral("QPushButton:disabled { color: %1; background: %2; }")
                               .arg(Rgb(kCores.nota.darker(130)), Rgb(kCores.caixaEntrada)));
  QFont negrito = btComprar->font();
  negrito.setBold(true);
  btComprar->setFont(negrito);
  for (auto* b : {btLimpar, btComprar}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
  }
  connect(btLimpar, &QPushButton::clicked, this, &TLojaView::LimparCarrinho);
  connect(btComprar, &QPushButton::clicked, this, &TLojaView::Comprar);
  pnBaixo->installEventFilter(this);
  raiz->addWidget(pnBaixo);
}

bool TLojaView::eventFilter(QObject* alvo, QEvent* e) {
  // Both the viewport and the bar are caught, and returning true stops the event there, so the
  // list does not scroll a second time by Qt's own step.
  if (e->type() == QEvent::Wheel && (alvo == sbLista->viewport() || alvo == sbLista->verticalScrollBar())) {
    FormMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
    e->accept();
    return true;
  }
  if (e->type() == QEvent::Resize) {
    // Glued to the right edges, as the panels' anchors would keep them.
    if (alvo == pnTopo) AjustarCabecalho();
    if (alvo == pnBaixo) AjustarRodape();
    if (alvo == sbLista->viewport() || alvo == pnLista) PosicionarCartoes();
  }
  return QWidget::eventFilter(alvo, e);
}

void TLojaView::wheelEvent(QWheelEvent* e) {
  FormMouseWheel(e->angleDelta().y());
  e->accept();
}

void TLojaView::FormMouseWheel(int delta) {
  QScrollBar* barra = sbLista->verticalScrollBar();
  // C++ division truncates toward zero, as the rule asks.
  barra->setValue(barra->value() - delta / 2);
}

// The two parts are scaled separately, as the card height is in PosicionarCartoes; scaling 68 at
// once could round differently and shift the gap.
int TLojaView::Passo() const { return S(66) + S(2); }

// Needed when the model's list is rebuilt, since the old indices may then name other items. The
// cards stay unbound until the next PosicionarCartoes, so a refresh has to follow, as it does in
// ReceberEstado.
void TLojaView::MontarCartoes() {
  // A new list: every card shows another item now (its picture and texts are
  // set when it is placed); no card is made or freed here.
  for (auto* c : FLinhas) c->Ligar(-1, QString());
}

// The handlers ask the card for its index at the moment of the click, because the same card serves
// different items over time; capturing an index here would act on the wrong item after scrolling.
// pnLista is the parent and owns the card, FLinhas only points to it.
loja::TLinha* TLojaView::CriarCartao() {
  auto* c = new loja::TLinha(-1, Escala(), pnLista);
  c->DefinirFundo(kCores.lista);
  connect(c->btMenos, &QPushButton::clicked, this, [this, c] { MenosUm(c->Indice()); });
  connect(c->btMais, &QPushButton::clicked, this, [this, c] { MaisUm(c->Indice()); });
  connect(c->btAcao, &QPushButton::clicked, this, [this, c] { PedirItem(c->Indice()); });
  FLinhas.push_back(c);
  return c;
}

// Loads a picture once per id and caches the result, a null one included, so a missing picture is
// not looked up again. The reference points into the hash and a later insertion may invalidate it:
// use it at once, as PosicionarCartoes does.
const QPixmap& TLojaView::Figura(const QString& id) {
  auto achada = FFiguras.constFind(id);
  if (achada != FFiguras.constEnd()) return *achada;
  QPixmap figura;
  if (auto png = Recurso(QStringLiteral("ico_") + id)) {
    // A picture that does not load leaves the card without one.
    if (figura.loadFromData(*png, "PNG")) {
      const qreal dpr = devicePixelRatioF();
      // Scaled to real device pixels and then marked with the ratio, which keeps it sharp: at a
      // ratio of 1.5 and a 52 box, up to 78 device pixels are drawn in the space of 52.
      figura = figura.scaled(QSize(S(52), S(52)) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      figura.setDevicePixelRatio(dpr);
    } else {
      figura = QPixmap();
    }
  }
  return *FFiguras.insert(id, figura);
}

void TLojaView::PosicionarCartoes() {
  // Sizing the list sends it a resize, which asks for this again.
  if (!lbVazio || FPosicionando) return;
  // From here to the end, nested calls return at once; they would otherwise work on half-assigned
  // cards.
  FPosicionando = true;
  const int passo = Passo();
  const int n = static_cast<int>(FMostrados.size());
  QWidget* janela = sbLista->viewport();
  // The last card has no gap below it: at scale 1, ten items give 10 * 68 - 2 = 678. An empty page
  // would give -2, hence the floor of 0.
  const int altura = std::max(n * passo - S(2), 0);
  pnLista->setMinimumHeight(altura);
  if (pnLista->height() != std::max(altura, janela->height()))
    pnLista->resize(pnLista->width(), std::max(altura, janela->height()));
  // Read after the resizing above, which can itself move the bar when the list gets shorter.
  const int topo = sbLista->verticalScrollBar()->value();
  // Positions from `primeiro` up to, but not including, `ultimo` get a card. At scale 1, scrolled
  // to 340 in a viewport 300 high: 340 / 68 - 1 = 4 and 640 / 68 + 2 = 11, so positions 4 to 10
  // are filled while 5 to 9 are visible. The clamps keep the range inside the list and never
  // negative in length.
  const int primeiro = std::clamp(topo / passo - 1, 0, n);
  const int ultimo = std::clamp((topo + janela->height()) / passo + 2, primeiro, n);
  while (static_cast<int>(FLinhas.size()) < ultimo - primeiro) CriarCartao();
  // Cards already showing an item of the range keep it; the others take the
  // items left over.
  std::vector<loja::TLinha*> livres;
  // One slot per position of the range, null until a card is found for it.
  std::vector<loja::TLinha*> deQuem(static_cast<size_t>(ultimo - primeiro), nullptr);
  const auto inicio = FMostrados.begin() + primeiro, fim = FMostrados.begin() + ultimo;
  for (auto* c : FLinhas) {
    // The search compares item indices, not positions, so a card keeps its item even when the item
    // has moved on the page. Unbound cards count as free without a search.
    const auto it = c->Indice() < 0 ? fim : std::find(inicio, fim, static_cast<size_t>(c->Indice()));
    if (it != fim)
      deQuem[static_cast<size_t>(it - inicio)] = c;
    else
      livres.push_back(c);
  }
  for (int p = primeiro; p < ultimo; ++p) {
    loja::TLinha*& c = deQuem[static_cast<size_t>(p - primeiro)];
    const size_t item = FMostrados[static_cast<size_t>(p)];
    if (!c) {
      // Never empty here: there are at least as many cards as positions, and each card either
      // fills one slot or is in `livres`.
      c = livres.back();
      livres.pop_back();
      const QString id = Q(FModelo.Itens()[item].id);
      c->Ligar(static_cast<int>(item), id);
      c->imFigura->setPixmap(Figura(id));
    }
    c->setGeometry(0, p * passo, pnLista->width(), S(66));
    // Done for kept cards too, as their item's price, quantity or colours may have changed since
    // the last pass.
    MostrarCartao(c, FCartoes[item]);
    c->show();
  }
  for (auto* c : livres) {
    c->hide();
    // Unbinding matters as much as hiding: CartaoDoItem searches by index and must not find a
    // hidden card.
    c->Ligar(-1, QString());
  }
  // Cards made during this pass are stacked above older siblings, so the empty-page label is
  // brought back to the top.
  lbVazio->raise();
  FPosicionando = false;
}

// Writes a view into the widgets only if it differs from the one last written, which keeps
// scrolling and frequent states cheap. Anything new that a card shows must therefore be part of
// TVistaCartao and its comparison, or changes to it will be skipped.
void TLojaView::MostrarCartao(loja::TLinha* c, const loja::TVistaCartao& k) {
  if (c->Mostrado() == k) return;
  c->DefinirMostrado(k);
  c->DefinirFundo(k.desejado ? kCores.cartaoDesejado : kCores.lista);
  c->DefinirNome(Q(k.nome.texto), Cor(k.nome.cor));
  c->DefinirEfeito(Q(k.efeito));
  c->lbPreco->setText(Q(k.preco.texto));
  CorDoTexto(c->lbPreco, Cor(k.preco.cor));
  c->lbPreco->adjustSize();
  c->lbNota->setText(Q(k.nota));
  CorDoTexto(c->lbNota, kCores.nota);
  c->lbNota->adjustSize();
  // The two sets of controls exclude each other: either the action button, or minus, quantity and
  // plus. A reused card may come from the other kind, so all four are set each time.
  c->btMenos->setVisible(!k.comAcao);
  c->lbQtd->setVisible(!k.comAcao);
  c->btMais->setVisible(!k.comAcao);
  c->btAcao->setVisible(k.comAcao);
  if (k.comAcao) {
    c->btAcao->setText(Q(k.acao));
    c->btAcao->setEnabled(k.acaoHabilitada);
  } else {
    c->lbQtd->setText(Q(k.quantidade.texto));
    CorDoTexto(c->lbQtd, Cor(k.quantidade.cor));
    c->btMenos->setEnabled(k.menosHabilitado);
    c->btMais->setEnabled(k.maisHabilitado);
  }
}

loja::TLinha* TLojaView::CartaoDoItem(size_t indice) {
  const auto it = std::find(FMostrados.begin(), FMostrados.end(), indice);
  if (it == FMostrados.end()) return nullptr;
  // The place is computed from the position, since the item may have no card yet. At scale 1,
  // position 10 starts at 680; the point 713 with a margin of 35 brings 678 to 748 into view.
  const int y = static_cast<int>(it - FMostrados.begin()) * Passo();
  sbLista->ensureVisible(0, y + S(33), 0, S(33) + S(2));
  // Called outright because a bar that did not need to move sends no signal.
  PosicionarCartoes();
  for (auto* c : FLinhas)
    if (c->Indice() == static_cast<int>(indice)) return c;
  return nullptr;
}

// The single path from model to screen: it takes a fresh view and rewrites everything, so callers
// need not know what their change affected.
void TLojaView::AtualizarLoja() {
  loja::TVistaLoja v = FModelo.AtualizarLoja();
  setWindowTitle(Q(v.titulo));
  lbDinheiro->setText(Q(v.dinheiro));
  // The size must be right before the next label is placed beside it.
  lbDinheiro->adjustSize();
  lbSobra->setText(Q(v.sobra.texto));
  CorDoTexto(lbSobra, Cor(v.sobra.cor));
  lbSobra->adjustSize();
  // Follows the money text, 14 to its right.
  lbSobra->move(lbDinheiro->geometry().right() + 1 + S(14), S(22));
  lbSobra->setVisible(v.sobraVisivel);
  lbDesejo->setText(Q(v.desejo));
  lbDesejo->adjustSize();
  lbBarras->setText(Q(v.barras));
  AjustarCabecalho();

  chGeladeira->setText(Q(v.chipGeladeira));
  chCarrinho->setText(Q(v.chipCarrinho));

  FCartoes = std::move(v.cartoes);
  // Rebuilt in list order from the new cards; PosicionarCartoes uses these indices on FCartoes, so
  // it may run only after both are replaced.
  FMostrados.clear();
  for (size_t i = 0; i < FCartoes.size(); ++i)
    if (FCartoes[i].visivel) FMostrados.push_back(i);
  PosicionarCartoes();
  lbVazio->setText(Q(v.vazio));
  lbVazio->adjustSize();
  lbVazio->setVisible(v.vazioVisivel);
  lbVazio->raise();

  btComprar->setVisible(v.botoesVisiveis);
  btLimpar->setVisible(v.botoesVisiveis);
  btComprar->setEnabled(v.comprarHabilitado);
  btLimpar->setEnabled(v.limparHabilitado);
  // The full text is kept apart because the label may hold a cut version; AjustarRodape cuts again
  // from this one at each resize.
  FResumo = Q(v.resumo.texto);
  CorDoTexto(lbResumo, Cor(v.resumo.cor));
  // Without a link the window can only wait; it says why.
  const bool semLink = !FSemLink.isEmpty() && !FModelo.TemEstado();
  // The link message gives way as soon as the model has a state, even though FSemLink keeps its
  // text.
  FStatus = semLink ? FSemLink : Q(v.status.texto);
  CorDoTexto(lbStatus, semLink ? kCores.vermelho : Cor(v.status.cor));
  AjustarRodape();
}

void TLojaView::AjustarCabecalho() {
  // Glued to the right edge, 314 wide; narrower (and wrapping) where it would
  // run into the money or the wish line.
  const int direita = pnTopo->width() - S(16);
  int ocupado = lbDinheiro->geometry().right();
  // isHidden rather than isVisible: before the window is shown, isVisible would be false even for
  // a label that is going to appear.
  if (!lbSobra->isHidden()) ocupado = std::max(ocupado, lbSobra->geometry().right());
  if (!lbDesejo->text().isEmpty()) ocupado = std::max(ocupado, lbDesejo->geometry().right());
  // At scale 1 and 640 wide, the right edge is 624. With the left texts ending at 250, 362 is free
  // and the width stays 314; ending at 400, it shrinks to 212. It never goes below 120.
  const int largura = std::clamp(direita - ocupado - S(12), S(120), S(314));
  lbBarras->setGeometry(direita - largura, S(14), largura, S(56));
}

void TLojaView::AjustarRodape() {
  auto* direita = pnBaixo->findChild<QWidget*>(QStringLiteral("pnBotoes"));
  direita->move(pnBaixo->width() - direita->width(), 0);
  // The texts end where the buttons begin; cut ones are whole in a tooltip.
  const int livre = std::max(0, direita->x() - S(16) - S(8));
  for (auto [rotulo, texto] : {std::pair{lbResumo, &FResumo}, std::pair{lbStatus, &FStatus}}) {
    const QString cortado = rotulo->fontMetrics().elidedText(*texto, Qt::ElideRight, livre);
    rotulo->setText(cortado);
    // An empty tooltip removes the one left from a narrower window once the text fits again.
    rotulo->setToolTip(cortado == *texto ? QString() : *texto);
    rotulo->adjustSize();
  }
}

void TLojaView::ReceberEstado(std::string_view payload) {
  // An ignored payload leaves the screen untouched. When the list was rebuilt, the cards are
  // unbound before the refresh binds them to the new items.
  switch (FModelo.ReceberEstado(payload)) {
    case loja::TModeloLoja::TRecebido::Ignorado: return;
    case loja::TModeloLoja::TRecebido::Remontar: MontarCartoes(); break;
    case loja::TModeloLoja::TRecebido::Aceito: break;
  }
  AtualizarLoja();
}

void TLojaView::AplicarFiltro(std::string_view filtro) {
  // When the model turns the filter down, page and scroll position stay as they are.
  if (!FModelo.AplicarFiltro(filtro)) return;
  AtualizarChips();
  sbLista->verticalScrollBar()->setValue(0);
  AtualizarLoja();
}

// Sets every chip from the model instead of toggling the clicked one, so pages chosen by filter or
// configuration light up the same way.
void TLojaView::AtualizarChips() {
  const TPagina pagina = FModelo.Pagina();
  VisualDoChip(chLoja, pagina == TPagina::Loja);
  VisualDoChip(chCarrinho, pagina == TPagina::Carrinho);
  VisualDoChip(chGeladeira, pagina == TPagina::Geladeira);
  for (size_t c = 0; c < FChipsCategoria.size(); ++c)
    VisualDoChip(FChipsCategoria[c], static_cast<int>(c) == FModelo.Categoria());
}

void TLojaView::EscolherModo(TPagina pagina) {
  FModelo.EscolherModo(pagina);
  AtualizarChips();
  // Back to the top, as the old offset belongs to another page's list.
  sbLista->verticalScrollBar()->setValue(0);
  AtualizarLoja();
}

void TLojaView::EscolherCategoria(int categoria) {
  FModelo.EscolherCategoria(categoria);
  AtualizarChips();
  sbLista->verticalScrollBar()->setValue(0);
  AtualizarLoja();
}

void TLojaView::MaisUm(int indice) {
  FModelo.MaisUm(static_cast<size_t>(indice));
  AtualizarLoja();
}

void TLojaView::MenosUm(int indice) {
  FModelo.MenosUm(static_cast<size_t>(indice));
  AtualizarLoja();
}

void TLojaView::PedirItem(int indice) {
  // The model decides whether there is anything to send; the refresh follows in both cases, so a
  // refusal can show its effect too. The time is passed in for the temporary notice.
  if (auto m = FModelo.PedirItem(static_cast<size_t>(indice), Agora())) Enviar(*m);
  AtualizarLoja();
}

void TLojaView::Comprar() {
  // As in PedirItem, an empty result sends nothing but still refreshes.
  if (auto m = FModelo.Comprar(Agora())) Enviar(*m);
  AtualizarLoja();
}

void TLojaView::LimparCarrinho() {
  FModelo.LimparCarrinho();
  AtualizarLoja();
}

void TLojaView::TiqueDoAviso() {
  // Runs on each tick of the window, so the full refresh is kept for when the model reports a
  // change.
  if (FModelo.Tique(Agora())) AtualizarLoja();
}

}  // namespace zelu

#include "views/conversa/TConversaView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <mutex>

#include "base/Texto.h"
#include "base/Log.h"
#include "base/Texto.h"
#include "base/Unicode.h"
#include "contrato/Ferramentas.h"
#include "conversa/Atendimento.h"
#include "conversa/ConfigConversa.h"
#include "mente/ZeluMente.h"
#include "platform/Janelas.h"
#include "contrato/Mensagens.h"
#include "platform/ProcessoPet.h"
#include "platform/Recursos.h"

namespace zelu {

// Raised when the window goes away; a worker that finishes afterwards throws
// its result away instead of calling into a window that no longer exists.
// The mutex makes "check the flag, post the result" one step for the worker.
struct TConversaView::TSinalFecho {
  std::mutex trava;
  bool fechando = false;
};

namespace {

bool gDialogoNaoModal = false;
constexpr int kPilhaDosTrabalhadores = 4 * 1024 * 1024;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Rgb(const QColor& c) { return c.name(QColor::HexRgb); }

QFont FonteDaJanela() {
  QFont f;
  // Segoe UI where it exists; metric-alike sans faces elsewhere.
  f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")});
  f.setPixelSize(14);
  return f;
}

QString EstiloBotoes(const TCoresConversa& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; padding: 0 6px; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; border-color: %4; }"
             "QPushButton:disabled { color: %5; background: %6; border-color: %6; }")
      .arg(Rgb(c.caixaEntrada), Rgb(c.texto), Rgb(c.caixaEntrada.lighter(140)), Rgb(c.destaque), Rgb(c.nota),
           Rgb(c.painel));
}

QString EstiloDestaque(const TCoresConversa& c) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: none; border-radius: 6px; font-weight: 600; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; }")
      .arg(Rgb(c.destaque), Rgb(c.texto), Rgb(c.destaque.lighter(115)), Rgb(c.destaque.darker(120)));
}

QString EstiloBarra(const TCoresConversa& c) {
  return QStringLiteral(
             "QScrollBar:vertical { background: %1; width: 10px; margin: 0; }"
             "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 24px; margin: 2px; }"
             "QScrollBar::handle:vertical:hover { background: %3; }"
             "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
             "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
      .arg(Rgb(c.fundo), Rgb(c.caixaEntrada.lighter(130)), Rgb(c.destaque));
}

void Colorir(QWidget* w, const QColor& fundo, const QColor& texto) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fundo);
  p.setColor(QPalette::Base, fundo);
  p.setColor(QPalette::WindowText, texto);
  p.setColor(QPalette::Text, texto);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QPushButton* Botao(const char* nome, const QString& titulo, int largura, int altura, QWidget* pai) {
  auto* b = new QPushButton(titulo, pai);
  b->setObjectName(QLatin1String(nome));
  b->setFixedSize(largura, altura);
  b->setFocusPolicy(Qt::NoFocus);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

TRetangulo AreaUtil() {
  QScreen* tela = QGuiApplication::primaryScreen();
  if (!tela) return {0, 0, 1024, 768};
  QRect r = tela->availableGeometry();
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

void TConversaView::DefinirDialogoNaoModal(bool naoModal) { gDialogoNaoModal = naoModal; }

TConversaView::TConversaView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai)
    : TConversaView(opcoes, pasta, RecursoTexto(QStringLiteral("intencoes")), RecursoTexto(QStringLiteral("respostas")),
                    pai) {}

TConversaView::TConversaView(const TOpcoesJanela& opcoes, const QString& pasta, const std::string& intencoes,
                             const std::string& respostas, QWidget* pai)
    : QWidget(pai), FPasta(pasta.toStdString()), FSinal(std::make_shared<TSinalFecho>()) {
  FormCreate(opcoes, intencoes, respostas);
}

TConversaView::~TConversaView() {
  // FormDestroy
  {
    std::lock_guard<std::mutex> g(FSinal->trava);
    FSinal->fechando = true;
  }
  tmTique->stop();
  FLink.Fechar();
  FProcesso.reset();
  // The first preparation reads the mind and the text tables the process
  // tears down at exit: let it end first (the window is already gone from
  // the screen). A retraining touches only its own snapshot and is dropped.
  if (FThreadTreino && FThreadTreino->isRunning()) FThreadTreino->wait();
}

void TConversaView::FormCreate(const TOpcoesJanela& opcoes, const std::string& intencoes,
                               const std::string& respostas) {
  setWindowTitle(QString::fromUtf8(Ferramenta(TModo::Conversa).legenda));
  setFont(FonteDaJanela());
  resize(380, 480);
  setMinimumSize(300, 300);
  FMedidor = std::make_unique<TTextoConversa>(font());
  CriarControles();
  PedirTituloEscuro(this);

  if (opcoes.pid != 0) FProcesso = std::make_unique<TProcessoPet>(opcoes.pid);

  FMente = std::make_shared<TMente>(intencoes, respostas, FPasta);

  CarregarConversa();
  AtualizarTitulo();
  FDespacho.AoPrefixo(msg::ESTADO_, [this](std::string_view a) { FMente->AtualizarEstado(a); });
  FDespacho.AoPrefixo(msg::CATALOGO_, [this](std::string_view a) { FMente->AtualizarCatalogo(a); });
  FDespacho.AoInteiro(msg::MOSTRAR, [this](std::string_view) { Mostrar(); });
  FDespacho.AoPrefixo(msg::PRONTO_, [this](std::string_view a) { ResponderFeito(a); });
  if (!FLink.AbrirSocket(opcoes.porta, opcoes.portaPet))
    Logar("não foi possível abrir a porta " + std::to_string(opcoes.porta) + ": " + FLink.Erro());
  FLink.Enviar(msg::OI);
  if (!FMente->Nome().empty()) FLink.Enviar(std::string(msg::NOME) + " " + FMente->Nome());

  FBotaoAprendeu = Botao("btAprendeu", QStringLiteral("Aprendeu"), btPedidos->width() + 6, 26, pnTopo);
  FBotaoAprendeu->setStyleSheet(EstiloBotoes(FCores));
  FBotaoAprendeu->setToolTip(QStringLiteral("O que ela aprendeu"));
  static_cast<QHBoxLayout*>(pnTopo->layout())->insertWidget(1, FBotaoAprendeu);
  connect(FBotaoAprendeu, &QPushButton::clicked, this, &TConversaView::MostrarAprendidas);

  DefinirStatus(kStatusAcordando);
  AdicionarMensagem(true, false, Saudacao(FMente->Usuario()));

  tmTique->start();
  IniciarTreino();
  edTexto->setFocus();
}

void TConversaView::CriarControles() {
  Colorir(this, FCores.fundo, FCores.texto);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  pnTopo = new QWidget(this);
  pnTopo->setObjectName(QStringLiteral("pnTopo"));
  pnTopo->setFixedHeight(38);
  Colorir(pnTopo, FCores.painel, FCores.nota);
  auto* topo = new QHBoxLayout(pnTopo);
  topo->setContentsMargins(12, 6, 8, 6);
  topo->setSpacing(6);
  FStatus = kStatusInicial;
  lbStatus = new QLabel(Q(kStatusInicial), pnTopo);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbStatus->setMinimumWidth(0);
  lbStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  pnTopo->installEventFilter(this);
  btPedidos = Botao("btPedidos", QStringLiteral("Interações"), 90, 26, pnTopo);
  btNova = Botao("btNova", QStringLiteral("Limpar"), 80, 26, pnTopo);
  btPedidos->setProperty("larguraDesenho", 90);
  btNova->setProperty("larguraDesenho", 80);
  btPedidos->setStyleSheet(EstiloBotoes(FCores));
  btNova->setStyleSheet(EstiloBotoes(FCores));
  topo->addWidget(lbStatus, 1);
  topo->addWidget(btPedidos);
  topo->addWidget(btNova);
  raiz->addWidget(pnTopo);

  sbConversa = new QScrollArea(this);
  sbConversa->setObjectName(QStringLiteral("sbConversa"));
  sbConversa->setFrameShape(QFrame::NoFrame);
  sbConversa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbConversa->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sbConversa->setWidgetResizable(false);
  sbConversa->verticalScrollBar()->setSingleStep(30);
  sbConversa->verticalScrollBar()->setTracking(true);
  sbConversa->verticalScrollBar()->setStyleSheet(EstiloBarra(FCores));
  Colorir(sbConversa, FCores.fundo, FCores.texto);
  Colorir(sbConversa->viewport(), FCores.fundo, FCores.texto);
  pbConversa = new TPainelConversa(FModelo, *FMedidor, FCores, sbConversa);
  pbConversa->setObjectName(QStringLiteral("pbConversa"));
  pbConversa->aoRedimensionar = [this] { pbConversaResize(); };
  sbConversa->setWidget(pbConversa);
  sbConversa->viewport()->installEventFilter(this);
  raiz->addWidget(sbConversa, 1);

  pnBaixo = new QWidget(this);
  pnBaixo->setObjectName(QStringLiteral("pnBaixo"));
  pnBaixo->setFixedHeight(50);
  Colorir(pnBaixo, FCores.painel, FCores.texto);
  auto* baixo = new QHBoxLayout(pnBaixo);
  baixo->setContentsMargins(10, 10, 10, 10);
  baixo->setSpacing(8);
  edTexto = new QLineEdit(pnBaixo);
  edTexto->setObjectName(QStringLiteral("edTexto"));
  edTexto->setPlaceholderText(QStringLiteral("Fale com ela..."));
  edTexto->setFixedHeight(30);
  {
    QPalette p = edTexto->palette();
    p.setColor(QPalette::PlaceholderText, FCores.nota);
    edTexto->setPalette(p);
  }
  edTexto->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                        " border-radius: 6px; padding: 0 8px; selection-background-color: %4; }"
                                        "QLineEdit:focus { border-color: %4; }")
                             .arg(Rgb(FCores.caixaEntrada), Rgb(FCores.texto), Rgb(FCores.caixaEntrada.lighter(140)),
                                  Rgb(FCores.destaque)));
  btEnviar = new QPushButton(QStringLiteral("Enviar"), pnBaixo);
  btEnviar->setObjectName(QStringLiteral("btEnviar"));
  btEnviar->setFixedSize(82, 30);
  btEnviar->setCursor(Qt::PointingHandCursor);
  btEnviar->setStyleSheet(EstiloDestaque(FCores));
  baixo->addWidget(edTexto, 1);
  baixo->addWidget(btEnviar);
  raiz->addWidget(pnBaixo);
  setTabOrder(edTexto, btEnviar);

  tmTique = new QTimer(this);
  tmTique->setObjectName(QStringLiteral("tmTique"));
  tmTique->setInterval(100);

  connect(btEnviar, &QPushButton::clicked, this, &TConversaView::btEnviarClick);
  connect(edTexto, &QLineEdit::returnPressed, this, &TConversaView::Falar);
  connect(btNova, &QPushButton::clicked, this, &TConversaView::btNovaClick);
  connect(btPedidos, &QPushButton::clicked, this, &TConversaView::btPedidosClick);
  connect(tmTique, &QTimer::timeout, this, &TConversaView::tmTiqueTimer);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
}

bool TConversaView::eventFilter(QObject* alvo, QEvent* e) {
  // The paint box follows the conversation area's width; its height is the layout's.
  if (sbConversa && alvo == sbConversa->viewport() && e->type() == QEvent::Resize)
    pbConversa->resize(sbConversa->viewport()->width(), std::max(pbConversa->height(), FModelo.Altura()));
  else if (alvo == pnTopo && e->type() == QEvent::Resize)
    AjustarStatus();
  return QWidget::eventFilter(alvo, e);
}

QString TConversaView::TextoStatus() const { return QString::fromStdString(FStatus); }
QDialog* TConversaView::DialogoAprendidas() const { return FDialogo; }
QListWidget* TConversaView::ListaAprendidas() const { return FListaAprendidas; }

std::string TConversaView::Arquivo(const char* nome) const {
  return FPasta.empty() ? std::string() : FPasta + "/" + nome;
}

// ---- Talking ----

void TConversaView::btEnviarClick() {
  Falar();
  edTexto->setFocus();
}

void TConversaView::Falar() {
  const std::string frase(Aparar(edTexto->text().toStdString()));
  if (frase.empty()) return;
  edTexto->clear();
  AdicionarMensagem(false, false, frase);
  if (FPronta)
    Atender(frase);
  else
    FPendente = frase;  // answered once the mind is ready; a later phrase replaces it
}

void TConversaView::Atender(const std::string& frase) {
  const TPerfilConversa antes = PerfilDe(*FMente);
  TResposta r;
  try {
    r = FMente->Responder(frase);
  } catch (const std::exception& e) {
    // A phrase the mind could not handle gets no answer, never a crash.
    Logar(std::string("sem resposta: ") + e.what());
    return;
  }
  if (NaoEntendeu(r)) {
    RegistrarNaoEntendida(LinhaNaoEntendida(frase, r.opcao, r.confianca));
  } else if (!r.aprendizado.empty()) {
    RetirarNaoEntendida(FraseAprendida(r.aprendizado));
    DefinirStatus(kStatusAprendeu);
  }
  TAtendimento a = Atendimento(r);
  if (a.limpar) {
    FModelo.Limpar();
    Diagramar();
  }
  for (auto& e : a.entradas) AdicionarMensagem(e.dePet, e.ehNota, std::move(e.texto));
  for (const auto& m : a.mensagens) FLink.Enviar(m);
  IniciarRetreino();
  const TPerfilConversa depois = PerfilDe(*FMente);
  if (depois != antes) {
    SalvarConversa();
    AtualizarTitulo();
    if (depois.nome != antes.nome) FLink.Enviar(std::string(msg::NOME) + " " + depois.nome);
  }
}

void TConversaView::ResponderFeito(std::string_view json) {
  if (!FPronta) return;  // comments before the mind is ready are dropped
  TResposta r;
  try {
    r = FMente->ResponderFeito(json);
  } catch (const std::exception& e) {
    Logar(std::string("sem comentário do pedido feito: ") + e.what());
    return;
  }
  if (!r.texto.empty()) AdicionarMensagem(true, false, r.texto);
  if (!r.pose.empty()) FLink.Enviar(std::string(msg::POSE) + " " + r.pose);
}

void TConversaView::btNovaClick() {
  // Only the bubbles go: the mind keeps its memory and pending questions.
  FModelo.Limpar();
  AdicionarMensagem(true, false, Saudacao(FMente->Usuario()));
  edTexto->setFocus();
}

void TConversaView::btPedidosClick() {
  FLink.Enviar(std::string(msg::ABRIR) + " pedidos");
  edTexto->setFocus();
}

void TConversaView::AdicionarMensagem(bool dePet, bool ehNota, std::string texto) {
  FModelo.AdicionarMensagem(dePet, ehNota, std::move(texto));
  Diagramar();
  RolarParaFim();
}

void TConversaView::Diagramar() {
  const int largura = pbConversa->width();
  if (!FModelo.Diagramar(largura, [this](const std::string& t, int32_t l, bool n) { return FMedidor->Medir(t, l, n); }))
    return;
  const int altura = std::max(FModelo.Altura(), sbConversa->viewport()->height());
  if (pbConversa->height() != altura) pbConversa->resize(largura, altura);
  pbConversa->update();
}

void TConversaView::pbConversaResize() {
  if (pbConversa->width() != FModelo.LarguraFeita()) Diagramar();
}

void TConversaView::RolarParaFim() {
  QScrollBar* barra = sbConversa->verticalScrollBar();
  barra->setValue(barra->maximum());
  // The range may still grow once the layout settles.
  QTimer::singleShot(0, this, [this] {
    QScrollBar* b = sbConversa->verticalScrollBar();
    b->setValue(b->maximum());
  });
}

void TConversaView::AtualizarTitulo() { setWindowTitle(Q(TituloConversa(FMente->Nome()))); }

void TConversaView::DefinirStatus(const char* texto) {
  FStatus = texto;
  lbStatus->setText(QString::fromUtf8(texto));
  AjustarStatus();
}

void TConversaView::AjustarStatus() {
  // The three buttons leave the status little room in a narrow window. In
  // turn: a smaller face, buttons narrowed to their captions, and only then
  // an elided status (whole in its tooltip), so nothing is ever cut.
  if (!pnTopo || !FBotaoAprendeu) return;
  QPushButton* botoes[] = {FBotaoAprendeu, btPedidos, btNova};
  const int desenho[] = {btPedidos->property("larguraDesenho").toInt() + 6,
                         btPedidos->property("larguraDesenho").toInt(), btNova->property("larguraDesenho").toInt()};
  const QString texto = QString::fromUtf8(FStatus.c_str());
  QFont f = font();
  int livre = pnTopo->width() - 12 - 8 - 3 * 6;
  int soma = desenho[0] + desenho[1] + desenho[2];
  int larguras[3] = {desenho[0], desenho[1], desenho[2]};
  if (QFontMetrics(f).horizontalAdvance(texto) > livre - soma) {
    f.setPixelSize(12);
    int falta = QFontMetrics(f).horizontalAdvance(texto) - (livre - soma);
    for (int i = 0; i < 3 && falta > 0; ++i) {
      const int minimo = botoes[i]->fontMetrics().horizontalAdvance(botoes[i]->text()) + 20;
      const int tira = std::min(falta, std::max(0, larguras[i] - minimo));
      larguras[i] -= tira;
      falta -= tira;
    }
    soma = larguras[0] + larguras[1] + larguras[2];
  }
  for (int i = 0; i < 3; ++i)
    if (botoes[i]->width() != larguras[i]) botoes[i]->setFixedWidth(larguras[i]);
  if (lbStatus->font() != f) lbStatus->setFont(f);
  const int espaco = std::max(0, livre - soma);
  const QString visivel = QFontMetrics(f).elidedText(texto, Qt::ElideRight, espaco);
  lbStatus->setText(visivel);
  lbStatus->setToolTip(visivel == texto ? QString() : texto);
}

// ---- Receiving ----

void TConversaView::tmTiqueTimer() {
  FLink.LerSocket(FDespacho);
  if (FProcesso && FProcesso->Aberto() && FProcesso->Terminou()) close();
}

void TConversaView::Mostrar() {
  TrazerParaFrente(this);
  if (edTexto->isEnabled() && edTexto->isVisible()) edTexto->setFocus();
}

// ---- Placement and profile ----

void TConversaView::CarregarConversa() {
  TConfigConversa c = CarregarConfigConversa(Arquivo(Ferramenta(TModo::Conversa).colocacao), AreaUtil());
  resize(std::max(c.colocacao.largura, minimumWidth()), std::max(c.colocacao.altura, minimumHeight()));
  move(c.colocacao.esquerda, c.colocacao.topo);
  AplicarPerfil(c.perfil, *FMente);
}

void TConversaView::SalvarConversa() {
  if (FPasta.empty()) return;
  const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  // The client area's corner, which is what move() places before the window
  // is first shown on X11: saving the frame's corner would walk the window up
  // by its title bar at every start.
  TColocacao c{width(), height(), geometry().x(), geometry().y()};
  SalvarConfigConversa(Arquivo(Ferramenta(TModo::Conversa).colocacao), normal ? &c : nullptr, PerfilDe(*FMente));
}

void TConversaView::closeEvent(QCloseEvent* e) {
  SalvarConversa();
  if (FDialogo) FDialogo->reject();
  e->accept();
}

// ---- Training ----

void TConversaView::IniciarTreino() {
  std::shared_ptr<TMente> mente = FMente;
  std::shared_ptr<TSinalFecho> sinal = FSinal;
  QThread* t = QThread::create([this, mente, sinal] {
    try {
      mente->Preparar();
    } catch (const std::exception& e) {
      // Untrained, the mind still answers by its rules.
      Logar(std::string("a rede não ficou pronta: ") + e.what());
    }
    std::lock_guard<std::mutex> g(sinal->trava);
    if (sinal->fechando) return;
    QMetaObject::invokeMethod(this, [this] { TreinoPronto(); }, Qt::QueuedConnection);
  });
  t->setStackSize(kPilhaDosTrabalhadores);
  connect(t, &QThread::finished, t, &QObject::deleteLater);
  FThreadTreino = t;
  t->start();
}

void TConversaView::TreinoPronto() {
  FPronta = true;
  DefinirStatus(kStatusPronta);
  if (FBotaoEsquecer) FBotaoEsquecer->setEnabled(true);
  if (!FPendente.empty()) {
    std::string frase = std::move(FPendente);
    FPendente.clear();
    Atender(frase);
  }
}

void TConversaView::IniciarRetreino() {
  if (FRetreinando || !FPronta || !FMente->PrecisaTreinar()) return;
  FRetreinando = true;
  DefinirStatus(kStatusAprendendo);
  std::shared_ptr<TTreinoRede> treino(FMente->NovoTreino());
  std::shared_ptr<TSinalFecho> sinal = FSinal;
  QThread* t = QThread::create([this, treino, sinal] {
    bool treinou = true;
    try {
      treino->Treinar();
    } catch (const std::exception& e) {
      Logar(std::string("o treino falhou: ") + e.what());
      treinou = false;
    }
    std::lock_guard<std::mutex> g(sinal->trava);
    if (sinal->fechando) return;  // thrown away, its network with it
    QMetaObject::invokeMethod(this, [this, treino, treinou] { RetreinoPronto(treino, treinou); },
                              Qt::QueuedConnection);
  });
  t->setStackSize(kPilhaDosTrabalhadores);
  connect(t, &QThread::finished, t, &QObject::deleteLater);
  t->start();
}

void TConversaView::RetreinoPronto(const std::shared_ptr<TTreinoRede>& treino, bool treinou) {
  if (treinou) FMente->AdotarRede(*treino);
  treino->FRedeNova.reset();
  FRetreinando = false;
  DefinirStatus(kStatusPronta);
  // Lessons stored while it trained start the next round. A failed round
  // waits for the next answer instead of retrying at once.
  if (treinou) IniciarRetreino();
}

// ---- The log of phrases not understood ----

void TConversaView::RegistrarNaoEntendida(const std::string& linha) {
  if (!FPasta.empty()) zelu::RegistrarNaoEntendida(Arquivo("aprender.txt"), linha);
}

void TConversaView::RetirarNaoEntendida(const std::string& frase) {
  if (!FPasta.empty()) zelu::RetirarNaoEntendida(Arquivo("aprender.txt"), frase);
}

// ---- "O que ela aprendeu" ----

void TConversaView::MostrarAprendidas() {
  if (FDialogo) {
    TrazerParaFrente(FDialogo);
    return;
  }
  auto* d = new QDialog(this);
  d->setObjectName(QStringLiteral("dlgAprendidas"));
  d->setWindowTitle(QStringLiteral("O que ela aprendeu"));
  d->setFont(font());
  d->resize(520, 380);
  Colorir(d, FCores.fundo, FCores.texto);
  auto* raiz = new QVBoxLayout(d);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  auto* ajuda = new QLabel(
      QStringLiteral("O que você ensinou na conversa. Para ensinar: quando ela não entender, explique de outro jeito "
                     "(ou diga \"não era isso\"); para uma resposta nova: \"quando eu disser ..., responde ...\". "
                     "\"Esquece o que eu te ensinei\" desfaz a última."),
      d);
  ajuda->setWordWrap(true);
  ajuda->setContentsMargins(10, 10, 10, 10);
  {
    QPalette p = ajuda->palette();
    p.setColor(QPalette::WindowText, FCores.nota);
    ajuda->setPalette(p);
  }
  raiz->addWidget(ajuda);

  auto* meio = new QWidget(d);
  auto* meioLayout = new QVBoxLayout(meio);
  meioLayout->setContentsMargins(10, 0, 10, 10);
  auto* lista = new QListWidget(meio);
  lista->setObjectName(QStringLiteral("lsAprendidas"));
  lista->setFrameShape(QFrame::NoFrame);
  lista->setWordWrap(true);
  lista->setTextElideMode(Qt::ElideNone);
  lista->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border-radius: 6px; padding: 4px; outline: 0; }"
                                      "QListWidget::item { padding: 5px 6px; border-radius: 4px; }"
                                      "QListWidget::item:selected { background: %3; color: %2; }"
                                      "QListWidget::item:hover:!selected { background: %4; }")
                           .arg(Rgb(FCores.painel), Rgb(FCores.texto), Rgb(FCores.destaque), Rgb(FCores.caixaEntrada)));
  lista->verticalScrollBar()->setStyleSheet(EstiloBarra(FCores));
  meioLayout->addWidget(lista);
  raiz->addWidget(meio, 1);

  auto* barra = new QWidget(d);
  barra->setFixedHeight(46);
  Colorir(barra, FCores.painel, FCores.texto);
  auto* barraLayout = new QHBoxLayout(barra);
  barraLayout->setContentsMargins(8, 8, 8, 8);
  barraLayout->setSpacing(8);
  barraLayout->addStretch(1);
  auto* esquecer = new QPushButton(QStringLiteral("Esquecer"), barra);
  esquecer->setObjectName(QStringLiteral("btEsquecer"));
  esquecer->setFixedSize(110, 30);
  esquecer->setStyleSheet(EstiloBotoes(FCores));
  // Forgetting changes the phrase list, which the first preparation may still be reading.
  esquecer->setEnabled(FPronta);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), barra);
  fechar->setObjectName(QStringLiteral("btFechar"));
  fechar->setFixedSize(90, 30);
  fechar->setStyleSheet(EstiloDestaque(FCores));
  barraLayout->addWidget(esquecer);
  barraLayout->addWidget(fechar);
  raiz->addWidget(barra);

  connect(esquecer, &QPushButton::clicked, this, &TConversaView::EsquecerClick);
  connect(fechar, &QPushButton::clicked, d, &QDialog::reject);

  FDialogo = d;
  FListaAprendidas = lista;
  FBotaoEsquecer = esquecer;
  PreencherAprendidas();
  PedirTituloEscuro(d);
  // Centred on the chat window, but kept on its screen: the chat usually
  // sits at the right edge and the dialog is wider.
  QRect alvo(QPoint(0, 0), d->size());
  alvo.moveCenter(frameGeometry().center());
  if (QScreen* tela = screen()) {
    const QRect area = tela->availableGeometry();
    alvo.moveLeft(std::max(area.left(), std::min(alvo.left(), area.right() - alvo.width() - 8)));
    alvo.moveTop(std::max(area.top(), std::min(alvo.top(), area.bottom() - alvo.height() - 8)));
  }
  d->move(alvo.topLeft());

  if (gDialogoNaoModal) {
    connect(d, &QDialog::finished, this, &TConversaView::FecharAprendidas);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return;
  }
  d->exec();
  FecharAprendidas();
  delete FDialogo.data();
}

void TConversaView::FecharAprendidas() {
  FListaAprendidas = nullptr;
  FBotaoEsquecer = nullptr;
  edTexto->setFocus();
}

void TConversaView::PreencherAprendidas() {
  if (!FListaAprendidas) return;
  FListaAprendidas->clear();
  const int n = static_cast<int>(FMente->Aprendidas().size());
  for (int i = n - 1; i >= 0; --i) {
    auto* item = new QListWidgetItem(Q(FMente->DescreverAprendida(i)));
    item->setData(Qt::UserRole, i);
    FListaAprendidas->addItem(item);
  }
  if (FListaAprendidas->count() == 0) {
    auto* item = new QListWidgetItem(QStringLiteral("(nada ainda)"));
    item->setData(Qt::UserRole, -1);
    item->setFlags(Qt::ItemIsEnabled);
    FListaAprendidas->addItem(item);
  }
}

void TConversaView::EsquecerClick() {
  if (!FListaAprendidas || !FPronta) return;
  QListWidgetItem* item = FListaAprendidas->currentItem();
  if (!item || !item->isSelected() || FMente->Aprendidas().empty()) return;
  const int indice = item->data(Qt::UserRole).toInt();
  if (indice < 0) return;
  FMente->EsquecerLinha(indice);
  PreencherAprendidas();
  IniciarRetreino();
}

}  // namespace zelu

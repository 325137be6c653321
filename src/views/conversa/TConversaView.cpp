#include "views/conversa/TConversaView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <future>

#include "core/base/Ini.h"
#include "core/base/Texto.h"
#include "core/contrato/Mensagens.h"
#include "core/conversa/ConfigConversa.h"
#include "core/mente/ZeluMente.h"
#include "platform/Janelas.h"
#include "platform/Recursos.h"

namespace zelu {

namespace {

bool gDialogoNaoModal = false;

// Stylesheet buttons: 6 pixels of padding and a 1-pixel border on each side.
constexpr int kMolduraDoBotao = 2 * (6 + 1);

// Whole pixels a text needs: its advance rounded up, and one more, since an
// elided text must fit strictly inside its width.
int LarguraInteira(const QFont& f, const QString& texto) {
  return static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(texto))) + 1;
}

}  // namespace

void TConversaView::DefinirDialogoNaoModal(bool naoModal) { gDialogoNaoModal = naoModal; }

TConversaView::TConversaView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai)
    : TConversaView(opcoes, pasta, RecursoTexto(QStringLiteral("intencoes")), RecursoTexto(QStringLiteral("respostas")),
                    pai) {}

TConversaView::TConversaView(const TOpcoesJanela& opcoes, const QString& pasta, const std::string& intencoes,
                             const std::string& respostas, QWidget* pai)
    : TJanelaFerramenta(Ferramenta(TModo::Conversa), opcoes, pasta, pai) {
  FormCreate(intencoes, respostas);
}

// Closing: the first preparation reads the mind and the text tables the
// process tears down at exit, so it is waited for; a retraining touches only
// its own snapshot and is dropped.
TConversaView::~TConversaView() { EncerrarTrabalhos(); }

void TConversaView::FormCreate(const std::string& intencoes, const std::string& respostas) {
  // The mind reads its texts (a good part of the start) on a thread of its
  // own while the widgets are built; it touches nothing of the window.
  auto mente = std::async(std::launch::async, [&intencoes, &respostas, pasta = Pasta()] {
    return std::make_shared<TMente>(intencoes, respostas, pasta);
  });
  setMinimumSize(300, 300);
  FMedidor = std::make_unique<TTextoConversa>(font());
  CriarControles();

  FMente = mente.get();
  FAtendente = std::make_unique<TAtendente>(*FMente, Arquivo("aprender.txt"));
  Despacho().AoPrefixo(msg::ESTADO_, [this](std::string_view a) {
    FPetFalou = true;
    FMente->AtualizarEstado(a);
  });
  Despacho().AoPrefixo(msg::CATALOGO_, [this](std::string_view a) {
    FPetFalou = true;
    FMente->AtualizarCatalogo(a);
  });
  Despacho().AoPrefixo(msg::PRONTO_, [this](std::string_view a) {
    FPetFalou = true;
    if (FPronta) Executar(FAtendente->AtenderFeito(a));  // comments before the mind is ready are dropped
  });

  btAprendeu = Botao("btAprendeu", QStringLiteral("Aprendeu"), btPedidos->width() + 6, 26, pnTopo);
  btAprendeu->setStyleSheet(EstiloBotoes(FCores));
  btAprendeu->setToolTip(QStringLiteral("O que ela aprendeu"));
  btAprendeu->setProperty("larguraDesenho", btPedidos->width() + 6);
  static_cast<QHBoxLayout*>(pnTopo->layout())->insertWidget(1, btAprendeu);
  connect(btAprendeu, &QPushButton::clicked, this, &TConversaView::MostrarAprendidas);

  DefinirStatus(kStatusAcordando);
  Iniciar();  // placement and profile, the link and "OI", the tick
  if (!FMente->Nome().empty()) Enviar(msg::MensagemNome(FMente->Nome()));
  AtualizarTitulo();
  AdicionarMensagem(true, false, Saudacao(FMente->Usuario()));
  IniciarTreino();
  edTexto->setFocus();
}

void TConversaView::CriarControles() {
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

  connect(btEnviar, &QPushButton::clicked, this, &TConversaView::btEnviarClick);
  connect(edTexto, &QLineEdit::returnPressed, this, &TConversaView::Falar);
  connect(btNova, &QPushButton::clicked, this, &TConversaView::btNovaClick);
  connect(btPedidos, &QPushButton::clicked, this, &TConversaView::btPedidosClick);

  // When it shows the latest entry it keeps showing it, whatever changes
  // the height (a resize, a new layout); scrolled up, it stays put.
  QScrollBar* barra = sbConversa->verticalScrollBar();
  connect(barra, &QScrollBar::valueChanged, this, [this, barra](int v) { FNoFim = v >= barra->maximum(); });
  connect(barra, &QScrollBar::rangeChanged, this, [this, barra](int, int maximo) {
    if (FNoFim) barra->setValue(maximo);
  });
}

bool TConversaView::eventFilter(QObject* alvo, QEvent* e) {
  // The paint box follows the conversation area's width; its height is the layout's.
  if (sbConversa && alvo == sbConversa->viewport() && e->type() == QEvent::Resize)
    pbConversa->resize(sbConversa->viewport()->width(), std::max(pbConversa->height(), FModelo.Altura()));
  else if (alvo == pnTopo && e->type() == QEvent::Resize)
    AjustarStatus();
  return TJanelaFerramenta::eventFilter(alvo, e);
}

QWidget* TConversaView::FocoAoMostrar() { return edTexto; }

QString TConversaView::TextoStatus() const { return QString::fromStdString(FStatus); }
QDialog* TConversaView::DialogoAprendidas() const { return FDialogo; }
QListWidget* TConversaView::ListaAprendidas() const { return FDialogo ? FDialogo->Lista() : nullptr; }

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
  TAtendimento a = FAtendente->Atender(frase);
  if (!a.respondeu) return;
  if (!a.aprendida.empty()) DefinirStatus(kStatusAprendeu);
  const bool perfilMudou = a.perfilMudou;
  Executar(std::move(a));
  IniciarRetreino();
  if (perfilMudou) {
    SalvarConfiguracao();
    AtualizarTitulo();
  }
}

void TConversaView::Executar(TAtendimento a) {
  if (!a.respondeu) return;
  if (a.limpar) {
    FModelo.Limpar();
    Diagramar();
  }
  // The notes say what was sent; with no pet answering nothing arrived, and
  // "faz: dormir" alone would read as if she obeyed.
  const bool semPet = !a.mensagens.empty() && !(LinkAberto() && FPetFalou);
  for (auto& e : a.entradas)
    AdicionarMensagem(e.dePet, e.ehNota, semPet && e.ehNota ? NotaSemPet(e.texto) : std::move(e.texto));
  for (const auto& m : a.mensagens) Enviar(m);
}

std::string TConversaView::NotaSemPet(const std::string& nota) {
  return nota + " · não chegou ao pet (ela não está respondendo)";
}

void TConversaView::btNovaClick() {
  // Only the bubbles go: the mind keeps its memory and pending questions.
  FModelo.Limpar();
  AdicionarMensagem(true, false, Saudacao(FMente->Usuario()));
  edTexto->setFocus();
}

void TConversaView::btPedidosClick() {
  Enviar(std::string(msg::ABRIR) + " " + Ferramenta(TModo::Pedidos).nome);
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
  FNoFim = true;
  QScrollBar* barra = sbConversa->verticalScrollBar();
  barra->setValue(barra->maximum());
  // The range may still grow once the layout settles.
  QTimer::singleShot(0, this, [this] {
    QScrollBar* b = sbConversa->verticalScrollBar();
    if (FNoFim) b->setValue(b->maximum());
  });
}

void TConversaView::AtualizarTitulo() {
  QString titulo = Q(TituloConversa(FMente->Nome()));
  if (!AvisoDoLink().isEmpty()) titulo += QStringLiteral(" (sem o pet)");
  setWindowTitle(titulo);
}

void TConversaView::DefinirStatus(const char* texto) {
  FStatus = texto;
  AjustarStatus();
}

void TConversaView::AvisarSemLink(const QString&) {
  AjustarStatus();
  AtualizarTitulo();
}

void TConversaView::AjustarStatus() {
  // The three buttons leave the status little room in a narrow window. In
  // turn: a smaller face, buttons narrowed to their measured captions, and
  // only then an elided status (whole in its tooltip), so nothing is ever cut.
  if (!pnTopo || !btAprendeu) return;
  QPushButton* botoes[] = {btAprendeu, btPedidos, btNova};
  int larguras[3];
  QFont f = font();
  const int livre = pnTopo->width() - 12 - 8 - 3 * 6;
  int soma = 0;
  // Without the pet the status says so while it fits whole; narrower, the
  // caption and the tooltip still say it.
  const QString status = QString::fromUtf8(FStatus.c_str());
  QString texto;
  for (const QString& t : {AvisoDoLink().isEmpty() ? QString() : status + QStringLiteral(" · sem o pet"), status}) {
    if (t.isEmpty()) continue;
    texto = t;
    for (int i = 0; i < 3; ++i) larguras[i] = botoes[i]->property("larguraDesenho").toInt();
    f = font();
    soma = larguras[0] + larguras[1] + larguras[2];
    if (LarguraInteira(f, texto) > livre - soma) {
      f.setPixelSize(12);
      int falta = LarguraInteira(f, texto) - (livre - soma);
      for (int i = 0; i < 3 && falta > 0; ++i) {
        const int minimo = LarguraInteira(botoes[i]->font(), botoes[i]->text()) + kMolduraDoBotao;
        const int tira = std::min(falta, std::max(0, larguras[i] - minimo));
        larguras[i] -= tira;
        falta -= tira;
      }
      soma = larguras[0] + larguras[1] + larguras[2];
      if (falta > 0) continue;  // the plain status is tried next
    }
    break;
  }
  for (int i = 0; i < 3; ++i)
    if (botoes[i]->width() != larguras[i]) botoes[i]->setFixedWidth(larguras[i]);
  if (lbStatus->font() != f) lbStatus->setFont(f);
  const int espaco = std::max(0, livre - soma);
  const QString visivel = QFontMetrics(f).elidedText(texto, Qt::ElideRight, espaco);
  lbStatus->setText(visivel);
  QString dica = visivel == texto ? QString() : texto;
  if (!AvisoDoLink().isEmpty()) dica = dica.isEmpty() ? AvisoDoLink() : dica + QLatin1Char('\n') + AvisoDoLink();
  lbStatus->setToolTip(dica);
}

// ---- Placement and profile ("conversa.ini") ----

TColocacao TConversaView::ColocacaoPadrao(const TRetangulo& area, int32_t largura) const {
  return ColocacaoPadraoConversa(area, largura);
}

TColocacao TConversaView::Alcancavel(const TColocacao& lida, const TRetangulo& area) const {
  return ColocacaoAlcancavel(lida, area);
}

void TConversaView::LerConfiguracao(const TIni& ini) { AplicarPerfil(LerPerfil(ini), *FMente); }

void TConversaView::EscreverConfiguracao(TIni& ini) { EscreverPerfil(ini, PerfilDe(*FMente)); }

void TConversaView::closeEvent(QCloseEvent* e) {
  // A training still running is of no use to a closed chat, and the process
  // would wait for it (minutes with many lessons) after its pet is gone.
  FMente->PararTreino();
  FAtendente->SalvarPendentes();
  if (FDialogo) FDialogo->reject();
  TJanelaFerramenta::closeEvent(e);  // saves the placement and the profile
}

// ---- Training ----

void TConversaView::IniciarTreino() {
  std::shared_ptr<TMente> mente = FMente;
  // Untrained (a failed preparation is logged), the mind still answers by its rules.
  EmSegundoPlano([mente] { mente->Preparar(); }, [this](bool) { TreinoPronto(); }, true);
}

void TConversaView::TreinoPronto() {
  FPronta = true;
  DefinirStatus(kStatusPronta);
  if (FDialogo) FDialogo->PermitirEsquecer(true);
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
  // Thrown away with its network when the window is gone first.
  EmSegundoPlano([treino] { treino->Treinar(); }, [this, treino](bool treinou) { RetreinoPronto(treino, treinou); });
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

// ---- "O que ela aprendeu" ----

void TConversaView::MostrarAprendidas() {
  if (FDialogo) {
    TrazerParaFrente(FDialogo);
    return;
  }
  auto* d = new TDialogoAprendidas(*FMente, FCores, this);
  d->PermitirEsquecer(FPronta);
  d->aoEsquecer = [this] { IniciarRetreino(); };
  d->Posicionar(*this);
  FDialogo = d;
  if (gDialogoNaoModal) {
    connect(d, &QDialog::finished, this, [this] { edTexto->setFocus(); });
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return;
  }
  d->exec();
  edTexto->setFocus();
  delete FDialogo.data();
}

}  // namespace zelu

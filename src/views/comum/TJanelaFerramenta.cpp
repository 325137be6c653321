#include "views/comum/TJanelaFerramenta.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <mutex>

#include "core/base/Ini.h"
#include "core/base/Log.h"
#include "core/contrato/Mensagens.h"
#include "platform/Janelas.h"
#include "platform/PedidoDeFim.h"
#include "platform/ProcessoPet.h"

namespace zelu {

// Raised when the window goes away; a job that finishes afterwards throws its
// result away instead of calling into a window that no longer exists. The
// mutex makes "check the flag, post the result" one step for the worker.
struct TJanelaFerramenta::TSinalFecho {
  std::mutex trava;
  bool fechando = false;
};

namespace {
constexpr int kPilhaDosTrabalhos = 4 * 1024 * 1024;  // the network's training recurses little but uses big frames
}

TJanelaFerramenta::TJanelaFerramenta(const TFerramenta& ferramenta, const TOpcoesJanela& opcoes, const QString& pasta,
                                     QWidget* pai)
    : QWidget(pai),
      FFerramenta(ferramenta),
      FOpcoes(opcoes),
      FPasta(pasta.toStdString()),
      FEscala(this),
      FSinal(std::make_shared<TSinalFecho>()) {
  setWindowTitle(QString::fromUtf8(ferramenta.legenda));
  setFont(FonteDaJanela());
  Colorir(this, FCoresBase.fundo, FCoresBase.texto);
  tmTique = new QTimer(this);
  tmTique->setObjectName(QStringLiteral("tmTique"));
  tmTique->setInterval(ferramenta.tiqueMs > 0 ? ferramenta.tiqueMs : 100);
  connect(tmTique, &QTimer::timeout, this, &TJanelaFerramenta::Tique);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
  if (opcoes.pid != 0) FProcesso = std::make_unique<TProcessoPet>(opcoes.pid);
}

TJanelaFerramenta::~TJanelaFerramenta() { EncerrarTrabalhos(); }

void TJanelaFerramenta::EncerrarTrabalhos() {
  {
    std::lock_guard<std::mutex> g(FSinal->trava);
    FSinal->fechando = true;
  }
  tmTique->stop();
  FLink.Fechar();
  FProcesso.reset();
  for (const auto& t : FEsperar)
    if (t && t->isRunning()) t->wait();
  FEsperar.clear();
}

void TJanelaFerramenta::Iniciar() {
  PedirTituloEscuro(this);
  CarregarColocacao();
  if (FMostrarComPagina)
    FDespacho.AoComeco(msg::MOSTRAR, [this](std::string_view p) { Mostrar(p); });
  else
    FDespacho.AoInteiro(msg::MOSTRAR, [this](std::string_view) { Mostrar({}); });
  if (FFerramenta.porta == 0) {
    // A tool without a port of its own (the support window) only watches the pet.
  } else if (FLink.AbrirSocket(FOpcoes.porta, FOpcoes.portaPet)) {
    FLink.Enviar(msg::OI);
  } else {
    // The window works on without the pet, and says so.
    Logar("não foi possível abrir a porta " + std::to_string(FOpcoes.porta) + ": " + FLink.Erro());
    FAvisoDoLink = QStringLiteral("Sem ligação com o pet: a porta %1 não abriu").arg(FOpcoes.porta);
    AvisarSemLink(FAvisoDoLink);
  }
  tmTique->start();
  // SIGTERM or SIGINT: closed as when the pet ends.
  AoPedidoDeFim(this, [this] {
    tmTique->stop();
    close();
  });
}

void TJanelaFerramenta::tmTiqueTimer() {
  if (FProcesso && FProcesso->Aberto() && FProcesso->Terminou()) {
    tmTique->stop();
    close();
    return;
  }
  FLink.LerSocket(FDespacho);
}

void TJanelaFerramenta::Tique() {
  tmTiqueTimer();
  if (tmTique->isActive()) DepoisDoTique();
}

std::string TJanelaFerramenta::Arquivo(std::string_view nome) const {
  return FPasta.empty() || nome.empty() ? std::string() : FPasta + "/" + std::string(nome);
}

void TJanelaFerramenta::Mostrar(std::string_view) {
  TrazerParaFrente(this);
  QWidget* foco = FocoAoMostrar();
  if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
}

TRetangulo TJanelaFerramenta::AreaUtil() const {
  QScreen* tela = QGuiApplication::screenAt(geometry().center());
  if (!tela) tela = QGuiApplication::primaryScreen();
  if (!tela) return {0, 0, 1024, 768};
  const QRect r = tela->availableGeometry();
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

TColocacao TJanelaFerramenta::ColocacaoPadrao(const TRetangulo& a, int32_t largura) const {
  const int32_t l = largura > 0 ? largura : 400, h = 500;
  return {l, h, a.esquerda + (a.Largura() - l) / 2, a.topo + (a.Altura() - h) / 2};
}

TColocacao TJanelaFerramenta::Alcancavel(const TColocacao& lida, const TRetangulo& area) const {
  const TColocacao p = ColocacaoPadrao(area, lida.largura);
  return ColocacaoAlcancavel(lida, area, p.esquerda, p.topo);
}

void TJanelaFerramenta::CarregarColocacao() {
  const std::string arquivo = Arquivo(FFerramenta.colocacao);
  const TIni ini(arquivo);  // no file (or no folder): every default
  const TRetangulo area = AreaUtil();
  // The file's sizes are cut to the work area before any rule uses them:
  // a default corner worked out from a width of 100000 is far off screen.
  const TColocacao padrao = ColocacaoPadrao(area, 0);
  const auto larguraUsavel = [&](int32_t largura) {
    return largura <= 0 ? 0 : TamanhoNaArea({largura, padrao.altura, 0, 0}, area, padrao).largura;
  };
  TColocacao lida = LerColocacao(ini, [&](int32_t largura) { return ColocacaoPadrao(area, larguraUsavel(largura)); });
  lida = TamanhoNaArea(lida, area, padrao);
  // The frame is not known before the window manager has it: the client
  // area goes on the work area now, the frame once it is shown.
  const TColocacao c = DentroDaArea(Alcancavel(lida, area), area, {}, minimumWidth(), minimumHeight());
  resize(std::max(c.largura, minimumWidth()), std::max(c.altura, minimumHeight()));
  move(c.esquerda, c.topo);
  FPedida = c;
  LerConfiguracao(ini);
}

void TJanelaFerramenta::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FConferencias >= 0) return;
  // The window manager frames the window a moment after it is mapped: look
  // every 50 ms for a second at most.
  FConferencias = 20;
  FConferir = new QTimer(this);
  FConferir->setInterval(50);
  connect(FConferir, &QTimer::timeout, this, &TJanelaFerramenta::ConferirMoldura);
  FConferir->start();
}

void TJanelaFerramenta::ConferirMoldura() {
  const QRect cliente = geometry(), moldura = frameGeometry();
  const TMoldura m{cliente.left() - moldura.left(), cliente.top() - moldura.top(), moldura.right() - cliente.right(),
                   moldura.bottom() - cliente.bottom()};
  if (m == TMoldura{} && --FConferencias > 0) return;
  FConferir->stop();
  FConferir->deleteLater();
  FConferir = nullptr;
  FConferencias = 0;
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // The client area where it was asked for (move() before the first show
  // places it on X11, but the frame on some platforms: offscreen), and the
  // frame on the work area.
  const TColocacao agora{cliente.width(), cliente.height(), cliente.x(), cliente.y()};
  const TColocacao certa = DentroDaArea({agora.largura, agora.altura, FPedida.esquerda, FPedida.topo}, AreaUtil(), m,
                                        minimumWidth(), minimumHeight());
  if (certa == agora) return;
  resize(certa.largura, certa.altura);
  // Shown, move() places the frame.
  move(certa.esquerda - m.esquerda, certa.topo - m.topo);
}

bool TJanelaFerramenta::SalvarConfiguracao() {
  const std::string arquivo = Arquivo(FFerramenta.colocacao);
  if (arquivo.empty()) return true;
  TIni ini(arquivo);
  const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  // The client area's corner, which is what move() places before the window
  // is first shown on X11 (and where the frame check puts it elsewhere):
  // saving the frame's corner would walk the window up by its title bar at
  // every start.
  // Closed before its frame was checked and still where the platform put it
  // (the frame at the place asked for, offscreen): the place it was given.
  const QPoint pedido(FPedida.esquerda, FPedida.topo);
  const QPoint deslocado = pedido + geometry().topLeft() - frameGeometry().topLeft();
  const QPoint canto = FConferencias > 0 && geometry().topLeft() == deslocado ? pedido : geometry().topLeft();
  if (normal) EscreverColocacao(ini, {width(), height(), canto.x(), canto.y()});
  EscreverConfiguracao(ini);
  if (ini.Salvar()) return true;
  Logar("não foi possível gravar " + arquivo);
  return false;
}

void TJanelaFerramenta::closeEvent(QCloseEvent* e) {
  SalvarConfiguracao();
  e->accept();
}

QThread* TJanelaFerramenta::EmSegundoPlano(std::function<void()> trabalho, std::function<void(bool)> pronto,
                                           bool esperarAoFechar) {
  std::shared_ptr<TSinalFecho> sinal = FSinal;
  QThread* t = QThread::create([this, sinal, trabalho = std::move(trabalho), pronto = std::move(pronto)]() mutable {
    bool ok = true;
    try {
      trabalho();
    } catch (const std::exception& e) {
      Logar(std::string("um trabalho em segundo plano falhou: ") + e.what());
      ok = false;
    } catch (...) {
      Logar("um trabalho em segundo plano falhou");
      ok = false;
    }
    std::lock_guard<std::mutex> g(sinal->trava);
    if (sinal->fechando) return;  // thrown away with the window
    QMetaObject::invokeMethod(
        this, [pronto = std::move(pronto), ok] { pronto(ok); }, Qt::QueuedConnection);
  });
  t->setStackSize(kPilhaDosTrabalhos);
  connect(t, &QThread::finished, t, &QObject::deleteLater);
  if (esperarAoFechar) FEsperar.emplace_back(t);
  t->start();
  return t;
}

}  // namespace zelu

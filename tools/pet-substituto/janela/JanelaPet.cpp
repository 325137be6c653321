/*
 * Shows the pet in a small window shaped like her and turns the mouse into clicks and drags. Olhar
 * asks for a frame through Agendar, the single-shot FQuadro timer runs Passo, and Passo advances
 * FPet, calls Mostrar and books the next frame from ProximaMudanca. The body's position and area
 * are kept in device pixels while Qt places windows in logical units, so code crossing between
 * them goes through Escala.
 */
#include "JanelaPet.h"

#include "DesenhoPet.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace zelu::pet {
namespace {

constexpr double kIntervalo = 1.0 / 30;  // at most 30 pictures a second

// The far edges come from left + width because QRect::right() is one unit short. A 1280 wide area
// at x 0 and scale 1.5 ends at 1920.
TRetangulo EmPixels(const QRect& r, double escala) {
  return {int32_t(std::lround(r.left() * escala)), int32_t(std::lround(r.top() * escala)),
          int32_t(std::lround((r.left() + r.width()) * escala)), int32_t(std::lround((r.top() + r.height()) * escala))};
}

}  // namespace

TJanelaPet::TJanelaPet(uint32_t semente) : FPet(semente) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle("Zelu");
  setFixedSize(kLadoDesenho, kLadoDesenho);
  FRelogio.start();
  FQuadro.setSingleShot(true);
  FQuadro.setTimerType(Qt::PreciseTimer);
  connect(&FQuadro, &QTimer::timeout, this, [this] { Passo(); });

  QScreen* tela = QGuiApplication::primaryScreen();
  double escala = Escala();
  QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1280, 800);
  FPet.Corpo().Area(EmPixels(area, escala));
  // She starts in the middle, high up (her whole height below the top), and
  // falls onto the first edge under her.
  FPet.Corpo().Colocar((area.left() + area.width() * 0.5) * escala, (area.top() + kLadoDesenho) * escala);
  FPet.Avancar(Agora());
  Mostrar();
}

double TJanelaPet::Escala() const {
  QScreen* tela = QGuiApplication::primaryScreen();
  return tela ? tela->devicePixelRatio() : 1.0;
}

QPoint TJanelaPet::Pes() const { return {int(std::lround(FPet.Corpo().X())), int(std::lround(FPet.Corpo().Y()))}; }

void TJanelaPet::Olhar() { Agendar(0); }

void TJanelaPet::Agendar(double segundos) {
  // An infinite wait means nothing will change by itself, so the timer stays off until the next
  // Olhar.
  if (std::isinf(segundos)) return;
  double quando = std::max(Agora() + segundos, FUltimoQuadro + kIntervalo);
  // Rounded up so the timer is not set short of the frame interval. With the last frame at 10.000
  // s, a request for now at 10.010 s is due at 10.0333 s and waits 24 ms.
  int ms = int(std::ceil(std::max(0.0, quando - Agora()) * 1000));
  // Only ever sooner: a later wish must not push back a frame already due.
  if (FQuadro.isActive() && FQuadro.remainingTime() <= ms) return;
  FQuadro.start(ms);
}

void TJanelaPet::Passo() {
  ++FPassos;
  FUltimoQuadro = Agora();
  QScreen* tela = QGuiApplication::primaryScreen();
  // Read again on every frame, so a changed screen area or scale reaches her body without a
  // separate signal.
  if (tela) FPet.Corpo().Area(EmPixels(tela->availableGeometry(), Escala()));
  FPet.Avancar(FUltimoQuadro);
  Mostrar();
  Agendar(FPet.ProximaMudanca());
}

void TJanelaPet::Mostrar() {
  double escala = Escala();
  // Turns the feet into the window's top left corner. Feet at (960, 1040) with scale 1 put the
  // window at (896, 912).
  QPoint lugar(int(std::lround(FPet.Corpo().X() / escala)) - kLadoDesenho / 2,
               int(std::lround(FPet.Corpo().Y() / escala)) - kLadoDesenho);
  if (lugar != pos()) move(lugar);
  TQuadro q = FPet.Quadro();
  // The window has already moved by now; an unchanged picture needs no new mask or repaint.
  if (FTemDesenho && q == FDesenhado) return;
  FDesenhado = q;
  FTemDesenho = true;
  ++FQuadros;
  auto chave = std::make_tuple(int(q.postura), q.direcao, q.fase);
  auto achado = FDesenhos.find(chave);
  if (achado == FDesenhos.end()) {
    TDesenho d;
    d.imagem = QImage(QSize(kLadoDesenho, kLadoDesenho) * escala, QImage::Format_ARGB32_Premultiplied);
    d.imagem.setDevicePixelRatio(escala);
    d.imagem.fill(Qt::transparent);
    {
      QPainter p(&d.imagem);
      DesenharPet(p, q);
    }
    // Shaped like her: outside her the desktop shows and takes the clicks,
    // with or without a compositor.
    QImage forma = d.imagem.createAlphaMask();
    // The mask is in device pixels but setMask takes widget units: at scale 2 it shrinks from 256
    // to 128.
    if (forma.width() != kLadoDesenho) forma = forma.scaled(kLadoDesenho, kLadoDesenho);
    d.forma = QBitmap::fromImage(forma);
    achado = FDesenhos.emplace(chave, std::move(d)).first;
  }
  // Map nodes stay put when others are added and no entry is erased, so this pointer stays valid.
  FAtual = &achado->second;
  setMask(FAtual->forma);
  update();
}

void TJanelaPet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Source replaces the old pixels, alpha included, instead of blending over them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (FAtual) p.drawImage(0, 0, FAtual->imagem);
}

void TJanelaPet::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ForaDaBarra();
  Olhar();  // she falls from where she was put, report or not
}

void TJanelaPet::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  FApertado = true;
  FArrastando = false;
  FInicio = e->globalPosition().toPoint();
  double escala = Escala();
  // Keeps the grabbed point under the cursor, so she doesn't jump when the drag starts.
  FDesvio = QPointF(FPet.Corpo().X(), FPet.Corpo().Y()) - e->globalPosition() * escala;
}

void TJanelaPet::mouseMoveEvent(QMouseEvent* e) {
  if (!FApertado) return;
  // Until the cursor has travelled the drag distance, the press still counts as a click on
  // release.
  if (!FArrastando && (e->globalPosition().toPoint() - FInicio).manhattanLength() < QApplication::startDragDistance())
    return;
  if (!FArrastando) {
    FArrastando = true;
    FPet.Corpo().Pegar();
  }
  QPointF pes = e->globalPosition() * Escala() + FDesvio;
  FPet.Corpo().Levar(pes.x(), pes.y());
  Olhar();  // she follows at the frame rate, not at the mouse's
}

void TJanelaPet::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !FApertado) return;
  FApertado = false;
  if (FArrastando) {
    FArrastando = false;
    FPet.Corpo().Soltar();
    Olhar();
  } else if (AoClicar) {
    AoClicar();
  }
}

}  // namespace zelu::pet

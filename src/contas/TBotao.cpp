/*
 * Draws a push button by hand and runs its handler one click at a time. A mouse release or the
 * Enter and Space keys lead to Click, which marks the button busy, shows the hourglass and emits
 * clicked, then undoes both when the handler ends. The event handlers record hover and a current
 * colour, and paintEvent weighs them with the busy, enabled and focus states. A handler may delete
 * the button, so a QPointer is checked after it.
 */
#include "contas/TBotao.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "kit/Tema.h"

namespace zelu {
namespace {

std::function<int64_t()>& Relogio() {
  static std::function<int64_t()> r;
  return r;
}

int64_t Agora() {
  if (Relogio()) return Relogio()();
  static QElapsedTimer inicio = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return inicio.elapsed() + 1;  // never 0, which means "no click yet"
}

}  // namespace

void TBotao::DefinirRelogio(std::function<int64_t()> relogio) { Relogio() = std::move(relogio); }

TBotao::TBotao(QWidget* pai) : QWidget(pai), FTextoAguarde(QStringLiteral("Aguarde...")) {
  setCursor(Qt::PointingHandCursor);
  resize(120, 34);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setFont(Fonte(12));
  FFundo = FCorNormal;
  FFonte = FFontCorNormal;
}

TBotao::TBotao(const QString& caption, QWidget* pai) : TBotao(pai) { FCaption = caption; }

TBotao::~TBotao() {
  FDestruindo = true;
  RestaurarCursor();
}

void TBotao::SetCorNormal(const QColor& c) {
  FCorNormal = c;
  if (!FHover) {
    FFundo = c;
    update();
  }
}

void TBotao::SetFontCorNormal(const QColor& c) {
  FFontCorNormal = c;
  if (!FHover) {
    FFonte = c;
    update();
  }
}

void TBotao::Cores(const QColor& fundo, const QColor& fonte) {
  FFundo = fundo;
  FFonte = fonte;
  update();
}

// Qt stacks override cursors for the whole application, so each push needs exactly one pop. The
// idle connection, TDepois and the destructor all come here; the flag lets the first one pop.
void TBotao::RestaurarCursor() {
  if (!FCursorPosto) return;
  FCursorPosto = false;
  QApplication::restoreOverrideCursor();
}

QString TBotao::TextoVisivel() const { return FOcupado && !FTextoAguarde.isEmpty() ? FTextoAguarde : FCaption; }

void TBotao::Click() {
  if (FOcupado) return;
  // The time is taken when the handler ends, so clicks queued while it blocked are dropped too.
  // With an interval of 500 and an end at 2000, a click at 2300 is ignored and one at 2500 runs.
  if (FIntervaloClique > 0 && FUltimoClique != 0 && Agora() - FUltimoClique < FIntervaloClique) return;
  FOcupado = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FCursorPosto = true;
  // While the handler runs a nested loop (a modal window), the first moment
  // that loop has nothing left to do takes the hourglass back, so the window
  // gets a normal cursor. The loop then sleeps: nothing here wakes it.
  if (auto* d = QAbstractEventDispatcher::instance())
    FOcioso = connect(
        d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { RestaurarCursor(); }, Qt::SingleShotConnection);
  // Paints the busy look now; update() would wait for the event loop, which a blocking handler
  // holds up.
  repaint();
  QPointer<TBotao> vivo(this);
  // Also runs when an exception leaves the handler. If the button is gone, its destructor has
  // already restored the cursor.
  struct TDepois {
    QPointer<TBotao>& b;
    ~TDepois() {
      if (!b) return;
      QObject::disconnect(b->FOcioso);
      b->RestaurarCursor();
      b->FOcupado = false;
      b->FUltimoClique = Agora();
      if (!b->FDestruindo) b->update();
    }
  } depois{vivo};
  emit clicked();
}

void TBotao::paintEvent(QPaintEvent*) {
  QColor fundo, fonte;
  if (FOcupado) {
    fundo = FCorClick, fonte = FFontCorClick;
  } else if (!isEnabled()) {
    fundo = FCorDisabled, fonte = FFontCorDisabled;
  } else if (FFundo == FCorClick) {
    // Pressed is known by the current colour and tested before hover, since the pointer is usually
    // over the button too.
    fundo = FCorClick, fonte = FFontCorClick;
  } else if (FHover) {
    fundo = FCorHover, fonte = FFontCorHover;
  } else if (hasFocus()) {
    fundo = FCorFocus, fonte = FFontCorFocus;
  } else {
    fundo = FCorNormal, fonte = FFontCorNormal;
  }
  QPainter p(this);
  p.fillRect(rect(), fundo);

  const bool icone = FImages && FImageIndex >= 0 && FImageIndex < FImages->Count() && !FOcupado;
  const QString texto = TextoVisivel();
  QString medida = texto;
  medida.remove(u'&');
  const QFontMetrics fm(font());
  int total = fm.horizontalAdvance(medida);
  if (icone) total += FImages->Tamanho().width() + FSpacing;
  // Icon and text are centred as one block: in a width of 120, a 16 px icon, spacing 4 and 60 px
  // of text start at 20. Wider content starts at 2 and is cut at the right.
  int x = std::max((width() - total) / 2, 2);
  if (icone) {
    FImages->Desenhar(p, x, (height() - FImages->Tamanho().height()) / 2, FImageIndex, isEnabled());
    x += FImages->Tamanho().width() + FSpacing;
  }
  p.setPen(fonte);
  p.setClipRect(rect());
  p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, texto);
  if (hasFocus()) {
    p.setClipping(false);
    p.setPen(QPen(FCorBordaFoco, 2));
    p.setBrush(Qt::NoBrush);
    // The 2 px pen straddles this rectangle, so the inset of 1 keeps the whole border inside the
    // widget.
    p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
  }
}

void TBotao::enterEvent(QEnterEvent* e) {
  FHover = true;
  Cores(FCorHover, FFontCorHover);
  QWidget::enterEvent(e);
}

void TBotao::leaveEvent(QEvent* e) {
  FHover = false;
  Cores(FCorNormal, FFontCorNormal);
  QWidget::leaveEvent(e);
}

void TBotao::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  if (focusPolicy() != Qt::NoFocus && !hasFocus()) setFocus(Qt::MouseFocusReason);
  FPressionado = true;
  Cores(FCorClick, FFontCorClick);
}

void TBotao::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  const bool clique = FPressionado && rect().contains(e->position().toPoint());
  // Cleared before Click, whose handler may run a nested loop that delivers more mouse events
  // here.
  FPressionado = false;
  QPointer<TBotao> vivo(this);
  if (clique) Click();
  if (!vivo) return;
  if (FHover)
    Cores(FCorHover, FFontCorHover);
  else
    Cores(FCorNormal, FFontCorNormal);
}

void TBotao::focusInEvent(QFocusEvent* e) {
  update();
  QWidget::focusInEvent(e);
}

void TBotao::focusOutEvent(QFocusEvent* e) {
  Cores(FCorNormal, FFontCorNormal);
  QWidget::focusOutEvent(e);
}

void TBotao::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(e);
}

void TBotao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
    e->accept();
    // The handler may delete the button, so the event is accepted beforehand and no member is
    // touched afterwards.
    Click();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace zelu

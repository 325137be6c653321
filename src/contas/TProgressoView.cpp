/*
 * Builds a small fixed window with a title, a detail line and a bar, and keeps it painted while a
 * long operation holds the thread. The constructor and each report process pending events, which
 * is also when a click on the cancel button gets through. That button only sets a flag, so the
 * running operation has to look at it and stop by itself.
 */
#include "contas/TProgressoView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "contas/CoresContas.h"
#include "kit/Construtores.h"

namespace zelu {
namespace {

// Closing is refused: the window never ends the operation it shows.
class TJanelaProgresso final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Destroying the widget does not pass through here, so releasing the view still removes the
  // window.
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

// The title in the semibold face where it exists.
QFont FonteProgresso(bool semibold) {
  QFont f = Fonte(9, semibold ? QFont::DemiBold : QFont::Normal);
  // Qt tries the families in order, so the usual ones stay behind as the fallback.
  if (semibold) f.setFamilies(QStringList{QStringLiteral("Segoe UI Semibold")} + f.families());
  return f;
}

}  // namespace

std::shared_ptr<TProgressoView> TProgressoView::Criar(const QString& titulo, bool cancelavel) {
  return std::make_shared<TProgressoView>(titulo, cancelavel);
}

TProgressoView::TProgressoView(const QString& titulo, bool cancelavel) : FJanela(std::make_unique<TJanelaProgresso>()) {
  QWidget* j = FJanela.get();
  j->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  j->setWindowTitle(titulo);
  j->setFixedSize(420, cancelavel ? 126 : 96);
  Pintar(j, kCoresContas.ambar);
  FTitulo = Rotulo(j, QStringLiteral("lbTitulo"), QStringLiteral("Preparando..."), {kCoresContas.rotulo});
  FTitulo->setGeometry(16, 12, 388, 20);
  FTitulo->setFont(FonteProgresso(true));
  FDetalhe = Rotulo(j, QStringLiteral("lbDetalhe"), {}, {kCoresContas.rotulo});
  FDetalhe->setGeometry(16, 34, 388, 18);
  FDetalhe->setFont(FonteProgresso(false));
  FBarra = new QProgressBar(j);
  FBarra->setGeometry(16, 60, 388, 20);
  FBarra->setRange(0, 100);
  FBarra->setValue(0);
  FBarra->setTextVisible(false);
  if (cancelavel) {
    FBarra->setRange(0, 0);  // busy until there is something to count
    auto* b = new QPushButton(QStringLiteral("Cancelar"), j);
    b->setObjectName(QStringLiteral("btCancelar"));
    b->setGeometry(314, 90, 90, 26);
    b->setShortcut(Qt::Key_Escape);
    // The window is the connection's context and belongs to the view, so the captured this is not
    // used after the view is gone.
    QObject::connect(b, &QPushButton::clicked, j, [this, b] {
      FCancelado = true;
      b->setEnabled(false);
    });
  }
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(), j->size());
    r.moveCenter(tela->availableGeometry().center());
    j->move(r.topLeft());
  }
  j->show();
  // Lets the window appear before the caller starts its work.
  QCoreApplication::processEvents();
}

// Defined here because the unique_ptr needs the complete QWidget type to delete it.
TProgressoView::~TProgressoView() = default;

void TProgressoView::Informar(const std::string& titulo, const std::string& detalhe, int64_t total, int64_t posicao) {
  FTitulo->setText(QString::fromStdString(titulo));
  FDetalhe->setText(QString::fromStdString(detalhe));
  // A report without a total changes the texts only; a busy bar stays busy.
  if (total > 0) {
    FBarra->setRange(0, 100);
    // Halves to even, as the platform's Round.
    const double v = std::nearbyint(static_cast<double>(posicao) * 100.0 / static_cast<double>(total));
    // Position 1 of 40 is 2.5 and shows 2, while 3 of 40 is 7.5 and shows 8. A position beyond the
    // total stays at 100.
    FBarra->setValue(static_cast<int>(std::clamp(v, 0.0, 100.0)));
  }
  QCoreApplication::processEvents();
}

QString TProgressoView::Titulo() const { return FTitulo->text(); }
QString TProgressoView::Detalhe() const { return FDetalhe->text(); }
int TProgressoView::Posicao() const { return FBarra->value(); }

}  // namespace zelu

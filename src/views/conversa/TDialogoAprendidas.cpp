/*
 * Shows the taught phrases held by the mind and lets the user forget one of them. The constructor
 * builds the widgets and then calls Preencher, which rebuilds the list; each row carries its
 * phrase's index in the mind's list, or -1 for the placeholder. A click on "Esquecer" reads that
 * index back, has the mind drop the phrase, refills the list and then runs aoEsquecer. The mind is
 * shared by reference, so rows must be refilled whenever its phrase list changes.
 */
#include "views/conversa/TDialogoAprendidas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/mente/ZeluMente.h"
#include "platform/Janelas.h"

namespace zelu {

// The dialog keeps a reference to `mente`, which must outlive it; `cores` is read only during
// construction.
TDialogoAprendidas::TDialogoAprendidas(TMente& mente, const TCoresConversa& cores, QWidget* dono)
    : QDialog(dono), FMente(mente) {
  setObjectName(QStringLiteral("dlgAprendidas"));
  setWindowTitle(QStringLiteral("O que ela aprendeu"));
  // Qt does not hand a parent's font down to a separate window, so the dialog copies it from its
  // owner.
  if (dono) setFont(dono->font());
  resize(520, 380);
  Colorir(this, cores.fundo, cores.texto);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  auto* ajuda = new QLabel(
      QStringLiteral("O que você ensinou na conversa. Para ensinar: quando ela não entender, explique de outro jeito "
                     "(ou diga \"não era isso\"); para uma resposta nova: \"quando eu disser ..., responde ...\". "
                     "\"Esquece o que eu te ensinei\" desfaz a última."),
      this);
  ajuda->setWordWrap(true);
  ajuda->setContentsMargins(10, 10, 10, 10);
  {
    QPalette p = ajuda->palette();
    p.setColor(QPalette::WindowText, cores.nota);
    ajuda->setPalette(p);
  }
  raiz->addWidget(ajuda);

  lbForaDoTreino = new QLabel(this);
  lbForaDoTreino->setObjectName(QStringLiteral("lbForaDoTreino"));
  lbForaDoTreino->setWordWrap(true);
  lbForaDoTreino->setContentsMargins(10, 0, 10, 10);
  {
    QPalette p = lbForaDoTreino->palette();
    p.setColor(QPalette::WindowText, cores.texto);
    lbForaDoTreino->setPalette(p);
  }
  raiz->addWidget(lbForaDoTreino);

  auto* meio = new QWidget(this);
  auto* meioLayout = new QVBoxLayout(meio);
  meioLayout->setContentsMargins(10, 0, 10, 10);
  lsAprendidas = new QListWidget(meio);
  lsAprendidas->setObjectName(QStringLiteral("lsAprendidas"));
  lsAprendidas->setFrameShape(QFrame::NoFrame);
  lsAprendidas->setWordWrap(true);
  lsAprendidas->setTextElideMode(Qt::ElideNone);
  // %2 is used twice, so a selected row keeps the normal text colour and only its background
  // changes.
  lsAprendidas->setStyleSheet(
      QStringLiteral("QListWidget { background: %1; color: %2; border-radius: 6px; padding: 4px; outline: 0; }"
                     "QListWidget::item { padding: 5px 6px; border-radius: 4px; }"
                     "QListWidget::item:selected { background: %3; color: %2; }"
                     "QListWidget::item:hover:!selected { background: %4; }")
          .arg(Rgb(cores.painel), Rgb(cores.texto), Rgb(cores.destaque), Rgb(cores.caixaEntrada)));
  lsAprendidas->verticalScrollBar()->setStyleSheet(EstiloBarra(cores));
  meioLayout->addWidget(lsAprendidas);
  // Only the list has a stretch factor, so it takes the spare height when the dialog grows.
  raiz->addWidget(meio, 1);

  auto* barra = new QWidget(this);
  barra->setFixedHeight(46);
  Colorir(barra, cores.painel, cores.texto);
  auto* barraLayout = new QHBoxLayout(barra);
  barraLayout->setContentsMargins(8, 8, 8, 8);
  barraLayout->setSpacing(8);
  barraLayout->addStretch(1);
  btEsquecer = new QPushButton(QStringLiteral("Esquecer"), barra);
  btEsquecer->setObjectName(QStringLiteral("btEsquecer"));
  btEsquecer->setFixedSize(110, 30);
  btEsquecer->setStyleSheet(EstiloBotoes(cores));
  auto* btFechar = new QPushButton(QStringLiteral("Fechar"), barra);
  btFechar->setObjectName(QStringLiteral("btFechar"));
  btFechar->setFixedSize(90, 30);
  btFechar->setStyleSheet(EstiloDestaque(cores));
  barraLayout->addWidget(btEsquecer);
  barraLayout->addWidget(btFechar);
  raiz->addWidget(barra);

  connect(btEsquecer, &QPushButton::clicked, this, &TDialogoAprendidas::btEsquecerClick);
  connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
  // Must come after the widgets exist, since it writes to them.
  Preencher();
  PedirTituloEscuro(this);
}

void TDialogoAprendidas::PermitirEsquecer(bool permitir) { btEsquecer->setEnabled(permitir); }

void TDialogoAprendidas::Posicionar(const QWidget& dono) {
  // The chat usually sits at the right edge and the dialog is wider.
  QRect alvo(QPoint(0, 0), size());
  alvo.moveCenter(dono.frameGeometry().center());
  if (QScreen* tela = dono.screen()) {
    const QRect area = tela->availableGeometry();
    // The inner min keeps 8 pixels free at the right, the outer max is applied last so that a
    // dialog wider than the screen still shows its left edge. With an area from 0 to 1919 and a
    // width of 520, the limit is 1919 - 520 - 8 = 1391, and a left edge of 1500 becomes 1391.
    alvo.moveLeft(std::max(area.left(), std::min(alvo.left(), area.right() - alvo.width() - 8)));
    alvo.moveTop(std::max(area.top(), std::min(alvo.top(), area.bottom() - alvo.height() - 8)));
  }
  move(alvo.topLeft());
}

void TDialogoAprendidas::Preencher() {
  const int fora = FMente.AprendidasForaDoTreino();
  lbForaDoTreino->setText(
      QStringLiteral("Ela treina com as %1 frases mais novas. As %2 mais antigas ficam guardadas e ainda valem "
                     "quando escritas do mesmo jeito, mas não entram no treino.")
          .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kMaxAprendidasNoTreino),
               QLocale(QLocale::Portuguese, QLocale::Brazil).toString(fora)));
  lbForaDoTreino->setVisible(fora > 0);
  lsAprendidas->clear();
  const int n = static_cast<int>(FMente.Aprendidas().size());
  // Walks backwards to put the newest on top: with three phrases, rows 0, 1 and 2 carry indices 2,
  // 1 and 0.
  for (int i = n - 1; i >= 0; --i) {
    auto* item = new QListWidgetItem(QString::fromStdString(FMente.DescreverAprendida(i)));
    item->setData(Qt::UserRole, i);
    lsAprendidas->addItem(item);
  }
  if (lsAprendidas->count() == 0) {
    auto* item = new QListWidgetItem(QStringLiteral("(nada ainda)"));
    item->setData(Qt::UserRole, -1);
    // Without ItemIsSelectable the placeholder cannot be selected, and its -1 stops the click
    // handler as well.
    item->setFlags(Qt::ItemIsEnabled);
    lsAprendidas->addItem(item);
  }
}

void TDialogoAprendidas::btEsquecerClick() {
  if (!btEsquecer->isEnabled()) return;
  QListWidgetItem* item = lsAprendidas->currentItem();
  // A row can be current without being selected, for instance when the list has just received
  // focus, so both are checked before anything is forgotten.
  if (!item || !item->isSelected() || FMente.Aprendidas().empty()) return;
  const int indice = item->data(Qt::UserRole).toInt();
  if (indice < 0) return;
  FMente.EsquecerLinha(indice);
  // Forgetting can shift the indices stored in the rows, so they are rebuilt before the callback
  // runs.
  Preencher();
  if (aoEsquecer) aoEsquecer();
}

}  // namespace zelu

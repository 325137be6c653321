#include "views/apoie/TApoieView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "platform/Recursos.h"

namespace zelu {
namespace {

constexpr int kLargura = 380;
constexpr int kAltura = 460;

QLabel* Rotulo(QWidget* pai, const QString& texto, QRect r, int pontos, bool negrito, const QColor& cor) {
  auto* l = new QLabel(texto, pai);
  l->setGeometry(r);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont f = pai->font();
  f.setPointSize(pontos);
  f.setBold(negrito);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
  return l;
}

}  // namespace

TApoieView::TApoieView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai)
    : TJanelaFerramenta(zelu::Ferramenta(TModo::Apoie), opcoes, pasta, pai) {
  setObjectName(QStringLiteral("ApoieView"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont f = font();
  f.setPixelSize(14);
  setFont(f);
  const TCores& c = Cores();
  const int cw = kLargura;
  lbTitulo = Rotulo(this, QStringLiteral("Apoie o Vopel"), QRect(0, 18, cw, 30), 15, true, c.texto);
  lbTitulo->setAlignment(Qt::AlignCenter);
  lbTexto = Rotulo(this,
                   QStringLiteral("Gostou dela? Abra o app do seu banco, escolha Pix e leia o código para ajudar o "
                                  "projeto a continuar."),
                   QRect(24, 56, cw - 48, 44), 10, false, c.nota);
  lbTexto->setWordWrap(true);

  pnQr = new QWidget(this);
  pnQr->setObjectName(QStringLiteral("pnQr"));
  pnQr->setGeometry(50, 112, 280, 280);
  Colorir(pnQr, Qt::white, Qt::black);
  pnQr->setAutoFillBackground(true);
  imQr = new QLabel(pnQr);
  imQr->setGeometry(14, 14, 252, 252);
  imQr->setAlignment(Qt::AlignCenter);
  QPixmap qr;
  if (auto bytes = Recurso(QStringLiteral("qrcode")); bytes && qr.loadFromData(*bytes, "PNG")) {
    // One pixel per module, scaled by a whole factor: every module stays an
    // equal sharp square (a camera reads that best).
    const int fator =
        std::max(1, std::min(imQr->width() / std::max(1, qr.width()), imQr->height() / std::max(1, qr.height())));
    imQr->setPixmap(qr.scaled(qr.size() * fator, Qt::KeepAspectRatio, Qt::FastTransformation));
  }

  lbObrigado =
      Rotulo(this, QStringLiteral("Muito obrigado! ♥"), QRect(0, 410, cw, 28), 12, true, QColor(255, 140, 200));
  lbObrigado->setAlignment(Qt::AlignCenter);
  setFixedSize(kLargura, kAltura);
  // Nothing in the window takes the focus; the window itself gets the keys.
  setFocusPolicy(Qt::StrongFocus);
  Iniciar();
}

void TApoieView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    close();
    return;
  }
  TJanelaFerramenta::keyPressEvent(e);
}

TColocacao TApoieView::ColocacaoPadrao(const TRetangulo& a, int32_t) const {
  return {kLargura, kAltura, a.esquerda + (a.Largura() - kLargura) / 2, a.topo + (a.Altura() - kAltura) / 2};
}

}  // namespace zelu

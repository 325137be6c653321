/*
 * Builds the support window from fixed positions and supplies its default placement. The
 * constructor creates the children, fixes the size and then hands over to the base's Iniciar,
 * which restores the saved placement and starts the timer that watches the pet's process.
 */
#include "views/apoie/TApoieView.h"

#include <QLabel>
#include <QPixmap>

#include "core/apoie/ColocacaoApoie.h"
#include "platform/Recursos.h"

namespace zelu {

TApoieView::TApoieView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai)
    : TJanelaFerramenta(zelu::Ferramenta(TModo::Apoie), opcoes, pasta, pai) {
  setObjectName(QStringLiteral("ApoieView"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  const TCores& c = Cores();
  const int cw = apoie::kLargura;
  lbTitulo = Rotulo(this, QStringLiteral("lbTitulo"), QStringLiteral("Apoie o Vopel"), {c.texto, 15, QFont::Bold});
  lbTitulo->setGeometry(0, 18, cw, 30);
  lbTitulo->setAlignment(Qt::AlignCenter);
  lbTexto = Rotulo(this, QStringLiteral("lbTexto"),
                   QStringLiteral("Gostou dela? Abra o app do seu banco, escolha Pix e leia o código para ajudar o "
                                  "projeto a continuar."),
                   {c.nota, 10});
  lbTexto->setGeometry(24, 56, cw - 48, 44);
  lbTexto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbTexto->setWordWrap(true);

  pnQr = Painel(this, QStringLiteral("pnQr"), Qt::white, Qt::black);
  pnQr->setGeometry(50, 112, 280, 280);
  imQr = new QLabel(pnQr);
  // A margin of 14 on each side: 280 - 2 * 14 = 252.
  imQr->setGeometry(14, 14, 252, 252);
  imQr->setAlignment(Qt::AlignCenter);
  QPixmap qr;
  // If the image is missing or unreadable the label stays blank and the window still opens. A
  // picture 33 pixels wide gets the factor 252 / 33 = 7 and is drawn 231 wide; one larger than the
  // label keeps the factor 1.
  if (auto bytes = Recurso(QStringLiteral("qrcode")); bytes && qr.loadFromData(*bytes, "PNG")) {
    // One pixel per module, scaled by a whole factor: every module stays an
    // equal sharp square (a camera reads that best).
    const int fator =
        std::max(1, std::min(imQr->width() / std::max(1, qr.width()), imQr->height() / std::max(1, qr.height())));
    imQr->setPixmap(qr.scaled(qr.size() * fator, Qt::KeepAspectRatio, Qt::FastTransformation));
  }

  lbObrigado =
      Rotulo(this, QStringLiteral("lbObrigado"), QStringLiteral("Muito obrigado! ♥"), {c.rosa, 12, QFont::Bold});
  lbObrigado->setGeometry(0, 410, cw, 28);
  lbObrigado->setAlignment(Qt::AlignCenter);
  setFixedSize(apoie::kLargura, apoie::kAltura);
  // Nothing in the window takes the focus; Escape is the base's shortcut.
  setFocusPolicy(Qt::StrongFocus);
  // Must come last: it reads the minimum size set above, and from this constructor its call to
  // ColocacaoPadrao reaches the override below.
  Iniciar();
}

// The width the base passes is ignored because this window's size is fixed.
TColocacao TApoieView::ColocacaoPadrao(const TRetangulo& area, int32_t) const {
  return apoie::ColocacaoPadraoApoie(area);
}

}  // namespace zelu

#pragma once

#include "views/comum/TJanelaFerramenta.h"

class QLabel;

namespace zelu {

// The support window (unit ModoApoie): a title, a line of text, the payment
// QR code on a white square and a thank-you line. No buttons; it closes with
// Escape, its close box, or when the pet's process ends.
class TApoieView : public TJanelaFerramenta {
  Q_OBJECT
 public:
  TApoieView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai = nullptr);

  QLabel* lbTitulo = nullptr;
  QLabel* lbTexto = nullptr;
  QWidget* pnQr = nullptr;
  QLabel* imQr = nullptr;
  QLabel* lbObrigado = nullptr;

 protected:
  TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const override;
};

}  // namespace zelu

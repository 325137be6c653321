#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <string>

#include "core/conversa/ModeloConversa.h"
#include "kit/Tema.h"

namespace zelu {

// The chat's palette: the shared one (the pet's bubble is its selected-row colour) and the user's bubble.
struct TCoresConversa : TCores {
  QColor balaoUsuario{40, 92, 160};
};

// Measures and draws chat text with edit-control breaking: words wrap at
// blanks, and a word wider than the box breaks inside it, so no bubble
// overflows. Measuring and drawing share the same layout rules.
class TTextoConversa {
 public:
  explicit TTextoConversa(const QFont& fonteDaJanela);
  const QFont& Fonte(bool nota) const { return nota ? FNota : FBalao; }
  TTamanhoTexto Medir(const std::string& texto, int32_t largura, bool nota) const;
  void Desenhar(class QPainter& p, const std::string& texto, const QRect& caixa, bool nota) const;

 private:
  QFont FBalao, FNota;
};

// pbConversa: paints the model's entries; reports width changes.
class TPainelConversa : public QWidget {
  Q_OBJECT
 public:
  TPainelConversa(const TModeloConversa& modelo, const TTextoConversa& texto, const TCoresConversa& cores,
                  QWidget* pai);
  // pbConversaResize
  std::function<void()> aoRedimensionar;

 protected:
  void paintEvent(QPaintEvent* e) override;  // pbConversaPaint
  void resizeEvent(QResizeEvent* e) override;

 private:
  const TModeloConversa& FModelo;
  const TTextoConversa& FTexto;
  const TCoresConversa& FCores;
};

}  // namespace zelu

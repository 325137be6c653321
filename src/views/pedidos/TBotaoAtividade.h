#pragma once

#include <QPushButton>

#include "core/pedidos/Atividades.h"
#include "views/pedidos/CoresPedidos.h"

namespace zelu {

// A flat button of the interactions window, painted by its look: the
// shortcut bar, the two request toggles and the catalogue buttons.
class TBotaoAtividade : public QPushButton {
  Q_OBJECT
 public:
  enum class TPapel { Atalho, Alternador, Catalogo };

  TBotaoAtividade(const QString& legenda, TPapel papel, const TCoresPedidos& cores, QWidget* pai);

  TPapel Papel() const { return FPapel; }
  TVisual Visual() const { return FVisual; }
  void DefinirVisual(TVisual visual);
  // Pressed: accent colour until released by the window's timer.
  bool Pressionado() const { return FPressionado; }
  void DefinirPressionado(bool pressionado);
  bool Sobre() const { return FSobre; }
  // The colour it is painted with now.
  QColor Fundo() const;
  QColor CorDoTexto() const;

  // The catalogue entry behind a catalogue button.
  TElementoAtividade elemento;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  bool Reage() const;
  void AplicarFonte();

  TPapel FPapel;
  const TCoresPedidos& FCores;
  TVisual FVisual = TVisual::Normal;
  bool FPressionado = false;
  bool FSobre = false;
};

}  // namespace zelu

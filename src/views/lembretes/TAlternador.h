#pragma once

#include <QLabel>

#include "views/lembretes/CoresLembretes.h"

namespace zelu::lembretes {

// A panel used as a button: caption centred, a hand cursor, and two looks,
// selected and unselected. Whether it is selected is read back from its look.
class TAlternador : public QLabel {
  Q_OBJECT
 public:
  TAlternador(const QString& texto, int tag, int tamanhoFonte, const TCoresLembretes& cores, QWidget* pai);

  int Tag() const { return FTag; }
  bool Selecionado() const;
  void DefinirSelecionado(bool sim);

 signals:
  void clicado();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int FTag;
  int FTamanhoFonte;
  const TCoresLembretes& FCores;
};

}  // namespace zelu::lembretes

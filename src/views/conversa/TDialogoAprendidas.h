#pragma once

#include <QDialog>
#include <functional>

#include "views/conversa/TPainelConversa.h"

class QListWidget;
class QPushButton;

namespace zelu {

class TMente;

// "O que ela aprendeu": the lessons, newest first, and "Esquecer" for the
// selected one.
class TDialogoAprendidas : public QDialog {
  Q_OBJECT
 public:
  TDialogoAprendidas(TMente& mente, const TCoresConversa& cores, QWidget* dono);

  // Forgetting changes the phrase list, which the first preparation may still
  // be reading: "Esquecer" waits for the mind.
  void PermitirEsquecer(bool permitir);
  // Called after a lesson was forgotten (the chat retrains).
  std::function<void()> aoEsquecer;

  QListWidget* Lista() const { return lsAprendidas; }
  void Preencher();
  // Centred on the owner, kept on its screen.
  void Posicionar(const QWidget& dono);

 private:
  void btEsquecerClick();

  TMente& FMente;
  QListWidget* lsAprendidas = nullptr;
  QPushButton* btEsquecer = nullptr;
};

}  // namespace zelu

#pragma once

#include <QWidget>
#include <vector>

#include "core/documentos/Relogio.h"
#include "core/lembretes/EditorLembrete.h"
#include "views/lembretes/CoresLembretes.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zelu::lembretes {

class TAlternador;

// The editor at the bottom of the reminders page: what to remember, the
// hour, the repetition kind with its sub-panel, save or start anew, and
// "Lembrar daqui a". It holds the values; the window decides what to send.
class TPainelEditor : public QWidget {
  Q_OBJECT
 public:
  TPainelEditor(const TCoresLembretes& cores, const TEscala& escala, TRelogio relogio, QWidget* pai);

  // NovoLembrete: a new reminder at the current hour and minute, today.
  void Novo();
  // CarregarLembrete: the reminder of the list, for changing it.
  void Carregar(const lembretes::TItem& item);
  // The values as the controls hold them now.
  const lembretes::TValoresEditor& Ler();
  const lembretes::TValoresEditor& Valores() const { return FValores; }
  int MinutosDaqui() const;
  QString TextoLembrete() const;
  void FocarTexto();
  void AtualizarBotaoSalvar();
  // A new reminder's hour, minute and day follow the clock until the user
  // changes one of them, so saving it as it stands rings now, not tomorrow.
  void SeguirRelogio();
  // "Não foi salvo: ..." beside the buttons, while the pet does not answer.
  void MostrarNaoSalvo(bool mostrar);
  bool NaoSalvoVisivel() const;

 signals:
  void salvar();
  void novo();
  void lembrar();

 private:
  void Aplicar();
  void AplicarRepeticao();
  void AtualizarBotoesTexto();
  int S(double v) const { return FEscala(v); }

  const TCoresLembretes& FCores;
  TEscala FEscala;
  TRelogio FRelogio;
  lembretes::TValoresEditor FValores;

  QLabel* lbEditorTitulo = nullptr;
  QLineEdit* edLembrete = nullptr;
  QSpinBox* seHora = nullptr;
  QSpinBox* seMinuto = nullptr;
  std::vector<TAlternador*> FTipos;
  std::vector<TAlternador*> FDias;
  QWidget* pnUmaVez = nullptr;
  QWidget* pnSemana = nullptr;
  QWidget* pnMes = nullptr;
  QDateEdit* deData = nullptr;
  QLineEdit* edDiasMes = nullptr;
  QPushButton* btSalvarLembrete = nullptr;
  QSpinBox* seDaqui = nullptr;
  QPushButton* btLembrar = nullptr;
  QLabel* lbNaoSalvo = nullptr;
  bool FAplicando = false;  // the controls are being filled, not changed by the user
  bool FMexido = false;     // the user changed the hour, minute or day since the reset
};

}  // namespace zelu::lembretes

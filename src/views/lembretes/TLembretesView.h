#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "documentos/Relogio.h"
#include "lembretes/EditorLembrete.h"
#include "lembretes/ListaLembretes.h"
#include "views/lembretes/CoresLembretes.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zelu {

class TAlternador;

// The reminders and timer window: the pet's list on two pages, a banner while
// something rings, and an editor for new or changed reminders. Everything
// shown comes from the pet's last list; every action is one command to it.
class TLembretesView : public QWidget {
  Q_OBJECT
 public:
  explicit TLembretesView(TRelogio relogio = RelogioDoSistema(), QWidget* pai = nullptr);
  ~TLembretesView() override;

  // Where the commands go (the pet link).
  void DefinirEnvio(std::function<void(const std::string&)> enviar) { FEnviar = std::move(enviar); }

  // "LISTA <json>": applies the payload and refreshes the window.
  void ReceberLista(std::string_view payload);
  // One tick of the banner's blinking.
  void Piscar();

  const lembretes::TListaLembretes& Lista() const { return FLista; }
  const lembretes::TValoresEditor& Editor() const { return FValores; }
  bool PaginaTimerVisivel() const;

 signals:
  // A new ring: the window must come forward and flash in the taskbar.
  void novoToque();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void CriarTela();
  QWidget* CriarAlarme();
  QWidget* CriarAbas();
  QWidget* CriarPaginaLembretes();
  QWidget* CriarEditor(QWidget* pai);
  QWidget* CriarPaginaTimer();

  void NovoLembrete();
  void CarregarLembrete(const lembretes::TItem& item);
  void AplicarRepeticao();
  void AplicarValores();
  void LerValores();
  // Redraws from the list; the arguments are the item indexes to select again.
  void Atualizar(int lembrete, int timer);
  void AtualizarAlarme();
  void MostrarTextoAlarme(const QString& texto);
  void AtualizarBotoes();
  void MostrarAba(TAlternador* aba);
  void AjustarLinhas(QListWidget* lista, size_t linhas);
  void SelecionarLinha(QListWidget* lista, int linha);
  int LinhaSelecionada(QListWidget* lista) const;
  const lembretes::TItem* LembreteSelecionado() const;
  const lembretes::TItem* TimerSelecionado() const;
  void Enviar(const std::string& comando);
  bool Reconhecer();

  void btOkClick();
  void btSonecaClick(int minutos);
  void lsLembretesSelectionChange();
  void btDesligarClick();
  void btApagarClick();
  void btSalvarLembreteClick();
  void btNovoLembreteClick();
  void btLembrarClick();
  void btIniciarClick();
  void btAtalhoClick(int minutos);
  void btPausarClick();
  void btZerarClick();
  void btReiniciarClick();
  void btApagarTimerClick();

  int S(double v) const { return qRound(v * FEscala); }

  TRelogio FRelogio;
  std::function<void(const std::string&)> FEnviar;
  TCoresLembretes FCores;
  double FEscala = 1.0;
  lembretes::TListaLembretes FLista;
  lembretes::TValoresEditor FValores;
  int FPiscar = 0;
  bool FSelecaoPorCodigo = false;

  QWidget* pnAlarme = nullptr;
  QLabel* lbAlarmeTitulo = nullptr;
  QLabel* lbAlarmeTexto = nullptr;
  QWidget* pnAbas = nullptr;
  TAlternador* tbLembretes = nullptr;
  TAlternador* tbTimer = nullptr;
  QWidget* pnPaginaLembretes = nullptr;
  QListWidget* lsLembretes = nullptr;
  QPushButton* btDesligar = nullptr;
  QPushButton* btApagar = nullptr;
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
  QWidget* pnPaginaTimer = nullptr;
  QLineEdit* edNome = nullptr;
  QSpinBox* seTimerHoras = nullptr;
  QSpinBox* seTimerMinutos = nullptr;
  QSpinBox* seTimerSegundos = nullptr;
  QListWidget* lsTimers = nullptr;
  QPushButton* btPausar = nullptr;
  QPushButton* btZerar = nullptr;
  QPushButton* btReiniciar = nullptr;
  QPushButton* btApagarTimer = nullptr;
};

}  // namespace zelu

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/documentos/Relogio.h"
#include "core/lembretes/EditorLembrete.h"
#include "core/lembretes/ListaLembretes.h"
#include "views/comum/TJanelaFerramenta.h"
#include "views/lembretes/CoresLembretes.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zelu {

class TPreviaDeTeclas;

namespace lembretes {
class TAlternador;
class TPainelEditor;
}  // namespace lembretes

// The reminders and timer window: the pet's list on two pages, a banner while
// something rings, and an editor for new or changed reminders. Everything
// shown comes from the pet's last list; every action is one command to it.
class TLembretesView : public TJanelaFerramenta {
  Q_OBJECT
 public:
  // `relogio` gives "now" for a new reminder and the "Hoje"/"Amanhã" buttons.
  TLembretesView(const TOpcoesJanela& opcoes, const QString& pasta, TRelogio relogio = RelogioDoSistema(),
                 QWidget* pai = nullptr);
  ~TLembretesView() override;

  // The tick's blinking of the banner; also called by tests.
  void Piscar();

  const lembretes::TListaLembretes& Lista() const { return FLista; }
  const lembretes::TValoresEditor& Editor() const;
  bool PaginaTimerVisivel() const;

 signals:
  // A new ring: the window came forward and flashed in the taskbar.
  void novoToque();

 protected:
  // After the base has read the datagrams: the banner blinks, the editor follows the clock.
  void DepoisDoTique() override;
  TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const override;
  void AvisarSemLink(const QString& texto) override;

 private:
  // "LISTA <json>": applies the payload and refreshes the window.
  void ReceberLista(std::string_view payload);

  void CriarTela();
  QWidget* CriarAlarme();
  QWidget* CriarAbas();
  QWidget* CriarPaginaLembretes();
  QWidget* CriarPaginaTimer();

  void NovoLembrete();
  void CarregarLembrete(const lembretes::TItem& item);
  // Redraws from the list; the arguments are the item indexes to select again.
  void Atualizar(int lembrete, int timer);
  void AtualizarAlarme();
  void MostrarTextoAlarme(const QString& texto, const QString& sufixo);
  void AtualizarBotoes();
  void MostrarAba(lembretes::TAlternador* aba);
  void AjustarLinhas(QListWidget* lista, size_t linhas);
  void SelecionarLinha(QListWidget* lista, int linha);
  int LinhaSelecionada(QListWidget* lista) const;
  const lembretes::TItem* LembreteSelecionado() const;
  const lembretes::TItem* TimerSelecionado() const;
  void Enviar(const std::string& comando);
  bool Reconhecer();
  // The pet has answered on an open link: what is sent now is heard.
  bool PetOuvindo() const;
  static int64_t AgoraMs();
  // Enter acknowledges a ring; a click right after the window changed is dropped.
  bool Previa(QEvent* e);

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

  TRelogio FRelogio;
  lembretes::TCoresLembretes FCores;
  lembretes::TListaLembretes FLista;
  int FPiscar = 0;
  bool FSelecaoPorCodigo = false;
  lembretes::TGuardaCliques FGuardaCliques;

  QWidget* pnAlarme = nullptr;
  QLabel* lbAlarmeTitulo = nullptr;
  QLabel* lbAlarmeTexto = nullptr;
  QWidget* pnAbas = nullptr;
  QLabel* lbSemLink = nullptr;
  lembretes::TAlternador* tbLembretes = nullptr;
  lembretes::TAlternador* tbTimer = nullptr;
  QWidget* pnPaginaLembretes = nullptr;
  QListWidget* lsLembretes = nullptr;
  QPushButton* btDesligar = nullptr;
  QPushButton* btApagar = nullptr;
  lembretes::TPainelEditor* FEditor = nullptr;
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
  std::unique_ptr<TPreviaDeTeclas> FPrevia;
};

}  // namespace zelu

#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/conversa/Atendente.h"
#include "core/conversa/ModeloConversa.h"
#include "views/comum/TJanelaFerramenta.h"
#include "views/conversa/TDialogoAprendidas.h"
#include "views/conversa/TPainelConversa.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace zelu {

class TMente;
class TTreinoRede;

// The chat window: the user talks, the pet answers in bubbles, and every
// answer turns into messages for the pet. Owns the mind; the first
// preparation and every retraining run as background jobs, so typing never
// waits for a network.
class TConversaView : public TJanelaFerramenta {
  Q_OBJECT
 public:
  // The mind's texts come from the embedded resources "intencoes" and "respostas".
  TConversaView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai = nullptr);
  // The same with the texts given (tools, tests with small texts).
  TConversaView(const TOpcoesJanela& opcoes, const QString& pasta, const std::string& intencoes,
                const std::string& respostas, QWidget* pai = nullptr);
  ~TConversaView() override;

  // Tests: the learned dialog opens without blocking (DialogoAprendidas()).
  static void DefinirDialogoNaoModal(bool naoModal);

  const TModeloConversa& Modelo() const { return FModelo; }
  const TMente& Mente() const { return *FMente; }
  bool Pronta() const { return FPronta; }
  bool Retreinando() const { return FRetreinando; }
  // The pet has sent something since the window opened: what is sent now
  // reaches her.
  bool PetFalou() const { return FPetFalou; }
  // A note about something sent while no pet answers.
  static std::string NotaSemPet(const std::string& nota);
  QString TextoStatus() const;
  QLineEdit* Entrada() const { return edTexto; }
  QScrollArea* Conversa() const { return sbConversa; }
  QDialog* DialogoAprendidas() const;
  QListWidget* ListaAprendidas() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

  QWidget* FocoAoMostrar() override;
  void AvisarSemLink(const QString& texto) override;
  TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const override;
  TColocacao Alcancavel(const TColocacao& lida, const TRetangulo& area) const override;
  void LerConfiguracao(const TIni& ini) override;
  void EscreverConfiguracao(TIni& ini) override;

 private:
  void FormCreate(const std::string& intencoes, const std::string& respostas);
  void CriarControles();
  void btEnviarClick();
  void btNovaClick();
  void btPedidosClick();
  void pbConversaResize();

  void Falar();
  void Atender(const std::string& frase);
  void Executar(TAtendimento a);
  void AdicionarMensagem(bool dePet, bool ehNota, std::string texto);
  void Diagramar();
  void RolarParaFim();
  void SeguirOFim();
  void AtualizarTitulo();
  void DefinirStatus(const char* texto);
  void AjustarStatus();

  void IniciarTreino();
  void TreinoPronto();
  void IniciarRetreino();
  void RetreinoPronto(const std::shared_ptr<TTreinoRede>& treino, bool treinou);
  void MostrarAprendidas();

  // Controls, named as in the window's design.
  QWidget* pnTopo = nullptr;
  QLabel* lbStatus = nullptr;
  QPushButton* btNova = nullptr;
  QPushButton* btPedidos = nullptr;
  QScrollArea* sbConversa = nullptr;
  TPainelConversa* pbConversa = nullptr;
  QWidget* pnBaixo = nullptr;
  QLineEdit* edTexto = nullptr;
  QPushButton* btEnviar = nullptr;
  QPushButton* btAprendeu = nullptr;

  TCoresConversa FCores;
  TModeloConversa FModelo;
  std::unique_ptr<TTextoConversa> FMedidor;
  // Shared with the jobs: a job still running keeps it alive.
  std::shared_ptr<TMente> FMente;
  std::unique_ptr<TAtendente> FAtendente;
  bool FPronta = false;
  bool FRetreinando = false;
  bool FPetFalou = false;
  bool FNoFim = true;  // the conversation shows its latest entry
  QPointer<TDialogoAprendidas> FDialogo;
  std::string FPendente;
  std::string FStatus;
};

}  // namespace zelu

#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "conversa/ModeloConversa.h"
#include "linha/Opcoes.h"
#include "platform/LinkPet.h"
#include "views/conversa/TPainelConversa.h"

class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QThread;
class QTimer;

namespace zelu {

class TMente;
class TProcessoPet;
class TTreinoRede;

// The chat window: the user talks, the pet answers in bubbles, and every
// answer turns into messages for the pet. Owns the mind; the first
// preparation and every retraining run on worker threads, so typing never
// waits for a network.
class TConversaView : public QWidget {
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
  QString TextoStatus() const;
  QLineEdit* Entrada() const { return edTexto; }
  QDialog* DialogoAprendidas() const;
  QListWidget* ListaAprendidas() const;

 protected:
  void closeEvent(QCloseEvent* e) override;  // FormCloseQuery
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  struct TSinalFecho;

  void FormCreate(const TOpcoesJanela& opcoes, const std::string& intencoes, const std::string& respostas);
  void CriarControles();
  void btEnviarClick();
  void btNovaClick();
  void btPedidosClick();
  void tmTiqueTimer();
  void pbConversaResize();

  void Falar();
  void Atender(const std::string& frase);
  void AdicionarMensagem(bool dePet, bool ehNota, std::string texto);
  void Diagramar();
  void RolarParaFim();
  void AtualizarTitulo();
  void DefinirStatus(const char* texto);
  void AjustarStatus();
  void CarregarConversa();
  void SalvarConversa();
  void Mostrar();
  void ResponderFeito(std::string_view json);

  void IniciarTreino();
  void TreinoPronto();
  void IniciarRetreino();
  void RetreinoPronto(const std::shared_ptr<TTreinoRede>& treino, bool treinou);
  void RegistrarNaoEntendida(const std::string& linha);
  void RetirarNaoEntendida(const std::string& frase);
  void MostrarAprendidas();
  void PreencherAprendidas();
  void EsquecerClick();
  void FecharAprendidas();

  std::string Arquivo(const char* nome) const;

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
  QTimer* tmTique = nullptr;

  TCoresConversa FCores;
  TModeloConversa FModelo;
  std::unique_ptr<TTextoConversa> FMedidor;
  // Shared with the workers: a worker still running keeps it alive.
  std::shared_ptr<TMente> FMente;
  bool FPronta = false;
  bool FRetreinando = false;
  QPushButton* FBotaoAprendeu = nullptr;
  QPointer<QDialog> FDialogo;
  QPointer<QListWidget> FListaAprendidas;
  QPointer<QPushButton> FBotaoEsquecer;
  std::string FPendente;
  std::string FStatus;

  std::string FPasta;
  TLinkPet FLink;
  TDespacho FDespacho;
  std::unique_ptr<TProcessoPet> FProcesso;
  std::shared_ptr<TSinalFecho> FSinal;
  QPointer<QThread> FThreadTreino;
};

}  // namespace zelu

#pragma once

#include <QPointer>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/pedidos/Atividades.h"
#include "core/pedidos/EstadoPedidos.h"
#include "views/comum/TJanelaFerramenta.h"
#include "views/pedidos/CoresPedidos.h"
#include "views/pedidos/TBotaoAtividade.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace zelu {

// The interactions window: what the pet does now, its queue and what it
// has done on the right; on the left, the activities the user can ask for,
// now or at the end of the queue. It keeps no queue of its own: the pet
// sends the whole state and every button sends a command back.
class TPedidosView : public TJanelaFerramenta {
  Q_OBJECT
 public:
  TPedidosView(const TOpcoesJanela& opcoes, const QString& pasta, QWidget* pai = nullptr);
  ~TPedidosView() override;

  // A "LISTA " payload (the text after the prefix).
  void ReceberLista(std::string_view payload);

  const TEstadoPedidos& Estado() const { return FEstado; }
  bool NaFila() const { return FNaFila; }
  void DefinirNaFila(bool naFila);

  // For tests and looks.
  QListWidget* ListaFila() const { return lsFila; }
  QListWidget* ListaFeitos() const { return lsFeitos; }
  QScrollArea* Atividades() const { return sbAtividades; }
  QWidget* PainelPedir() const { return pnPedir; }
  TBotaoAtividade* BotaoDoCatalogo(const QString& legenda) const;
  QWidget* Secao(const QString& legenda) const;
  TBotaoAtividade* Atalho(const QString& legenda) const;
  TBotaoAtividade* Alternador(bool naFila) const { return naFila ? btNaFila : btAgora; }
  TBotaoAtividade* Pressionado() const { return FPressionado; }
  QLabel* RotuloAgoraTitulo() const { return lbAgoraTitulo; }
  QLabel* RotuloAgora() const { return lbAgora; }
  QLabel* RotuloFilaTitulo() const { return lbFilaTitulo; }
  QLabel* Dica() const { return lbDica; }
  QPushButton* Botao(const char* nome) const;

  // The end of the pressed highlight (at every tick, after the datagrams).
  void TerminarDestaque(std::chrono::steady_clock::time_point agora);

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;  // FormMouseWheel
  QWidget* FocoAoMostrar() override;
  void DepoisDoTique() override;
  void AvisarSemLink(const QString& texto) override;
  TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const override;
  TColocacao Alcancavel(const TColocacao& lida, const TRetangulo& area) const override;
  void LerConfiguracao(const TIni& ini) override;
  void EscreverConfiguracao(TIni& ini) override;

 private:
  void FormCreate();
  void CriarAtalhos();
  void CriarPedir();
  void CriarDireita();
  void AtualizarListas(std::optional<int32_t> selecionar);
  void AtualizarBotoes();
  void MontarAtividades();
  void AbrirNoPet(const std::string& alvo);
  void AlternadorClick(bool naFila);
  void BotaoDoCatalogoClick(TBotaoAtividade* b);
  int LinhaSelecionada() const;

  void lsFilaSelectionChange();
  void btPararClick();
  void btSubirClick();
  void btDescerClick();
  void btCancelarClick();
  void btCancelarTodosClick();
  void btLimparClick();

  TCoresPedidos FCores;
  TEstadoPedidos FEstado;
  bool FNaFila = false;
  bool FPreenchendo = false;

  QWidget* pnAtalhos = nullptr;
  QWidget* pnPedir = nullptr;
  QWidget* pnCabecalho = nullptr;
  TBotaoAtividade* btAgora = nullptr;
  TBotaoAtividade* btNaFila = nullptr;
  QLabel* lbDica = nullptr;
  QScrollArea* sbAtividades = nullptr;
  QWidget* pnCatalogo = nullptr;
  QWidget* pnDireita = nullptr;
  QWidget* pnAgora = nullptr;
  QLabel* lbAgoraTitulo = nullptr;
  QLabel* lbAgora = nullptr;
  QPushButton* btParar = nullptr;
  QLabel* lbFilaTitulo = nullptr;
  QListWidget* lsFila = nullptr;
  QWidget* pnFilaBotoes = nullptr;
  QPushButton* btSubir = nullptr;
  QPushButton* btDescer = nullptr;
  QPushButton* btCancelar = nullptr;
  QPushButton* btCancelarTodos = nullptr;
  QWidget* pnFeitosTopo = nullptr;
  QPushButton* btLimpar = nullptr;
  QLabel* lbFeitosTitulo = nullptr;
  QListWidget* lsFeitos = nullptr;

  std::vector<TBotaoAtividade*> FAtalhos;
  std::vector<TBotaoAtividade*> FBotoes;  // the catalogue's buttons, by number
  std::vector<QWidget*> FSecoes;
  QPointer<TBotaoAtividade> FPressionado;
  std::chrono::steady_clock::time_point FFimDestaque;
};

}  // namespace zelu

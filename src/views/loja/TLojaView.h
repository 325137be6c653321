#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/linha/Opcoes.h"
#include "core/loja/ModeloLoja.h"
#include "views/comum/TJanelaFerramenta.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace zelu {

namespace loja {
class TLinha;
}

// The shop and fridge window ("Loja e geladeira"), built in code. The model
// decides every text and rule; this class lays the widgets out, forwards
// clicks and hands the pet's state to the model.
class TLojaView : public TJanelaFerramenta {
 public:
  // `filtro`: "--filtro", a page to open ("bebida", ...) or empty.
  TLojaView(const TOpcoesJanela& opcoes, const QString& pasta, const std::string& filtro = {}, QWidget* pai = nullptr);

  // One "ESTADO" payload, and the page named by "--filtro" or "MOSTRAR".
  void ReceberEstado(std::string_view payload);
  void AplicarFiltro(std::string_view filtro);
  // The notice's part of the tick: ends it once its time has passed.
  void TiqueDoAviso();

  const loja::TModeloLoja& Modelo() const { return FModelo; }
  // The items of the page, in list order (indices into the model's list).
  const std::vector<size_t>& Mostrados() const { return FMostrados; }

 protected:
  void wheelEvent(QWheelEvent* e) override;  // FormMouseWheel
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void Mostrar(std::string_view pagina) override;
  void AvisarSemLink(const QString& texto) override;
  void DepoisDoTique() override { TiqueDoAviso(); }
  TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const override;
  void LerConfiguracao(const TIni& ini) override;
  void EscreverConfiguracao(TIni& ini) override;

  // Milliseconds of a monotonic clock, for the temporary notice.
  virtual int64_t Agora() const;
  void MontarTela();
  void MontarCartoes();
  // Binds the cards to the items that fall in the visible part of the list
  // (plus one card each side) and places them; the rest of the list is only
  // its height.
  void PosicionarCartoes();
  void MostrarCartao(loja::TLinha* c, const loja::TVistaCartao& k);
  loja::TLinha* CriarCartao();
  const QPixmap& Figura(const QString& id);
  // The card of item `indice`, scrolled into view; nullptr when the item is
  // not on the page.
  loja::TLinha* CartaoDoItem(size_t indice);
  void AtualizarLoja();
  void AtualizarChips();
  void AjustarCabecalho();
  void AjustarRodape();
  void EscolherModo(loja::TPagina pagina);
  void EscolherCategoria(int categoria);
  void MaisUm(int indice);
  void MenosUm(int indice);
  void PedirItem(int indice);
  void Comprar();
  void LimparCarrinho();
  void FormMouseWheel(int delta);

  int Passo() const;  // from one card's top to the next
  QColor Cor(loja::TCor cor) const;

  loja::TModeloLoja FModelo;
  // The cards built so far, reused for whatever part of the list is visible.
  std::vector<loja::TLinha*> FLinhas;
  std::vector<loja::TVistaCartao> FCartoes;  // what every item's card shows
  std::vector<size_t> FMostrados;
  QHash<QString, QPixmap> FFiguras;
  bool FPosicionando = false;  // by id; a null picture when there is none
  QString FSemLink;
  QString FResumo;
  QString FStatus;

  QWidget* pnTopo;
  QLabel* lbDinheiro;
  QLabel* lbSobra;
  QLabel* lbDesejo;
  QLabel* lbBarras;
  QWidget* pnChips;
  QPushButton* chLoja;
  QPushButton* chCarrinho;
  QPushButton* chGeladeira;
  std::vector<QPushButton*> FChipsCategoria;
  QScrollArea* sbLista;
  QWidget* pnLista;
  QLabel* lbVazio = nullptr;  // made last of the list: the list is placed only then
  QWidget* pnBaixo;
  QLabel* lbResumo;
  QLabel* lbStatus;
  QPushButton* btLimpar;
  QPushButton* btComprar;
};

}  // namespace zelu

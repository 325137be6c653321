#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "linha/Opcoes.h"
#include "loja/ModeloLoja.h"
#include "views/comum/TJanelaFerramenta.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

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

 protected:
  void wheelEvent(QWheelEvent* e) override;  // FormMouseWheel
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void Mostrar(std::string_view pagina) override;
  void AvisarSemLink(const QString& texto) override;
  TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const override;
  void LerConfiguracao(const TIni& ini) override;
  void EscreverConfiguracao(TIni& ini) override;

  // Milliseconds of a monotonic clock, for the temporary notice.
  virtual int64_t Agora() const;
  void MontarTela();
  void MontarCartoes();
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

  int S(int v) const;
  QColor Cor(loja::TCor cor) const;

  loja::TModeloLoja FModelo;
  std::vector<loja::TLinha*> FLinhas;
  double FEscala = 1.0;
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
  QVBoxLayout* FLayoutLista;
  QLabel* lbVazio;
  QWidget* pnBaixo;
  QLabel* lbResumo;
  QLabel* lbStatus;
  QPushButton* btLimpar;
  QPushButton* btComprar;
};

}  // namespace zelu

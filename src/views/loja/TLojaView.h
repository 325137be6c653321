#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "loja/ModeloLoja.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zelu {

class TCartaoLoja;

// The shop and fridge window ("Loja e geladeira"), built in code. The model
// decides every text and rule; this class lays the widgets out and forwards
// clicks.
class TLojaView : public QWidget {
 public:
  explicit TLojaView(QWidget* pai = nullptr);

  // One "ESTADO" payload and the shop's "MOSTRAR" argument (a page or nothing).
  void ReceberEstado(std::string_view payload);
  void AplicarFiltro(std::string_view filtro);

  const loja::TModeloLoja& Modelo() const { return FModelo; }

 protected:
  void wheelEvent(QWheelEvent* e) override;  // FormMouseWheel
  bool eventFilter(QObject* alvo, QEvent* e) override;

  // Hands a request to the pet.
  virtual void Enviar(const std::string& mensagem) = 0;
  // Milliseconds of a monotonic clock, for the temporary notice.
  virtual int64_t Agora() const;

  void tmTiqueTimer();
  void MontarTela();
  void MontarCartoes();
  void AtualizarLoja();
  void AtualizarChips();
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
  std::vector<TCartaoLoja*> FLinhas;
  double FEscala = 1.0;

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

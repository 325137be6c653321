#pragma once

#include <memory>

#include <QDialog>
#include <QString>

#include "core/contas/EdicaoContas.h"
#include "core/contas/Moeda.h"

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;

namespace zelu {

class TPreviaDeTeclas;

class TBotao;
class TBufDados;
class TColunasGrade;
class TListaImagens;

// The details of one bill: the bill's own row first (not editable here),
// then its details, which are added, changed and deleted here. The caller
// reads Alterou() after the window closes.
class TContasPagarDetalheView final : public QDialog {
  Q_OBJECT

 public:
  explicit TContasPagarDetalheView(QWidget* pai = nullptr);
  ~TContasPagarDetalheView() override;

  void DefinirIdConta(int id) { FIdConta = id; }
  bool Alterou() const { return FAlterou; }
  int Modo() const { return static_cast<int>(FEdicao.Modo()); }
  TBufDados* Dados() const { return BufDados; }

  void AtualizarDetalhes();
  void HabilitarEdicao();
  bool EhAConta() const;

  void btnNovoClick();
  void btnEditarClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void btnExcluirClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The window's keys and its fields' focus changes, before the controls get them.
  bool Previa(QWidget* alvo, QEvent* e);
  void FormCreate();
  void FormShow();
  bool FormKeyDown(int tecla);
  void EditDescrExit();
  void EditValorExit();
  int LinhaAtual() const;

  QTableView* DBGridDados = nullptr;
  TBufDados* BufDados = nullptr;
  TColunasGrade* DataSourceDados = nullptr;
  QFrame* PanelCampos = nullptr;
  QLabel* LabelTitulo = nullptr;
  QLabel* LabelResumo = nullptr;
  QLabel* LabelDescr = nullptr;
  QLineEdit* EditDescr = nullptr;
  QLabel* LabelValor = nullptr;
  QLineEdit* EditValor = nullptr;
  QLabel* LabelOperacao = nullptr;
  QDateEdit* dtpOperacao = nullptr;
  QFrame* PanelBtn = nullptr;
  TListaImagens* FImagens = nullptr;
  TBotao* btnNovo = nullptr;
  TBotao* btnEditar = nullptr;
  TBotao* btnSalvar = nullptr;
  TBotao* btnCancelar = nullptr;
  TBotao* btnExcluir = nullptr;

  TEdicaoContas FEdicao{TJanelaContas::Detalhes};
  int FId = 0;
  int FIdConta = 0;
  QString FDescrConta;
  TMoeda FValorConta;
  bool FAlterou = false;
  bool FPronto = false;
  std::unique_ptr<TPreviaDeTeclas> FPrevia;
};

}  // namespace zelu

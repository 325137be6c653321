#pragma once

#include <QString>
#include <memory>

#include "core/contas/IZeluProgresso.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace zelu {

// The small amber progress window (unit view.progresso). It shows from
// creation until the last reference goes, cannot be closed by the user, and
// keeps the screen alive by processing pending events at every report.
// The waiting form (cancelavel) adds a "Cancelar" button and a busy bar until
// a report with a total arrives; the button only raises Cancelado().
class TProgressoView final : public IZeluProgresso {
 public:
  static std::shared_ptr<TProgressoView> Criar(const QString& titulo, bool cancelavel = false);
  ~TProgressoView() override;

  void Informar(const std::string& titulo, const std::string& detalhe, int64_t total, int64_t posicao) override;

  QWidget* Janela() const { return FJanela.get(); }
  QString Titulo() const;
  QString Detalhe() const;
  int Posicao() const;
  bool Cancelado() const { return FCancelado; }

  explicit TProgressoView(const QString& titulo, bool cancelavel = false);

 private:
  std::unique_ptr<QWidget> FJanela;
  QLabel* FTitulo = nullptr;
  QLabel* FDetalhe = nullptr;
  QProgressBar* FBarra = nullptr;
  bool FCancelado = false;
};

}  // namespace zelu

#pragma once

#include <QString>
#include <memory>

#include "contas/IZeluProgresso.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace zelu {

// The small amber progress window (unit view.progresso). It shows from
// creation until the last reference goes, cannot be closed by the user, and
// keeps the screen alive by processing pending events at every report.
class TProgressoView final : public IZeluProgresso {
 public:
  static std::shared_ptr<TProgressoView> Criar(const QString& titulo);
  ~TProgressoView() override;

  void Informar(const std::string& titulo, const std::string& detalhe, int64_t total, int64_t posicao) override;

  QWidget* Janela() const { return FJanela.get(); }
  QString Titulo() const;
  QString Detalhe() const;
  int Posicao() const;

  explicit TProgressoView(const QString& titulo);

 private:
  std::unique_ptr<QWidget> FJanela;
  QLabel* FTitulo = nullptr;
  QLabel* FDetalhe = nullptr;
  QProgressBar* FBarra = nullptr;
};

}  // namespace zelu

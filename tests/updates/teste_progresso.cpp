/*
 * Feeds one progress view totals and positions with no download behind it, then drops the
 * references that keep its window alive; each step starts from the bar the previous one left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "contas/TProgressoView.h"

using namespace zelu;

namespace {

TEST(ProgressoView, JanelaTextosEBarra) {
  auto v = TProgressoView::Criar("Atualizar o Vopel");
  // QPointer turns null when the widget is destroyed, so it can still be tested after the view is
  // gone.
  QPointer<QWidget> janela = v->Janela();
  ASSERT_TRUE(janela);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(janela->windowTitle(), "Atualizar o Vopel");
  EXPECT_EQ(janela->size(), QSize(420, 96));
  EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(255, 187, 8));
  EXPECT_EQ(v->Titulo(), "Preparando...");
  EXPECT_FALSE(janela->windowFlags().testFlag(Qt::WindowCloseButtonHint));

  struct {
    int64_t total, posicao;
    int barra;
  } casos[] = {
      {1, 0, 0},                         // the first report of a download
      {8, 1, 12},                        // 12.5: half to even
      {8, 3, 38},                        // 37.5
      {200, 1, 0},                       // 0.5
      {200, 3, 2},                       // 1.5
      {1000, 1000, 100}, {10, 20, 100},  // past the end stays full
  };
  for (const auto& c : casos) {
    v->Informar("Baixando x...", "detalhe", c.total, c.posicao);
    EXPECT_EQ(v->Posicao(), c.barra) << c.posicao << "/" << c.total;
  }
  // A zero total gives no percentage, so the bar keeps the 100 left by the last case (20 of 10).
  v->Informar("Só os textos", "mudam", 0, 5);
  EXPECT_EQ(v->Titulo(), "Só os textos");
  EXPECT_EQ(v->Detalhe(), "mudam");
  EXPECT_EQ(v->Posicao(), 100);
  v->Informar("t", "d", -3, 1);
  EXPECT_EQ(v->Posicao(), 100);

  janela->close();  // the user cannot close it
  EXPECT_TRUE(janela->isVisible());
  std::shared_ptr<IZeluProgresso> outraReferencia = v;
  v.reset();
  EXPECT_TRUE(janela);
  // No event loop runs before the check, so destruction must be immediate: deleteLater() would
  // leave the pointer set.
  outraReferencia.reset();
  EXPECT_FALSE(janela);  // gone with the last reference
}

}  // namespace

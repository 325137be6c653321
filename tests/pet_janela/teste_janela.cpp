// Her window on the offscreen platform: it follows the model, draws only
// when her picture changes and never looks more than 30 times a second.

#include "JanelaPet.h"

#include <gtest/gtest.h>

#include <QTest>

namespace zelu::pet {
namespace {

using namespace std::chrono_literals;

class Janela : public ::testing::Test {
 protected:
  void SetUp() override {
    FJanela.show();
    // She starts in the air and falls to the floor of the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FJanela.Pet().Corpo().Apoiada(); }, 5000));
  }
  // What happens within a second of real time.
  std::pair<int, int> UmSegundo() {
    int passos = FJanela.Passos(), quadros = FJanela.Quadros();
    QTest::qWait(1000);
    return {FJanela.Passos() - passos, FJanela.Quadros() - quadros};
  }
  TJanelaPet FJanela{42};
};

TEST_F(Janela, AndandoNoMaximoTrintaPorSegundo) {
  FJanela.Pet().Passeio(true, FJanela.Agora(), 60);
  FJanela.Olhar();
  QPoint antes = FJanela.Pes();
  auto [passos, quadros] = UmSegundo();
  EXPECT_LE(passos, 31);
  EXPECT_GT(passos, 0);
  EXPECT_GT(quadros, 0) << "the legs move";
  EXPECT_NE(FJanela.Pes(), antes);
  EXPECT_EQ(FJanela.pos() + QPoint(64, 128), FJanela.Pes()) << "the window carries her feet";
}

TEST_F(Janela, ParadaNaoRedesenha) {
  FJanela.Pet().Acao("sentar");
  FJanela.Olhar();
  QTest::qWait(200);
  auto [passos, quadros] = UmSegundo();
  EXPECT_LE(passos, 1);
  EXPECT_EQ(quadros, 0);
  FJanela.Pet().Acao("dormir");
  FJanela.Olhar();
  QTest::qWait(200);
  std::tie(passos, quadros) = UmSegundo();
  EXPECT_LE(passos, 3) << "only the slow Zzz";
  EXPECT_LE(quadros, 3);
}

}  // namespace
}  // namespace zelu::pet

// Her movement on the desktop, fed with tracker report texts.

#include "Corpo.h"
#include "PetNaTela.h"
#include "Relevo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>

namespace zelu::pet {
namespace {

std::string Relatorio(std::initializer_list<const char*> linhas) {
  std::string r = "PET 7 MOUSE\n";
  for (const char* l : linhas) r += std::string(l) + "\n";
  return r;
}

TRelevo Relevo(std::initializer_list<const char*> linhas) {
  auto r = LerRelevo(Relatorio(linhas));
  EXPECT_TRUE(r);
  return r ? *r : TRelevo{};
}

constexpr TRetangulo kArea{0, 0, 1280, 800};
constexpr double kQuadro = 1.0 / 30;

// Steps the body for a while at the frame rate; the range of x it went through.
std::pair<double, double> Passar(TCorpo& c, double segundos) {
  std::pair<double, double> faixa{c.X(), c.X()};
  for (double t = 0; t < segundos - 1e-9; t += kQuadro) {
    c.Avancar(kQuadro);
    faixa = {std::min(faixa.first, c.X()), std::max(faixa.second, c.X())};
  }
  return faixa;
}

TCorpo Corpo(const TRelevo& r, double x, double y) {
  TCorpo c;
  c.Area(kArea);
  c.Relevo(r);
  c.Colocar(x, y);
  return c;
}

TEST(Relevo, LeBeiraisEParedesDoRelatorio) {
  auto r = LerRelevo(
      Relatorio({"W 11 100 80 900 700 100:400 650:900 E:80:700 D:300:700", "W 12 0 0 50 50 x:y 7 E:9 D:5:5 20:44"}));
  ASSERT_TRUE(r);
  std::vector<TBeiral> beirais{{11, 80, 100, 400}, {11, 80, 650, 900}, {12, 0, 20, 44}};
  std::vector<TParede> paredes{{100, 80, 700}, {899, 300, 700}};
  EXPECT_EQ(r->beirais, beirais);
  EXPECT_EQ(r->paredes, paredes);

  EXPECT_FALSE(LerRelevo("LISTA {}"));
  // Lines that do not read are left out; the rest still counts.
  r = LerRelevo(Relatorio(
      {"W 1 10 10", "W x 0 0 100 100 0:100", "W 2 0 300 100 200 0:100", "janela", "W 3 0 500 200 600 10:150"}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->beirais, (std::vector<TBeiral>{{3, 500, 10, 150}}));
}

// Dropped from above at x, where does she land?
TEST(Corpo, PousaNoBeiralMaisAltoDebaixoDela) {
  const TRelevo r = Relevo({"W 1 200 300 600 500 200:600", "W 2 100 450 900 700 100:900"});
  struct {
    double x;
    double yPouso;
    uint32_t janela;
  } const casos[] = {
      {400, 300, 1},                 // over both: the higher one
      {200, 300, 1},                 // the first column of the piece holds her
      {199, 450, 2},                 // just left of it
      {599, 300, 1}, {600, 450, 2},  // the end is exclusive
      {950, 800, 0},                 // over nothing: the floor of the work area
  };
  for (const auto& k : casos) {
    TCorpo c = Corpo(r, k.x, 100);
    Passar(c, 2);
    uint32_t janela = 99;
    EXPECT_TRUE(c.Apoiada(&janela)) << k.x;
    EXPECT_EQ(c.Y(), k.yPouso) << k.x;
    EXPECT_EQ(janela, k.janela) << k.x;
    EXPECT_EQ(c.X(), k.x);
  }
}

TEST(Corpo, CaiComGravidadeSemTeletransporte) {
  TCorpo c = Corpo({}, 640, 100);
  c.Avancar(kQuadro);
  EXPECT_EQ(c.Movimento(), TMovimento::Caindo);
  EXPECT_GT(c.Y(), 100);
  EXPECT_LT(c.Y(), 110) << "one frame moves her a little";
  double antes = c.Y();
  c.Avancar(kQuadro);
  double primeiro = antes - 100, segundo = c.Y() - antes;
  EXPECT_GT(segundo, primeiro) << "she speeds up";
  Passar(c, 0.2);
  EXPECT_EQ(c.Movimento(), TMovimento::Caindo);
  Passar(c, 2);
  EXPECT_EQ(c.Movimento(), TMovimento::Parada);
  EXPECT_EQ(c.Y(), 800);
}

TEST(Corpo, PassoLongoNaoAtravessaOBeiral) {
  TCorpo c = Corpo(Relevo({"W 1 0 400 1280 410 0:1280"}), 640, 0);
  c.Avancar(0.5);  // far more than 10 pixels in one step
  c.Avancar(0.5);
  EXPECT_EQ(c.Y(), 400);
  EXPECT_TRUE(c.Apoiada());
}

// Walking along a piece [200, 600) at y 300: where she is after a while.
TEST(Corpo, AndaPeloBeiralEViraNasPontas) {
  const TRelevo r = Relevo({"W 1 200 300 600 500 200:600"});
  struct {
    double x;
    int direcao;
    double segundos;
    double xFinal;
    int direcaoFinal;
  } const casos[] = {
      {400, 1, 1, 460, 1},                             // 60 px a second
      {400, -1, 1, 340, -1},  {560, 1, 0.4, 584, -1},  // stops with her half-width on the edge, turned
      {240, -1, 0.4, 216, 1}, {560, 1, 1, 548, -1},    // and walks back
  };
  for (const auto& k : casos) {
    TCorpo c = Corpo(r, k.x, 300);
    c.Avancar(kQuadro);  // lands where she stands
    c.Andar(k.direcao);
    Passar(c, k.segundos);
    EXPECT_NEAR(c.X(), k.xFinal, 1.5) << k.x << " " << k.direcao;
    EXPECT_EQ(c.Direcao(), k.direcaoFinal) << k.x << " " << k.direcao;
    EXPECT_EQ(c.Y(), 300);
  }
}

TEST(Corpo, PedacosQueSeTocamNaMesmaLinhaSaoUmCaminho) {
  TCorpo c = Corpo(Relevo({"W 1 200 300 400 500 200:400", "W 2 400 300 700 500 400:700"}), 380, 300);
  c.Avancar(kQuadro);
  c.Andar(1);
  Passar(c, 2);
  EXPECT_NEAR(c.X(), 500, 1.5);
  EXPECT_EQ(c.Y(), 300);
}

TEST(Corpo, BeiralMaisEstreitoQueElaNaoDaPasso) {
  TCorpo c = Corpo(Relevo({"W 1 200 300 230 500 200:230"}), 215, 300);
  c.Avancar(kQuadro);
  c.Andar(1);
  Passar(c, 1);
  EXPECT_EQ(c.X(), 215);
  EXPECT_EQ(c.Movimento(), TMovimento::Parada);
}

// She stands on window 1 at x 400; the next report shows...
TEST(Corpo, CaiQuandoOBeiralSomeENaoAntes) {
  const char* base = "W 2 0 600 1280 700 0:1280";
  struct {
    const char* depois;
    bool cai;
    double yFinal;
    const char* porque;
  } const casos[] = {
      {"W 1 200 300 600 500 200:600", false, 300, "the same"},
      {"W 1 250 300 650 500 250:650", false, 300, "moved sideways, still under her"},
      {"W 1 200 350 600 550 200:600", true, 350, "moved down: she falls onto it again"},
      {"W 1 200 250 600 450 200:600", true, 600, "moved up: gone from under her"},
      {"W 1 200 300 600 500 200:390 420:600", true, 600, "covered where she stands"},
      {"W 1 200 300 600 500 200:401", false, 300, "covered, but not where she stands"},
      {"W 1 200 300 600 500", true, 600, "covered all along"},
      {nullptr, true, 600, "minimised or closed"},
  };
  for (const auto& k : casos) {
    TCorpo c = Corpo(Relevo({"W 1 200 300 600 500 200:600", base}), 400, 300);
    c.Avancar(kQuadro);
    ASSERT_TRUE(c.Apoiada()) << k.porque;
    c.Relevo(k.depois ? Relevo({k.depois, base}) : Relevo({base}));
    c.Avancar(kQuadro);
    EXPECT_EQ(c.Movimento() == TMovimento::Caindo, k.cai) << k.porque;
    Passar(c, 2);
    EXPECT_EQ(c.Y(), k.yFinal) << k.porque;
    EXPECT_TRUE(c.Apoiada()) << k.porque;
  }
}

// Walking right on the floor (y 800, her head at row 704) from x 300 toward
// the left edge of a window at column 500 whose visible rows end at `fim`.
TEST(Corpo, BordaLateralParaACaminhada) {
  struct {
    int fim;
    bool para;
  } const casos[] = {
      {800, true},   // a window standing on the floor
      {705, true},   // reaches one row into her height
      {704, false},  // ends just above her head
      {400, false},
  };
  for (const auto& k : casos) {
    std::string parede = "W 6 500 100 900 " + std::to_string(k.fim) + " E:100:" + std::to_string(k.fim);
    TCorpo c = Corpo(Relevo({parede.c_str()}), 300, 800);
    c.Avancar(kQuadro);
    c.Andar(1);
    auto [minimo, maximo] = Passar(c, 5);
    if (k.para) {
      EXPECT_NEAR(maximo, 500 - 16, 0.01) << k.fim;
      EXPECT_EQ(c.Direcao(), -1) << k.fim;
    } else {
      EXPECT_GT(maximo, 550) << k.fim;
    }
  }
}

TEST(Corpo, BordaDireitaParaQuemVemDaDireita) {
  // Right edge of a window at column 499 (right = 500), reaching the floor.
  TCorpo c = Corpo(Relevo({"W 5 100 500 500 800 D:500:800"}), 700, 800);
  c.Avancar(kQuadro);
  c.Andar(-1);
  auto [minimo, maximo] = Passar(c, 3.5);
  EXPECT_NEAR(minimo, 500 + 16, 0.01);
  EXPECT_EQ(c.Direcao(), 1);
}

TEST(Corpo, LadosDaAreaDeTrabalhoParamACaminhada) {
  TCorpo c = Corpo({}, 1200, 800);
  c.Avancar(kQuadro);
  c.Andar(1);
  auto [minimo, maximo] = Passar(c, 1.5);
  EXPECT_NEAR(maximo, 1280 - 16, 0.01);
  EXPECT_EQ(c.Direcao(), -1);
}

TEST(Corpo, PegaLevaESoltaECai) {
  TCorpo c = Corpo(Relevo({"W 1 200 300 600 500 200:600"}), 400, 300);
  c.Avancar(kQuadro);
  c.Pegar();
  c.Levar(900, 100);
  Passar(c, 1);
  EXPECT_EQ(c.Movimento(), TMovimento::Segurada);
  EXPECT_EQ(c.Y(), 100) << "held: no gravity";
  c.Soltar();
  c.Avancar(kQuadro);
  EXPECT_EQ(c.Movimento(), TMovimento::Caindo);
  Passar(c, 2);
  EXPECT_EQ(c.Y(), 800);
  EXPECT_EQ(c.X(), 900);
  c.Pegar();
  c.Levar(400, 200);
  c.Soltar();
  Passar(c, 2);
  EXPECT_EQ(c.Y(), 300) << "dropped above the window: lands on it";
}

// What she shows, and when she asks for the next picture.
class NaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    FPet.Corpo().Area(kArea);
    FPet.Corpo().Colocar(640, 800);
    FPet.Avancar(FAgora);
  }
  void Passar(double segundos) {
    for (double fim = FAgora + segundos; FAgora < fim - 1e-9;) FPet.Avancar(FAgora += kQuadro);
  }
  TPetNaTela FPet{1234};
  double FAgora = 100;
};

TEST_F(NaTela, AcaoDaFilaDecideComoElaFica) {
  struct {
    const char* acao;
    TPostura postura;
  } const casos[] = {
      {"dormir", TPostura::Dormindo}, {"comer", TPostura::Comendo}, {"beber", TPostura::Bebendo},
      {"sentar", TPostura::Sentada},  {"banho", TPostura::EmPe},
  };
  for (const auto& k : casos) {
    FPet.Acao(k.acao);
    Passar(1);
    EXPECT_EQ(FPet.Quadro().postura, k.postura) << k.acao;
    EXPECT_EQ(FPet.Corpo().Movimento(), TMovimento::Parada) << k.acao << ": no strolling while busy";
  }
}

TEST_F(NaTela, PoseDuraAlgunsSegundosEPassaNaFrenteDaAcao) {
  FPet.Acao("dormir");
  FPet.Pose("Pose_Bailarina", FAgora);
  Passar(1);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Bailarina);
  Passar(TPetNaTela::kDuracaoPose);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Dormindo);
  FPet.Pose("Pose_Nenhuma", FAgora);
  Passar(0.1);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Dormindo);
}

TEST(Postura, AsOitoPosesDoChatSaoDistintas) {
  const char* poses[] = {"Pose_V", "Pose_V_Um",      "Pose_V_Olhos",  "Pose_Piscadela",
                         "Pose_X", "Pose_Bailarina", "Pose_Descanso", "Tossir"};
  std::set<TPostura> vistas;
  for (const char* p : poses) {
    auto q = PosturaDaPose(p);
    ASSERT_TRUE(q) << p;
    vistas.insert(*q);
  }
  EXPECT_EQ(vistas.size(), 8u);
  EXPECT_FALSE(PosturaDaPose("pose_v"));
  EXPECT_FALSE(PosturaDaPose(""));
}

TEST_F(NaTela, ParadaNaoPedeQuadrosAndandoPedeTrintaPorSegundo) {
  FPet.Acao("dormir");
  Passar(1);
  EXPECT_GE(FPet.ProximaMudanca(), 0.05) << "asleep: only the slow Zzz";
  FPet.Acao("banho");
  Passar(1);
  EXPECT_GE(FPet.ProximaMudanca(), 0.1) << "standing still: a blink at most";
  FPet.Acao("");
  // Free, she strolls: within a while she walks, one frame at a time.
  bool andou = false;
  for (int i = 0; i < 30 * 20 && !andou; ++i) {
    Passar(kQuadro);
    andou = FPet.Corpo().Movimento() == TMovimento::Andando;
  }
  ASSERT_TRUE(andou);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Andando);
  EXPECT_NEAR(FPet.ProximaMudanca(), kQuadro, 1e-9);
  FPet.Corpo().Pegar();
  Passar(0.5);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Segurada);
  EXPECT_TRUE(std::isinf(FPet.ProximaMudanca())) << "held: the mouse moves her";
}

TEST_F(NaTela, CaindoMostraQueEstaCaindoMesmoDormindo) {
  FPet.Acao("dormir");
  FPet.Corpo().Colocar(640, 100);
  Passar(kQuadro);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Caindo);
  Passar(2);
  EXPECT_EQ(FPet.Quadro().postura, TPostura::Dormindo);
}

}  // namespace
}  // namespace zelu::pet

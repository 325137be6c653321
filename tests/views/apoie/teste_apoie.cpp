#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <chrono>

#include "../apoio/Apoio.h"
#include "views/apoie/TApoieView.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

TEST(ApoieView, JanelaComOQrNoQuadradoBranco) {
  TApoieView j(TOpcoesJanela{}, QString());
  j.show();
  EXPECT_EQ(j.windowTitle(), "Apoie o Vopel");
  EXPECT_EQ(j.size(), QSize(380, 460));
  EXPECT_EQ(j.lbTitulo->text(), "Apoie o Vopel");
  EXPECT_EQ(j.lbObrigado->text(), "Muito obrigado! ♥");
  EXPECT_EQ(j.pnQr->geometry(), QRect(50, 112, 280, 280));
  const QImage tela = j.grab().toImage();
  EXPECT_EQ(QColor(tela.pixel(55, 117)), QColor(Qt::white));  // the square's margin
  EXPECT_EQ(QColor(tela.pixel(10, 10)), QColor(28, 28, 43));
  ASSERT_FALSE(j.imQr->pixmap().isNull());
  // The code fills most of its place, scaled by a whole factor and centred.
  const QPixmap qr = j.imQr->pixmap();
  EXPECT_GE(qr.width(), 200);
  EXPECT_LE(qr.width(), 252);
  EXPECT_EQ(qr.width(), qr.height());
  // Scanning the square left to right finds dark modules.
  int escuros = 0;
  for (int x = 64; x < 316; ++x) escuros += qGray(tela.pixel(x, 252)) < 80;
  EXPECT_GT(escuros, 20);
}

TEST(ApoieView, EscapeFecha) {
  TApoieView j(TOpcoesJanela{}, QString());
  j.show();
  j.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
  QTest::keyClick(&j, Qt::Key_Escape);
  EXPECT_FALSE(j.isVisible());
}

TEST(ApoieView, FechaQuandoOPetTerminaESemPidFica) {
  teste::TProcessoFilho pet(teste::PetQueDorme(30));
  TApoieView comPet(TOpcoesJanela{static_cast<uint32_t>(pet.Pid()), 0, 0}, QString());
  TApoieView semPet(TOpcoesJanela{}, QString());
  comPet.show();
  semPet.show();
  comPet.tmTiqueTimer();
  EXPECT_TRUE(comPet.isVisible());
  pet.Terminar();
  ASSERT_TRUE(pet.Esperar(3s).has_value());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !comPet.isVisible(); }, 3000));  // its own 500 ms tick
  semPet.tmTiqueTimer();
  EXPECT_TRUE(semPet.isVisible());
}

// The real binary: a second start leaves at once (after raising the first),
// and the first closes when the pet's process ends.
TEST(ApoieE2e, SegundaPartidaSaiEPrimeiraFechaComOPet) {
  teste::TPastaTemp pasta;
  const std::vector<std::string> ambiente = {"XDG_RUNTIME_DIR=" + pasta.Caminho(), "APPDATA=" + pasta.Caminho(),
                                             "QT_QPA_PLATFORM=offscreen"};
  teste::TProcessoFilho pet(teste::PetQueDorme(60));
  teste::TProcessoFilho primeira({teste::Binario("ZeluPet"), "--apoie", "--pid", std::to_string(pet.Pid())}, ambiente);
  // Until the first holds its lock, a second start would open a window itself.
  for (int i = 0; i < 100 && !std::filesystem::exists(pasta / "Vopel.Apoie.lock"); ++i) QTest::qWait(50);
  QTest::qWait(300);
  ASSERT_TRUE(primeira.Rodando());
  teste::TProcessoFilho segunda({teste::Binario("ZeluPet"), "--APOIE"}, ambiente);
  EXPECT_EQ(segunda.Esperar(10s), 0);
  EXPECT_TRUE(primeira.Rodando());
  pet.Terminar();
  EXPECT_EQ(primeira.Esperar(10s), 0);
}

}  // namespace

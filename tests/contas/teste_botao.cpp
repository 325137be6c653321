/*
 * Checks a button through its clicks, its keyboard and mouse events and the pixels it paints. The
 * fixture replaces the button's clock with a number that moves only when a test changes it, so the
 * guard against double clicks is tested without waiting. Tests with a modal window do run in real
 * time: a timer set up inside the click handler inspects the window and closes it. Painting tests
 * grab the button as an image and compare colours or the columns the caption covers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "contas/TBotao.h"

using namespace zelu;

namespace {

class BotaoTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is shared by all buttons and the lambda holds this fixture's address, so TearDown
    // must replace it before the fixture is destroyed.
    TBotao::DefinirRelogio([this] { return FAgora; });
  }
  void TearDown() override { TBotao::DefinirRelogio({}); }
  int64_t FAgora = 1000;
};

TEST_F(BotaoTeste, CliqueDuploBarradoPeloIntervaloDesdeOFimDoAnterior) {
  // A second click counts once the interval has fully passed: with 700, a gap of 699 is ignored
  // and one of 700 is accepted. An interval of 0 turns the guard off, even for two clicks at the
  // same instant.
  struct {
    int intervalo;
    int64_t intervaloEntreCliques;
    int esperados;
  } casos[] = {
      {700, 300, 1}, {700, 800, 2}, {700, 699, 1}, {700, 700, 2}, {0, 300, 2}, {0, 0, 2},
  };
  for (const auto& c : casos) {
    // A new button for each case starts with no earlier click, so the clock can simply run on from
    // case to case.
    TBotao b("Salvar");
    b.SetIntervaloClique(c.intervalo);
    int vezes = 0;
    QObject::connect(&b, &TBotao::clicked, [&] { ++vezes; });
    b.Click();
    FAgora += c.intervaloEntreCliques;
    b.Click();
    EXPECT_EQ(vezes, c.esperados) << c.intervalo << "/" << c.intervaloEntreCliques;
  }
}

TEST_F(BotaoTeste, IntervaloContaDoFimDeUmManipuladorDemorado) {
  TBotao b("Salvar");
  int vezes = 0;
  QObject::connect(&b, &TBotao::clicked, [&] {
    ++vezes;
    FAgora += 2000;  // the handler takes two seconds
  });
  b.Click();
  // The first click starts at 1000 and its handler ends at 3000, so the second comes at 3300: 2300
  // after the start but only 300 after the end. It is ignored because the interval runs from the
  // end.
  FAgora += 300;
  b.Click();
  EXPECT_EQ(vezes, 1);
}

TEST_F(BotaoTeste, OcupadoIgnoraCliqueEMostraTextoAguarde) {
  TBotao b("&Gravar");
  int vezes = 0;
  QString durante;
  QObject::connect(&b, &TBotao::clicked, [&] {
    ++vezes;
    durante = b.TextoVisivel();
    // overrideCursor returns null when no cursor is set, so the arrow stands in for it and the
    // check fails cleanly instead of dereferencing null.
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    // If the busy state did not stop this click, the handler would call itself without end.
    b.Click();  // re-entered while busy
  });
  b.Click();
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(durante, "Aguarde...");
  EXPECT_EQ(b.TextoVisivel(), "&Gravar");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  TBotao semAguarde("Excluir");
  // An empty waiting text means the caption stays as it is while the handler runs.
  semAguarde.SetTextoAguarde("");
  QObject::connect(&semAguarde, &TBotao::clicked, [&] { durante = semAguarde.TextoVisivel(); });
  semAguarde.Click();
  EXPECT_EQ(durante, "Excluir");
}

TEST_F(BotaoTeste, JanelaModalTemCursorNormalEBotaoSegueAguardando) {
  TBotao b("Detalhes");
  b.show();
  QString textoNoModal;
  // It starts as true so that the test fails if the timer never gets to look.
  bool ampulhetaNoModal = true;
  QObject::connect(&b, &TBotao::clicked, [&] {
    QDialog modal;
    // The hourglass goes when the modal loop first waits; a busy machine may
    // keep that loop going for a while, so look until it has, up to 3 s.
    QElapsedTimer desde;
    desde.start();
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, &modal, [&] {
      textoNoModal = b.TextoVisivel();
      ampulhetaNoModal = QApplication::overrideCursor() != nullptr;
      // The time limit closes the window even if the hourglass never goes, so that case ends in a
      // failed check instead of a test that hangs.
      if (!ampulhetaNoModal || desde.elapsed() > 3000) modal.accept();
    });
    olhar.start(50);
    modal.exec();
  });
  b.Click();
  EXPECT_EQ(textoNoModal, "Aguarde...");
  EXPECT_FALSE(ampulhetaNoModal);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(b.Ocupado());
}

double SegundosDeCpu() {
  timespec t{};
  // This clock counts the processor time used by the whole process, so time spent asleep waiting
  // for events adds nothing to it.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A box opened from a button waits for the user without using the processor
// (nothing keeps waking its loop), and is painted.
TEST_F(BotaoTeste, CaixaAbertaPeloBotaoDeixaOProcessoOcioso) {
  TBotao b("Salvar");
  b.show();
  // The value stays negative if the second timer never fires, and ASSERT_GE then tells that apart
  // from a true reading of zero.
  double cpu = -1;
  bool pintada = false;
  QObject::connect(&b, &TBotao::clicked, [&] {
    QMessageBox caixa(QMessageBox::Warning, "Aviso:", "Informe a descrição da conta à pagar!", QMessageBox::Ok);
    double inicio = 0;
    // The first 200 ms are left out of the measure because opening and painting the box use the
    // processor. The reading covers the second from 200 to 1200 ms.
    QTimer::singleShot(200, &caixa, [&] {
      pintada = caixa.isVisible();
      inicio = SegundosDeCpu();
    });
    QTimer::singleShot(1200, &caixa, [&] {
      cpu = SegundosDeCpu() - inicio;
      caixa.accept();
    });
    caixa.exec();
  });
  b.Click();
  EXPECT_TRUE(pintada);
  ASSERT_GE(cpu, 0);
  // A loop kept awake runs a whole core: about 1 s of processor in this 1 s.
  EXPECT_LT(cpu, 0.25) << "processor seconds while the box waited 1 s";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BotaoTeste, EnterEEspacoClicamOutrasTeclasNao) {
  TBotao b("Ok");
  // The fixture's clock stands still between the keys, so any interval above zero would swallow
  // the second and third clicks.
  b.SetIntervaloClique(0);
  int vezes = 0;
  QObject::connect(&b, &TBotao::clicked, [&] { ++vezes; });
  b.show();
  b.setFocus();
  QTest::keyClick(&b, Qt::Key_Return);
  QTest::keyClick(&b, Qt::Key_Space);
  QTest::keyClick(&b, Qt::Key_Enter);
  QTest::keyClick(&b, Qt::Key_A);
  EXPECT_EQ(vezes, 3);
  // A disabled button's Click still reaches the handler (the windows' function keys).
  b.setEnabled(false);
  b.Click();
  EXPECT_EQ(vezes, 4);
}

TEST_F(BotaoTeste, MouseSoltoDentroClicaFora) {
  TBotao b("Ok");
  b.show();
  QApplication::setActiveWindow(&b);
  int vezes = 0;
  QObject::connect(&b, &TBotao::clicked, [&] { ++vezes; });
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(60, 17));
  EXPECT_EQ(vezes, 1);
  EXPECT_TRUE(b.hasFocus());
  // This takes the clock past the interval, so the missing click below is due to releasing outside
  // the button and not to the double-click guard.
  FAgora += 1000;
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(60, 17));
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 17));
  EXPECT_EQ(vezes, 1);
}

// Leftmost and rightmost columns holding text-coloured (white) pixels, above
// the baseline (the mnemonic's underline is not the caption's position).
std::pair<int, int> ColunasDoTexto(const QImage& img) {
  // If no pixel qualifies, the result is {width, -1}, with the left above the right, which the
  // caller detects with ASSERT_LT. The limit of 200 separates the white caption from the rest: the
  // normal blue (25, 118, 210) has a qGray of 100, the focus frame 189 and a pure red icon 87.
  int esq = img.width(), dir = -1;
  for (int y = 4; y < img.height() / 2 + 2; ++y)
    for (int x = 4; x < img.width() - 4; ++x)
      if (qGray(img.pixel(x, y)) > 200) {
        esq = std::min(esq, x);
        dir = std::max(dir, x);
      }
  return {esq, dir};
}

// Converting to RGB32 gives every image the same opaque format, so whole images and single pixels
// can be compared directly.
QImage Imagem(TBotao& b) { return b.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(BotaoTeste, CaptionComEComercialCentradaComoSemEle) {
  // The ampersand only marks the shortcut letter. If its width counted when centring, the two
  // captions would start in different columns.
  TBotao com("&Salvar"), sem("Salvar");
  const auto [e1, d1] = ColunasDoTexto(Imagem(com));
  const auto [e2, d2] = ColunasDoTexto(Imagem(sem));
  ASSERT_LT(e2, d2);
  EXPECT_EQ(e1, e2);
  EXPECT_EQ(d1, d2);
}

TEST_F(BotaoTeste, IconeForaDaListaNaoEDesenhado) {
  TListaImagens lista(QSize(16, 16));
  QPixmap vermelho(16, 16);
  vermelho.fill(Qt::red);
  lista.Adicionar(vermelho);
  TBotao semIcone("Salvar"), foraDaLista("Salvar"), comIcone("Salvar");
  foraDaLista.SetImages(&lista);
  // Count() is one past the last valid index, the nearest value that must draw no icon; the result
  // has to match a button without a list pixel by pixel.
  foraDaLista.SetImageIndex(lista.Count());
  comIcone.SetImages(&lista);
  comIcone.SetImageIndex(0);
  EXPECT_EQ(Imagem(foraDaLista), Imagem(semIcone));
  const QImage img = Imagem(comIcone);
  bool achouVermelho = false;
  for (int x = 0; x < img.width(); ++x)
    if (img.pixel(x, 17) == qRgb(255, 0, 0)) achouVermelho = true;
  EXPECT_TRUE(achouVermelho);
  EXPECT_GT(ColunasDoTexto(img).first, ColunasDoTexto(Imagem(semIcone)).first);
}

TEST_F(BotaoTeste, ListaDestruidaSaiDoBotao) {
  TBotao b("Salvar");
  {
    // The inner block destroys the list before the button. The button must forget it by then, or
    // the grab below would paint through a dangling pointer.
    TListaImagens lista(QSize(16, 16));
    b.SetImages(&lista);
  }
  EXPECT_EQ(b.Images(), nullptr);
  EXPECT_FALSE(Imagem(b).isNull());
}

TEST_F(BotaoTeste, CorNormalMudadaSobOMouseSoApareceAoSair) {
  TBotao b("Ok");
  b.show();
  auto fundo = [&b] { return QColor(Imagem(b).pixel(3, 3)); };
  EXPECT_EQ(fundo(), QColor(25, 118, 210));
  // The event is sent straight to the button, so the hover state does not depend on where the real
  // pointer is.
  QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&b, &entra);
  EXPECT_EQ(fundo(), QColor(66, 165, 245));
  b.SetCorNormal(QColor(0, 128, 0));
  // While hovered, the button keeps the hover colour; the new normal colour is stored and shows
  // once the Leave event arrives.
  EXPECT_EQ(fundo(), QColor(66, 165, 245));
  QEvent sai(QEvent::Leave);
  QApplication::sendEvent(&b, &sai);
  EXPECT_EQ(fundo(), QColor(0, 128, 0));
  b.setEnabled(false);
  EXPECT_EQ(fundo(), QColor(192, 192, 192));
}

TEST_F(BotaoTeste, FocoDesenhaMoldura) {
  TBotao b("Ok");
  b.show();
  // A widget reports focus only inside the active window, so this has to come before the focus is
  // checked.
  QApplication::setActiveWindow(&b);
  b.setFocus();
  ASSERT_TRUE(b.hasFocus());
  EXPECT_EQ(QColor(Imagem(b).pixel(1, 10)), QColor(144, 202, 249));
}

}  // namespace

// The interactive updater while the server makes it wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "../apoio/ServidorTeste.h"
#include "contas/ZeluContasApi.h"
#include "updates/Atualizador.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

using Relogio = std::chrono::steady_clock;

QWidget* JanelaDeEspera() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Atualizar o Vopel" && w->findChild<QPushButton*>("btCancelar")) return w;
  return nullptr;
}

class EsperaTeste : public ::testing::Test {
 protected:
  teste::TServidorHttps FServidor;
};

// A server that never answers: the waiting window is up within half a
// second, and "Cancelar" ends the wait at once.
TEST_F(EsperaTeste, JanelaDeEsperaApareceLogoECancelar) {
  TConfiguracao c = FServidor.Configuracao();
  c.servidor += "/parado";
  TZeluApi api(c);
  bool visivel = false;
  Relogio::time_point clique;
  QTimer::singleShot(500, [&] {
    QWidget* j = JanelaDeEspera();
    visivel = j != nullptr;
    if (!j) return;
    clique = Relogio::now();
    QTest::mouseClick(j->findChild<QPushButton*>("btCancelar"), Qt::LeftButton);
  });
  const auto inicio = Relogio::now();
  const TVersaoServidor v = ConsultarVersao(api, true);
  EXPECT_TRUE(visivel);
  EXPECT_TRUE(v.cancelado);
  EXPECT_LT(Relogio::now() - clique, 500ms);
  EXPECT_LT(Relogio::now() - inicio, 3s);
  EXPECT_EQ(JanelaDeEspera(), nullptr);  // gone with the wait
}

// When the wait ends on its own it says why (with or without a person);
// a quick answer shows no window.
TEST_F(EsperaTeste, FimDaEsperaDizOQueHouve) {
  FServidor.Escrever("/api/download/Vopel-versao.txt", "2026.07.21.2010\n");
  TConfiguracao c = FServidor.Configuracao();
  c.servidor += "/gotejar";
  TZeluApi api(c);
  api.FLimites.prazoTexto = 1s;
  bool viuJanela = false;
  QTimer relogio;
  QObject::connect(&relogio, &QTimer::timeout, [&] { viuJanela = viuJanela || JanelaDeEspera(); });
  relogio.start(50);
  TVersaoServidor v = ConsultarVersao(api, true);
  EXPECT_TRUE(viuJanela);
  EXPECT_FALSE(v.cancelado);
  EXPECT_EQ(v.versao, "");
  EXPECT_EQ(v.erro, "Tempo esgotado esperando o servidor: /api/download/Vopel-versao.txt");

  v = ConsultarVersao(api, false);
  EXPECT_EQ(v.erro, "Tempo esgotado esperando o servidor: /api/download/Vopel-versao.txt");

  viuJanela = false;
  TZeluApi rapido(FServidor.Configuracao());
  const auto antes = Relogio::now();
  v = ConsultarVersao(rapido, true);
  const auto levou = Relogio::now() - antes;
  EXPECT_EQ(v.versao, "2026.07.21.2010");
  EXPECT_EQ(v.erro, "");
  // On a loaded machine (under wine above all) even this answer can take
  // longer than the window waits before it shows.
  if (levou < 250ms) {
    EXPECT_FALSE(viuJanela);
  }
}

}  // namespace

// The reminders window against the real substitute pet, which keeps the
// schedule: what is saved here rings at its time, and a timer asked in the
// chat shows up here and counts down.
#include "views/lembretes/TLembretesView.h"

#include "Apoio.h"
#include "Controles.h"
#include "core/lembretes/TextosLembretes.h"
#include "views/lembretes/TAlternador.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdio>
#include <functional>

namespace zelu {
namespace {

using namespace std::chrono_literals;

class LembretesComOPet : public ::testing::Test {
 protected:
  void SetUp() override {
    base = teste::PortasLivres(13);
    // The pet's reminders clock starts ten seconds before 14:07 of a known
    // day; the window's own clock says 14:06 of that day, for its editor.
    pet = std::make_unique<teste::TProcessoFilho>(
        std::vector<std::string>{teste::Binario("pet-substituto"), "--base", std::to_string(base), "--sem-rastreador",
                                 "--zelupet", "/bin/true", "--relogio", "2026-03-09T14:06:50"},
        std::vector<std::string>{"APPDATA=" + pasta.Caminho(), "XDG_RUNTIME_DIR=" + pasta.Caminho()});
    // Until the pet listens, "OI" goes nowhere: the window is made again
    // until its first list arrives.
    for (int i = 0; i < 50 && !(janela && janela->Lista().PetRespondeu()); ++i) {
      janela.reset();  // frees the port first
      janela = std::make_unique<TLembretesView>(TOpcoesJanela{0, Porta(7), Porta(6)},
                                                QString::fromStdString(pasta.Caminho()),
                                                [] { return CriarDataHora(2026, 3, 9, 14, 6); });
      janela->show();
      Esperar([&] { return janela->Lista().PetRespondeu(); }, 300ms);
    }
    ASSERT_TRUE(janela->Lista().PetRespondeu());
  }
  void TearDown() override {
    janela.reset();
    pet.reset();
  }

  uint16_t Porta(int desvio) const { return static_cast<uint16_t>(base + desvio); }

  // Lets the window run (its tick reads the pet) until the condition holds.
  static bool Esperar(const std::function<bool()>& condicao, std::chrono::milliseconds limite = 20s) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (std::chrono::steady_clock::now() < fim) {
      if (condicao()) return true;
      QTest::qWait(50);
    }
    return condicao();
  }

  template <typename T = QWidget>
  T* W(const char* nome) {
    return teste::Filho<T>(janela.get(), nome);
  }
  void Clicar(const char* nome) { QTest::mouseClick(W<QPushButton>(nome), Qt::LeftButton); }
  void ClicarLinha(const char* lista, int r) { teste::ClicarLinha(W<QListWidget>(lista), r); }
  const lembretes::TItem* Lembrete() const { return janela->Lista().LembreteDaLinha(0); }
  const lembretes::TItem* Timer() const { return janela->Lista().TimerDaLinha(0); }
  std::string Status() const {
    return Lembrete() ? lembretes::StatusLembrete(*Lembrete(), janela->Lista().Agora()) : "(nenhum)";
  }

  teste::TPastaTemp pasta;
  uint16_t base = 0;
  std::unique_ptr<teste::TProcessoFilho> pet;
  std::unique_ptr<TLembretesView> janela;
};

TEST_F(LembretesComOPet, LembreteSalvoAquiTocaNaHoraEObedeceSonecaDesligarEApagar) {
  // The next minute on the pet's clock: 14:07 unless the pet was slow to start.
  const int64_t minuto = static_cast<int64_t>(janela->Lista().Agora()) / 60 + 1;
  const int hora = static_cast<int>(minuto / 60 % 24), minutoDaHora = static_cast<int>(minuto % 60);
  ASSERT_EQ(minuto / 1440, static_cast<int64_t>(DiasDesdeEpoca(2026, 3, 9))) << "the pet's day";
  char hhmm[8];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", hora, minutoDaHora);
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("reunião"));
  W<QSpinBox>("seHora")->setValue(hora);
  W<QSpinBox>("seMinuto")->setValue(minutoDaHora);
  Clicar("btSalvarLembrete");
  ASSERT_TRUE(Esperar([&] { return Lembrete() && Lembrete()->texto == "reunião"; })) << Status();
  EXPECT_EQ(Lembrete()->hora, hhmm);
  EXPECT_EQ(Lembrete()->data, "2026-03-09");
  EXPECT_FALSE(Lembrete()->tocando);
  EXPECT_NE(Status().find(std::string("Uma vez, 09/03 · Seg 09/03 ") + hhmm + " (em "), std::string::npos) << Status();
  EXPECT_FALSE(W<QWidget>("pnAlarme")->isVisible());

  // That minute comes on the pet's clock.
  ASSERT_TRUE(Esperar([&] { return W<QWidget>("pnAlarme")->isVisible(); }, 75s)) << Status();
  EXPECT_EQ(W<QLabel>("lbAlarmeTitulo")->text(), QStringLiteral("LEMBRETE · ") + QLatin1String(hhmm));
  EXPECT_EQ(W<QLabel>("lbAlarmeTexto")->text(), QStringLiteral("reunião"));
  EXPECT_EQ(Status(), "Uma vez, 09/03 · TOCANDO AGORA");

  // Clicks in the instant after the banner moved the controls are dropped.
  QTest::qWait(lembretes::TGuardaCliques::kPausaMs);
  Clicar("btSoneca5");
  ASSERT_TRUE(Esperar([&] { return !W<QWidget>("pnAlarme")->isVisible(); }));
  EXPECT_NE(Status().find("(em 5 min)"), std::string::npos) << Status();

  QTest::qWait(lembretes::TGuardaCliques::kPausaMs);
  ClicarLinha("lsLembretes", 0);
  EXPECT_EQ(W<QPushButton>("btDesligar")->text(), QStringLiteral("Desligar"));
  Clicar("btDesligar");
  ASSERT_TRUE(Esperar([&] { return Lembrete() && !Lembrete()->ativo; })) << Status();
  EXPECT_EQ(Status(), "Uma vez, 09/03 · desligado");
  EXPECT_EQ(W<QPushButton>("btDesligar")->text(), QStringLiteral("Ligar"));  // the row stayed selected

  Clicar("btApagar");
  ASSERT_TRUE(Esperar([&] { return janela->Lista().Itens().empty(); }));
  EXPECT_EQ(W<lembretes::TAlternador>("tbLembretes")->text(), QStringLiteral("Lembretes"));
}

TEST_F(LembretesComOPet, TimerPedidoNaConversaApareceAquiEContaParaBaixo) {
  teste::TSocketUdp conversa(Porta(3));
  conversa.EnviarPara(Porta(2), "LEMBRETE TIMER 90 macarrão");
  ASSERT_TRUE(Esperar([&] { return Timer() != nullptr; }));
  EXPECT_EQ(Timer()->texto, "macarrão");
  EXPECT_EQ(Timer()->estado, "rodando");
  EXPECT_EQ(W<lembretes::TAlternador>("tbTimer")->text(), QStringLiteral("Timer (1)"));
  const double primeiro = Timer()->resta;
  EXPECT_LE(primeiro, 90);
  // The pet publishes while a timer runs; each list shows less time left.
  ASSERT_TRUE(Esperar([&] { return Timer() && Timer()->resta <= primeiro - 1; })) << Timer()->resta;
  EXPECT_EQ(lembretes::StatusTimer(*Timer()).texto, "rodando · de 01:30");

  QTest::mouseClick(W<lembretes::TAlternador>("tbTimer"), Qt::LeftButton);
  ClicarLinha("lsTimers", 0);
  Clicar("btPausar");
  ASSERT_TRUE(Esperar([&] { return Timer() && Timer()->estado == "pausado"; }));
  EXPECT_EQ(W<QPushButton>("btPausar")->text(), QStringLiteral("Continuar"));
  Clicar("btApagarTimer");
  ASSERT_TRUE(Esperar([&] { return Timer() == nullptr; }));
  EXPECT_EQ(W<lembretes::TAlternador>("tbTimer")->text(), QStringLiteral("Timer"));
}

}  // namespace
}  // namespace zelu

/*
 * Drives the reminders and timer window as a user would, with clicks and keys on its named
 * widgets, and checks the datagrams it sends to a UDP socket that plays the pet. The fixture
 * publishes a JSON list to the window's port, runs the window's tick by hand and reads the answers
 * in arrival order, so a test has to take each expected datagram before it can claim that nothing
 * else was sent. The clock, the data folder and the message boxes are replaced too. Tests that
 * need a moving clock, a prepared lembretes.ini or a port already in use build their own window
 * instead of using the fixture.
 */
#include "views/lembretes/TLembretesView.h"

#include "Apoio.h"
#include "Controles.h"
#include "core/base/Ini.h"
#include "platform/Caixas.h"
#include "views/lembretes/TAlternador.h"

#include <gtest/gtest.h>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <nlohmann/json.hpp>

namespace zelu {
namespace {

// 2026-03-09 (a Monday) 14:07.
TDataHora Agora() { return CriarDataHora(2026, 3, 9, 14, 7); }

// gtest makes a new fixture for each test, so each one gets its own folder, socket, port and
// window, and no list or selection carries over.
class JanelaLembretes : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can count on a window that
  // has greeted the pet and has an empty queue behind it.
  void SetUp() override {
    // The second value is the port the window listens on, the third the one it sends to. The fixed
    // clock makes the editor's starting hour and date predictable.
    janela = std::make_unique<TLembretesView>(TOpcoesJanela{0, porta, pet.Porta()},
                                              QString::fromStdString(pasta.Caminho()), [] { return Agora(); });
    // Qt reports a child as visible only when its window is shown too, so without this the
    // isVisible() checks on panels would all be false.
    janela->show();
    // Takes the greeting off the queue. Left there, it would be what the first Proximo() of a test
    // returns, and NadaEnviado() would fail.
    ASSERT_EQ(Proximo(), "OI");
    // Message boxes end up in caixas, where a test can count and read them. The lambda holds this
    // fixture's address, so it must not stay installed after the test.
    DefinirGanchoCaixa([this](TIconeCaixa icone, const QString& titulo, const QString& texto) {
      caixas.push_back({icone, titulo, texto});
      return true;
    });
  }
  // The window goes first, while the hook, the socket and the folder it may use still exist. Then
  // the hook is cleared, before the fixture it points to is destroyed.
  void TearDown() override {
    janela.reset();
    DefinirGanchoCaixa({});
  }

  // The pet publishes a list; the window's tick reads it.
  void Publicar(const std::string& lista) {
    pet.EnviarPara(porta, "LISTA " + lista);
    // Calling the tick directly handles the list now, with no event loop and no wait for the
    // window's own timer, so the next line of a test can already look at the widgets.
    janela->tmTiqueTimer();
  }
  // The next datagram the window sent.
  std::string Proximo() { return pet.Receber(std::chrono::seconds(5)).value_or("(nada)"); }
  // Nothing was sent since the last one. The window sends while it handles
  // the click, so anything it sent is already waiting on the loopback.
  void NadaEnviado() { EXPECT_EQ(pet.Receber(std::chrono::milliseconds(150)), std::nullopt); }

  // The QWidget default serves the panels, where visibility or palette is all a test looks at.
  // Give the real type to reach text(), value() and the like.
  template <typename T = QWidget>
  T* W(const char* nome) {
    return teste::Filho<T>(janela.get(), nome);
  }
  // The click is delivered as mouse events, so a disabled button ignores it.
  // SemTextoNaoHaComoSalvarNemLembrar relies on that.
  void Clicar(const char* nome) { QTest::mouseClick(W<QPushButton>(nome), Qt::LeftButton); }
  void ClicarAlternador(const char* nome) { QTest::mouseClick(W<lembretes::TAlternador>(nome), Qt::LeftButton); }
  void ClicarLinha(const char* lista, int r) { teste::ClicarLinha(W<QListWidget>(lista), r); }
  void Tecla(Qt::Key k) { QTest::keyClick(W<QLineEdit>("edLembrete"), k); }
  // Takes the next datagram off the queue and returns its JSON, for tests that care about a few
  // fields and not the whole text.
  nlohmann::json Salvar() {
    const std::string m = Proximo();
    EXPECT_EQ(m.rfind("SALVAR ", 0), 0u) << m;
    // 7 is the length of "SALVAR ". The min keeps substr from throwing on a shorter message:
    // "(nada)" has 6 characters, so it is cut at 6 and gives an empty string. The last argument
    // makes bad JSON come back as a discarded value instead of an exception.
    return nlohmann::json::parse(m.substr(std::min<size_t>(7, m.size())), nullptr, false);
  }

  struct TCaixa {
    TIconeCaixa icone;
    QString titulo, texto;
  };
  // Members are destroyed in reverse order, so the folder and the socket, declared before the
  // window, outlive it even when TearDown has not reset it.
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  uint16_t porta = teste::PortaLivre();
  std::unique_ptr<TLembretesView> janela;
  std::vector<TCaixa> caixas;
};

// Two reminders (ids 3 and 7, rows 0 and 1 of lsLembretes) and two timers (ids 5 and 9, rows 0 and
// 1 of lsTimers). Both arguments are pasted in as they are: tocando must be the text of a JSON
// array, and primeiro lands between quotes without escaping, so a quote or backslash in it would
// break the list. What rings is chosen by the outer "tocando" array; the items' own flags stay
// false.
std::string Lista(const std::string& tocando = "[]", const std::string& primeiro = "remédio") {
  return R"({"agora": 1773065220, "itens": [
    {"id": 3, "tipo": "alarme", "texto": ")" +
         primeiro + R"(", "hora": "08:30", "repetir": "semana",
     "data": "2026-03-10", "ativo": true, "tocando": false, "semana": [1, 3, 5], "mes": [], "proximo": 1773131400},
    {"id": 5, "tipo": "timer", "texto": "macarrão", "estado": "rodando", "tocando": false, "resta": 420, "duracao": 600},
    {"id": 7, "tipo": "alarme", "texto": "aniversário", "hora": "7:5", "repetir": "mes",
     "data": "2026-12-25", "ativo": false, "tocando": false, "semana": [], "mes": [1, 15], "proximo": 0},
    {"id": 9, "tipo": "timer", "texto": "", "estado": "pausado", "tocando": false, "resta": 30, "duracao": 60}
  ], "tocando": )" +
         tocando + "}";
}

TEST_F(JanelaLembretes, EsperandoOPetMostraAsLinhasVaziasEBotoesDesligados) {
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Lembretes (esperando o pet...)"));
  EXPECT_EQ(W<lembretes::TAlternador>("tbLembretes")->text(), QStringLiteral("Lembretes"));
  EXPECT_EQ(W<lembretes::TAlternador>("tbTimer")->text(), QStringLiteral("Timer"));
  // The list is not empty while waiting: it has one row that stands for no reminder, so clicking
  // it must leave the editor and the buttons as they were.
  EXPECT_EQ(W<QListWidget>("lsLembretes")->count(), 1);
  ClicarLinha("lsLembretes", 0);  // the placeholder row
  EXPECT_FALSE(W<QPushButton>("btApagar")->isEnabled());
  EXPECT_FALSE(W<QPushButton>("btDesligar")->isEnabled());
  EXPECT_EQ(W<QLabel>("lbEditorTitulo")->text(), QStringLiteral("Novo lembrete"));
  EXPECT_EQ(W<QSpinBox>("seHora")->value(), 14);
  EXPECT_EQ(W<QSpinBox>("seMinuto")->value(), 7);
  // Day 0 is Sunday and 6 Saturday. A new reminder starts with 1 to 5 on, whatever today is, which
  // is why the SALVAR text further down carries [1,2,3,4,5] without a click on any day.
  EXPECT_TRUE(W<lembretes::TAlternador>("tgDia1")->Selecionado());
  EXPECT_FALSE(W<lembretes::TAlternador>("tgDia0")->Selecionado());
  NadaEnviado();
}

TEST_F(JanelaLembretes, ListaChegaComAbasETitulo) {
  Publicar(Lista());
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Lembretes e timer"));
  // The counts take in each item of the kind, also the reminder that is off (7) and the paused
  // timer (9).
  EXPECT_EQ(W<lembretes::TAlternador>("tbLembretes")->text(), QStringLiteral("Lembretes (2)"));
  EXPECT_EQ(W<lembretes::TAlternador>("tbTimer")->text(), QStringLiteral("Timer (2)"));
  EXPECT_EQ(W<QListWidget>("lsLembretes")->count(), 2);
  EXPECT_EQ(W<QListWidget>("lsTimers")->count(), 2);
  EXPECT_FALSE(W<QWidget>("pnAlarme")->isVisible());
}

TEST_F(JanelaLembretes, SelecionarCarregaOEditorENovaListaGuardaASelecaoSemRecarregar) {
  Publicar(Lista());
  ClicarLinha("lsLembretes", 0);
  EXPECT_EQ(W<QLabel>("lbEditorTitulo")->text(), QStringLiteral("Alterando o lembrete"));
  EXPECT_EQ(W<QPushButton>("btSalvarLembrete")->text(), QStringLiteral("Salvar alterações"));
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QStringLiteral("remédio"));
  // "08:30" is split into the two spin boxes, 8 and 30.
  EXPECT_EQ(W<QSpinBox>("seHora")->value(), 8);
  EXPECT_EQ(W<QSpinBox>("seMinuto")->value(), 30);
  EXPECT_EQ(W<QDateEdit>("deData")->date(), QDate(2026, 3, 10));
  EXPECT_TRUE(W<lembretes::TAlternador>("tgRepetir_semana")->Selecionado());
  EXPECT_TRUE(W<QWidget>("pnSemana")->isVisible());
  EXPECT_TRUE(W<lembretes::TAlternador>("tgDia3")->Selecionado());
  EXPECT_FALSE(W<lembretes::TAlternador>("tgDia2")->Selecionado());
  EXPECT_TRUE(W<QPushButton>("btApagar")->isEnabled());
  EXPECT_EQ(W<QPushButton>("btDesligar")->text(), QStringLiteral("Desligar"));

  // The user goes on typing; the pet publishes again with another text.
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("remédio azul"));
  Publicar(Lista("[]", "outro texto"));
  // Qt keeps the current row apart from the selected rows, so both are checked: a rebuilt list
  // could keep one and lose the other.
  EXPECT_EQ(W<QListWidget>("lsLembretes")->currentRow(), 0);
  EXPECT_TRUE(W<QListWidget>("lsLembretes")->item(0)->isSelected());
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QStringLiteral("remédio azul"));
  EXPECT_EQ(W<QLabel>("lbEditorTitulo")->text(), QStringLiteral("Alterando o lembrete"));

  Clicar("btSalvarLembrete");
  const auto j = Salvar();
  // The id of the selected row goes along, which makes this a change to reminder 3. A new reminder
  // is sent with id 0.
  EXPECT_EQ(j["id"], 3);
  EXPECT_EQ(j["texto"], "remédio azul");
  // Saving starts a new reminder; the list on screen waits for the pet.
  EXPECT_EQ(W<QLabel>("lbEditorTitulo")->text(), QStringLiteral("Novo lembrete"));
  EXPECT_FALSE(W<QListWidget>("lsLembretes")->item(0)->isSelected());
  EXPECT_FALSE(W<QPushButton>("btApagar")->isEnabled());
}

// Reminder 7 has the hour "7:5", which is not in the two-digit HH:MM form. The editor then falls
// back to 8:00 and does not read it as 7:05, while the banner shows the pet's text untouched, as
// EnterComDoisTocandoReconheceSoOPrimeiro checks.
TEST_F(JanelaLembretes, HoraDeUmDigitoCarregaOitoEZero) {
  Publicar(Lista());
  ClicarLinha("lsLembretes", 1);
  EXPECT_EQ(W<QSpinBox>("seHora")->value(), 8);
  EXPECT_EQ(W<QSpinBox>("seMinuto")->value(), 0);
  EXPECT_EQ(W<QLineEdit>("edDiasMes")->text(), QStringLiteral("1, 15"));
  EXPECT_TRUE(W<QWidget>("pnMes")->isVisible());
  EXPECT_EQ(W<QPushButton>("btDesligar")->text(), QStringLiteral("Ligar"));
  Clicar("btDesligar");
  // The message carries the state wanted, not a toggle: reminder 7 came with "ativo" false, so the
  // button reads "Ligar" and sends 1.
  EXPECT_EQ(Proximo(), "ATIVAR 7 1");
  Clicar("btApagar");
  EXPECT_EQ(Proximo(), "APAGAR 7");
  EXPECT_EQ(W<QLabel>("lbEditorTitulo")->text(), QStringLiteral("Novo lembrete"));
}

TEST_F(JanelaLembretes, TodoDiaEscondeOsSubpaineisEMandaTudo) {
  struct {
    const char* alternador;
    bool umaVez, semana, mes;
  } casos[] = {
      {"tgRepetir_todo_dia", false, false, false},
      {"tgRepetir_uma_vez", true, false, false},
      {"tgRepetir_semana", false, true, false},
      {"tgRepetir_mes", false, false, true},
  };
  for (const auto& c : casos) {
    ClicarAlternador(c.alternador);
    EXPECT_EQ(W<QWidget>("pnUmaVez")->isVisible(), c.umaVez) << c.alternador;
    EXPECT_EQ(W<QWidget>("pnSemana")->isVisible(), c.semana) << c.alternador;
    EXPECT_EQ(W<QWidget>("pnMes")->isVisible(), c.mes) << c.alternador;
    EXPECT_TRUE(W<lembretes::TAlternador>(c.alternador)->Selecionado());
  }
  // A list has to arrive before saving, because the window refuses to save while the pet has not
  // answered.
  Publicar(Lista());
  ClicarAlternador("tgRepetir_todo_dia");
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("  beber água  "));
  W<QSpinBox>("seHora")->setValue(9);
  W<QSpinBox>("seMinuto")->setValue(5);
  // A semicolon separates the days of the month as well as a comma does: this becomes [10,20].
  W<QLineEdit>("edDiasMes")->setText(QStringLiteral("10; 20"));
  // One day after the fixed clock's 2026-03-09, hence the 2026-03-10 in the message.
  Clicar("btAmanha");
  Clicar("btSalvarLembrete");
  EXPECT_EQ(
      Proximo(),
      R"(SALVAR {"id":0,"texto":"beber água","hora":"09:05","repetir":"todo_dia","data":"2026-03-10","semana":[1,2,3,4,5],"mes":[10,20]})");
  // After saving the editor is new again: once, today.
  EXPECT_TRUE(W<lembretes::TAlternador>("tgRepetir_uma_vez")->Selecionado());
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QString());
  EXPECT_EQ(W<QLineEdit>("edDiasMes")->text(), QString());
}

TEST_F(JanelaLembretes, ValidacoesMostramACaixaENaoMandamNada) {
  Publicar(Lista());
  ClicarAlternador("tgRepetir_semana");
  Clicar("btTodos");
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(janela->findChild<lembretes::TAlternador*>(QStringLiteral("tgDia%1").arg(i))->Selecionado());
  // Leaves just days 0 and 6 on, so the two clicks that follow switch off the last ones and the
  // weekly repetition has no day at all.
  Clicar("btFimDeSemana");
  ClicarAlternador("tgDia0");
  ClicarAlternador("tgDia6");  // none left
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("academia"));
  Clicar("btSalvarLembrete");
  // ASSERT and not EXPECT, since caixas[0] is read next and would be out of range on an empty
  // vector.
  ASSERT_EQ(caixas.size(), 1u);
  EXPECT_EQ(caixas[0].icone, TIconeCaixa::Informacao);
  EXPECT_EQ(caixas[0].titulo, QStringLiteral("Lembretes"));
  EXPECT_EQ(caixas[0].texto, QStringLiteral("Escolha pelo menos um dia da semana."));
  NadaEnviado();
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QStringLiteral("academia"));  // the editor stays

  ClicarAlternador("tgRepetir_mes");
  // No entry survives: 0 and 32 fall outside 1 to 31 and x is not a number. An empty result is
  // what brings up the box.
  W<QLineEdit>("edDiasMes")->setText(QStringLiteral("0, 32, x"));
  Clicar("btSalvarLembrete");
  ASSERT_EQ(caixas.size(), 2u);
  EXPECT_EQ(caixas[1].texto, QStringLiteral("Escreva os dias do mês (de 1 a 31), separados por vírgula."));
  NadaEnviado();

  // With kind "mes" the weekdays still go, here none.
  W<QLineEdit>("edDiasMes")->setText(QStringLiteral("31"));
  Clicar("btSalvarLembrete");
  const auto j = Salvar();
  EXPECT_EQ(j["semana"], nlohmann::json::array());
  EXPECT_EQ(j["mes"], nlohmann::json::array({31}));
}

TEST_F(JanelaLembretes, EnterComDoisTocandoReconheceSoOPrimeiro) {
  Publicar(Lista());
  Tecla(Qt::Key_Return);  // nothing rings: nothing special
  NadaEnviado();
  // The order of this array decides which ring comes first, not the order of the items: 7 gets the
  // banner although 3 is higher in the list. "(e mais 1)" counts the other one.
  Publicar(Lista("[7, 3]"));
  EXPECT_TRUE(W<QWidget>("pnAlarme")->isVisible());
  EXPECT_EQ(W<QLabel>("lbAlarmeTitulo")->text(), QStringLiteral("LEMBRETE · 7:5"));
  EXPECT_EQ(W<QLabel>("lbAlarmeTexto")->text(), QStringLiteral("aniversário  (e mais 1)"));
  // Enter works right after the banner appears. The pause that holds back mouse clicks after the
  // screen moves does not apply to it.
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Proximo(), "OK 7");
  NadaEnviado();                                      // the second one is not acknowledged
  QTest::qWait(lembretes::TGuardaCliques::kPausaMs);  // the banner has just moved the controls
  Clicar("btSoneca10");
  EXPECT_EQ(Proximo(), "SONECA 7 10");
  // The banner is still up after the OK and the snooze above, because the window waits for the
  // pet's next list to take a ring away.
  Clicar("btOk");
  EXPECT_EQ(Proximo(), "OK 7");
  NadaEnviado();  // one click, one acknowledgement
  Publicar(Lista("[]"));
  EXPECT_FALSE(W<QWidget>("pnAlarme")->isVisible());
}

TEST_F(JanelaLembretes, TextoDoPetNoBannerNaoEhMarcacao) {
  Publicar(Lista("[3]", "<b>remédio</b> <img src='/etc/passwd'>"));
  auto* texto = W<QLabel>("lbAlarmeTexto");
  // A QLabel guesses the format by default and would render these tags. As plain text they appear
  // just as they were typed.
  EXPECT_EQ(texto->textFormat(), Qt::PlainText);
  EXPECT_EQ(texto->text(), QStringLiteral("<b>remédio</b> <img src='/etc/passwd'>"));
}

TEST_F(JanelaLembretes, MensagemLongaCabeNoBanner) {
  const struct {
    std::string texto;
    bool cortada;
  } casos[] = {
      {"reunião", false},
      {"reunião com o pessoal do trabalho sobre o projeto novo do cliente", false},
      {std::string(12, ' ') +
           "ligar para a dona Maria e avisar que o bolo de aniversário vai atrasar um pouco porque o "
           "forno quebrou de novo e o técnico só vem amanhã de manhã, depois das nove horas, se der",
       true},
  };
  for (const auto& c : casos) {
    // The same ring is published with another text each time, so the banner has to follow the text
    // even when no new ring starts.
    Publicar(Lista("[3]", c.texto));
    auto* l = W<QLabel>("lbAlarmeTexto");
    // Measures the height the shown text needs when wrapped at the label's width. The 100000 is
    // only a height large enough not to limit the result.
    const QRect usado =
        QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text());
    EXPECT_LE(usado.height(), l->height()) << c.texto;
    // U+2026 is the ellipsis that marks a cut. The tooltip must exist exactly when the text was
    // cut.
    EXPECT_EQ(l->text().endsWith(QChar(0x2026)), c.cortada) << l->text().toStdString();
    EXPECT_EQ(l->toolTip().isEmpty(), !c.cortada);
  }
  // Cut, the message keeps saying how many more ring.
  Publicar(Lista("[3, 7]", casos[2].texto));
  // The count comes after the ellipsis, so the cut has to leave room for it.
  EXPECT_TRUE(W<QLabel>("lbAlarmeTexto")->text().endsWith(QStringLiteral("…  (e mais 1)")))
      << W<QLabel>("lbAlarmeTexto")->text().toStdString();
}

TEST_F(JanelaLembretes, ToqueNovoVaiParaAPaginaDoUltimoId) {
  int chamadas = 0;
  QObject::connect(janela.get(), &TLembretesView::novoToque, [&] { ++chamadas; });
  Publicar(Lista("[3]"));
  EXPECT_EQ(chamadas, 1);
  EXPECT_FALSE(janela->PaginaTimerVisivel());
  // Tabs answer at once, with no wait after the banner came up, unlike the buttons and list rows
  // below them.
  ClicarAlternador("tbTimer");
  // The extra space changes the text of the datagram but not its JSON, so the message differs
  // while the ringing ids are the same, and that must not count as a new ring.
  Publicar(Lista("[3] "));  // the same ring goes on: stays where the user is
  EXPECT_EQ(chamadas, 1);
  EXPECT_TRUE(janela->PaginaTimerVisivel());
  ClicarAlternador("tbLembretes");
  // 5 is the id that was not ringing before and it is a timer, so the page turns to the timers.
  // The banner still shows 3, the first of the array.
  Publicar(Lista("[3, 5]"));  // a timer joins
  EXPECT_EQ(chamadas, 2);
  EXPECT_TRUE(janela->PaginaTimerVisivel());
  EXPECT_TRUE(W<QWidget>("pnPaginaTimer")->isVisible());
  EXPECT_FALSE(W<QWidget>("pnPaginaLembretes")->isVisible());
  EXPECT_EQ(W<QLabel>("lbAlarmeTexto")->text(), QStringLiteral("remédio  (e mais 1)"));
}

TEST_F(JanelaLembretes, IniciarComZeroNaoMandaNadaEGuardaONome) {
  ClicarAlternador("tbTimer");
  W<QLineEdit>("edNome")->setText(QStringLiteral(" pizza "));
  W<QSpinBox>("seTimerMinutos")->setValue(0);
  Clicar("btIniciar");
  // Zero time sends nothing and leaves the name as typed, spaces included, so that the user can
  // fix the time and try again.
  NadaEnviado();
  EXPECT_EQ(W<QLineEdit>("edNome")->text(), QStringLiteral(" pizza "));
  W<QSpinBox>("seTimerHoras")->setValue(1);
  W<QSpinBox>("seTimerSegundos")->setValue(1);
  Clicar("btIniciar");
  // 1 hour, 0 minutes and 1 second: 3600 + 0 + 1 = 3601 seconds. No list has arrived yet, so
  // starting a timer, unlike saving a reminder, does not wait for the pet to answer first.
  EXPECT_EQ(Proximo(), "TIMER 3601 pizza");
  EXPECT_EQ(W<QLineEdit>("edNome")->text(), QString());
  Clicar("btAtalho30");
  // 30 minutes are 1800 seconds. The name was cleared by the start before, and the space before it
  // stays even when it is empty.
  EXPECT_EQ(Proximo(), "TIMER 1800 ");
}

TEST_F(JanelaLembretes, BotoesDoTimerSeguemOEstado) {
  Publicar(Lista());
  ClicarAlternador("tbTimer");
  for (const char* b : {"btPausar", "btZerar", "btReiniciar", "btApagarTimer"})
    EXPECT_FALSE(W<QPushButton>(b)->isEnabled()) << b;
  ClicarLinha("lsTimers", 0);
  EXPECT_EQ(W<QPushButton>("btPausar")->text(), QStringLiteral("Pausar"));
  // The button acts by the state in the last list: timer 5 is "rodando", so it pauses; timer 9 is
  // "pausado", so the same button continues it. The selection stays after each command, which is
  // why the next ones go to 9 with no new click.
  Clicar("btPausar");
  EXPECT_EQ(Proximo(), "PAUSAR 5");
  ClicarLinha("lsTimers", 1);
  EXPECT_EQ(W<QPushButton>("btPausar")->text(), QStringLiteral("Continuar"));
  Clicar("btPausar");
  EXPECT_EQ(Proximo(), "CONTINUAR 9");
  Clicar("btZerar");
  EXPECT_EQ(Proximo(), "ZERAR 9");
  Clicar("btReiniciar");
  EXPECT_EQ(Proximo(), "REINICIAR 9");
  Clicar("btApagarTimer");
  EXPECT_EQ(Proximo(), "APAGAR 9");
}

TEST_F(JanelaLembretes, LembrarDaquiAMandaOsMinutosEOTexto) {
  Publicar(Lista());
  W<QLineEdit>("edLembrete")->setText(QStringLiteral(" tirar o bolo "));
  W<QSpinBox>("seDaqui")->setValue(45);
  Clicar("btLembrar");
  // Minutes first, then the trimmed text. Hour and date of the editor play no part in this
  // message.
  EXPECT_EQ(Proximo(), "DAQUI 45 tirar o bolo");
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QString());
}

TEST_F(JanelaLembretes, BannerPiscaEmQuatroTiques) {
  Publicar(Lista("[3]"));
  auto* banner = W<QWidget>("pnAlarme");
  std::vector<QColor> cores;
  for (int i = 0; i < 4; ++i) {
    // Stepping by hand makes the colours depend on the number of calls and not on elapsed time.
    janela->Piscar();
    cores.push_back(banner->palette().color(QPalette::Window));
  }
  // Counter 1 to 4: phases 1, 2, 2, 1 (mod 4 of 0 or 1 is the first phase).
  EXPECT_EQ(cores[0], QColor(196, 32, 44));
  EXPECT_EQ(cores[1], QColor(150, 20, 30));
  EXPECT_EQ(cores[2], QColor(150, 20, 30));
  EXPECT_EQ(cores[3], QColor(196, 32, 44));
}

TEST_F(JanelaLembretes, EscapeFechaMesmoDeDentroDaEdicao) {
  janela->activateWindow();
  // A widget gets keyboard focus only in an active window, so the focus set next would mean
  // nothing before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  W<QLineEdit>("edLembrete")->setFocus();
  // The key goes to the line edit, which must let it through to the window instead of keeping it.
  QTest::keyClick(W<QLineEdit>("edLembrete"), Qt::Key_Escape);
  EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaLembretes, SemPetNadaSeSalvaEOTextoFicaComOAviso) {
  auto* aviso = W<QLabel>("lbNaoSalvo");
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("dentista"));
  // Both ways of creating a reminder are held to the same rule: with no list from the pet yet,
  // nothing is sent, the text stays and the notice appears.
  for (const char* botao : {"btSalvarLembrete", "btLembrar"}) {
    Clicar(botao);
    NadaEnviado();
    EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QStringLiteral("dentista")) << botao;
    EXPECT_TRUE(aviso->isVisible()) << botao;
    EXPECT_TRUE(aviso->text().startsWith(QStringLiteral("Não foi salvo"))) << aviso->text().toStdString();
  }
  // The pet answers: the notice goes and the same text is saved.
  Publicar(Lista());
  EXPECT_FALSE(aviso->isVisible());
  Clicar("btSalvarLembrete");
  EXPECT_EQ(Salvar()["texto"], "dentista");
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QString());
}

TEST_F(JanelaLembretes, SemTextoNaoHaComoSalvarNemLembrar) {
  // With the pet present, the silence below can come only from the lack of text.
  Publicar(Lista());
  for (const QString& texto : {QString(), QStringLiteral("   ")}) {
    W<QLineEdit>("edLembrete")->setText(texto);
    EXPECT_FALSE(W<QPushButton>("btSalvarLembrete")->isEnabled());
    EXPECT_FALSE(W<QPushButton>("btLembrar")->isEnabled());
    Clicar("btSalvarLembrete");
    Clicar("btLembrar");
    NadaEnviado();
  }
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("x"));
  EXPECT_TRUE(W<QPushButton>("btSalvarLembrete")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("btLembrar")->isEnabled());
}

// A ring turns the page under the pointer: the click meant for "Reiniciar"
// must not land on "Lembrar".
TEST_F(JanelaLembretes, CliqueLogoDepoisDeUmToqueMudarATelaNaoConta) {
  Publicar(Lista());
  W<QLineEdit>("edLembrete")->setText(QStringLiteral("rascunho"));
  ClicarAlternador("tbTimer");
  ClicarLinha("lsTimers", 0);
  // Lets any pause left from the earlier list run out, so the click dropped below is dropped
  // because of the ring.
  QTest::qWait(lembretes::TGuardaCliques::kPausaMs);
  Publicar(Lista("[3]"));  // a reminder rings: back to the reminders page
  ASSERT_FALSE(janela->PaginaTimerVisivel());
  Clicar("btLembrar");
  NadaEnviado();
  EXPECT_EQ(W<QLineEdit>("edLembrete")->text(), QStringLiteral("rascunho"));
  QTest::qWait(lembretes::TGuardaCliques::kPausaMs);
  Clicar("btLembrar");
  // The same click counts once the pause is over. 5 is the starting value of seDaqui, which the
  // test did not touch.
  EXPECT_EQ(Proximo(), "DAQUI 5 rascunho");
  // The banner going away moves everything up again.
  Publicar(Lista("[]"));
  Clicar("btOk");
  // Rows are held back like buttons: had this click counted, the title would read "Alterando o
  // lembrete".
  ClicarLinha("lsLembretes", 0);
  EXPECT_EQ(W<QLabel>("lbEditorTitulo")->text(), QStringLiteral("Novo lembrete"));
}

TEST_F(JanelaLembretes, ApagarUmTimerNaoSelecionaOProximo) {
  const std::string timers = R"({"agora": 1773065220, "itens": [
    {"id": 5, "tipo": "timer", "texto": "macarrão", "estado": "rodando", "resta": 420, "duracao": 600},
    {"id": 9, "tipo": "timer", "texto": "ovo", "estado": "rodando", "resta": 30, "duracao": 60}], "tocando": []})";
  Publicar(timers);
  ClicarAlternador("tbTimer");
  ClicarLinha("lsTimers", 0);
  Clicar("btApagarTimer");
  EXPECT_EQ(Proximo(), "APAGAR 5");
  // The buttons go off as soon as the request is sent, without waiting for the pet's list, so a
  // second click cannot hit another timer.
  EXPECT_FALSE(W<QPushButton>("btApagarTimer")->isEnabled());
  // The pet's next list: "ovo" is now on the first row, and stays unselected.
  Publicar(R"({"agora": 1773065221, "itens": [
    {"id": 9, "tipo": "timer", "texto": "ovo", "estado": "rodando", "resta": 29, "duracao": 60}], "tocando": []})");
  // The selection goes by id and not by row: row 0 was selected with id 5, and id 9 moving into
  // that row must not inherit it.
  EXPECT_TRUE(W<QListWidget>("lsTimers")->selectedItems().isEmpty());
  for (const char* b : {"btPausar", "btZerar", "btReiniciar", "btApagarTimer"})
    EXPECT_FALSE(W<QPushButton>(b)->isEnabled()) << b;
}

// A new reminder's hour follows the clock until the user sets one; saved as
// it stands it rings today, not tomorrow.
TEST(JanelaLembretesRelogio, HoraDoNovoLembreteSegueORelogioAteOUsuarioMexer) {
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  TDataHora agora = CriarDataHora(2026, 3, 9, 14, 7);
  // The clock lambda reads agora by reference, so assigning to it moves the window's time. The
  // window is declared last and so is destroyed before what it uses.
  TLembretesView janela(TOpcoesJanela{0, teste::PortaLivre(), pet.Porta()}, QString::fromStdString(pasta.Caminho()),
                        [&] { return agora; });
  janela.show();
  auto* hora = teste::Filho<QSpinBox>(&janela, "seHora");
  auto* minuto = teste::Filho<QSpinBox>(&janela, "seMinuto");
  auto* data = teste::Filho<QDateEdit>(&janela, "deData");
  // 450 ms leaves room for two periods of that timer, and qWait runs the event loop it needs.
  auto tique = [] { QTest::qWait(450); };  // the window's own 200 ms timer
  agora = CriarDataHora(2026, 3, 9, 23, 59);
  tique();
  EXPECT_EQ(hora->value(), 23);
  EXPECT_EQ(minuto->value(), 59);
  agora = CriarDataHora(2026, 3, 10, 0, 2);  // past midnight: the day follows too
  tique();
  EXPECT_EQ(hora->value(), 0);
  EXPECT_EQ(minuto->value(), 2);
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));

  hora->setValue(9);  // the user's choice stays
  agora = CriarDataHora(2026, 3, 10, 0, 30);
  tique();
  EXPECT_EQ(hora->value(), 9);
  // Changing the hour alone freezes the minute as well: it stays at 2 although the clock says
  // 0:30. Otherwise the saved time would be a mix of choice and clock.
  EXPECT_EQ(minuto->value(), 2);

  // Starting over drops the user's choice and takes the clock's time again, 0:30.
  QTest::mouseClick(teste::Filho<QPushButton>(&janela, "btNovoLembrete"), Qt::LeftButton);
  EXPECT_EQ(hora->value(), 0);
  EXPECT_EQ(minuto->value(), 30);
  QTest::mouseClick(teste::Filho<QPushButton>(&janela, "btAmanha"), Qt::LeftButton);
  agora = CriarDataHora(2026, 3, 10, 0, 31);
  tique();
  EXPECT_EQ(data->date(), QDate(2026, 3, 11));  // "Amanhã" is a choice too
  // Choosing the date freezes the time too: the clock went on to 0:31.
  EXPECT_EQ(minuto->value(), 30);
}

TEST(JanelaLembretesColocacao, PosicaoForaDaTelaVoltaParaPertoDaDireita) {
  teste::TPastaTemp pasta;
  {
    // The block ends before the window is made, so the file is complete on disk when the window
    // reads it.
    TIni ini(pasta / "lembretes.ini");
    ini.EscreverInteiro("janela", "esquerda", -5000);
    ini.EscreverInteiro("janela", "topo", 90000);
    ini.EscreverInteiro("janela", "largura", 500);
    ini.EscreverInteiro("janela", "altura", 600);
    ASSERT_TRUE(ini.Salvar());
  }
  teste::TSocketUdp pet;
  TLembretesView janela(TOpcoesJanela{0, teste::PortaLivre(), pet.Porta()}, QString::fromStdString(pasta.Caminho()));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(janela.width(), 500);
  EXPECT_EQ(janela.height(), 600);
  // Never left of the work area, even where the default's room on the right does not fit.
  EXPECT_EQ(janela.x(), std::max(area.x(), area.x() + area.width() - 500 - 380));
  EXPECT_EQ(janela.y(), area.y() + 20);
}

TEST(JanelaLembretesColocacao, FecharGuardaALugarEmLembretesIni) {
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  {
    TLembretesView janela(TOpcoesJanela{0, teste::PortaLivre(), pet.Porta()}, QString::fromStdString(pasta.Caminho()));
    janela.show();
    janela.resize(520, 640);
    janela.move(40, 50);
    // Closing is what writes the file; the checks after the block read it back from disk, and a
    // second window then starts from it.
    janela.close();
  }
  const TIni ini(pasta / "lembretes.ini");
  EXPECT_EQ(ini.LerInteiro("janela", "largura", 0), 520);
  EXPECT_EQ(ini.LerInteiro("janela", "altura", 0), 640);
  teste::TSocketUdp pet2;
  TLembretesView outra(TOpcoesJanela{0, teste::PortaLivre(), pet2.Porta()}, QString::fromStdString(pasta.Caminho()));
  EXPECT_EQ(outra.size(), QSize(520, 640));
}

TEST(JanelaLembretesColocacao, SemArquivoFicaADireitaNoAltoComAAlturaDaArea) {
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  TLembretesView janela(TOpcoesJanela{0, teste::PortaLivre(), pet.Porta()}, QString::fromStdString(pasta.Caminho()));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(janela.width(), 470);
  // On an area 800 high the window gets 700. On one 600 high it gets 560, which with the 20 above
  // leaves 20 below.
  EXPECT_EQ(janela.height(), std::min(700, area.height() - 40));
  EXPECT_EQ(janela.x(), std::max(area.x(), area.x() + area.width() - 470 - 380));
  EXPECT_EQ(janela.y(), area.y() + 20);
}

TEST(JanelaLembretesSemLink, PortaOcupadaDizQueNaoHaLigacaoEEsperaOPet) {
  teste::TPastaTemp pasta;
  teste::TSocketUdp ocupada;  // the window's own port is taken
  teste::TSocketUdp pet;
  // The socket above still holds this port, so the window cannot listen on it.
  TLembretesView janela(TOpcoesJanela{0, ocupada.Porta(), pet.Porta()}, QString::fromStdString(pasta.Caminho()));
  janela.show();
  auto* aviso = janela.findChild<QLabel*>(QStringLiteral("lbSemLink"));
  ASSERT_NE(aviso, nullptr);
  EXPECT_TRUE(aviso->isVisible());
  // The notice names the port, so that the user can tell which one is taken.
  EXPECT_TRUE(aviso->text().contains(QString::number(ocupada.Porta()))) << aviso->text().toStdString();
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("Lembretes (esperando o pet...)"));
  EXPECT_EQ(pet.Receber(std::chrono::milliseconds(300)), std::nullopt);  // not even "OI"
}

}  // namespace
}  // namespace zelu

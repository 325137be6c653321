/*
 * Drives a real conversation window with Qt key and mouse events while a UDP socket plays the pet,
 * then checks the datagrams sent, the bubbles laid out, the status line and the files written. A
 * test first prepares files in a temporary folder, then opens the window there and waits until its
 * mind is trained. A typed phrase travels from the input line to the mind and comes back as
 * bubbles and notes in the window's model, and as datagrams on the pet's socket. Reading those
 * datagrams uses them up, so the opening "OI" has to be taken before a test compares what its own
 * phrases caused.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Ini.h"
#include "core/mente/ZeluMente.h"
#include "core/rede/ZeluRede.h"
#include "views/conversa/TConversaView.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// Gives an empty string when the file cannot be read. A window opened with that still runs, so a
// wrong path shows up later as failed expectations about answers, not here.
std::string Fixture(const char* nome) {
  auto t = LerArquivo(std::string(ZELU_FONTE_DIR) + "/tests/views/conversa/" + nome);
  return t ? *t : std::string();
}

// Members are destroyed in reverse order of declaration, so the window goes first, while its
// folder and the pet's socket still exist. Keep janela last.
class Conversa : public ::testing::Test {
 protected:
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  // The port the window listens on; it sends to pet.Porta(). Some tests bind this one before
  // opening the window to take the link away.
  uint16_t porta = teste::PortaLivre();
  std::unique_ptr<TConversaView> janela;

  // Tests click btAprendeu and go on to inspect the dialog in the next statements, so that click
  // has to return while the dialog is still open.
  void SetUp() override { TConversaView::DefinirDialogoNaoModal(true); }

  // Returns without waiting for the mind, so the window is normally not ready yet. To open a
  // second one, call janela.reset() first: the assignment builds the new window before it destroys
  // the old one, and both would want the same port.
  void Abrir(uint32_t pid = 0) {
    janela =
        std::make_unique<TConversaView>(TOpcoesJanela{pid, porta, pet.Porta()}, QString::fromStdString(pasta.Caminho()),
                                        Fixture("intencoes_conversa.txt"), Fixture("respostas_conversa.txt"));
    janela->show();
  }

  // Takes the "OI" off the socket and makes the pet speak, so a test starts with one greeting
  // bubble, no unread datagram and plain notes. A fatal assertion in here ends this helper, not
  // the test that called it.
  void AbrirPronta() {
    Abrir();
    ASSERT_TRUE(EsperarPronta());
    ASSERT_EQ(Recebidas(), std::vector<std::string>{"OI"});
    PetResponde();
  }

  // The pet answers "OI" with its state, as a running pet does.
  void PetResponde() {
    // An empty state is enough to count as an answer. The wait runs the event loop, which the
    // window needs to read its socket.
    pet.EnviarPara(porta, "ESTADO {}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->PetFalou(); }, 5000));
  }

  // Both conditions matter: during a retraining the window still answers with the old network, so
  // Pronta() by itself would not show that a new lesson was learned. Gives false when the time
  // runs out.
  bool EsperarPronta(int ms = 30000) {
    return QTest::qWaitFor([&] { return janela->Pronta() && !janela->Retreinando(); }, ms);
  }

  void Digitar(const char* frase) {
    // keyClicks knows only ASCII keys: the text goes in as typed text.
    janela->Entrada()->insert(QString::fromUtf8(frase));
    // The text is inserted at the cursor, so one call after another works because the window
    // empties the input when it accepts a phrase.
    QTest::keyClick(janela->Entrada(), Qt::Key_Return);
  }

  // Everything the window sent to its pet so far.
  std::vector<std::string> Recebidas() {
    // Reads until 60 ms pass in silence, so even an empty result costs that long. A datagram is
    // returned once; a second call sees just what came after the first.
    std::vector<std::string> r;
    while (auto m = pet.Receber(60ms)) r.push_back(*m);
    return r;
  }

  // The texts of the note entries in order, without the phrases and answers around them.
  std::vector<std::string> Notas() const {
    std::vector<std::string> r;
    for (const auto& e : janela->Modelo().Mensagens())
      if (e.ehNota) r.push_back(e.texto);
    return r;
  }

  // Looks the button up by object name and gives null when there is none, so the names here must
  // match the ones the window sets.
  QPushButton* Botao(const char* nome) const { return janela->findChild<QPushButton*>(QLatin1String(nome)); }
};

}  // namespace

TEST_F(Conversa, DoisPedidosVaoParaAFilaEmOrdem) {
  AbrirPronta();
  Digitar("senta aí um pouquinho e depois dorme");
  // Comparing the whole list checks the order and also that nothing else was sent. Two requests in
  // one phrase give two datagrams but a single note with the count.
  EXPECT_EQ(Recebidas(), (std::vector<std::string>{"FILA sentar", "FILA dormir"}));
  EXPECT_EQ(Notas(), std::vector<std::string>{"2 anotados na fila"});
  EXPECT_TRUE(janela->Entrada()->text().isEmpty());

  // The user's bubble on the right, the pet's answer on the left, the note across.
  const auto& m = janela->Modelo().Mensagens();
  ASSERT_EQ(m.size(), 4u);  // greeting, phrase, answer, note
  // Positions are checked against the width the model was laid out for, with a margin of 12 on
  // both sides. At a width of 400 the user's bubble ends at 388, the pet's starts at 12 and the
  // note runs from 12 to 388.
  const int w = janela->Modelo().LarguraFeita();
  EXPECT_FALSE(m[1].dePet);
  EXPECT_EQ(m[1].texto, "senta aí um pouquinho e depois dorme");
  EXPECT_EQ(m[1].retangulo.direita, w - 12);
  EXPECT_TRUE(m[2].dePet);
  EXPECT_EQ(m[2].retangulo.esquerda, 12);
  EXPECT_NE(m[2].texto.find("sentar"), std::string::npos);
  EXPECT_TRUE(m[3].ehNota);
  EXPECT_EQ(m[3].retangulo.esquerda, 12);
  EXPECT_EQ(m[3].retangulo.direita, w - 12);
  // Bubbles keep a gap of at least 8: one whose base is at 100 lets the next start at 108 or lower
  // down.
  for (size_t i = 1; i < m.size(); ++i) EXPECT_GE(m[i].retangulo.topo, m[i - 1].retangulo.base + 8);
}

TEST_F(Conversa, RespostasViramMensagensENotas) {
  AbrirPronta();
  // One row for each kind of order: done now, a window to open, and something queued for later.
  struct {
    const char* frase;
    std::vector<std::string> mensagens;
    const char* nota;
  } casos[] = {
      {"toma banho", {"ACAO banho"}, "faz: tomar banho"},
      {"abre os lembretes", {"ABRIR lembretes"}, "abre: lembretes e timer"},
      {"depois você dorme", {"FILA dormir"}, "anotado na fila"},
  };
  for (const auto& c : casos) {
    // The rows share one window, so counts are relative to the size before the phrase. A row must
    // add at least the phrase and its note, and the note comes last.
    const size_t antes = janela->Modelo().Mensagens().size();
    Digitar(c.frase);
    EXPECT_EQ(Recebidas(), c.mensagens) << c.frase;
    const auto& m = janela->Modelo().Mensagens();
    ASSERT_GE(m.size(), antes + 2) << c.frase;
    EXPECT_TRUE(m.back().ehNota) << c.frase;
    EXPECT_EQ(m.back().texto, c.nota);
  }
  // "Interações" asks the pet for its window.
  QTest::mouseClick(Botao("btPedidos"), Qt::LeftButton);
  EXPECT_EQ(Recebidas(), std::vector<std::string>{"ABRIR pedidos"});
}

TEST_F(Conversa, FraseAntesDeProntaEsperaESoAUltimaEhRespondida) {
  Abrir();
  // The first preparation reports through the event loop, which has not run yet.
  ASSERT_FALSE(janela->Pronta());
  EXPECT_EQ(janela->TextoStatus(), QStringLiteral("Acordando..."));
  // Neither phrase can be answered yet, and the second takes the place of the first as the one
  // waiting.
  Digitar("toma banho");
  Digitar("abre os lembretes");
  EXPECT_EQ(janela->Modelo().Mensagens().size(), 3u);  // greeting and both phrases, shown at once
  // The learned dialog opens, but forgetting waits for the mind.
  QTest::mouseClick(Botao("btAprendeu"), Qt::LeftButton);
  ASSERT_NE(janela->DialogoAprendidas(), nullptr);
  // The same button is checked again after the wait: it must become enabled in the dialog that is
  // already open, without reopening it.
  auto* esquecer = janela->DialogoAprendidas()->findChild<QPushButton*>(QStringLiteral("btEsquecer"));
  ASSERT_FALSE(janela->Pronta());
  EXPECT_FALSE(esquecer->isEnabled());
  ASSERT_TRUE(EsperarPronta());
  EXPECT_TRUE(esquecer->isEnabled());
  EXPECT_EQ(janela->TextoStatus(), QStringLiteral("Pronta"));
  // There is no "ACAO banho" here, which proves that the first waiting phrase was dropped and not
  // merely answered late.
  EXPECT_EQ(Recebidas(), (std::vector<std::string>{"OI", "ABRIR lembretes"}));
  // No pet has answered here: the note does not pretend it was heard.
  EXPECT_EQ(Notas(), std::vector<std::string>{TConversaView::NotaSemPet("abre: lembretes e timer")});
}

// Without a pet the chat still answers, but her notes do not read as if she
// obeyed; once the pet speaks they are plain again.
TEST_F(Conversa, SemPetANotaDizQueNadaChegou) {
  Abrir();
  ASSERT_TRUE(EsperarPronta());
  // Throws away the "OI", so the next check sees just the order.
  Recebidas();
  Digitar("toma banho");
  // The order goes out even though the pet is silent; what changes is the wording of the note.
  EXPECT_EQ(Recebidas(), std::vector<std::string>{"ACAO banho"});
  // Spelled out in full on purpose: other tests compare with NotaSemPet(), which would agree with
  // itself even if its wording broke.
  EXPECT_EQ(Notas().back(), "faz: tomar banho · não chegou ao pet (ela não está respondendo)");
  PetResponde();
  Digitar("toma banho");
  EXPECT_EQ(Notas().back(), "faz: tomar banho");

  // No link at all (the port is taken): the same.
  janela.reset();
  teste::TSocketUdp ocupante(porta);
  Abrir();
  ASSERT_TRUE(EsperarPronta());
  pet.EnviarPara(porta, "ESTADO {}");  // reaches the other socket, not this window
  // Gives a wrongly delivered state time to arrive, so that the plain note would come back and
  // fail the check below.
  QTest::qWait(250);
  Digitar("toma banho");
  EXPECT_EQ(Notas().back(), TConversaView::NotaSemPet("faz: tomar banho"));
}

TEST_F(Conversa, PerfilDoArquivoNomeNoInicioELimparMantemAMemoria) {
  {
    TIni ini(pasta / "conversa.ini");
    ini.EscreverTexto("mente", "nome", "Zelu");
    ini.EscreverTexto("mente", "usuario", "Ana");
    // Likes are stored in one value, separated by a bar: this reads back as the two entries
    // "pizza" and "sorvete".
    ini.EscreverTexto("mente", "gostos", "pizza|sorvete");
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  ASSERT_TRUE(EsperarPronta());
  // A known name is sent right after the greeting. AbrirPronta() expects "OI" alone, so this test
  // opens the window step by step.
  EXPECT_EQ(Recebidas(), (std::vector<std::string>{"OI", "NOME Zelu"}));
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Conversar com Zelu"));
  ASSERT_EQ(janela->Modelo().Mensagens().size(), 1u);
  // rfind with position 0 can match just at the start, so a result of 0 means the text begins with
  // this.
  EXPECT_EQ(janela->Modelo().Mensagens()[0].texto.rfind("Oi, Ana! Pode conversar comigo", 0), 0u);

  Digitar("blorg dormente zupt");  // leaves the mind with a phrase it did not understand
  Digitar("toma banho");
  // Whatever the mind holds at this point is recorded and compared after the click, so the test
  // asks that clearing leaves it unchanged without depending on particular values.
  const std::string naoEntendida = janela->Mente().NaoEntendida();
  const std::string pergunta = janela->Mente().PerguntaPendente();
  QTest::mouseClick(Botao("btNova"), Qt::LeftButton);
  ASSERT_EQ(janela->Modelo().Mensagens().size(), 1u);
  EXPECT_TRUE(janela->Modelo().Mensagens()[0].dePet);
  EXPECT_EQ(janela->Mente().Nome(), "Zelu");
  EXPECT_EQ(janela->Mente().Usuario(), "Ana");
  EXPECT_EQ(janela->Mente().Gostos(), (TStringArray{"pizza", "sorvete"}));
  EXPECT_EQ(janela->Mente().NaoEntendida(), naoEntendida);
  EXPECT_EQ(janela->Mente().PerguntaPendente(), pergunta);
}

TEST_F(Conversa, MostrarTrazAJanelaMinimizadaEFocaAEntrada) {
  AbrirPronta();
  janela->showMinimized();
  QTest::qWait(50);
  ASSERT_TRUE(janela->isMinimized());
  pet.EnviarPara(porta, "MOSTRAR agora");  // more than the word: ignored
  // The loop has to run for a while, or a window that wrongly obeyed the message would not have
  // had its chance to come up.
  QTest::qWait(250);
  EXPECT_TRUE(janela->isMinimized());
  pet.EnviarPara(porta, "MOSTRAR");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !janela->isMinimized(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela->Entrada()->hasFocus(); }, 2000));
}

TEST_F(Conversa, ComentarioDeFilaTerminadaSoDepoisDePronta) {
  AbrirPronta();
  pet.EnviarPara(porta, R"(PRONTO {"acao":"dormir","estado":"feito","texto":"dormir"})");
  // Nothing was typed, so the second entry after the greeting can only come from the finished
  // action.
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->Modelo().Mensagens().size() == 2; }, 2000));
  EXPECT_TRUE(janela->Modelo().Mensagens().back().dePet);
  EXPECT_EQ(janela->Modelo().Mensagens().back().texto, "Dormi bem!");
  // Broken documents are dropped without a word.
  pet.EnviarPara(porta, "PRONTO {quebrado");
  pet.EnviarPara(porta, "ESTADO [1,2");
  // The document is well formed here; it is the lower-case word that must not be recognised.
  pet.EnviarPara(porta, "pronto {}");
  QTest::qWait(300);
  EXPECT_EQ(janela->Modelo().Mensagens().size(), 2u);
}

TEST_F(Conversa, LarguraAbaixoDe50MantemODiagrama) {
  AbrirPronta();
  auto* painel = janela->findChild<QWidget*>(QStringLiteral("pbConversa"));
  ASSERT_NE(painel, nullptr);
  const int largura = janela->Modelo().LarguraFeita();
  const auto antes = janela->Modelo().Mensagens()[0].retangulo;
  // Resizes the panel itself and not the window, to reach a width that the window would not give
  // it. Below 50 the model has to keep its last layout instead of breaking text into a sliver.
  painel->resize(40, painel->height());
  EXPECT_EQ(janela->Modelo().LarguraFeita(), largura);
  EXPECT_EQ(janela->Modelo().Mensagens()[0].retangulo, antes);
  // Widening lays out again, and the narrower bubble grows taller.
  janela->resize(300, janela->height());
  // The layout sets the panel's width again through the event loop, so the change has to be waited
  // for. The new width is still less than the first one, which is why the same greeting needs more
  // height.
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->Modelo().LarguraFeita() != largura; }, 2000));
  EXPECT_EQ(janela->Modelo().LarguraFeita(), painel->width());
  EXPECT_GT(janela->Modelo().Mensagens()[0].retangulo.Altura(), antes.Altura());
}

TEST_F(Conversa, PalavraSemBrancosQuebraDentroDoBalao) {
  AbrirPronta();
  // Without a blank there is no natural place to break, so wrapping by words alone would leave one
  // very long line.
  const std::string longa(160, 'k');
  Digitar(longa.c_str());
  const auto& m = janela->Modelo().Mensagens();
  ASSERT_GE(m.size(), 2u);
  const auto& balao = m[1];
  ASSERT_EQ(balao.texto, longa);
  const int w = janela->Modelo().LarguraFeita();
  EXPECT_GE(balao.retangulo.esquerda, 12);
  // The bubble may be up to 24 wider than LarguraDoBalao(w): if that were 200, a bubble of 224
  // would pass and one of 225 would fail.
  EXPECT_LE(balao.retangulo.Largura() - 24, TModeloConversa::LarguraDoBalao(w));
  // Several lines: the word broke inside the bubble instead of running out of it.
  EXPECT_GT(balao.retangulo.Altura(), 3 * QFontMetrics(janela->font()).height());
}

TEST_F(Conversa, ColocacaoForaDaTelaVoltaEFechamentoGrava) {
  {
    TIni ini(pasta / "conversa.ini");
    ini.EscreverInteiro("janela", "largura", 400);
    ini.EscreverInteiro("janela", "altura", 500);
    // Far to the right of the screen and above its top, while the size is usable. The size must be
    // kept and just the position replaced.
    ini.EscreverInteiro("janela", "esquerda", 50000);
    ini.EscreverInteiro("janela", "topo", -900);
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(janela->size(), QSize(400, 500));
  // The fallback corner is 12 from the right edge of the free area and 236 below its top. On an
  // area of 1920 starting at 0,0, a window 400 wide lands at x = 1508, y = 236.
  const QPoint dado(area.x() + area.width() - 400 - 12, area.y() + 236);
  EXPECT_EQ(janela->pos(), dado);
  janela->close();
  // The corner it was given, which puts it back there at the next start.
  TIni lido(pasta / "conversa.ini");
  EXPECT_EQ(lido.LerInteiro("janela", "esquerda", 0), dado.x());
  EXPECT_EQ(lido.LerInteiro("janela", "topo", 0), dado.y());
  EXPECT_EQ(lido.LerInteiro("janela", "largura", 0), 400);
}

TEST_F(Conversa, NaoEntendidaVaiParaOLogEUmaLicaoRetreina) {
  AbrirPronta();
  // The key depends on the lessons, so comparing it before and after shows whether the training
  // data really changed.
  const uint32_t chaveAntes = janela->Mente().ChaveDeTreino();
  Digitar("blorg dormente zupt");
  Recebidas();
  auto log = LerArquivo(pasta / "aprender.txt");
  ASSERT_TRUE(log.has_value());
  // A phrase that was not understood is logged as a line with a question mark, a tab, the phrase
  // and another tab.
  EXPECT_EQ(log->rfind("?\tblorg dormente zupt\t", 0), 0u) << *log;

  // Explained another way, then confirmed: a phrase lesson, learned in the background.
  Digitar("vai dormir");
  // The second phrase is understood, so the mind asks whether the first one meant the same. The
  // lesson is made by the "sim", not by the explanation.
  ASSERT_FALSE(janela->Mente().PerguntaPendente().empty());
  Digitar("sim");
  EXPECT_EQ(janela->TextoStatus(), QStringLiteral("Aprendendo..."));
  EXPECT_TRUE(janela->Retreinando());
  // Meanwhile the old network answers.
  Digitar("toma banho");
  EXPECT_EQ(Notas().back(), "faz: tomar banho");
  ASSERT_TRUE(EsperarPronta());
  EXPECT_EQ(janela->TextoStatus(), QStringLiteral("Pronta"));
  const uint32_t chave = janela->Mente().ChaveDeTreino();
  EXPECT_NE(chave, chaveAntes);
  EXPECT_FALSE(janela->Mente().PrecisaTreinar());
  TRede rede(static_cast<int32_t>(janela->Mente().Intencoes().size()));
  // Loading the saved file under the new key proves that the retrained network reached the disk
  // and not just the open window.
  EXPECT_TRUE(rede.Carregar(pasta / "rede.bin", chave));
  // The learned phrase left the log.
  log = LerArquivo(pasta / "aprender.txt");
  ASSERT_TRUE(log.has_value());
  EXPECT_EQ(log->find("blorg dormente zupt"), std::string::npos) << *log;
}

TEST_F(Conversa, DialogoDoQueAprendeuListaEEsquece) {
  // The two kinds of lesson: an intention and a phrase, or an equals sign, a phrase and the answer
  // to give. The file has the oldest first, so the answer lesson is the top row of the list.
  ASSERT_TRUE(
      EscreverArquivoAtomico(pasta / "aprendidas.txt", "dormir\tvai nanar agora\r\n=\tbom dia\tbom dia, flor!\r\n"));
  AbrirPronta();
  QTest::mouseClick(Botao("btAprendeu"), Qt::LeftButton);
  QDialog* d = janela->DialogoAprendidas();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("O que ela aprendeu"));
  QListWidget* lista = janela->ListaAprendidas();
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->count(), 2);  // newest first
  EXPECT_TRUE(lista->item(0)->text().startsWith(QStringLiteral("\"bom dia\"")));
  EXPECT_TRUE(lista->item(1)->text().contains(QStringLiteral("vai nanar agora")));

  auto* esquecer = d->findChild<QPushButton*>(QStringLiteral("btEsquecer"));
  ASSERT_NE(esquecer, nullptr);
  QTest::mouseClick(esquecer, Qt::LeftButton);  // nothing selected: nothing happens
  EXPECT_EQ(lista->count(), 2);

  // Forgetting an answer needs no training; forgetting a phrase does.
  lista->setCurrentRow(0);
  QTest::mouseClick(esquecer, Qt::LeftButton);
  ASSERT_EQ(lista->count(), 1);
  EXPECT_FALSE(janela->Retreinando());
  const uint32_t chaveAntes = janela->Mente().ChaveDeTreino();
  // With the answer gone, the phrase lesson has moved up to row 0.
  lista->setCurrentRow(0);
  QTest::mouseClick(esquecer, Qt::LeftButton);
  EXPECT_TRUE(janela->Retreinando());
  EXPECT_EQ(janela->TextoStatus(), QStringLiteral("Aprendendo..."));
  // The count stays at 1 because a placeholder row takes the place of the last lesson, so the
  // count alone cannot tell that the list is empty.
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), QStringLiteral("(nada ainda)"));
  lista->setCurrentRow(0);
  QTest::mouseClick(esquecer, Qt::LeftButton);  // "(nada ainda)" forgets nothing
  EXPECT_EQ(lista->count(), 1);
  ASSERT_TRUE(EsperarPronta());
  const uint32_t chave = janela->Mente().ChaveDeTreino();
  EXPECT_NE(chave, chaveAntes);
  TRede rede(static_cast<int32_t>(janela->Mente().Intencoes().size()));
  EXPECT_TRUE(rede.Carregar(pasta / "rede.bin", chave));
  auto arquivo = LerArquivo(pasta / "aprendidas.txt");
  ASSERT_TRUE(arquivo.has_value());
  EXPECT_EQ(arquivo->find("nanar"), std::string::npos);

  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btFechar")), Qt::LeftButton);
  // Closing finishes through the event loop; afterwards the window must hand out null for both the
  // dialog and its list, not pointers to deleted widgets.
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela->DialogoAprendidas() == nullptr; }, 2000));
  EXPECT_EQ(janela->ListaAprendidas(), nullptr);
}

TEST_F(Conversa, FechaComEscapeEQuandoOPetTermina) {
  teste::TProcessoFilho petFalso(teste::PetQueDorme(30));
  Abrir(static_cast<uint32_t>(petFalso.Pid()));
  ASSERT_TRUE(EsperarPronta());
  // While the process lives the window must stay open. Without this check, a window that closed at
  // once would also pass the one after Terminar().
  QTest::qWait(300);
  EXPECT_TRUE(janela->isVisible());
  petFalso.Terminar();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !janela->isVisible(); }, 3000));

  // The second window is given no process to watch, so the Escape key is what closes it.
  janela.reset();
  Abrir();
  ASSERT_TRUE(EsperarPronta());
  janela->activateWindow();
  QTest::keyClick(janela->Entrada(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !janela->isVisible(); }, 2000));
}

TEST_F(Conversa, StatusNaoSomeNemFicaPorBaixoDosBotoes) {
  ASSERT_TRUE(EscreverArquivoAtomico(pasta / "aprendidas.txt", "dormir\tvai nanar agora\r\n"));
  // Built here and not through Abrir(), because the size has to be set before the window is first
  // shown.
  janela =
      std::make_unique<TConversaView>(TOpcoesJanela{0, porta, pet.Porta()}, QString::fromStdString(pasta.Caminho()),
                                      Fixture("intencoes_conversa.txt"), Fixture("respostas_conversa.txt"));
  janela->resize(380, 400);
  janela->show();
  auto* status = janela->findChild<QLabel*>(QStringLiteral("lbStatus"));
  ASSERT_NE(status, nullptr);
  // Drawn inside the label, no button over it; whole, or elided with the
  // whole text in its tooltip.
  auto confere = [&](bool inteiro) {
    // Delivers just the pending layout requests. Running the whole event loop could let the
    // training finish and change the status in the middle of the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // QRect::right() is the last column inside the label, so a button that starts beyond it does
    // not overlap.
    const int direita = status->geometry().right();
    for (auto* b : status->parentWidget()->findChildren<QPushButton*>())
      EXPECT_GT(b->geometry().left(), direita) << b->objectName().toStdString();
    EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()), status->contentsRect().width());
    // With true the text must be whole. With false it may be shortened, but then the tooltip has
    // to carry all of it.
    if (inteiro) {
      EXPECT_EQ(status->text(), janela->TextoStatus());
    } else if (status->text() != janela->TextoStatus()) {
      EXPECT_EQ(status->toolTip(), janela->TextoStatus());
    }
  };
  ASSERT_EQ(janela->TextoStatus(), QStringLiteral("Acordando..."));
  confere(true);
  ASSERT_TRUE(EsperarPronta());
  QTest::mouseClick(Botao("btAprendeu"), Qt::LeftButton);
  janela->ListaAprendidas()->setCurrentRow(0);
  QTest::mouseClick(janela->DialogoAprendidas()->findChild<QPushButton*>(QStringLiteral("btEsquecer")), Qt::LeftButton);
  ASSERT_EQ(janela->TextoStatus(), QStringLiteral("Aprendendo..."));
  confere(true);
  // Still "Aprendendo...", the longer text, at a width where it may no longer fit beside the
  // buttons.
  janela->resize(300, 400);  // the smallest window
  confere(false);
  // Wide again: the designed sizes come back.
  ASSERT_TRUE(EsperarPronta());
  janela->resize(500, 400);
  QTest::qWait(50);
  confere(true);
  EXPECT_EQ(status->font().pixelSize(), janela->font().pixelSize());
  EXPECT_EQ(Botao("btNova")->width(), 80);
  EXPECT_EQ(Botao("btPedidos")->width(), 90);
  EXPECT_EQ(Botao("btAprendeu")->width(), 96);
}

TEST_F(Conversa, SemTextosAJanelaAbreEConversaSemCair) {
  // Both texts are empty, so there are neither intentions nor answers to draw on. The window must
  // still get ready.
  janela = std::make_unique<TConversaView>(TOpcoesJanela{0, porta, pet.Porta()},
                                           QString::fromStdString(pasta.Caminho()), std::string(), std::string());
  janela->show();
  ASSERT_TRUE(EsperarPronta());
  Digitar("toma banho");
  Digitar("blorg");
  pet.EnviarPara(porta, R"(PRONTO {"acao":"dormir","estado":"feito"})");
  QTest::qWait(250);
  // The greeting and the two phrases make 3; whether anything was answered is left open.
  EXPECT_GE(janela->Modelo().Mensagens().size(), 3u);
  EXPECT_EQ(Recebidas().front(), "OI");
}

TEST_F(Conversa, ProntaCabeInteiraNaLarguraMinima) {
  AbrirPronta();
  auto* status = janela->findChild<QLabel*>(QStringLiteral("lbStatus"));
  ASSERT_NE(status, nullptr);
  janela->resize(300, 400);
  QTest::qWait(50);
  ASSERT_EQ(janela->TextoStatus(), QStringLiteral("Pronta"));
  EXPECT_EQ(status->text(), QStringLiteral("Pronta"));
  // The tooltip is filled when the text is shortened, so an empty one confirms that the word fits
  // at this width.
  EXPECT_TRUE(status->toolTip().isEmpty());
  EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()), status->contentsRect().width());
}

TEST_F(Conversa, NoFimContinuaNoFimDepoisDeRedimensionar) {
  AbrirPronta();
  // Enough phrases to overflow the view, so that the bar has a range and its end means something.
  for (int i = 0; i < 30; ++i)
    Digitar(("mensagem número " + std::to_string(i) + " com algum texto para ocupar").c_str());
  QTest::qWait(100);
  QScrollBar* barra = janela->Conversa()->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 0);
  ASSERT_EQ(barra->value(), barra->maximum());
  // Narrower, wider, then narrow and low: the text wraps differently at these widths, so the
  // maximum moves and the bar has to follow it.
  for (QSize tamanho : {QSize(300, 420), QSize(640, 520), QSize(340, 300)}) {
    janela->resize(tamanho);
    QTest::qWait(80);
    EXPECT_EQ(barra->value(), barra->maximum()) << tamanho.width() << "x" << tamanho.height();
  }
  // Scrolled up by the user, a resize leaves it where it was reading.
  barra->setValue(barra->maximum() / 3);
  janela->resize(500, 480);
  QTest::qWait(80);
  // Asks just that the view does not jump to the end. The exact position may shift, since the text
  // wraps anew.
  EXPECT_LT(barra->value(), barra->maximum());
}

TEST_F(Conversa, PortaOcupadaApareceNoStatusEAConversaSegue) {
  // Taken before the window opens, so its own attempt to bind the port fails.
  teste::TSocketUdp ocupante(porta);
  Abrir();
  ASSERT_TRUE(EsperarPronta());
  EXPECT_FALSE(janela->LinkAberto());
  auto* status = janela->findChild<QLabel*>(QStringLiteral("lbStatus"));
  EXPECT_TRUE(status->text().contains(QStringLiteral("sem o pet")));
  EXPECT_TRUE(status->toolTip().contains(QString::number(porta)));
  EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("(sem o pet)")));
  // Narrow, the status itself stays whole and the tooltip keeps the notice.
  janela->resize(300, 400);
  QTest::qWait(50);
  EXPECT_EQ(status->text(), QStringLiteral("Pronta"));
  EXPECT_TRUE(status->toolTip().contains(QString::number(porta)));
  const size_t antes = janela->Modelo().Mensagens().size();
  Digitar("toma banho");
  EXPECT_GT(janela->Modelo().Mensagens().size(), antes + 1);  // answered all the same
  // The socket has not been read in this test, so this also shows that no "OI" was sent: without
  // the link nothing goes out.
  EXPECT_EQ(pet.Receber(200ms), std::nullopt);
}

namespace {
// Phrase lessons in the format of aprendidas.txt, all for "dormir". The number keeps them
// distinct, and the lowest is the oldest.
std::string MuitasLicoes(int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += "dormir\tfrase de sono numero " + std::to_string(i) + "\r\n";
  return t;
}
}  // namespace

// Closing the chat (as it does when its pet ends) stops a long first training:
// the process does not outlive its pet, and nothing half-trained is cached.
TEST_F(Conversa, FecharParaOTreinoSemGravarARede) {
  // The largest set that is trained, and no saved network to load, so the training is still under
  // way when the window closes.
  ASSERT_TRUE(EscreverArquivoAtomico(pasta / "aprendidas.txt", MuitasLicoes(kMaxAprendidasNoTreino)));
  Abrir();
  janela->close();
  janela.reset();  // waits for the training job
  EXPECT_FALSE(std::filesystem::exists(pasta / "rede.bin"));
}

// Lessons beyond the training limit: the learned dialog says how many stay out.
TEST_F(Conversa, DialogoDizQuantasLicoesFicamForaDoTreino) {
  // Exactly at the limit nothing is left out and the note must stay hidden; 3 lessons more leave 3
  // out.
  for (int n : {kMaxAprendidasNoTreino, kMaxAprendidasNoTreino + 3}) {
    ASSERT_TRUE(EscreverArquivoAtomico(pasta / "aprendidas.txt", MuitasLicoes(n)));
    // Both rounds use the same folder. Without the network of the first round, the second also
    // starts by training; in the first round there is no file yet, and remove() then just returns
    // false.
    std::filesystem::remove(pasta / "rede.bin");
    AbrirPronta();
    QTest::mouseClick(Botao("btAprendeu"), Qt::LeftButton);
    auto* nota = janela->DialogoAprendidas()->findChild<QLabel*>(QStringLiteral("lbForaDoTreino"));
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->isVisible(), n > kMaxAprendidasNoTreino) << n;
    if (n > kMaxAprendidasNoTreino) {
      // The limit is written out as text, so a change to kMaxAprendidasNoTreino needs a change
      // here too.
      EXPECT_TRUE(nota->text().contains(QStringLiteral("20.000 frases mais novas"))) << nota->text().toStdString();
      EXPECT_TRUE(nota->text().contains(QStringLiteral("As 3 mais antigas"))) << nota->text().toStdString();
      // Saves a picture of the dialog to the path in this variable; when it is not set, nothing is
      // written.
      if (const char* png = std::getenv("ZELU_FOTO_DIALOGO")) janela->DialogoAprendidas()->grab().save(png);
    }
    // Frees the port before the next round opens its window on it.
    janela.reset();
  }
}

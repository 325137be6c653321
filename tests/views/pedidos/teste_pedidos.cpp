/*
 * Drives the requests window through a real UDP socket that plays its pet: a test sends a "LISTA"
 * with JSON, runs one tick of the window, then checks the widgets or clicks them and compares the
 * commands that come back. The fixture opens a new window for each test and consumes its "OI", so
 * later reads hold just what the test caused. Reading the sent commands also empties the socket,
 * which makes the order of clicks and reads matter. Window settings live in a temporary folder
 * that survives reopening within a test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Apoio.h"
#include "core/base/Ini.h"
#include "views/pedidos/TBotaoAtividade.h"
#include "views/pedidos/TPedidosView.h"

using namespace zelu;

namespace {

// The tests lean on these values. Queue rows 0, 1 and 2 hold ids 8, 9 and 10. In "itens", the worn
// "pijama" gives a chosen button, "trabalhar" naming "estudar" gives "Trabalhar (precisa
// estudar)", the 1500 under "bloqueadas" gives "Ioga  ·  $ 1.500", the quantity -1 gives "grátis",
// and the empty "comidas" gives the button "Ir à loja".
const char* kLista = R"({"nome":"Zelu","fazendo":"estudando",
  "atual":{"id":7,"texto":"estudar","origem":"menu","hora":"10:05"},
  "fila":[{"id":8,"texto":"sentar","origem":"conversa","hora":"10:06"},
          {"id":9,"texto":"dormir","origem":"interacoes","hora":"10:07","pausado":true,"motivo":"interrompida"},
          {"id":10,"texto":"comer banana","origem":"loja","hora":"10:08"}],
  "feitos":[{"id":3,"texto":"comer maçã","origem":"loja","estado":"feito","hora":"09:00"}],
  "itens":{"roupa":"pijama","trabalhar":"estudar","morta":false,
           "comidas":[],"bebidas":[{"id":"agua","nome":"Água","qtd":-1}],"remedios":[],
           "bloqueadas":{"ioga":1500}}})";

// Adds `n` foods to the fridge of a list.
void Comidas(TJson& lista, int n, const char* nome) {
  // Ids and names carry the index, so every legend is different and can be looked up. The quantity
  // is the index too: with n = 3 the foods are c0, c1 and c2 with 0, 1 and 2 units.
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    lista["itens"]["comidas"].push_back(
        {{"id", std::string("c").append(k)}, {"nome", std::string(nome).append(k)}, {"qtd", i}});
  }
}

// Members are destroyed in reverse order, so the window goes first, while its socket partner and
// its settings folder still exist.
class PedidosView : public ::testing::Test {
 protected:
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  uint16_t porta = teste::PortaLivre();
  std::unique_ptr<TPedidosView> janela;

  void SetUp() override { Abrir(); }

  void Abrir() {
    // The old window must go before the new one is built, as both use the same port. Assigning the
    // new pointer alone would build the second window while the first still held it.
    janela.reset();
    janela =
        std::make_unique<TPedidosView>(TOpcoesJanela{0, porta, pet.Porta()}, QString::fromStdString(pasta.Caminho()));
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // Takes the greeting out of the socket as well as checking it, so the tests can compare whole
    // lists of commands without an "OI" in front.
    ASSERT_EQ(Enviadas(), std::vector<std::string>{"OI"});
  }

  // Everything the window sent to its pet since the last call.
  std::vector<std::string> Enviadas() {
    // Stops at the first 60 ms of silence. An empty result therefore means that nothing came in
    // that time, and each call costs at least that wait.
    std::vector<std::string> r;
    while (auto m = pet.Receber(std::chrono::milliseconds(60))) r.push_back(*m);
    return r;
  }

  // The pet's "LISTA", read on the window's next tick.
  void Lista(const std::string& payload) {
    pet.EnviarPara(porta, "LISTA " + payload);
    janela->tmTiqueTimer();
  }

  // Gives null when no catalogue button has this legend. A button found here lasts only until the
  // catalogue is rebuilt, so tests look it up again after "itens" change.
  TBotaoAtividade* Botao(const char* legenda) { return janela->BotaoDoCatalogo(QString::fromUtf8(legenda)); }

  void Clicar(QWidget* w) {
    // A failed ASSERT leaves only this helper; the calling test goes on without the click.
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }

  void Selecionar(int linha) { janela->ListaFila()->setCurrentRow(linha); }

  bool Habilitado(const char* nome) { return janela->Botao(nome)->isEnabled(); }
};

TEST_F(PedidosView, EsperaOPetAntesDaPrimeiraLista) {
  EXPECT_EQ(janela->RotuloAgoraTitulo()->text(), QStringLiteral("Esperando o pet..."));
  EXPECT_EQ(janela->RotuloAgora()->text(), QString());
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Interações"));
  EXPECT_EQ(janela->Atividades()->widget()->findChild<QLabel*>()->text(), QStringLiteral("Esperando o pet..."));
  // The catalogue is built from the first list, so before it there is only the waiting label and
  // no button to find.
  EXPECT_EQ(Botao("Estudar"), nullptr);
  Lista(kLista);
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Interações com a Zelu"));
  EXPECT_EQ(janela->RotuloAgoraTitulo()->text(), QStringLiteral("Fazendo agora · pelo menu · 10:05"));
  EXPECT_EQ(janela->RotuloAgora()->text(), QStringLiteral("estudar"));
  // The count covers "fila" alone: the request in "atual" is shown above and is not one of the
  // three.
  EXPECT_EQ(janela->RotuloFilaTitulo()->text(), QStringLiteral("Na fila (3)"));
  EXPECT_EQ(janela->ListaFila()->count(), 3);
  EXPECT_EQ(janela->ListaFeitos()->count(), 1);
}

TEST_F(PedidosView, ModoDaFilaEModoAgora) {
  Lista(kLista);
  EXPECT_FALSE(janela->NaFila());
  Clicar(janela->Alternador(true));
  EXPECT_TRUE(janela->NaFila());
  EXPECT_EQ(janela->Alternador(true)->Visual(), TVisual::Escolhido);
  EXPECT_EQ(janela->Alternador(false)->Visual(), TVisual::Normal);
  EXPECT_EQ(janela->Dica()->text(), QStringLiteral("Vai para o fim da fila: ela faz depois do que está fazendo."));
  Clicar(Botao("Pijama"));
  // The mode only changes the first word: "FILA" here, "PEDIR" below, with the same kind of
  // request after it. The exact comparison also shows that the switch itself sends nothing, and
  // that the outfit already worn can still be asked for.
  EXPECT_EQ(Enviadas(), std::vector<std::string>{"FILA roupa pijama"});
  Clicar(janela->Alternador(false));
  EXPECT_FALSE(janela->NaFila());
  EXPECT_EQ(janela->Dica()->text(), QStringLiteral("Ela larga o que está fazendo e faz já."));
  Clicar(Botao("Estudar"));
  Clicar(Botao("Água  ·  grátis"));
  EXPECT_EQ(Enviadas(), (std::vector<std::string>{"PEDIR estudar", "PEDIR beber agua"}));
}

TEST_F(PedidosView, BotoesDaLojaESecoesLigadas) {
  Lista(kLista);
  auto* ioga = Botao("Ioga  ·  $ 1.500");
  ASSERT_NE(ioga, nullptr);
  EXPECT_EQ(ioga->Visual(), TVisual::Bloqueado);
  Clicar(ioga);
  // A locked activity asks for the shop at its category instead of asking the pet to do it.
  EXPECT_EQ(Enviadas(), std::vector<std::string>{"ABRIR loja atividade"});
  EXPECT_EQ(janela->Pressionado(), nullptr);  // opening the shop is no request
  Clicar(Botao("Ir à loja"));                 // the empty fridge
  EXPECT_EQ(Enviadas(), std::vector<std::string>{"ABRIR loja comida"});
  Clicar(janela->Secao(QStringLiteral("Comer")));
  Clicar(janela->Secao(QStringLiteral("Cuidados")));
  Clicar(janela->Secao(QStringLiteral("Roupas")));
  Clicar(janela->Secao(QStringLiteral("Remédios")));
  // Four headers were clicked but two commands came: "Cuidados" and "Roupas" lead nowhere and stay
  // silent.
  EXPECT_EQ(Enviadas(), (std::vector<std::string>{"ABRIR loja comida", "ABRIR loja remedio"}));
  EXPECT_EQ(janela->Secao(QStringLiteral("Comer"))->toolTip(), QStringLiteral("Abrir a loja em Comer"));
  EXPECT_EQ(janela->Secao(QStringLiteral("Comer"))->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(janela->Secao(QStringLiteral("Roupas"))->cursor().shape(), Qt::ArrowCursor);
  Clicar(janela->Atalho(QStringLiteral("Loja e geladeira")));
  Clicar(janela->Atalho(QStringLiteral("Barras de status")));
  EXPECT_EQ(Enviadas(), (std::vector<std::string>{"ABRIR loja", "ABRIR barras"}));
}

// A linked header under the pointer: text colour, bold, underlined; also when
// it was built under a pointer that then only moves (no enter event).
TEST_F(PedidosView, SecaoLigadaSobOMouseFicaClaraESublinhada) {
  Lista(kLista);
  const QColor texto(240, 240, 248), secundario(150, 150, 172);
  auto* comer = qobject_cast<QLabel*>(janela->Secao(QStringLiteral("Comer")));
  auto* roupas = qobject_cast<QLabel*>(janela->Secao(QStringLiteral("Roupas")));
  ASSERT_NE(comer, nullptr);
  ASSERT_NE(roupas, nullptr);
  auto visto = [](QLabel* l) {
    // The tuple is text colour, underline, bold. A header is bold in every state, so only the
    // first two change.
    return std::make_tuple(l->palette().color(QPalette::WindowText), l->font().underline(), l->font().bold());
  };
  EXPECT_EQ(visto(comer), std::make_tuple(secundario, false, true));
  // Sent straight to the label with no enter event before it, as happens when a rebuild puts a new
  // header under a resting pointer. Handling only the enter event would leave such a header dark.
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), comer->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(comer, &move);
  EXPECT_EQ(visto(comer), std::make_tuple(texto, true, true));
  QEvent sai(QEvent::Leave);
  QApplication::sendEvent(comer, &sai);
  EXPECT_EQ(visto(comer), std::make_tuple(secundario, false, true));
  QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), comer->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(comer, &entra);
  EXPECT_EQ(visto(comer), std::make_tuple(texto, true, true));
  // "Roupas" opens nothing: it never lights up.
  QMouseEvent moveRoupas(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), roupas->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(roupas, &moveRoupas);
  QApplication::sendEvent(roupas, &entra);
  EXPECT_EQ(visto(roupas), std::make_tuple(secundario, false, true));
}

TEST_F(PedidosView, IndisponivelNaoResponde) {
  Lista(kLista);
  // "Trabalhar" is unavailable because the list names "estudar" as what it needs first. Unlike the
  // locked "Ioga", it has nothing to open, so a click must send no command and leave no highlight.
  auto* t = Botao("Trabalhar (precisa estudar)");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->cursor().shape(), Qt::ArrowCursor);
  Clicar(t);
  EXPECT_TRUE(Enviadas().empty());
  EXPECT_EQ(janela->Pressionado(), nullptr);
  EXPECT_EQ(Botao("Estudar")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(PedidosView, DestaqueDoBotaoPressionado) {
  Lista(kLista);
  auto* estudar = Botao("Estudar");
  auto* sentar = Botao("Sentar");
  Clicar(estudar);
  EXPECT_EQ(janela->Pressionado(), estudar);
  EXPECT_EQ(estudar->Fundo(), QColor(108, 84, 190));
  // The time is passed in, so the test needs no sleep: the present moment is too early to end the
  // highlight, and 221 ms from now, further down, is past the limit.
  janela->TerminarDestaque(std::chrono::steady_clock::now());  // well before 220 ms have passed
  EXPECT_TRUE(estudar->Pressionado());
  Clicar(sentar);  // another button takes the highlight over
  EXPECT_FALSE(estudar->Pressionado());
  EXPECT_TRUE(sentar->Pressionado());
  // Counted from now, which is already after the click, so more than 220 ms have passed for
  // "Sentar" whatever the speed of the machine.
  janela->TerminarDestaque(std::chrono::steady_clock::now() + std::chrono::milliseconds(221));
  EXPECT_FALSE(sentar->Pressionado());
  EXPECT_EQ(janela->Pressionado(), nullptr);
  EXPECT_EQ(sentar->Fundo(), QColor(50, 50, 76));
}

TEST_F(PedidosView, SobreOMouseConformeOVisual) {
  Lista(kLista);
  struct TCaso {
    TBotaoAtividade* botao;
    QColor sobre, fora;
  };
  // Flat, under the pointer, chosen and closed. "Ioga" lights up like a normal button because it
  // can be clicked, but falls back to the closed colour; the chosen and the unavailable ones keep
  // theirs in both states.
  const QColor plano(50, 50, 76), sobre(76, 66, 124), escolhido(108, 84, 190), fechado(34, 34, 50);
  const std::vector<TCaso> casos = {
      {Botao("Estudar"), sobre, plano},
      {Botao("Ioga  ·  $ 1.500"), sobre, fechado},
      {Botao("Pijama"), escolhido, escolhido},
      {Botao("Trabalhar (precisa estudar)"), fechado, fechado},
      {janela->Atalho(QStringLiteral("Conversar")), sobre, plano},
  };
  for (const auto& c : casos) {
    ASSERT_NE(c.botao, nullptr);
    QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(c.botao, &entra);
    EXPECT_EQ(c.botao->Fundo(), c.sobre) << c.botao->text().toStdString();
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(c.botao, &sai);
    EXPECT_EQ(c.botao->Fundo(), c.fora) << c.botao->text().toStdString();
  }
}

TEST_F(PedidosView, BotoesDaFilaPelaSelecao) {
  // No queue: the hint row and every queue button off.
  Lista(R"({"fila":[],"feitos":[]})");
  EXPECT_EQ(janela->ListaFila()->count(), 1);
  // The hint takes up a row of its own, so it can be selected like a request. It stands for none,
  // and the buttons must stay off.
  Selecionar(0);
  for (const char* b : {"btParar", "btSubir", "btDescer", "btCancelar", "btCancelarTodos", "btLimpar"})
    EXPECT_FALSE(Habilitado(b)) << b;

  Lista(kLista);
  // Stopping, cancelling all and clearing need no selection, only something to act on. Cancelling
  // one needs a selected row, and moving one also depends on its place: the first can't go up, the
  // last can't go down.
  EXPECT_TRUE(Habilitado("btParar"));
  EXPECT_TRUE(Habilitado("btCancelarTodos"));
  EXPECT_TRUE(Habilitado("btLimpar"));
  EXPECT_FALSE(Habilitado("btCancelar"));
  Selecionar(0);
  EXPECT_FALSE(Habilitado("btSubir"));
  EXPECT_TRUE(Habilitado("btDescer"));
  EXPECT_TRUE(Habilitado("btCancelar"));
  Selecionar(2);
  EXPECT_TRUE(Habilitado("btSubir"));
  EXPECT_FALSE(Habilitado("btDescer"));
  Selecionar(1);
  Clicar(janela->Botao("btSubir"));
  Clicar(janela->Botao("btDescer"));
  Clicar(janela->Botao("btCancelar"));
  Clicar(janela->Botao("btParar"));
  Clicar(janela->Botao("btCancelarTodos"));
  Clicar(janela->Botao("btLimpar"));
  // Row 1 is sent as 9: the commands carry the request's id, not its row, so they still mean the
  // same request if the pet's queue has moved in the meantime.
  EXPECT_EQ(Enviadas(),
            (std::vector<std::string>{"SUBIR 9", "DESCER 9", "CANCELAR 9", "PARAR", "CANCELAR_TODOS", "LIMPAR"}));
}

TEST_F(PedidosView, SelecaoSegueOPedido) {
  Lista(kLista);
  Selecionar(1);  // id 9
  TJson j = TJson::parse(kLista);
  std::swap(j["fila"][0], j["fila"][1]);
  Lista(j.dump());
  // Request 9 went from row 1 to row 0 and took the selection along. The buttons follow the new
  // place, so it can no longer go up.
  EXPECT_EQ(janela->ListaFila()->currentRow(), 0);
  EXPECT_FALSE(Habilitado("btSubir"));
  j["fila"].erase(0);
  Lista(j.dump());
  // When the selected request leaves the queue the selection is dropped. Passing it to the row
  // that moved up would let the next "Cancelar" hit a request nobody chose.
  EXPECT_TRUE(janela->ListaFila()->selectedItems().isEmpty());
  EXPECT_FALSE(Habilitado("btCancelar"));
}

TEST_F(PedidosView, DeleteCancelaEEscapeFecha) {
  Lista(kLista);
  QTest::keyClick(janela.get(), Qt::Key_Delete);
  EXPECT_TRUE(Enviadas().empty());  // nothing selected
  Selecionar(2);
  // The key goes to the list this time, to show that it works with the focus there too and not
  // only on the window.
  QTest::keyClick(janela->ListaFila(), Qt::Key_Delete);
  EXPECT_EQ(Enviadas(), std::vector<std::string>{"CANCELAR 10"});
  QTest::keyClick(janela->ListaFila(), Qt::Key_Escape);
  EXPECT_FALSE(janela->isVisible());
}

TEST_F(PedidosView, RodaSobreOPainelEPosicaoMantida) {
  TJson j = TJson::parse(kLista);
  Comidas(j, 60, "Comida ");
  Lista(j.dump());
  QScrollBar* barra = janela->Atividades()->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 200);
  QWidget* alvo = janela->Atividades()->viewport();
  const QPointF p(40, 40);
  QWheelEvent roda(p, alvo->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
  QApplication::sendEvent(alvo, &roda);
  // Half the delta with the sign turned round: -120 scrolls down by 60.
  EXPECT_EQ(barra->value(), 60);
  QWheelEvent meio(p, alvo->mapToGlobal(p), QPoint(), QPoint(0, 45), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
  QApplication::sendEvent(alvo, &meio);
  // 45 / 2 is cut to 22, so the bar goes from 60 to 38.
  EXPECT_EQ(barra->value(), 60 - 22);  // half the delta, toward zero
  // A rebuild after the catalogue changed keeps the place.
  j["itens"]["roupa"] = "ioga";
  Lista(j.dump());
  // Shows that the new catalogue is really in place; without it, an unchanged scroll position
  // would prove nothing.
  EXPECT_EQ(Botao("Ioga")->Visual(), TVisual::Escolhido);
  EXPECT_EQ(barra->value(), 38);
}

TEST_F(PedidosView, CatalogoLongoQuebraLinhasDentroDoPainel) {
  TJson j = TJson::parse(kLista);
  Comidas(j, 30, "Comida de teste ");
  Lista(j.dump());
  QWidget* conteudo = janela->Atividades()->widget();
  const int larguraLinha = janela->PainelPedir()->width() - 34;
  int linhas = 0, ultimoY = -1;
  for (auto* b : conteudo->findChildren<TBotaoAtividade*>()) {
    // A button at the left edge starts its row and has nowhere else to go. Those further right
    // should have moved to the next row instead of passing the limit.
    if (b->x() > 16) {
      EXPECT_LE(b->geometry().right() + 1, larguraLinha) << b->text().toStdString();
    }
    EXPECT_LE(b->geometry().bottom(), conteudo->height());
    // Counts a row each time y differs from the button before. This works because findChildren
    // gives siblings in the order they were added, so buttons of one row come together.
    if (b->y() != ultimoY) ++linhas, ultimoY = b->y();
  }
  EXPECT_GT(linhas, 12);
}

TEST_F(PedidosView, ColocacaoPuxadaParaATelaEModoGuardado) {
  // The open window goes away before the settings are written, so the next one starts from this
  // file; its leftover messages are then read away, as Abrir() expects a lone "OI".
  janela.reset();
  Enviadas();
  {
    TIni ini(pasta / "interacoes.ini");
    ini.EscreverInteiro("janela", "largura", 820);
    ini.EscreverInteiro("janela", "altura", 540);
    ini.EscreverInteiro("janela", "esquerda", 50000);
    ini.EscreverInteiro("janela", "topo", -4000);
    ini.EscreverBooleano("pedir", "na_fila", true);
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
  // Position plus size, since QRect's bottom() and right() give the last pixel inside, one less
  // than these edges.
  const int base = a.y() + a.height(), direita = a.x() + a.width();
  int topo = a.y() + 120;
  if (topo + 540 > base) topo = std::max(a.y(), base - 540);
  // Neither saved coordinate is on the screen, so both are replaced. With an 800 x 600 area at the
  // origin, the top starts at 120, but 120 + 540 passes 600, so it becomes 60; the left would be
  // 800 - 820 - 400 = -420 and is held at 0.
  EXPECT_EQ(janela->pos(), QPoint(std::max(a.x(), direita - 820 - 400), topo));
  // Never wider or taller than the work area (the offscreen screen is 800 x 600).
  EXPECT_EQ(janela->size(), QSize(std::min(820, a.width()), std::min(540, a.height())));
  // The saved mode is chosen at start.
  EXPECT_TRUE(janela->NaFila());
  EXPECT_EQ(janela->Alternador(true)->Visual(), TVisual::Escolhido);
  Lista(kLista);
  Clicar(Botao("Sentar"));
  // No switch was clicked after opening, so the "FILA" comes from the saved mode.
  EXPECT_EQ(Enviadas(), std::vector<std::string>{"FILA sentar"});

  // Maximised: closing keeps what was saved, the mode too.
  Clicar(janela->Alternador(false));
  janela->showMaximized();
  // The window system may apply the state later. Closing before that would test the normal case by
  // mistake.
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->isMaximized(); }, 2000));
  janela->close();
  EXPECT_TRUE(TIni(pasta / "interacoes.ini").LerBooleano("pedir", "na_fila", false));
  // The file still has the 50000 written at the start, although the window was shown elsewhere:
  // the corrected position was not saved either.
  EXPECT_EQ(TIni(pasta / "interacoes.ini").LerInteiro("janela", "esquerda", 0), 50000);

  // In the normal state both are written.
  Abrir();
  // The saved mode is still the queue, so this click is a real change that the file must pick up
  // on closing.
  Clicar(janela->Alternador(false));
  janela->move(a.x() + 10, a.y() + 20);
  janela->close();
  TIni lido(pasta / "interacoes.ini");
  EXPECT_FALSE(lido.LerBooleano("pedir", "na_fila", true));
  // geometry() leaves out the window frame, unlike pos(), so the saved left edge is that of the
  // content.
  EXPECT_EQ(lido.LerInteiro("janela", "esquerda", -1), janela->geometry().x());
  EXPECT_EQ(lido.LerInteiro("janela", "largura", -1), std::min(820, a.width()));
}

TEST_F(PedidosView, ListasInvalidasOuRepetidasNaoMudamNada) {
  Lista(kLista);
  Selecionar(2);
  Lista("[1,2]");
  Lista("{quebrado");
  Lista(kLista);  // the same text again: no refresh, the selection stays
  // Neither valid JSON that is no object nor broken JSON may disturb what is shown, down to the
  // selected row.
  EXPECT_EQ(janela->ListaFila()->currentRow(), 2);
  EXPECT_TRUE(Habilitado("btCancelar"));
  pet.EnviarPara(porta, "lista {}");  // command words are compared exactly
  pet.EnviarPara(porta, R"(LISTA {"fila":[]})");
  // One tick reads both waiting messages: the first is ignored for its lower-case word and does
  // not hold back the second.
  janela->tmTiqueTimer();
  EXPECT_EQ(janela->ListaFila()->count(), 1);  // the hint row
  EXPECT_EQ(janela->RotuloFilaTitulo()->text(), QStringLiteral("Na fila"));
  EXPECT_EQ(janela->RotuloAgoraTitulo()->text(), QStringLiteral("Agora, sem pedido"));
  EXPECT_EQ(janela->RotuloAgora()->text(), QStringLiteral("À toa"));
  EXPECT_NE(Botao("Ioga  ·  $ 1.500"), nullptr);  // no "itens": the catalogue stays
}

TEST_F(PedidosView, TextosDoPetAparecemComoSao) {
  // The raw string is closed and reopened around the long name, which is built from 300 letters.
  Lista(R"({"atual":{"id":1,"texto":"<b>estudar</b> & ler","origem":"<i>x</i>","hora":"1"},
            "itens":{"comidas":[{"id":"pq","nome":"Pão & queijo","qtd":1},
                                {"id":"longo","nome":")" +
        std::string(300, 'x') + R"(","qtd":1}]}})");
  EXPECT_EQ(janela->RotuloAgora()->text(), QStringLiteral("<b>estudar</b> & ler"));
  EXPECT_EQ(janela->RotuloAgora()->textFormat(), Qt::PlainText);
  EXPECT_EQ(janela->RotuloAgoraTitulo()->textFormat(), Qt::PlainText);
  auto* pq = Botao("Pão & queijo  ·  1");
  ASSERT_NE(pq, nullptr);
  // Qt takes a single "&" in a button's text as the mark of a shortcut key and hides it.
  EXPECT_TRUE(pq->shortcut().isEmpty());  // an "&" in a name is no keyboard shortcut
  // A very long name still fits the panel.
  auto* longo = Botao((std::string(300, 'x') + "  ·  1").c_str());
  ASSERT_NE(longo, nullptr);
  EXPECT_LE(longo->geometry().right(), janela->PainelPedir()->width() - 34);
}

TEST_F(PedidosView, SemPortaAvisaEMandaNada) {
  janela.reset();
  Enviadas();
  // Bound after the old window let the port go and before the new one asks for it; in another
  // order one of the two could not have it.
  teste::TSocketUdp ocupa(porta);  // the window's port is taken
  janela =
      std::make_unique<TPedidosView>(TOpcoesJanela{0, porta, pet.Porta()}, QString::fromStdString(pasta.Caminho()));
  janela->show();
  EXPECT_NE(janela->RotuloAgora()->text().indexOf(QString::number(porta)), -1);
  EXPECT_EQ(janela->RotuloAgoraTitulo()->text(), QStringLiteral("Esperando o pet..."));
  Clicar(janela->Atalho(QStringLiteral("Conversar")));
  // Even the greeting is absent: without its own port the window could not hear an answer, so it
  // stays silent, and a click changes nothing.
  EXPECT_TRUE(Enviadas().empty());
}

TEST_F(PedidosView, CatalogoSoEhRefeitoQuandoOsItensMudam) {
  Lista(kLista);
  auto* estudar = Botao("Estudar");
  Clicar(estudar);
  TJson j = TJson::parse(kLista);
  j["fila"].erase(0);  // the queue moves on, "itens" stay the same
  Lista(j.dump());
  // The same address means the same widget: the buttons were kept, not replaced by equal ones.
  EXPECT_EQ(Botao("Estudar"), estudar);
  EXPECT_EQ(janela->Pressionado(), estudar);  // the highlight survives
  j["itens"]["bebidas"] = TJson::array();
  Lista(j.dump());
  EXPECT_NE(Botao("Ir à loja"), nullptr);
  EXPECT_EQ(janela->Pressionado(), nullptr);  // rebuilt: the pressed button is forgotten
}

TEST_F(PedidosView, LinhasDesenhadasComAsCoresDaPaleta) {
  Lista(kLista);
  Selecionar(1);
  QApplication::processEvents();  // the lists lay their rows out on the event loop
  QListWidget* fila = janela->ListaFila();
  const QImage imagem = fila->viewport()->grab().toImage();
  // Samples near the top right corner of a row, away from the text at the left, to read the
  // background colour alone.
  auto cor = [&](const QRect& r) { return QColor(imagem.pixel(r.right() - 4, r.top() + 2)); };
  EXPECT_EQ(cor(fila->visualItemRect(fila->item(1))), QColor(66, 56, 102));
  EXPECT_EQ(cor(fila->visualItemRect(fila->item(0))), QColor(36, 36, 54));
  // The paused request's second line is drawn in the paused colour.
  const QRect r = fila->visualItemRect(fila->item(1));
  // Letters are smoothed, so few pixels have the exact colour. The search covers the area of the
  // second line, 23 to 37 pixels below the row's top, and one clearly yellow pixel is enough.
  bool amarelo = false;
  for (int x = r.left() + 30; x < r.left() + 200 && !amarelo; ++x)
    for (int y = r.top() + 23; y < r.top() + 38 && !amarelo; ++y) {
      const QColor c(imagem.pixel(x, y));
      amarelo = c.red() > 150 && c.green() > 130 && c.blue() < 110;
    }
  EXPECT_TRUE(amarelo);
  // The done request's mark in the "feito" green.
  QListWidget* feitos = janela->ListaFeitos();
  const QImage f = feitos->viewport()->grab().toImage();
  const QRect m = feitos->visualItemRect(feitos->item(0));
  bool verde = false;
  for (int x = m.left() + 6; x < m.left() + 28 && !verde; ++x)
    for (int y = m.top() + 6; y < m.top() + 30 && !verde; ++y) {
      const QColor c(f.pixel(x, y));
      // Compares the channels with each other instead of with fixed values, so a green mixed with
      // the dark background still counts while greys and the text colour don't.
      verde = c.green() - c.red() > 50 && c.green() - c.blue() > 30;  // anti-aliased green
    }
  EXPECT_TRUE(verde);
}

}  // namespace

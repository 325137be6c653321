// The tool-window base, on a tiny window of its own.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Ini.h"
#include "core/base/Log.h"
#include "core/contrato/Mensagens.h"
#include "views/comum/TJanelaFerramenta.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// A window with a status line, an entry and a list of the documents it got.
class TJanelaTeste : public TJanelaFerramenta {
 public:
  TJanelaTeste(const TOpcoesJanela& o, const std::string& pasta, TModo modo = TModo::Pedidos)
      : TJanelaFerramenta(zelu::Ferramenta(modo), o, QString::fromStdString(pasta)) {
    auto* l = new QVBoxLayout(this);
    lbStatus = new QLabel(QStringLiteral("ok"), this);
    edTexto = new QLineEdit(this);
    l->addWidget(lbStatus);
    l->addWidget(edTexto);
    Despacho().AoPrefixo(msg::LISTA_, [this](std::string_view a) { listas.emplace_back(a); });
    Iniciar();
  }
  using TJanelaFerramenta::AreaUtil;
  using TJanelaFerramenta::EmSegundoPlano;
  using TJanelaFerramenta::SalvarConfiguracao;
  using TJanelaFerramenta::tmTique;

  QLabel* lbStatus;
  QLineEdit* edTexto;
  std::vector<std::string> listas;
  std::vector<size_t> depoisDoTique;  // documents got by then, at each call
  std::string extra = "x";

  TColocacao ColocacaoPadrao(const TRetangulo& a, int32_t largura) const override {
    const int32_t l = largura > 0 ? largura : 320;
    return {l, 240, a.direita - l - 40, a.topo + 30};
  }

 protected:
  QWidget* FocoAoMostrar() override { return edTexto; }
  void AvisarSemLink(const QString& texto) override { lbStatus->setText(texto); }
  void LerConfiguracao(const TIni& ini) override { extra = ini.LerTexto("teste", "extra", "x"); }
  void EscreverConfiguracao(TIni& ini) override { ini.EscreverTexto("teste", "extra", extra); }
  void DepoisDoTique() override { depoisDoTique.push_back(listas.size()); }
};

class JanelaBase : public ::testing::Test {
 protected:
  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  uint16_t porta = teste::PortaLivre();
  std::unique_ptr<TJanelaTeste> janela;
  std::vector<std::string> log;

  void SetUp() override {
    DefinirSaidaDoLog([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override {
    janela.reset();
    DefinirSaidaDoLog({});
  }

  void Abrir(uint32_t pid = 0, const std::string& pastaDaJanela = {}) {
    janela = std::make_unique<TJanelaTeste>(TOpcoesJanela{pid, porta, pet.Porta()},
                                            pastaDaJanela.empty() ? pasta.Caminho() : pastaDaJanela);
    janela->show();
  }
};

}  // namespace

TEST_F(JanelaBase, OiNoInicioETodoDatagramaDoTiqueEmOrdem) {
  Abrir();
  EXPECT_EQ(pet.Receber(2s), std::optional<std::string>("OI"));
  EXPECT_TRUE(janela->LinkAberto());
  EXPECT_TRUE(janela->AvisoDoLink().isEmpty());
  janela->tmTique->stop();  // the test ticks by hand
  for (int i = 0; i < 5; ++i) pet.EnviarPara(porta, "LISTA {\"n\":" + std::to_string(i) + "}");
  pet.EnviarPara(porta, "lista {}");  // command words are compared exactly
  QTest::qWait(100);
  janela->tmTiqueTimer();
  EXPECT_EQ(janela->listas,
            (std::vector<std::string>{"{\"n\":0}", "{\"n\":1}", "{\"n\":2}", "{\"n\":3}", "{\"n\":4}"}));
}

// A window's own tick work runs after every datagram of the tick was
// handled, and not once the tick has closed the window for the ended pet.
TEST_F(JanelaBase, DepoisDoTiqueVemAposOsDatagramasENaoComOPetTerminado) {
  Abrir();
  ASSERT_EQ(pet.Receber(2s), std::optional<std::string>("OI"));
  janela->tmTique->stop();
  janela->depoisDoTique.clear();
  for (int i = 0; i < 3; ++i) pet.EnviarPara(porta, "LISTA {}");
  QTest::qWait(100);
  janela->tmTique->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->depoisDoTique.empty(); }, 2000));
  janela->tmTique->stop();
  EXPECT_EQ(janela->depoisDoTique.front(), 3u);
  // Called by hand (as tests do), the tick's work leaves the hook alone.
  const size_t chamadas = janela->depoisDoTique.size();
  janela->tmTiqueTimer();
  EXPECT_EQ(janela->depoisDoTique.size(), chamadas);

  teste::TProcessoFilho filho(teste::PetQueDorme(30));
  janela.reset();
  Abrir(static_cast<uint32_t>(filho.Pid()));
  janela->tmTique->stop();
  filho.Terminar();
  ASSERT_TRUE(filho.Esperar(3s).has_value());
  janela->depoisDoTique.clear();
  janela->tmTique->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->isVisible(); }, 3000));
  QTest::qWait(300);
  EXPECT_TRUE(janela->depoisDoTique.empty());
}

TEST_F(JanelaBase, PortaOcupadaAvisaNaJanelaENoLogESegueSemPet) {
  teste::TSocketUdp ocupante(porta);
  Abrir();
  EXPECT_FALSE(janela->LinkAberto());
  EXPECT_EQ(janela->lbStatus->text(), janela->AvisoDoLink());
  EXPECT_TRUE(janela->AvisoDoLink().contains(QString::number(porta)));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("ZeluPet", 0), 0u);
  EXPECT_NE(log[0].find(std::to_string(porta)), std::string::npos);
  EXPECT_EQ(pet.Receber(200ms), std::nullopt);  // no "OI"
  janela->tmTiqueTimer();                       // nothing to read, no crash
  EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaBase, FerramentaSemPortaPropriaNaoAbreLinkNemAvisa) {
  janela = std::make_unique<TJanelaTeste>(TOpcoesJanela{0, 0, 0}, pasta.Caminho(), TModo::Apoie);
  EXPECT_FALSE(janela->LinkAberto());
  EXPECT_TRUE(janela->AvisoDoLink().isEmpty());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(janela->tmTique->interval(), 500);
}

TEST_F(JanelaBase, MostrarRestauraETrazOFoco) {
  Abrir();
  janela->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->isMinimized(); }, 2000));
  pet.EnviarPara(porta, "MOSTRAR loja");  // more than the word: not this window's
  QTest::qWait(300);
  EXPECT_TRUE(janela->isMinimized());
  pet.EnviarPara(porta, "MOSTRAR");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !janela->isMinimized(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela->edTexto->hasFocus(); }, 2000));
}

TEST_F(JanelaBase, FechaQuandoOPetTerminaEComEscape) {
  teste::TProcessoFilho petFalso(teste::PetQueDorme(30));
  Abrir(static_cast<uint32_t>(petFalso.Pid()));
  QTest::qWait(250);
  EXPECT_TRUE(janela->isVisible());
  petFalso.Terminar();
  ASSERT_TRUE(petFalso.Esperar(3s).has_value());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !janela->isVisible(); }, 2000));
  EXPECT_TRUE(LerArquivo(pasta / "interacoes.ini").has_value());  // closed as by the user: placement saved

  Abrir();
  janela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  QTest::keyClick(janela->edTexto, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !janela->isVisible(); }, 2000));
}

TEST_F(JanelaBase, ColocacaoForaDaTelaVoltaEOCantoDoClienteEhGravado) {
  {
    TIni ini(pasta / "interacoes.ini");
    ini.EscreverInteiro("janela", "largura", 300);
    ini.EscreverInteiro("janela", "altura", 200);
    ini.EscreverInteiro("janela", "esquerda", 50000);
    ini.EscreverInteiro("janela", "topo", -4000);
    ini.EscreverTexto("teste", "extra", "lido");
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  const TRetangulo area = janela->AreaUtil();
  const TColocacao padrao = janela->ColocacaoPadrao(area, 300);
  // Placed before it is first shown: move() sets the corner the file keeps.
  EXPECT_EQ(janela->pos(), QPoint(padrao.esquerda, padrao.topo));
  EXPECT_EQ(janela->size(), QSize(300, 200));
  EXPECT_EQ(janela->extra, "lido");

  // Once framed, the client is where it was asked for.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return janela->geometry().topLeft() == QPoint(padrao.esquerda, padrao.topo); }, 2000));
  janela->move(40, 50);
  janela->extra = "gravado";
  QTest::qWait(50);
  const QRect fechada = janela->geometry();  // the client area's
  janela->close();
  TIni lido(pasta / "interacoes.ini");
  EXPECT_EQ(lido.LerInteiro("janela", "largura", -1), 300);
  EXPECT_EQ(lido.LerTexto("teste", "extra", ""), "gravado");
  // What is saved puts the window back where it was, on any platform (move()
  // places the client area on X11 and the frame offscreen), start after start.
  for (int vez = 0; vez < 2; ++vez) {
    Abrir();
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->geometry().topLeft() == fechada.topLeft(); }, 2000))
        << vez << ": " << janela->geometry().x() << "," << janela->geometry().y();
    janela->close();
  }
}

// A place still reachable by the rule of the file (80 pixels across, the top
// 60 above the bottom) is kept but pulled in until the window, frame
// included, is on the work area; one pixel further goes back to the default.
TEST_F(JanelaBase, ColocacaoAlcancavelEntraNaAreaComAMoldura) {
  Abrir();
  const TRetangulo a = janela->AreaUtil();
  janela.reset();
  const auto dentro = [&] {
    const QRect m = janela->frameGeometry();
    return m.left() >= a.esquerda && m.top() >= a.topo && m.right() < a.direita && m.bottom() < a.base;
  };
  {
    TIni ini(pasta / "interacoes.ini");
    EscreverColocacao(ini, {300, 200, a.direita - 80, a.base - 60});
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->frameGeometry().right() == a.direita - 1; }, 2000));
  EXPECT_EQ(janela->frameGeometry().bottom(), a.base - 1);
  EXPECT_TRUE(dentro());
  EXPECT_EQ(janela->size(), QSize(300, 200));
  janela.reset();
  {
    TIni ini(pasta / "interacoes.ini");
    EscreverColocacao(ini, {300, 200, a.direita - 79, a.base - 59});
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  const TColocacao p = janela->ColocacaoPadrao(a, 300);
  EXPECT_EQ(janela->pos(), QPoint(p.esquerda, p.topo));
  // Wider and taller than the screen: cut to it, the frame on it.
  janela.reset();
  {
    TIni ini(pasta / "interacoes.ini");
    EscreverColocacao(ini, {100000, 100000, -5, -5});
    ASSERT_TRUE(ini.Salvar());
  }
  Abrir();
  ASSERT_TRUE(QTest::qWaitFor(dentro, 2000)) << janela->frameGeometry().x() << "," << janela->frameGeometry().width();
  EXPECT_GE(janela->frameGeometry().width(), a.Largura() - 4);
}

TEST_F(JanelaBase, MinimizadaNaoGravaALugarEFalhaDeGravacaoApareceNoLog) {
  Abrir();
  janela->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->isMinimized(); }, 2000));
  janela->close();
  TIni lido(pasta / "interacoes.ini");
  EXPECT_EQ(lido.LerInteiro("janela", "esquerda", -12345), -12345);
  EXPECT_EQ(lido.LerTexto("teste", "extra", ""), "x");  // the window's own keys are always written

  // A "folder" that is a file: nothing can be written inside it.
  ASSERT_TRUE(EscreverArquivoAtomico(pasta / "arquivo", "x"));
  log.clear();
  Abrir(0, pasta / "arquivo");
  EXPECT_FALSE(janela->SalvarConfiguracao());
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("interacoes.ini"), std::string::npos);
}

TEST_F(JanelaBase, TrabalhoDevolveNoFioDaJanela) {
  Abrir();
  std::atomic<bool> noFio{false};
  bool pronto = false, certo = false;
  janela->EmSegundoPlano([&] { noFio = QThread::currentThread() != qApp->thread(); },
                         [&](bool ok) {
                           pronto = true;
                           certo = ok && QThread::currentThread() == qApp->thread();
                         });
  ASSERT_TRUE(QTest::qWaitFor([&] { return pronto; }, 5000));
  EXPECT_TRUE(noFio);
  EXPECT_TRUE(certo);

  pronto = false;
  bool falhou = false;
  janela->EmSegundoPlano([] { throw std::runtime_error("sem memória"); },
                         [&](bool ok) {
                           pronto = true;
                           falhou = !ok;
                         });
  ASSERT_TRUE(QTest::qWaitFor([&] { return pronto; }, 5000));
  EXPECT_TRUE(falhou);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("sem memória"), std::string::npos);
}

TEST_F(JanelaBase, TrabalhoQueTerminaDepoisDaJanelaSerDescartado) {
  Abrir();
  std::promise<void> solta;
  std::shared_future<void> sinal = solta.get_future().share();
  std::atomic<bool> terminou{false};
  bool chamado = false;
  QPointer<QThread> t = janela->EmSegundoPlano(
      [sinal, &terminou] {
        sinal.wait();
        terminou = true;
      },
      [&](bool) { chamado = true; });
  janela->close();
  janela.reset();
  solta.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminou.load() && (!t || t->isFinished()); }, 5000));
  QTest::qWait(100);  // any result posted would be handled here
  EXPECT_FALSE(chamado);
}

TEST_F(JanelaBase, PaletaEscura) {
  Abrir();
  EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(28, 28, 43));
  EXPECT_EQ(janela->palette().color(QPalette::WindowText), QColor(240, 240, 248));
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Interações"));
}

// Sizes from the file are only wishes: a huge one is cut to the work area (and
// saved so), a negative one or a corner at the end of the 32-bit range gives
// the defaults, and the window always ends up on the screen.
TEST_F(JanelaBase, ColocacaoAbsurdaDoArquivoFicaNaAreaUtil) {
  Abrir();
  const TRetangulo a = janela->AreaUtil();
  janela.reset();
  struct TCaso {
    TColocacao lida;
    QSize tamanho;
  };
  const TColocacao p{320, 240, 0, 0};  // the test window's default size
  const TCaso casos[] = {
      {{100000, 100000, 0, 0}, QSize(a.Largura(), a.Altura())},
      {{a.Largura(), a.Altura(), 0, 0}, QSize(a.Largura(), a.Altura())},  // the whole area is still allowed
      {{a.Largura() + 1, a.Altura() + 1, 0, 0}, QSize(a.Largura(), a.Altura())},
      {{-500, -500, 10, 10}, QSize(p.largura, p.altura)},
      {{300, 200, INT32_MIN, INT32_MIN}, QSize(300, 200)},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, QSize(p.largura, p.altura)},
  };
  for (const auto& c : casos) {
    {
      TIni ini(pasta / "interacoes.ini");
      EscreverColocacao(ini, c.lida);
      ASSERT_TRUE(ini.Salvar());
    }
    Abrir();
    EXPECT_EQ(janela->size(), c.tamanho) << c.lida.largura << "x" << c.lida.altura;
    const QRect g = janela->geometry();
    EXPECT_GE(std::min(g.right() + 1, a.direita) - std::max(g.left(), a.esquerda), 80) << c.lida.esquerda;
    EXPECT_GE(g.top(), a.topo);
    EXPECT_LE(g.top(), a.base - 60);
    janela->close();
    EXPECT_EQ(TIni(pasta / "interacoes.ini").LerInteiro("janela", "largura", -1), c.tamanho.width());
    janela.reset();
  }
}

// The interactions window end to end: the real ZeluPet binary with the test
// as its pet, and the window against the real substitute pet.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Ini.h"
#include "views/pedidos/TBotaoAtividade.h"
#include "views/pedidos/TPedidosView.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// Every process started with this gets the same temporary folder for its settings and its runtime
// directory, and Qt's offscreen platform, so no display is needed. Both window processes of the
// first test share one folder, although their ports differ.
std::vector<std::string> Ambiente(const teste::TPastaTemp& casa) {
  return {"APPDATA=" + casa.Caminho(), "XDG_RUNTIME_DIR=" + casa.Caminho(), "QT_QPA_PLATFORM=offscreen"};
}

// Returns the first match, or null when the id is absent, which the last test polls on. The
// pointer leads into the caller's list, so it must be used before that list changes or goes away.
const TPedido* PorId(const TPedidos& lista, int32_t id) {
  for (const auto& p : lista)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

TEST(PedidosE2E, ModoDizOiLeAListaESeFechaComOPet) {
  teste::TPastaTemp casa;
  teste::TSocketUdp pet;
  teste::TProcessoFilho petFalso(teste::PetQueDorme(60));
  const uint16_t porta = teste::PortaLivre();
  teste::TProcessoFilho janela({teste::Binario("ZeluPet"), "--pedidos", "--pid", std::to_string(petFalso.Pid()),
                                "--porta", std::to_string(porta), "--porta-pet", std::to_string(pet.Porta())},
                               Ambiente(casa));
  // The greeting shows that the window is up before anything is sent to its port. A timeout
  // becomes an empty string, so it fails the comparison instead of reading an empty optional.
  EXPECT_EQ(pet.Receber(10s).value_or(""), "OI");
  pet.EnviarPara(porta, R"(LISTA {"nome":"Zelu","fila":[{"id":1,"texto":"sentar"}],"itens":{}})");
  pet.EnviarPara(porta, "MOSTRAR");

  // A second start exits at once, silently, and sends nothing.
  teste::TProcessoFilho segunda({teste::Binario("ZeluPet"), "--pedidos", "--porta", std::to_string(teste::PortaLivre()),
                                 "--porta-pet", std::to_string(pet.Porta())},
                                Ambiente(casa));
  // Comparing with an optional makes a timeout fail just as a wrong exit code does.
  EXPECT_EQ(segunda.Esperar(10s), std::optional<int>(0));
  EXPECT_FALSE(pet.Receber(200ms).has_value());
  // No exit code after the wait means the first window is still running, so the second start did
  // not bring it down.
  EXPECT_FALSE(janela.Esperar(300ms).has_value());

  // Only the process named by `--pid` ends here. The test's UDP socket stays open, so the window
  // has to notice the process going away.
  petFalso.Terminar();
  EXPECT_EQ(janela.Esperar(20s), std::optional<int>(0));
  TIni ini(casa / "Vopel/interacoes.ini");
  // The default width, cut to the work area of the tool's screen (offscreen: 800 wide).
  EXPECT_EQ(ini.LerInteiro("janela", "largura", 0),
            std::min(860, QGuiApplication::primaryScreen()->availableGeometry().width()));
  // The empty default differs from the expected "0", so a missing key fails the check. The width
  // above uses 0 in the same way.
  EXPECT_EQ(ini.LerTexto("pedir", "na_fila", ""), "0");
}

TEST(PedidosE2E, PedidoFeitoAquiEntraNaFilaEDepoisEmFeitos) {
  teste::TPastaTemp casa;
  const uint16_t base = teste::PortasLivres(13);
  // Her life runs five times faster: studying takes 2 s, sitting 1.6 s.
  teste::TProcessoFilho pet({teste::Binario("pet-substituto"), "--base", std::to_string(base), "--sem-rastreador",
                             "--velocidade", "5", "--zelupet", "/bin/false"},
                            {"APPDATA=" + casa.Caminho()});
  // The sum is an int, hence the casts. With a base of 40000 the pet is at 40004 and the window at
  // 40005.
  const uint16_t portaPet = static_cast<uint16_t>(base + 4), porta = static_cast<uint16_t>(base + 5);
  std::unique_ptr<TPedidosView> v;
  // The pet may still be starting: open again until its first list arrives.
  for (int i = 0; i < 30 && !(v && v->Estado().Recebido()); ++i) {
    // The old window must be gone before the next one is built on the same port; assignment alone
    // would destroy it only afterwards. Thirty tries of 500 ms give the pet about 15 seconds.
    v.reset();
    v = std::make_unique<TPedidosView>(TOpcoesJanela{0, porta, portaPet}, QString::fromStdString(casa / "Vopel"));
    v->show();
    (void)QTest::qWaitFor([&] { return v->Estado().Recebido(); }, 500);
  }
  ASSERT_TRUE(v->Estado().Recebido());

  auto clicar = [](QWidget* w) {
    // A failed assertion leaves only this lambda, so the test body carries on after it.
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  };
  clicar(v->Alternador(false));
  clicar(v->BotaoDoCatalogo(QStringLiteral("Estudar")));
  // Studying must be under way before sitting is asked for; the second request is then expected to
  // wait in the queue.
  ASSERT_TRUE(QTest::qWaitFor([&] { return v->Estado().TemAtual(); }, 5000));
  clicar(v->Alternador(true));
  clicar(v->BotaoDoCatalogo(QStringLiteral("Sentar")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !v->Estado().Fila().empty(); }, 5000));
  // A copy, because the request leaves the queue while the test still needs its id.
  const TPedido pedido = v->Estado().Fila().back();
  EXPECT_EQ(pedido.origem, "interacoes");
  EXPECT_EQ(v->ListaFila()->count(), static_cast<int>(v->Estado().Fila().size()));
  EXPECT_NE(v->ListaFila()->item(v->ListaFila()->count() - 1)->text().toStdString().find("sentar"), std::string::npos);

  ASSERT_TRUE(QTest::qWaitFor([&] { return PorId(v->Estado().Feitos(), pedido.id) != nullptr; }, 20000));
  EXPECT_EQ(PorId(v->Estado().Feitos(), pedido.id)->estado, "feito");
  // The request must have moved, not been listed twice.
  EXPECT_EQ(PorId(v->Estado().Fila(), pedido.id), nullptr);
  EXPECT_GE(v->ListaFeitos()->count(), 2);  // studying came first
}

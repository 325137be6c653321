// The shop window against the real substitute pet, and the real ZeluPet --loja.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

#include "Apoio.h"
#include "views/loja/TLinha.h"
#include "views/loja/TLojaView.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

constexpr int kLojaPet = 8, kLoja = 9;  // the pet's ports follow its --base

// Finds items by id, so the tests don't depend on the order in which the pet lists them.
class TLojaTeste : public TLojaView {
 public:
  using TLojaView::TLojaView;
  // An unknown id and an item without a card end the same way: the loop runs out, the failure is
  // recorded under the id and null comes back. The callers use the pointer directly, so an id
  // passed here must have a card on the current page.
  loja::TLinha* Cartao(const std::string& id) {
    const auto& itens = Modelo().Itens();
    for (size_t i = 0; i < itens.size(); ++i)
      if (itens[i].id == id)
        if (auto* c = CartaoDoItem(i)) return c;
    ADD_FAILURE() << id;
    return nullptr;
  }
  // An unknown id gives -99 rather than 0, so it can't pass for an empty stock. A wait for "two
  // more" would then look for -97, which this method can't return for a missing item, and would
  // time out.
  int32_t Estoque(const std::string& id) const {
    for (const auto& i : Modelo().Itens())
      if (i.id == id) return i.qtd;
    return -99;
  }
};

// Runs the window's tick until the condition holds or the time is up.
bool Ate(TLojaTeste& v, const std::function<bool()>& condicao, std::chrono::milliseconds espera = 10s) {
  const auto limite = std::chrono::steady_clock::now() + espera;
  while (std::chrono::steady_clock::now() < limite) {
    // The tick comes before the check, because the window reads its pet's messages there. The wait
    // below also lets Qt handle paint and input events between rounds.
    v.tmTiqueTimer();
    if (condicao()) return true;
    QTest::qWait(20);
  }
  // One last look after the deadline, for a change made during the final wait.
  return condicao();
}

}  // namespace

TEST(LojaComPetSubstituto, ComprarBaixaODinheiroEEncheAGeladeira) {
  teste::TPastaTemp pasta;
  // The test uses offsets 8 and 9 from this base, both inside the 13 ports asked for.
  const uint16_t base = teste::PortasLivres(13);
  teste::TProcessoFilho pet(
      {teste::Binario("pet-substituto"), "--base", std::to_string(base), "--sem-rastreador", "--velocidade", "20"},
      {"APPDATA=" + pasta.Caminho()});
  const uint16_t portaLoja = static_cast<uint16_t>(base + kLoja), portaPet = static_cast<uint16_t>(base + kLojaPet);
  {
    // The window says "OI" once: wait until the pet is there to hear it.
    teste::TSocketUdp sonda(portaLoja);
    bool pronto = false;
    for (int i = 0; i < 100 && !pronto; ++i) {
      // A datagram sent before the pet listens is lost, so the greeting is repeated: up to 100
      // tries of 100 ms, about 10 seconds. The probe holds the shop's own port, and its scope must
      // end before the window is built or the window could not take that port.
      sonda.EnviarPara(portaPet, "OI");
      pronto = sonda.EsperarPrefixo("ESTADO ", 100ms).has_value();
    }
    ASSERT_TRUE(pronto);
  }
  TLojaTeste v({static_cast<uint32_t>(pet.Pid()), portaLoja, portaPet}, QString::fromStdString(pasta.Caminho()));
  v.show();
  ASSERT_TRUE(Ate(v, [&] { return v.Modelo().TemEstado(); }));
  ASSERT_EQ(v.Mostrados().size(), 33u);
  const int32_t dinheiro = v.Modelo().Dinheiro();
  const int32_t pizzas = v.Estoque("pizza");
  // The order below costs 56, so with less money the purchase could not go through.
  ASSERT_GE(dinheiro, 60);

  v.Cartao("pizza")->btMais->click();
  v.Cartao("pizza")->btMais->click();
  v.Cartao("suco_uva")->btMais->click();
  v.findChild<QPushButton*>("btComprar")->click();
  // Money leaves at once; the goods arrive a little later.
  EXPECT_TRUE(Ate(v, [&] { return v.Modelo().Dinheiro() == dinheiro - 56; }));
  EXPECT_EQ(v.findChild<QLabel*>("lbDinheiro")->text(), QString::fromStdString("$ " + std::to_string(dinheiro - 56)));
  // Both conditions are needed: the stock shows that the goods came, and Comprando() that the
  // order is over.
  EXPECT_TRUE(Ate(v, [&] { return v.Estoque("pizza") == pizzas + 2 && !v.Modelo().Comprando(); }));

  v.findChild<QPushButton*>("chGeladeira")->click();
  // Looked up only after the page changed, since the window reuses its cards for other items.
  loja::TLinha* pizza = v.Cartao("pizza");
  EXPECT_FALSE(pizza->isHidden());
  EXPECT_EQ(pizza->lbPreco->text(), QString("x %1").arg(pizzas + 2));
  // Eating from the fridge: she takes one.
  pizza->btAcao->click();
  EXPECT_TRUE(Ate(
      v, [&] { return v.Estoque("pizza") == pizzas + 1; }, 20s));
}

TEST(LojaE2E, OModoLojaFalaComOPetESeFechaComEle) {
  teste::TPastaTemp casa;
  const std::vector<std::string> ambiente = {"APPDATA=" + casa.Caminho(), "XDG_RUNTIME_DIR=" + casa.Caminho(),
                                             "QT_QPA_PLATFORM=offscreen"};
  teste::TSocketUdp pet;
  // The pet is split in two here: the socket does the talking, and this sleeping process only
  // lends its pid, so ending it can be tested apart from the messages.
  teste::TProcessoFilho petFalso(teste::PetQueDorme(60));
  const uint16_t porta = teste::PortaLivre();
  teste::TProcessoFilho loja({teste::Binario("ZeluPet"), "--loja", "--pid", std::to_string(petFalso.Pid()), "--porta",
                              std::to_string(porta), "--porta-pet", std::to_string(pet.Porta()), "--filtro", "bebida"},
                             ambiente);
  EXPECT_EQ(pet.Receber(10s).value_or(""), "OI");
  // A second start exits at once and says nothing.
  teste::TProcessoFilho segunda({teste::Binario("ZeluPet"), "--loja", "--porta", std::to_string(teste::PortaLivre()),
                                 "--porta-pet", std::to_string(pet.Porta())},
                                ambiente);
  EXPECT_EQ(segunda.Esperar(10s), std::optional<int>(0));
  EXPECT_FALSE(pet.Receber(200ms).has_value());
  pet.EnviarPara(porta, "ESTADO {\"dinheiro\": 10, \"itens\": []}");
  pet.EnviarPara(porta, "MOSTRAR comida");
  // No exit code within 300 ms means that the window is still running after both messages. That
  // makes the exit below a result of the pet's end.
  EXPECT_FALSE(loja.Esperar(300ms).has_value());
  petFalso.Terminar();
  EXPECT_EQ(loja.Esperar(10s), std::optional<int>(0));
  EXPECT_TRUE(std::ifstream(casa / "Vopel/loja.ini").good());
}

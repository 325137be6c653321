#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Apoio.h"
#include "platform/LinkPet.h"
#include "contrato/Mensagens.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {
// Datagrams on loopback arrive at once, but give the kernel a moment.
void Espera() { std::this_thread::sleep_for(30ms); }
}  // namespace

TEST(Link, DezDatagramasNumTiqueEmOrdem) {
  teste::TSocketUdp pet;
  TLinkPet link;
  uint16_t propria = teste::PortaLivre();
  link.AbrirSocket(propria, pet.Porta());
  ASSERT_TRUE(link.Aberto());
  for (int i = 0; i < 10; ++i) pet.EnviarPara(propria, "LISTA " + std::to_string(i));
  Espera();
  std::vector<std::string> recebidas;
  TDespacho d;
  d.AoPrefixo(msg::LISTA_, [&](std::string_view a) { recebidas.emplace_back(a); });
  EXPECT_EQ(link.LerSocket(d), 10);
  ASSERT_EQ(recebidas.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(recebidas[i], std::to_string(i));
  EXPECT_EQ(link.LerSocket(d), 0);
}

TEST(Link, DatagramaVazioEncerraOTique) {
  teste::TSocketUdp pet;
  TLinkPet link;
  uint16_t propria = teste::PortaLivre();
  link.AbrirSocket(propria, pet.Porta());
  pet.EnviarPara(propria, "A");
  pet.EnviarPara(propria, "");
  pet.EnviarPara(propria, "B");
  Espera();
  std::vector<std::string> r;
  auto guardar = [&](std::string_view m) { r.emplace_back(m); };
  link.LerSocket(guardar);
  EXPECT_EQ(r, std::vector<std::string>{"A"});
  link.LerSocket(guardar);
  EXPECT_EQ(r, (std::vector<std::string>{"A", "B"}));
}

TEST(Link, EnviaBytesExatosAoPet) {
  teste::TSocketUdp pet;
  TLinkPet link;
  link.AbrirSocket(teste::PortaLivre(), pet.Porta());
  const std::string m = "FILA comer\tcom {\"a\": 1}\n";
  link.Enviar(m);
  EXPECT_EQ(pet.Receber(2s), m);
}

TEST(Link, PortaPropriaOcupadaNaoEnviaNemRecebe) {
  teste::TSocketUdp ocupante;
  teste::TSocketUdp pet;
  TLinkPet link;
  EXPECT_FALSE(link.AbrirSocket(ocupante.Porta(), pet.Porta()));
  EXPECT_FALSE(link.Aberto());
  EXPECT_FALSE(link.Erro().empty());
  EXPECT_FALSE(link.Enviar(msg::OI));
  EXPECT_EQ(pet.Receber(200ms), std::nullopt);
  pet.EnviarPara(ocupante.Porta(), "ESTADO {}");
  EXPECT_EQ(link.LerSocket([](std::string_view) { FAIL(); }), 0);
}

TEST(Despacho, PrefixosExatos) {
  std::vector<std::string> log;
  TDespacho chat;
  chat.AoPrefixo(msg::ESTADO_, [&](std::string_view a) { log.push_back("estado:" + std::string(a)); });
  chat.AoPrefixo(msg::PRONTO_, [&](std::string_view a) { log.push_back("pronto:" + std::string(a)); });
  chat.AoInteiro(msg::MOSTRAR, [&](std::string_view) { log.push_back("mostrar"); });
  TDespacho loja;
  loja.AoComeco(msg::MOSTRAR, [&](std::string_view a) { log.push_back("loja:" + std::string(a)); });

  struct Caso {
    const TDespacho* d;
    std::string msg;
    bool tratada;
  };
  const Caso casos[] = {
      {&chat, "ESTADO {\"a\":1}", true}, {&chat, "estado {\"a\":1}", false}, {&chat, "ESTADO", false},
      {&chat, "ESTADO ", true},          {&chat, "MOSTRAR", true},           {&chat, "MOSTRAR x", false},
      {&chat, "PRONTO {}", true},        {&loja, "MOSTRAR", true},           {&loja, "MOSTRAR comida", true},
      {&chat, "", false},
  };
  for (const auto& c : casos) EXPECT_EQ(c.d->Despachar(c.msg), c.tratada) << c.msg;
  EXPECT_EQ(log, (std::vector<std::string>{"estado:{\"a\":1}", "estado:", "mostrar", "pronto:{}", "loja:",
                                           "loja:comida"}));
}

TEST(Link, RemetenteForaDoLoopbackEDescartado) {
  EXPECT_TRUE(RemetenteLocal(htonl(0x7F000001)));
  EXPECT_TRUE(RemetenteLocal(htonl(0x7F0000FE)));
  EXPECT_FALSE(RemetenteLocal(htonl(0xC0A80001)));
  EXPECT_FALSE(RemetenteLocal(htonl(0x0A000001)));
}

TEST(Link, EnvioUnico) {
  teste::TSocketUdp pet;
  EnviarUmaVez(pet.Porta(), "NOVA 2.0");
  EXPECT_EQ(pet.Receber(2s), "NOVA 2.0");
}

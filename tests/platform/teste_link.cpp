/*
 * Drives the UDP link to the pet over real loopback sockets, and the message dispatcher both
 * through the link and alone. A typical case opens a plain test socket as the far end, opens the
 * link on a free port aimed at that socket, sends datagrams, waits a moment and then calls
 * LerSocket once per tick. Datagrams stay queued in the kernel until that call, and its return
 * value counts those handed to the handler, which is what the tests compare.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Apoio.h"
#include "core/contrato/Mensagens.h"
#include "platform/LinkPet.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {
// Datagrams on loopback arrive at once, but give the kernel a moment (wine's
// sockets, on a busy machine, a longer one).
#ifdef _WIN32
void Espera() { std::this_thread::sleep_for(300ms); }
#else
// The reads that follow are not retried, so a datagram still on its way when this returns would
// make the counts fall short.
void Espera() { std::this_thread::sleep_for(30ms); }
#endif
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
  // The handler gets only what follows the prefix: "LISTA 3" arrives as "3", which is why the list
  // is compared with bare numbers.
  d.AoPrefixo(msg::LISTA_, [&](std::string_view a) { recebidas.emplace_back(a); });
  EXPECT_EQ(link.LerSocket(d), 10);
  ASSERT_EQ(recebidas.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(recebidas[i], std::to_string(i));
  EXPECT_EQ(link.LerSocket(d), 0);
}

TEST(Link, DatagramaVazioNaoEncerraOTique) {
  teste::TSocketUdp pet;
  TLinkPet link;
  uint16_t propria = teste::PortaLivre();
  link.AbrirSocket(propria, pet.Porta());
  pet.EnviarPara(propria, "A");
  // A zero-length datagram is valid in UDP and reads as 0 bytes, so a read loop that took 0 for
  // the end would leave "B" behind.
  pet.EnviarPara(propria, "");
  pet.EnviarPara(propria, "");
  pet.EnviarPara(propria, "B");
  Espera();
  std::vector<std::string> r;
  auto guardar = [&](std::string_view m) { r.emplace_back(m); };
  // Nothing is dispatched for the empty ones, and the one behind them comes in the same tick.
  EXPECT_EQ(link.LerSocket(guardar), 2);
  EXPECT_EQ(r, (std::vector<std::string>{"A", "B"}));
}

// A flood is read a budget at a time; the rest waits in the socket, in order.
TEST(Link, EnxurradaLidaPorOrcamentoEmOrdem) {
  struct TCaso {
    int datagramas, orcamento;
    // Expected result of each LerSocket call in turn; the closing 0 shows that nothing was left
    // over.
    std::vector<int> porTique;
  };
  const TCaso casos[] = {
      {5, 5, {5, 0}},     // exactly the budget: one tick
      {6, 5, {5, 1, 0}},  // one more: it waits for the next tick
      {12, 4, {4, 4, 4, 0}},
  };
  for (const auto& c : casos) {
    teste::TSocketUdp pet;
    TLinkPet link;
    uint16_t propria = teste::PortaLivre();
    ASSERT_TRUE(link.AbrirSocket(propria, pet.Porta()));
    // An hour is never used up here, so only the datagram count can end a tick.
    link.DefinirOrcamento({c.orcamento, std::chrono::hours(1)});
    for (int i = 0; i < c.datagramas; ++i) pet.EnviarPara(propria, std::to_string(i));
    Espera();
    std::vector<std::string> r;
    std::vector<int> porTique;
    for (size_t t = 0; t < c.porTique.size(); ++t)
      porTique.push_back(link.LerSocket([&](std::string_view m) { r.emplace_back(m); }));
    EXPECT_EQ(porTique, c.porTique) << c.datagramas << " / " << c.orcamento;
    std::vector<std::string> esperado;
    for (int i = 0; i < c.datagramas; ++i) esperado.push_back(std::to_string(i));
    EXPECT_EQ(r, esperado);
  }
}

// The time budget: with none left after the first datagram, every tick hands on exactly one.
TEST(Link, OrcamentoDeTempoEsgotadoPassaUmPorTique) {
  teste::TSocketUdp pet;
  TLinkPet link;
  uint16_t propria = teste::PortaLivre();
  ASSERT_TRUE(link.AbrirSocket(propria, pet.Porta()));
  // The reverse of the case above: three datagrams never reach 1000, so only the time limit ends a
  // tick. One still gets through each time, so the queue keeps moving even with no time at all.
  link.DefinirOrcamento({1000, std::chrono::milliseconds(0)});
  const std::string grande(20000, 'x');
  for (int i = 0; i < 3; ++i) pet.EnviarPara(propria, grande + std::to_string(i));
  Espera();
  std::vector<std::string> r;
  for (int t = 0; t < 3; ++t) EXPECT_EQ(link.LerSocket([&](std::string_view m) { r.emplace_back(m); }), 1);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2], grande + "2");
}

TEST(Link, EnviaBytesExatosAoPet) {
  teste::TSocketUdp pet;
  TLinkPet link;
  link.AbrirSocket(teste::PortaLivre(), pet.Porta());
  const std::string m = "FILA comer\tcom {\"a\": 1}\n";
  // The tab, the quotes and the final newline must arrive untouched, with no terminator added.
  link.Enviar(m);
  EXPECT_EQ(pet.Receber(2s), m);
}

TEST(Link, PortaPropriaOcupadaNaoEnviaNemRecebe) {
  teste::TSocketUdp ocupante;
  teste::TSocketUdp pet;
  TLinkPet link;
  // The port is already bound by another socket, so opening fails, the link stays closed and the
  // reason is kept in Erro.
  EXPECT_FALSE(link.AbrirSocket(ocupante.Porta(), pet.Porta()));
  EXPECT_FALSE(link.Aberto());
  EXPECT_FALSE(link.Erro().empty());
  EXPECT_FALSE(link.Enviar(msg::OI));
  EXPECT_EQ(pet.Receber(200ms), std::nullopt);
  // This lands in the occupant's socket; reading the closed link gives 0 and never calls the
  // handler.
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
  // AoComeco takes the word alone or with an argument after a space: "MOSTRAR" gives "" and
  // "MOSTRAR comida" gives "comida". AoInteiro above accepts the exact word only.
  loja.AoComeco(msg::MOSTRAR, [&](std::string_view a) { log.push_back("loja:" + std::string(a)); });

  struct Caso {
    const TDespacho* d;
    std::string msg;
    bool tratada;
  };
  // Case and the trailing space both count: "ESTADO " matches with an empty argument, while
  // "ESTADO" and "estado ..." do not.
  const Caso casos[] = {
      {&chat, "ESTADO {\"a\":1}", true}, {&chat, "estado {\"a\":1}", false},
      {&chat, "ESTADO", false},          {&chat, "ESTADO ", true},
      {&chat, "MOSTRAR", true},          {&chat, "MOSTRAR x", false},
      {&chat, "PRONTO {}", true},        {&loja, "MOSTRAR", true},
      {&loja, "MOSTRAR comida", true},   {&chat, "", false},
  };
  for (const auto& c : casos) EXPECT_EQ(c.d->Despachar(c.msg), c.tratada) << c.msg;
  EXPECT_EQ(log,
            (std::vector<std::string>{"estado:{\"a\":1}", "estado:", "mostrar", "pronto:{}", "loja:", "loja:comida"}));
}

// The address is passed in network byte order, hence htonl. The second value shows that loopback
// is more than its first host; the last two are private network ranges, refused as well.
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

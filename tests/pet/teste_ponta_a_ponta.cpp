// The real pet-substituto binary, played against as each tool on free ports.

#include "Apoio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using zelu::teste::TPastaTemp;
using zelu::teste::TProcessoFilho;
using zelu::teste::TSocketUdp;

// Pet ports as offsets from the base, and the tools' own ports.
enum Desvio {
  kConversaPet = 2,
  kConversa = 3,
  kPedidosPet = 4,
  kPedidos = 5,
  kLembretesPet = 6,
  kLembretes = 7,
  kLojaPet = 8,
  kLoja = 9,
  // The highest offset in use. Iniciar asks for 13 ports, offsets 0 to 12, so a larger offset here
  // needs a larger number there.
  kAtualizarPet = 12
};

// Cuts the prefix off by length alone, without checking it, so the caller must pass the prefix it
// waited for: "ESTADO {}" with "ESTADO " is parsed from index 7. A message shorter than the
// prefix, or a rest that is not valid JSON, throws and fails the test.
json Documento(const std::string& mensagem, const std::string& prefixo) {
  return json::parse(mensagem.substr(prefixo.size()));
}

// Each test gets its own folder, base port and pet process. Members are destroyed in reverse
// order, so FPet goes before the folder that the process was given as its APPDATA.
class PetSubstituto : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in for ZeluPet: notes its command line and lives, like a tool,
    // as long as the pet named by --pid.
    FFigurante = zelu::teste::Binario("figurante");
    FAberturas = FPasta / "aberturas.txt";
    Iniciar();
  }

  // May be called again within a test: it takes a new base and replaces FPet. Sockets made earlier
  // stay on the old base's ports, so tools have to be made anew afterwards.
  void Iniciar(std::vector<std::string> extras = {}) {
    FBase = zelu::teste::PortasLivres(13);
    std::vector<std::string> argv = {zelu::teste::Binario("pet-substituto"),
                                     "--base",
                                     std::to_string(FBase),
                                     "--sem-rastreador",
                                     "--velocidade",
                                     "20",
                                     "--zelupet",
                                     FFigurante};
    argv.insert(argv.end(), extras.begin(), extras.end());
    FPet = std::make_unique<TProcessoFilho>(
        argv, std::vector<std::string>{"APPDATA=" + FPasta.Caminho(), "REGISTRO_ABERTURAS=" + FAberturas});
  }

  uint16_t Porta(int desvio) const { return static_cast<uint16_t>(FBase + desvio); }

  // Plays a tool: binds its own port and says "OI" until the pet answers
  // with the expected document (the pet may still be starting).
  std::unique_ptr<TSocketUdp> Ferramenta(int proprio, int doPet, const std::string& prefixo, std::string* doc) {
    auto s = std::make_unique<TSocketUdp>(Porta(proprio));
    // Up to 50 tries of 100 ms each give the pet about 5 seconds to start. OI is repeated because
    // a datagram sent before the pet has bound its port is lost.
    for (int i = 0; i < 50; ++i) {
      s->EnviarPara(Porta(doPet), "OI");
      if (auto m = s->EsperarPrefixo(prefixo, 100ms)) {
        if (doc) *doc = *m;
        return s;
      }
    }
    // Records the failure without stopping the test and still returns the socket, never null. doc
    // keeps its former content, so parsing an empty one throws in Documento.
    ADD_FAILURE() << "no " << prefixo << "answer to OI";
    return s;
  }

  // Waits for a document with the prefix that satisfies the test.
  template <class F>
  std::optional<json> Esperar(const TSocketUdp& s, const std::string& prefixo, F condicao,
                              std::chrono::milliseconds espera = 5s) {
    auto limite = std::chrono::steady_clock::now() + espera;
    while (std::chrono::steady_clock::now() < limite) {
      auto m = s.EsperarPrefixo(prefixo, 200ms);
      if (!m) continue;
      json j = Documento(*m, prefixo);
      // Documents that do not satisfy condicao are dropped for good, so a later call sees only
      // newer ones. The conditions here take a const json, where operator[] on a missing key is
      // undefined: they may name only fields that every such document carries.
      if (condicao(j)) return j;
    }
    return std::nullopt;
  }

  // Reads the whole file afresh on each call, one entry per line in the order written. A file that
  // does not exist yet gives an empty list.
  std::vector<std::string> Aberturas() const {
    std::vector<std::string> r;
    std::ifstream f(FAberturas);
    for (std::string l; std::getline(f, l);) r.push_back(l);
    return r;
  }

  TPastaTemp FPasta;
  std::string FFigurante, FAberturas;
  uint16_t FBase = 0;
  std::unique_ptr<TProcessoFilho> FPet;
};

TEST_F(PetSubstituto, OiDeCadaFerramentaRecebeSeusDocumentos) {
  std::string estado;
  auto conversa = Ferramenta(kConversa, kConversaPet, "ESTADO ", &estado);
  json e = Documento(estado, "ESTADO ");
  EXPECT_TRUE(e["dinheiro"].is_number());
  for (const char* b : {"saude", "banho", "energia", "humor", "comida", "sede", "banheiro", "experiencia"})
    EXPECT_TRUE(e["barras"][b].is_number()) << b;
  EXPECT_TRUE(e["morta"].is_boolean());
  EXPECT_TRUE(e["fazendo"].is_string());
  EXPECT_EQ(e["itens"].size(), 33u);
  EXPECT_EQ(e["estoque"].size(), 33u);
  // No further OI is sent here: the OI that brought ESTADO must bring the catalogue too.
  auto cat = conversa->EsperarPrefixo("CATALOGO ", 2s);
  ASSERT_TRUE(cat);
  json c = Documento(*cat, "CATALOGO ");
  EXPECT_EQ(c["alimentos"].size(), 19u);
  EXPECT_EQ(c["remedios"].size(), 7u);
  ASSERT_EQ(c["atividades"].size(), 7u);
  for (const auto& r : c["remedios"]) EXPECT_TRUE(r["palavra"].is_string()) << r;
  for (const auto& a : c["atividades"]) EXPECT_TRUE(a["acao"].is_string()) << a;

  std::string lista;
  auto pedidos = Ferramenta(kPedidos, kPedidosPet, "LISTA ", &lista);
  json p = Documento(lista, "LISTA ");
  EXPECT_TRUE(p["fila"].is_array());
  EXPECT_TRUE(p["feitos"].is_array());
  EXPECT_EQ(p["itens"]["trabalhar"], "estudar");
  EXPECT_EQ(p["itens"]["bloqueadas"]["jogar"], 300) << "locked by the action the window offers";

  auto lembretes = Ferramenta(kLembretes, kLembretesPet, "LISTA ", &lista);
  json l = Documento(lista, "LISTA ");
  EXPECT_TRUE(l["agora"].is_number());
  EXPECT_TRUE(l["itens"].is_array());
  EXPECT_TRUE(l["tocando"].is_array());

  auto loja = Ferramenta(kLoja, kLojaPet, "ESTADO ", &estado);
  EXPECT_EQ(Documento(estado, "ESTADO ")["itens"].size(), 33u);
}

TEST_F(PetSubstituto, FilaTerminaComProntoEApareceEmFeitos) {
  auto conversa = Ferramenta(kConversa, kConversaPet, "ESTADO ", nullptr);
  auto pedidos = Ferramenta(kPedidos, kPedidosPet, "LISTA ", nullptr);
  // Two equal requests end with two equal answers: each is an event of its own.
  for (const char* m : {"FILA sentar", "FILA sentar", "FILA trabalhar"}) conversa->EnviarPara(Porta(kConversaPet), m);
  for (int i = 0; i < 2; ++i) {
    auto pronto = conversa->EsperarPrefixo("PRONTO ", 5s);
    ASSERT_TRUE(pronto) << i;
    json p = Documento(*pronto, "PRONTO ");
    EXPECT_EQ(p["acao"], "sentar");
    EXPECT_EQ(p["estado"], "feito");
  }
  // A skipped request is answered too, with the same PRONTO message; estado and motivo tell it
  // apart.
  auto pronto = conversa->EsperarPrefixo("PRONTO ", 5s);
  ASSERT_TRUE(pronto);
  json p = Documento(*pronto, "PRONTO ");
  EXPECT_EQ(p["acao"], "trabalhar");
  EXPECT_EQ(p["estado"], "pulado") << "she must study before she works";
  EXPECT_EQ(p["motivo"], "preciso estudar antes");

  // Skipped counts as finished here: two feito and one pulado make 3. Lists sent while the queue
  // still runs have fewer and are passed over.
  auto lista = Esperar(*pedidos, "LISTA ", [](const json& j) { return j["feitos"].size() == 3; });
  ASSERT_TRUE(lista);
  EXPECT_EQ((*lista)["feitos"][0]["texto"], "trabalhar") << "newest first";
  EXPECT_EQ((*lista)["feitos"][2]["texto"], "sentar");
  EXPECT_EQ((*lista)["feitos"][2]["estado"], "feito");
  EXPECT_EQ((*lista)["feitos"][2]["origem"], "conversa");
  // Uses contains because the key itself must be gone once nothing is being done; operator[] would
  // add it as null.
  EXPECT_FALSE(lista->contains("atual"));
}

TEST_F(PetSubstituto, TimerDeDoisSegundosTocaEOkPara) {
  auto lembretes = Ferramenta(kLembretes, kLembretesPet, "LISTA ", nullptr);
  lembretes->EnviarPara(Porta(kLembretesPet), "TIMER 2 Chá");
  auto lista = Esperar(*lembretes, "LISTA ", [](const json& j) { return j["itens"].size() == 1; });
  ASSERT_TRUE(lista);
  json item = (*lista)["itens"][0];
  EXPECT_EQ(item["tipo"], "timer");
  EXPECT_EQ(item["texto"], "Chá");
  EXPECT_EQ(item["estado"], "rodando");
  int id = item["id"];

  // The default wait of 5 seconds leaves room for the 2-second timer. tocando holds the ids that
  // are ringing.
  lista = Esperar(*lembretes, "LISTA ", [](const json& j) { return !j["tocando"].empty(); });
  ASSERT_TRUE(lista) << "the timer never rang";
  EXPECT_EQ((*lista)["tocando"][0], id);
  EXPECT_TRUE((*lista)["itens"][0]["tocando"].get<bool>());

  lembretes->EnviarPara(Porta(kLembretesPet), "OK " + std::to_string(id));
  // Lists from before the ringing also have an empty tocando, but the wait above has already
  // consumed them.
  lista = Esperar(*lembretes, "LISTA ", [](const json& j) { return j["tocando"].empty(); });
  ASSERT_TRUE(lista);
  EXPECT_FALSE((*lista)["itens"][0]["tocando"].get<bool>());
  // A stopped timer stays in the list as parado instead of being removed.
  EXPECT_EQ((*lista)["itens"][0]["estado"], "parado");
}

TEST_F(PetSubstituto, ComprarBaixaODinheiroESobeOEstoque) {
  std::string estado;
  auto loja = Ferramenta(kLoja, kLojaPet, "ESTADO ", &estado);
  json antes = Documento(estado, "ESTADO ");
  int64_t dinheiro = antes["dinheiro"];
  int bananas = antes["estoque"]["banana"];

  loja->EnviarPara(Porta(kLojaPet), "COMPRAR banana:2,pizza:1");
  auto pago = Esperar(*loja, "ESTADO ", [&](const json& j) { return j["dinheiro"] != dinheiro; });
  ASSERT_TRUE(pago);
  // Two bananas at 5 and one pizza at 25 make 10 + 25 = 35. The check after delivery repeats the
  // sum to show that nothing is charged twice.
  EXPECT_EQ((*pago)["dinheiro"], dinheiro - 2 * 5 - 25);
  auto entregue = Esperar(*loja, "ESTADO ", [](const json& j) { return !j["comprando"].get<bool>(); });
  ASSERT_TRUE(entregue);
  EXPECT_EQ((*entregue)["estoque"]["banana"], bananas + 2);
  // An absolute count, unlike the bananas: it relies on the pet starting without pizza.
  EXPECT_EQ((*entregue)["estoque"]["pizza"], 1);
  EXPECT_EQ((*entregue)["dinheiro"], dinheiro - 35);

  // Too dear: nothing is taken. Then eating from the fridge uses up one.
  loja->EnviarPara(Porta(kLojaPet), "COMPRAR esteira:1");
  loja->EnviarPara(Porta(kLojaPet), "COMER pizza");
  // The order for esteira was sent first, so money still at dinheiro - 35 once the pizza is gone
  // shows that the order cost nothing.
  auto comeu = Esperar(*loja, "ESTADO ", [](const json& j) { return j["estoque"]["pizza"] == 0; });
  ASSERT_TRUE(comeu);
  EXPECT_EQ((*comeu)["dinheiro"], dinheiro - 35);
}

TEST_F(PetSubstituto, LixoEMensagensDesconhecidasSaoIgnorados) {
  std::string estado;
  auto conversa = Ferramenta(kConversa, kConversaPet, "ESTADO ", &estado);
  int64_t dinheiro = Documento(estado, "ESTADO ")["dinheiro"];
  auto pedidos = Ferramenta(kPedidos, kPedidosPet, "LISTA ", nullptr);
  auto lembretes = Ferramenta(kLembretes, kLembretesPet, "LISTA ", nullptr);
  auto loja = Ferramenta(kLoja, kLojaPet, "ESTADO ", nullptr);

  // Balanced brackets nested 5000 deep: well-formed JSON that puts the stack of a recursive reader
  // to the test.
  const std::string profundo = std::string(5000, '[') + std::string(5000, ']');
  // The entries go wrong in different ways: cut-off UTF-8, numbers out of range, a missing name or
  // count, a trailing comma, real commands with surplus words. The last one, 60000 bytes, still
  // fits in a single UDP datagram over IPv4, whose payload limit is 65507.
  const std::string lixos[] = {"",
                               "\xff\xfe\x00\x01",
                               "oi",
                               "OI extra",
                               "ACAO",
                               "FILA voar alto",
                               "NOME \xc3",
                               "SUBIR abc",
                               "CANCELAR 99999999999999999999",
                               "COMPRAR banana",
                               "COMPRAR banana:-3",
                               "COMPRAR :2",
                               "COMPRAR banana:2,",
                               "COMER esteira",
                               "TOMAR banana",
                               "LEMBRETE SALVAR {",
                               "LEMBRETE APAGAR 1",
                               "SALVAR [1,2]",
                               "SALVAR " + profundo,
                               "TIMER -5 x",
                               "TIMER 1e400 x",
                               "DAQUI nan x",
                               "ATIVAR 1 2",
                               "SAIR agora",
                               "DESLIGAR -1",
                               "MOUSE 1 1",
                               std::string(60000, 'A')};
  for (const auto& l : lixos)
    for (int pet : {0, 2, 4, 6, 8, 12})  // every pet port
      conversa->EnviarPara(Porta(pet), l);
  // A name that is not UTF-8 does not break the documents that carry it.
  conversa->EnviarPara(Porta(kConversaPet), "NOME Zelu\xff");

  // There is no answer to wait for, so the pet is given time to read the backlog before the test
  // looks whether it still runs.
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(FPet->Rodando());
  conversa->EnviarPara(Porta(kConversaPet), "OI");
  auto e = conversa->EsperarPrefixo("ESTADO ", 3s);
  ASSERT_TRUE(e);
  // An order taken in part would show here: "COMPRAR banana:2," read as two bananas would cost 10.
  EXPECT_EQ(Documento(*e, "ESTADO ")["dinheiro"], dinheiro);
  pedidos->EnviarPara(Porta(kPedidosPet), "OI");
  // json::parse rejects invalid UTF-8, so a raw \xff inside the list would throw here. Only the
  // start of the name is compared; what stands for the bad byte is left open.
  auto lista =
      Esperar(*pedidos, "LISTA ", [](const json& j) { return j["nome"].get<std::string>().rfind("Zelu", 0) == 0; });
  ASSERT_TRUE(lista);
  EXPECT_TRUE((*lista)["fila"].empty());
  EXPECT_TRUE((*lista)["feitos"].empty());
  lembretes->EnviarPara(Porta(kLembretesPet), "OI");
  auto l = lembretes->EsperarPrefixo("LISTA ", 3s);
  ASSERT_TRUE(l);
  EXPECT_TRUE(Documento(*l, "LISTA ")["itens"].empty());
  EXPECT_TRUE(FPet->Rodando());
}

TEST_F(PetSubstituto, AbrirSoComecaFerramentasDaTabelaEMostraAsQueRodam) {
  auto conversa = Ferramenta(kConversa, kConversaPet, "ESTADO ", nullptr);
  auto pedidos = Ferramenta(kPedidos, kPedidosPet, "LISTA ", nullptr);
  TSocketUdp loja(Porta(kLoja));
  const std::string pid = std::to_string(FPet->Pid());
  // Polls for up to 60 x 50 ms = 3 seconds and returns what is there, even if short; the caller
  // checks the size.
  auto esperarAberturas = [&](size_t n) {
    for (int i = 0; i < 60 && Aberturas().size() < n; ++i) std::this_thread::sleep_for(50ms);
    return Aberturas();
  };

  // On this port each word is a tool to open. Two of the four start something; the path and the
  // name with a semicolon must not.
  conversa->EnviarPara(Porta(kConversaPet), "ABRIR lembretes loja ../../bin/sh conversa;rm");
  auto abertas = esperarAberturas(2);
  ASSERT_EQ(abertas.size(), 2u);
  std::sort(abertas.begin(), abertas.end());  // both start at once
  EXPECT_EQ(abertas[0], "--lembretes --pid " + pid + " --porta " + std::to_string(Porta(kLembretes)) + " --porta-pet " +
                            std::to_string(Porta(kLembretesPet)));
  EXPECT_EQ(abertas[1], "--loja --pid " + pid + " --porta " + std::to_string(Porta(kLoja)) + " --porta-pet " +
                            std::to_string(Porta(kLojaPet)));

  // The shop runs: it is raised and turned to the page instead.
  pedidos->EnviarPara(Porta(kPedidosPet), "ABRIR loja comida");
  auto mostrar = loja.EsperarPrefixo("MOSTRAR", 3s);
  ASSERT_TRUE(mostrar);
  EXPECT_EQ(*mostrar, "MOSTRAR comida");

  // barras must start nothing: the count of 3 further down has room only for the second lembretes.
  conversa->EnviarPara(Porta(kConversaPet), "ABRIR barras");
  conversa->EnviarPara(Porta(kConversaPet), "FECHAR lembretes");
  std::this_thread::sleep_for(600ms);  // the closed one is reaped on a tick
  conversa->EnviarPara(Porta(kConversaPet), "ABRIR lembretes");
  abertas = esperarAberturas(3);
  ASSERT_EQ(abertas.size(), 3u) << "closed, then opened again; nothing else started";
  EXPECT_EQ(abertas[2].substr(0, 12), "--lembretes ");
}

TEST_F(PetSubstituto, SairComAtrasoEncerraOPet) {
  auto conversa = Ferramenta(kConversa, kConversaPet, "ESTADO ", nullptr);
  conversa->EnviarPara(Porta(kConversaPet), "SAIR 1");
  EXPECT_EQ(FPet->Esperar(10s), 0);

  Iniciar();
  // Shows that the new pet is up. The updater below sends each message just once, and one sent
  // before the port is bound would be lost.
  auto outra = Ferramenta(kConversa, kConversaPet, "ESTADO ", nullptr);
  zelu::teste::TSocketUdp atualizador;
  atualizador.EnviarPara(Porta(kAtualizarPet), "NOVA 2026.07.21.1957");
  atualizador.EnviarPara(Porta(kAtualizarPet), "SAIR");
  EXPECT_EQ(FPet->Esperar(10s), 0);
}

}  // namespace

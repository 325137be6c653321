// End to end: conversations on the shipped texts, and the terminal tool driven
// from outside with the test texts.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Apoio.h"
#include "Fixture.h"

namespace zelu::teste {
namespace {

using nlohmann::json;

std::string Fonte(const std::string& relativo) { return std::string(ZELU_FONTE_DIR) + "/" + relativo; }

// ---- The shipped texts ----

class TextosDeFabrica : public ::testing::Test {
 protected:
  // Builds one TMente for the whole suite. If a text can't be read or has no sections, FMente
  // stays null and SetUp skips the tests instead of failing them.
  static void SetUpTestSuite() {
    auto i = LerArquivo(Fonte("resources/intencoes.txt"));
    auto r = LerArquivo(Fonte("resources/respostas.txt"));
    if (!i || !r || LerSecoes(*i).empty() || LerSecoes(*r).empty()) return;
    FMente = new TMente(*i, *r);
    FMente->Preparar();
  }
  static void TearDownTestSuite() {
    delete FMente;
    FMente = nullptr;
  }
  // Runs before each test but resets just the seed and the clock. Catalogue, money and queue stay
  // in the shared FMente, so a test has to set the state it depends on.
  void SetUp() override {
    if (!FMente) GTEST_SKIP() << "the shipped texts are still empty";
    FMente->DefinirSemente(99);
    FMente->DefinirRelogio([] { return Quando(9, 15); });
  }
  static TMente* FMente;
};
TMente* TextosDeFabrica::FMente = nullptr;

TEST_F(TextosDeFabrica, OPedidoDaVisaoGeral) {
  const TResposta r = FMente->Responder("senta aí um pouquinho e depois dorme");
  EXPECT_EQ(r.intencao, "fila");
  ASSERT_EQ(r.fila.size(), 2u);
  EXPECT_EQ(r.fila[0].acao, "sentar");
  EXPECT_EQ(r.fila[1].acao, "dormir");
  EXPECT_FALSE(r.texto.empty());
  // The queue can also be read as a value: the action names joined with ", depois ".
  EXPECT_EQ(FMente->Valor("lista"), "sentar, depois dormir");
}

TEST_F(TextosDeFabrica, CompraEFimDePedido) {
  // Catalogue and money go in before the first request, since the purchase is decided from both.
  ASSERT_TRUE(FMente->AtualizarCatalogo(LerFixture("catalogo_teste.json")));
  ASSERT_TRUE(FMente->AtualizarEstado(R"({"dinheiro":50})"));
  TResposta r = FMente->Responder("compra um chocolate");
  EXPECT_EQ(r.acao, "comprar");
  EXPECT_EQ(r.item, "chocolate");
  EXPECT_FALSE(r.texto.empty());
  // No state is sent between the two requests, so the same sentence gets a different result only
  // because of what the first purchase left behind. The refusal has an empty action but still
  // carries a text.
  r = FMente->Responder("compra um chocolate");
  EXPECT_EQ(r.acao, "");
  EXPECT_EQ(FMente->Valor("falta"), "40");
  EXPECT_FALSE(r.texto.empty());

  // A report of a finished action is answered by intent: "acordar" gets the general "feito", while
  // "dormir" has a reply section of its own.
  r = FMente->ResponderFeito(R"({"acao":"acordar","estado":"feito"})");
  EXPECT_EQ(r.intencao, "feito");
  EXPECT_FALSE(r.texto.empty());
  r = FMente->ResponderFeito(R"({"acao":"dormir","estado":"feito"})");
  EXPECT_EQ(r.intencao, "feito_dormir");
  EXPECT_FALSE(r.texto.empty());
}

TEST_F(TextosDeFabrica, PerguntasCotidianasTemResposta) {
  // Every state: a phrase the pet understands is never answered with an empty text.
  const char* estados[] = {"{}", R"({"morta":true})",
                           R"({"barras":{"comida":5,"sede":5,"energia":5,"banho":5,"humor":5,"banheiro":95}})",
                           R"({"fazendo":"dormindo","ocupada":true,"dinheiro":0})"};
  // "vc ta com sono?" is abbreviated and unaccented on purpose of the check: it must be understood
  // like the well-spelled phrases.
  const char* frases[] = {
      "oi",   "tá com fome?", "vc ta com sono?", "como você está?", "que horas são?", "obrigado", "me conta uma piada",
      "tchau"};
  // 4 states by 8 phrases make 32 answers from one TMente, so a failure prints both the phrase and
  // the state to show which pair broke.
  for (const char* estado : estados) {
    ASSERT_TRUE(FMente->AtualizarEstado(estado));
    for (const char* frase : frases) {
      const TResposta r = FMente->Responder(frase);
      EXPECT_FALSE(r.texto.empty()) << frase << " em " << estado;
      EXPECT_NE(r.intencao, "nao_entendi") << frase << " em " << estado;
    }
  }
}

// ---- The terminal tool ----

class Ferramenta : public ::testing::Test {
 protected:
  // Runs the tool with the test texts and the given lines on its input; one
  // parsed JSON object per output line.
  std::vector<json> Rodar(const std::vector<std::string>& argumentos, const std::string& entrada) {
    const std::string arqEntrada = pasta / "entrada.txt", arqSaida = pasta / "saida.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child process opens it.
    std::ofstream(arqEntrada) << entrada;
    std::vector<std::string> comando = {Binario("zelu-mente"), "--intencoes",
                                        Fonte("tests/core/mente/intencoes_teste.txt"), "--respostas",
                                        Fonte("tests/core/mente/respostas_teste.txt")};
    comando.insert(comando.end(), argumentos.begin(), argumentos.end());
    TProcessoFilho filho(comando, {}, {arqEntrada, arqSaida});
    auto status = filho.Esperar(std::chrono::seconds(60));
    // Comparing with an optional makes a missing exit status fail as well as a nonzero one. EXPECT
    // is used because the fatal ASSERT macros need a function returning void.
    EXPECT_EQ(status, std::optional<int>(0));
    std::vector<json> objetos;
    std::ifstream saida(arqSaida);
    for (std::string linha; std::getline(saida, linha);) {
      // With exceptions turned off, a line that isn't JSON gives a discarded value, which fails
      // is_object() and is reported with its text.
      json j = json::parse(linha, nullptr, false);
      EXPECT_TRUE(j.is_object()) << linha;
      objetos.push_back(std::move(j));
    }
    return objetos;
  }
  // gtest makes a new fixture object per test, so files here last between two Rodar calls of one
  // test. Each call overwrites entrada.txt and saida.txt.
  TPastaTemp pasta;
};

TEST_F(Ferramenta, UmObjetoPorFraseComCadaCampo) {
  const std::string estado = pasta / "estado.json";
  std::ofstream(estado) << R"({"barras":{"comida":10},"dinheiro":50})";
  const std::string catalogo = pasta / "catalogo.json";
  std::ofstream(catalogo) << LerFixture("catalogo_teste.json");
  // Five input lines give four objects: the blank line yields an object with empty text, and the
  // ESTADO line yields none. The last line ends in "\r\n" and must still be understood.
  const auto saida =
      Rodar({"--estado", estado, "--catalogo", catalogo, "--semente", "3", "--agora", "2026-03-10 14:30"},
            "senta aí um pouquinho e depois dorme\n"
            "\n"
            "PRONTO {\"acao\":\"acordar\",\"estado\":\"feito\"}\n"
            "ESTADO {\"dinheiro\":30}\n"
            "desliga o computador daqui a meia hora\r\n");
  ASSERT_EQ(saida.size(), 4u);
  const char* campos[] = {"texto", "acao",   "item",     "pose",      "janela", "fechar", "comando",
                          "nota",  "limpar", "intencao", "confianca", "fila",   "opcao",  "aprendizado"};
  for (const json& j : saida) {
    // The exact size of 14 together with the contains() checks rules out both missing and extra
    // fields, even for the blank line's answer.
    ASSERT_EQ(j.size(), std::size(campos)) << j.dump();
    for (const char* c : campos) EXPECT_TRUE(j.contains(c)) << c;
  }
  EXPECT_EQ(saida[0]["intencao"], "fila");
  EXPECT_EQ(saida[0]["fila"], json::parse(R"([{"acao":"sentar","item":""},{"acao":"dormir","item":""}])"));
  EXPECT_EQ(saida[0]["texto"], "Anotei: sentar, depois dormir.");
  EXPECT_EQ(saida[1]["texto"], "");
  EXPECT_EQ(saida[2]["intencao"], "feito");
  EXPECT_EQ(saida[3]["intencao"], "desligar");
  // "meia hora" is turned into 30 minutes, and the reply asks for a yes first.
  EXPECT_EQ(saida[3]["texto"], "Desligo daqui a 30 minutos? Diz sim.");
}

TEST_F(Ferramenta, LicoesSobrevivemNaPastaDeDados) {
  const std::string dados = pasta / "dados";
  auto saida = Rodar({"--dados", dados}, "quando eu disser bom dia, responde Bom dia, flor!\n");
  ASSERT_EQ(saida.size(), 1u);
  EXPECT_EQ(saida[0]["intencao"], "aprendi_resposta");
  EXPECT_TRUE(std::ifstream(dados + "/rede.bin").good());

  // This is a second process given the same folder, so the taught answer can only have come from
  // what the first run saved.
  saida = Rodar({"--dados", dados}, "bom dia\n");
  ASSERT_EQ(saida.size(), 1u);
  EXPECT_EQ(saida[0]["intencao"], "resposta_ensinada");
  EXPECT_EQ(saida[0]["texto"], "Bom dia, flor!");
}

TEST_F(Ferramenta, SoClassificar) {
  const auto saida = Rodar({"--classificar"}, "abre a loja\ndorme\n");
  ASSERT_EQ(saida.size(), 2u);
  // Comparing the whole object also fails on an added or renamed field.
  EXPECT_EQ(saida[0], json::parse(R"({"intencao":"abrir_loja","detalhe":"loja","confianca":1.0,
                                      "segunda":"","confianca_segunda":0.0,"bruta":""})"));
  EXPECT_EQ(saida[1]["intencao"], "dormir");
}

TEST_F(Ferramenta, OpcoesErradas) {
  const std::string vazio = pasta / "vazio.txt";
  // Braces are needed: with parentheses this would declare a second variable called vazio. The
  // empty file gives the child an input to open.
  std::ofstream{vazio};
  // In order: a negative seed, a time that can't be read, an option without its value and an
  // unknown option. All must exit with 2.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--semente", "-1"}, {"--agora", "amanhã"}, {"--dados"}, {"--inventada"}}) {
    std::vector<std::string> comando = {Binario("zelu-mente")};
    comando.insert(comando.end(), args.begin(), args.end());
    TProcessoFilho filho(comando, {}, {vazio, pasta / "saida.txt"});
    EXPECT_EQ(filho.Esperar(std::chrono::seconds(30)), std::optional<int>(2)) << args[0];
  }
}

}  // namespace
}  // namespace zelu::teste

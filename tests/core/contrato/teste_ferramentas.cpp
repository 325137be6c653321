#include "core/contrato/Ferramentas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/contrato/Mensagens.h"
#include "core/linha/Opcoes.h"

namespace zelu {
namespace {

// The start-up facts every tool and the substitute pet depend on.
TEST(Ferramentas, CadaModoComSeusDados) {
  struct TCaso {
    TModo modo;
    std::string chave, nome, trava, titulo;
    uint16_t portaPet, porta;
    TSegundaPartida segunda;
    TPastaModo pasta;
    int tique;
  };
  const TCaso casos[] = {
      {TModo::Rastreador, "--rastreador", "rastreador", "Vopel.Rastreador", "", 47800, 47801,
       TSegundaPartida::Substituir, TPastaModo::Nenhuma, 33},
      {TModo::Contas, "--contas", "contas", "Vopel.ContasPagar", "Contas à Pagar", 0, 0, TSegundaPartida::Trazer,
       TPastaModo::Contas, 0},
      {TModo::Conversa, "--conversa", "conversa", "Vopel.Conversa", "Conversar com ela", 47802, 47803,
       TSegundaPartida::Silenciosa, TPastaModo::Dados, 100},
      {TModo::Pedidos, "--pedidos", "pedidos", "Vopel.Pedidos", "Interações", 47804, 47805, TSegundaPartida::Silenciosa,
       TPastaModo::Dados, 100},
      {TModo::Lembretes, "--lembretes", "lembretes", "Vopel.Lembretes", "Lembretes", 47806, 47807,
       TSegundaPartida::Silenciosa, TPastaModo::Dados, 200},
      {TModo::Loja, "--loja", "loja", "Vopel.Loja", "Loja e geladeira", 47808, 47809, TSegundaPartida::Silenciosa,
       TPastaModo::Dados, 150},
      {TModo::Atualizar, "--atualizar", "atualizar", "Vopel.Atualizar", "Atualizar o Vopel", 47812, 0,
       TSegundaPartida::Silenciosa, TPastaModo::Atualizar, 0},
      {TModo::Apoie, "--apoie", "apoie", "Vopel.Apoie", "Apoie o Vopel", 0, 0, TSegundaPartida::Trazer,
       TPastaModo::Nenhuma, 500},
  };
  ASSERT_EQ(Ferramentas().size(), std::size(casos));
  for (size_t i = 0; i < std::size(casos); ++i) {
    const TCaso& c = casos[i];
    const TFerramenta& f = Ferramentas()[i];  // dispatch order is the table's order
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(f.modo, c.modo);
    EXPECT_EQ(&Ferramenta(c.modo), &f);
    EXPECT_EQ(f.chave, c.chave);
    EXPECT_EQ(f.nome, c.nome);
    EXPECT_EQ(f.trava, c.trava);
    EXPECT_EQ(f.titulo, c.titulo);
    EXPECT_EQ(f.portaPet, c.portaPet);
    EXPECT_EQ(f.porta, c.porta);
    EXPECT_EQ(f.segunda, c.segunda);
    EXPECT_EQ(f.pasta, c.pasta);
    EXPECT_EQ(f.tiqueMs, c.tique);
    EXPECT_EQ(FerramentaPorNome(c.nome), &f);
  }
}

TEST(Ferramentas, JanelasTrazidasTemLegenda) {
  EXPECT_STREQ(Ferramenta(TModo::Contas).legenda, "Contas à Pagar - Vopel");
  EXPECT_STREQ(Ferramenta(TModo::Apoie).legenda, "Apoie o Vopel");
  EXPECT_STREQ(Ferramenta(TModo::Conversa).colocacao, "conversa.ini");
  EXPECT_STREQ(Ferramenta(TModo::Pedidos).colocacao, "interacoes.ini");
}

TEST(Ferramentas, NomesTravasEPortasNaoSeRepetem) {
  std::set<std::string> nomes, travas;
  std::set<uint16_t> portas;
  for (const auto& f : Ferramentas()) {
    EXPECT_TRUE(nomes.insert(f.nome).second) << f.nome;
    EXPECT_TRUE(travas.insert(f.trava).second) << f.trava;
    for (uint16_t p : {f.portaPet, f.porta}) {
      if (p != 0) {
        EXPECT_TRUE(portas.insert(p).second) << p;
      }
    }
  }
  EXPECT_EQ(*portas.begin(), msg::kPortaBase);
}

TEST(Ferramentas, NomeDesconhecidoESemModo) {
  EXPECT_EQ(FerramentaPorNome("barras"), nullptr);
  EXPECT_EQ(FerramentaPorNome("Conversa"), nullptr);  // names are exact
  EXPECT_STREQ(Ferramenta(TModo::Nenhum).chave, "");
}

TEST(Ferramentas, OpcoesDaJanelaComAsPortasDaLinha) {
  TOpcoesJanela o = LerOpcoesJanela({"--loja"}, Ferramenta(TModo::Loja));
  EXPECT_EQ(o.porta, 47809);
  EXPECT_EQ(o.portaPet, 47808);
  EXPECT_EQ(o.pid, 0u);
}

}  // namespace

// The pet's name goes out in one datagram, cut where one ends, never inside a character.
TEST(MensagemNome, CortadaAoTamanhoDeUmDatagrama) {
  const size_t espaco = msg::kMaiorDatagrama - 5;  // "NOME "
  struct TCaso {
    std::string nome;
    size_t tamanho;
  };
  const std::string e = "\xC3\xA9";  // é, two bytes
  const TCaso casos[] = {
      {"Mel", 8},
      {std::string(espaco, 'a'), msg::kMaiorDatagrama},
      {std::string(espaco + 1, 'a'), msg::kMaiorDatagrama},
      {std::string(espaco - 1, 'a') + e, msg::kMaiorDatagrama - 1},  // é would cross the end
      {std::string(espaco - 2, 'a') + e, msg::kMaiorDatagrama},
      {std::string(200000, 'a'), msg::kMaiorDatagrama},
  };
  for (const auto& c : casos) {
    const std::string m = msg::MensagemNome(c.nome);
    EXPECT_EQ(m.size(), c.tamanho) << c.nome.size();
    EXPECT_EQ(m.rfind("NOME ", 0), 0u);
    EXPECT_EQ(c.nome.rfind(m.substr(5), 0), 0u);
  }
}

}  // namespace zelu

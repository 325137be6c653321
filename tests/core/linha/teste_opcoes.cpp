#include <gtest/gtest.h>

#include "core/linha/Opcoes.h"

using namespace zelu;

TEST(Chaves, OrdemDoDespachoECaixa) {
  struct Caso {
    TArgumentos args;
    TModo esperado;
  };
  const Caso casos[] = {
      {{"--LOJA"}, TModo::Loja},  // switches ignore case
      {{"--loja", "--conversa"}, TModo::Conversa},
      {{"--apoie", "--rastreador"}, TModo::Rastreador},
      {{"--pid", "12"}, TModo::Nenhum},
      {{}, TModo::Nenhum},
      {{"--Contas", "--pedidos"}, TModo::Contas},
      {{"--lembretesx"}, TModo::Nenhum},  // whole argument must match
  };
  for (const auto& c : casos) EXPECT_EQ(ModoPedido(c.args), c.esperado) << ::testing::PrintToString(c.args);
}

TEST(Opcoes, LeituraComoOsModosFazem) {
  // Options keep their case: --PID is not the pet id.
  EXPECT_EQ(LerOpcaoPid({"--conversa", "--PID", "77"}, "--pid", 0), 0u);
  EXPECT_EQ(LerOpcaoPid({"--conversa", "--pid", "77"}, "--pid", 0), 77u);
  // A trailing option without a value is ignored.
  EXPECT_EQ(LerOpcaoPid({"--conversa", "--pid"}, "--pid", 0), 0u);
  // The later value wins.
  EXPECT_EQ(LerOpcaoPorta({"--porta", "5000", "--porta", "6000"}, "--porta", 47803), 6000);
  // Not a number, or out of range: the default.
  EXPECT_EQ(LerOpcaoPorta({"--porta", "abc"}, "--porta", 47803), 47803);
  EXPECT_EQ(LerOpcaoPorta({"--porta", "65536"}, "--porta", 47803), 47803);
  EXPECT_EQ(LerOpcaoPorta({"--porta", "65535"}, "--porta", 47803), 65535);
  EXPECT_EQ(LerOpcaoPorta({"--porta", "-1"}, "--porta", 47803), 47803);
  EXPECT_EQ(LerOpcaoPid({"--pid", "4294967295"}, "--pid", 0), 4294967295u);
  EXPECT_EQ(LerOpcaoPid({"--pid", "4294967296"}, "--pid", 0), 0u);
  // A value is skipped, so it is never read as an option name itself:
  // "--porta" takes "--porta" (not a number: default) and "9" is left over.
  EXPECT_EQ(LerOpcaoPorta({"--porta", "--porta", "9"}, "--porta", 1), 1);
  EXPECT_EQ(LerOpcaoPorta({"--porta-pet", "--porta", "9"}, "--porta", 1), 9);
  EXPECT_EQ(LerOpcaoTexto({"--loja", "--filtro", "comida"}, "--filtro", ""), "comida");
}

TEST(Opcoes, JanelaComPadroes) {
  auto o = LerOpcoesJanela({"--conversa", "--porta-pet", "100", "--pid", "x"}, 47803, 47802);
  EXPECT_EQ(o.pid, 0u);
  EXPECT_EQ(o.porta, 47803);
  EXPECT_EQ(o.portaPet, 100);
}

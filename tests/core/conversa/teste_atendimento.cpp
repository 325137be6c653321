#include <gtest/gtest.h>

#include "conversa/Atendimento.h"

using namespace zelu;

namespace {

std::vector<std::string> Notas(const TAtendimento& a) {
  std::vector<std::string> r;
  for (const auto& e : a.entradas)
    if (e.ehNota) r.push_back(e.texto);
  return r;
}

}  // namespace

TEST(Atendimento, FilaComDuasEntradas) {
  TResposta r;
  r.texto = "Tá bom: sentar, depois dormir.";
  r.fila = {{"sentar", ""}, {"comer", "pizza"}};
  auto a = Atendimento(r);
  EXPECT_EQ(a.mensagens, (TStringArray{"FILA sentar", "FILA comer pizza"}));
  ASSERT_EQ(a.entradas.size(), 2u);
  EXPECT_TRUE(a.entradas[0].dePet);
  EXPECT_FALSE(a.entradas[0].ehNota);
  EXPECT_EQ(a.entradas[0].texto, r.texto);
  EXPECT_EQ(Notas(a), TStringArray{"2 anotados na fila"});
  r.fila.pop_back();
  EXPECT_EQ(Notas(Atendimento(r)), TStringArray{"anotado na fila"});
}

TEST(Atendimento, AcaoJanelaComandoEPoseNaOrdem) {
  TResposta r;
  r.acao = "banho";
  r.janela = "lembretes";
  r.comando = "LEMBRETE TIMER 300\tchá";
  r.nota = "timer: 5 minutos";
  r.pose = "feliz";
  auto a = Atendimento(r);
  EXPECT_EQ(a.mensagens,
            (TStringArray{"ACAO banho", "ABRIR lembretes", "LEMBRETE TIMER 300\tchá", "POSE feliz"}));
  EXPECT_EQ(Notas(a), (TStringArray{"faz: tomar banho", "abre: lembretes e timer", "timer: 5 minutos"}));
  EXPECT_TRUE(a.entradas.front().ehNota);  // no text: nothing said
}

TEST(Atendimento, DetalheFecharLimparEVazios) {
  TResposta r;
  r.acao = "comer";
  r.item = "cachorro_quente";
  r.janela = "loja pedidos";
  r.fechar = true;
  r.limpar = true;
  r.comando = "DESLIGAR CANCELA";  // the mind gives a note; an empty one is not shown
  auto a = Atendimento(r);
  EXPECT_TRUE(a.limpar);
  EXPECT_EQ(a.mensagens, (TStringArray{"ACAO comer cachorro_quente", "FECHAR loja pedidos", "DESLIGAR CANCELA"}));
  EXPECT_EQ(Notas(a), (TStringArray{"faz: comer cachorro quente", "fecha: loja e geladeira, pedidos"}));
  auto vazio = Atendimento(TResposta{});
  EXPECT_TRUE(vazio.mensagens.empty());
  EXPECT_TRUE(vazio.entradas.empty());
  EXPECT_FALSE(vazio.limpar);
}

TEST(Atendimento, RegistroDeNaoEntendidas) {
  TResposta r;
  r.intencao = "nao_entendi";
  EXPECT_TRUE(NaoEntendeu(r));
  r.intencao = "duvida";
  EXPECT_TRUE(NaoEntendeu(r));
  r.intencao = "fome";
  EXPECT_FALSE(NaoEntendeu(r));
  EXPECT_EQ(FraseAprendida("quero rango\tfome"), "quero rango");
  EXPECT_EQ(FraseAprendida("sem tab"), "sem tab");
}

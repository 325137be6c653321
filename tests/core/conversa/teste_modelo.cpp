/*
 * Checks the chat layout and its text helpers with a fake text measurer, so every expected pixel
 * follows from byte counts. Messages are added to a model, Diagramar places them for a given
 * width, and the tests then read back rectangles, total height and the width in use. The later
 * cases count calls to the measurer, which shows what the model remembers between layouts. The
 * text tests are plain input and output pairs that need no model.
 */
#include <gtest/gtest.h>

#include "core/conversa/ModeloConversa.h"

using namespace zelu;

namespace {

// 7 pixels a character, 16 a line, greedy breaking at the box width; a note
// line is 14 high. Enough to check the geometry rules on their own.
TTamanhoTexto MedidorFixo(const std::string& texto, int32_t largura, bool nota) {
  // The floor of one character keeps the divisions below valid for widths under 7.
  const int32_t porLinha = std::max<int32_t>(1, largura / 7);
  const int32_t n = static_cast<int32_t>(texto.size());
  // Rounds up to whole lines: 200 bytes at width 261 fit 37 a line and take 6 lines. Empty text
  // gives 0 lines.
  const int32_t linhas = (n + porLinha - 1) / porLinha;
  return {std::min(n, porLinha) * 7, linhas * (nota ? 14 : 16)};
}

}  // namespace

TEST(ModeloConversa, BalaoDoPetAEsquerdaDoUsuarioADireitaNotaCentrada) {
  TModeloConversa m;
  m.AdicionarMensagem(false, false, "oi");    // 14 x 16
  m.AdicionarMensagem(true, false, "olá!!");  // 5 bytes: 35 x 16 ("á" is two)
  m.AdicionarMensagem(false, true, "faz: x");
  ASSERT_TRUE(m.Diagramar(380, MedidorFixo));
  const auto& e = m.Mensagens();
  // Right edge is 380 - 12; the 36 is that margin plus 24 of side padding. One 16-high line plus
  // 16 of padding makes 32.
  EXPECT_EQ(e[0].retangulo, (TRetangulo{380 - 14 - 36, 12, 368, 12 + 32}));
  // In UTF-8 the text has six bytes, so it measures 42 and the right edge is 78. The top is 12 +
  // 32 plus a gap of 8.
  EXPECT_EQ(e[1].retangulo, (TRetangulo{12, 52, 6 * 7 + 36, 52 + 32}));
  EXPECT_EQ(e[2].retangulo, (TRetangulo{12, 92, 368, 92 + 14}));
  EXPECT_EQ(m.Altura(), 92 + 14 + 8 + 4);
  EXPECT_EQ(m.LarguraFeita(), 380);
}

TEST(ModeloConversa, TextoLongoQuebraDentroDaLarguraDoBalao) {
  TModeloConversa m;
  m.AdicionarMensagem(true, false, std::string(200, 'a'));
  m.AdicionarMensagem(false, false, std::string(200, 'b'));
  ASSERT_TRUE(m.Diagramar(380, MedidorFixo));
  const int32_t b = TModeloConversa::LarguraDoBalao(380);
  EXPECT_EQ(b, 261);  // round(356 x 0.8) - 24
  for (const auto& e : m.Mensagens()) {
    EXPECT_LE(e.retangulo.Largura() - 24, b);
    EXPECT_GE(e.retangulo.esquerda, 12);
    EXPECT_LE(e.retangulo.direita, 368);
    // More than 32 high means the text took at least two lines.
    EXPECT_GT(e.retangulo.Altura(), 16 + 16);
  }
}

TEST(ModeloConversa, LarguraAbaixoDe50MantemODiagramaAntigo) {
  TModeloConversa m;
  m.AdicionarMensagem(true, false, "uma frase qualquer");
  ASSERT_TRUE(m.Diagramar(300, MedidorFixo));
  const auto antes = m.Mensagens()[0].retangulo;
  const auto alturaAntes = m.Altura();
  m.AdicionarMensagem(false, false, "outra");
  // A message is already waiting here, yet the refused width must leave the earlier rectangle, the
  // height and the width untouched.
  EXPECT_FALSE(m.Diagramar(49, MedidorFixo));
  EXPECT_EQ(m.LarguraFeita(), 300);
  EXPECT_EQ(m.Mensagens()[0].retangulo, antes);
  EXPECT_EQ(m.Altura(), alturaAntes);
  EXPECT_TRUE(m.Diagramar(50, MedidorFixo));
  EXPECT_EQ(m.LarguraFeita(), 50);
}

TEST(ModeloConversa, TextoVazioMedeUmBranco) {
  TModeloConversa m;
  m.AdicionarMensagem(true, false, "");
  std::string medido;
  m.Diagramar(200, [&](const std::string& t, int32_t l, bool n) {
    medido = t;
    return MedidorFixo(t, l, n);
  });
  EXPECT_EQ(medido, " ");
  // The fake gives an empty string no lines, so 32 is reached through the blank.
  EXPECT_EQ(m.Mensagens()[0].retangulo.Altura(), 32);
}

TEST(TextosConversa, DescreverAcao) {
  struct {
    const char* acao;
    const char* item;
    const char* esperado;
  } casos[] = {
      {"banho", "", "tomar banho"},
      {"jogar", "", "jogar videogame"},
      {"pula_pula", "", "pular no pula-pula"},
      {"roupa", "pijama", "trocar de roupa (pijama)"},
      {"roupa", "roupa_social", "trocar de roupa (roupa_social)"},
      {"comer", "cachorro_quente", "comer cachorro quente"},
      {"remedio", "injecao_azul", "tomar remédio injecao azul"},
      {"dancar", "", "dancar"},
      {"dancar", "tango_lento", "dancar tango lento"},
  };
  for (const auto& c : casos) EXPECT_EQ(DescreverAcao(c.acao, c.item), c.esperado) << c.acao << " " << c.item;
}

TEST(TextosConversa, DescreverJanelasNaOrdemFixaEPalavraInteira) {
  EXPECT_EQ(DescreverJanelas("lembretes"), "lembretes e timer");
  // The output order is fixed and does not follow the words given.
  EXPECT_EQ(DescreverJanelas("pedidos loja barras"), "barras de status, loja e geladeira, pedidos");
  EXPECT_EQ(DescreverJanelas("contas  lembretes"), "lembretes e timer, contas a pagar");
  EXPECT_EQ(DescreverJanelas("lojas barra"), "");
}

TEST(TextosConversa, NotaSaudacaoTitulo) {
  EXPECT_EQ(NotaFila(0), "");
  EXPECT_EQ(NotaFila(1), "anotado na fila");
  EXPECT_EQ(NotaFila(2), "2 anotados na fila");
  EXPECT_EQ(NotaFila(12), "12 anotados na fila");
  EXPECT_EQ(TituloConversa(""), "Conversar com ela");
  EXPECT_EQ(TituloConversa("Zelu"), "Conversar com Zelu");
  EXPECT_EQ(Saudacao("Ana").substr(0, 9), "Oi, Ana! ");
  EXPECT_EQ(Saudacao(""),
            "Oi! Pode conversar comigo: pergunta como eu estou, se tô com fome... ou me pede pra dormir, comer, "
            "jogar, tomar banho! Se eu não entender, me explica de outro jeito que eu aprendo.");
}

TEST(ModeloConversa, MedeCadaEntradaUmaVezPorLargura) {
  TModeloConversa m;
  int medidas = 0;
  auto medir = [&](const std::string& t, int32_t l, bool n) {
    ++medidas;
    return MedidorFixo(t, l, n);
  };
  m.AdicionarMensagem(true, false, "primeira");
  m.AdicionarMensagem(false, true, "nota");
  m.Diagramar(380, medir);
  EXPECT_EQ(medidas, 2);
  m.AdicionarMensagem(false, false, "segunda");
  m.Diagramar(380, medir);
  // Only the new entry is measured while the width stays 380.
  EXPECT_EQ(medidas, 3);
  const auto antes = m.Mensagens()[2].retangulo;
  m.Diagramar(200, medir);  // another width measures everything again
  EXPECT_EQ(medidas, 6);
  EXPECT_EQ(m.Mensagens()[2].retangulo.direita, 188);
  EXPECT_NE(m.Mensagens()[2].retangulo, antes);
  m.Limpar();
  m.AdicionarMensagem(true, false, "depois de limpar");
  m.Diagramar(200, medir);
  // Clearing drops the old entries, so one call is added and the stack starts again at 12.
  EXPECT_EQ(medidas, 7);
  EXPECT_EQ(m.Mensagens().size(), 1u);
  EXPECT_EQ(m.Mensagens()[0].retangulo.topo, 12);
}

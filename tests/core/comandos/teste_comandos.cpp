/*
 * Turns typed Portuguese phrases into the action, window or cleaning request they stand for, and
 * checks the answers against tables. A phrase is put in upper case without the common accents and
 * cut into ASCII words; the clothes and trampoline rules are handed those words, while the other
 * rules take the raw phrase. No case depends on another. Rules with output strings must leave them
 * empty when they do not fire.
 */
#include "core/comandos/ZeluComandos.h"

#include <gtest/gtest.h>

#include <string>

namespace zelu {
namespace {

TEST(Normaliza, AparaMaiusculaETiraOsAcentosComuns) {
  struct Caso {
    const char* frase;
    const char* esperado;
  };
  const Caso casos[] = {
      {"  ação  ", "ACAO"},
      {"\t\n ação\r", "ACAO"},
      {"É", "E"},
      {"é", "E"},
      {"àáâã éê í óôõ ú ç", "AAAA EE I OOO U C"},
      {"ÀÁÂÃÉÊÍÓÔÕÚÇ", "AAAAEEIOOOUC"},
      {"pingüim", "PINGÜIM"},  // only the twelve accents are folded
      {"èìòùñ", "ÈÌÒÙÑ"},
      {"istambul", "ISTAMBUL"},  // no Turkish dotted capital
      {"", ""},
      {"   ", ""},
  };
  // The phrase is streamed into the message because all rows share this one line; without it a
  // failure would not tell which row broke.
  for (const Caso& c : casos) EXPECT_EQ(Normaliza(c.frase), c.esperado) << c.frase;
}

TEST(Palavras, SoLetrasEDigitosAsciiFazemPalavra) {
  // Accents are folded before the cut, so "remédio" stays one word, REMEDIO. The "ü" below is not
  // folded, remains a non-ASCII character and therefore splits "pingüim" into PING and IM.
  EXPECT_EQ(Palavras("Pode tomar o remédio?"), (TStringArray{"PODE", "TOMAR", "O", "REMEDIO"}));
  EXPECT_EQ(Palavras("pingüim"), (TStringArray{"PING", "IM"}));
  EXPECT_EQ(Palavras("às 7:30, já!"), (TStringArray{"AS", "7", "30", "JA"}));
  // Repeated words must both be kept: the trampoline rule tells "pula pula" from a single "pula"
  // by the second one.
  EXPECT_EQ(Palavras("pula pula"), (TStringArray{"PULA", "PULA"}));
  EXPECT_TRUE(Palavras("").empty());
  EXPECT_TRUE(Palavras("  \t ").empty());
  EXPECT_TRUE(Palavras("?!...").empty());
}

// An empty phrase counts as a request, so this answer alone never means there is something to do.
// With a question mark a request word is needed: "pode dormir?" passes and "você dorme?" does not.
// A closing tag is set aside only after a comma and only if an order stands before it, which is
// why "vai dormir, tá?" passes while ", tá?" fails.
TEST(EhPedido, PerguntaOuPedido) {
  struct Caso {
    const char* frase;
    bool esperado;
  };
  const Caso casos[] = {
      {"você dorme?", false},
      {"pode dormir?", true},
      {"que tal dormir?", true},
      {"dorme", true},
      {"", true},
      {"quero saber se você dorme", false},
      {"me diz se você dorme", false},
      {"gostaria de saber o seu nome", false},
      {"como você está?", false},
      {"quando você vai dormir?", false},
      {"pode me dizer quanto custa?", false},  // question word wins over the request word
      {"bora?", true},
      {"vamos, dorme?", true},
      {"por que não dorme?", true},
      {"pq não dorme?", true},
      {"podemos dormir?", false},  // PODE only as a whole word
      {"você quer?", true},
      // An order closed by a tag after a comma is still an order...
      {"vai dormir, tá?", true},
      {"toma banho , ok ?!", true},
      {"estuda um pouco, tá bom?", true},
      {"dorme, viu?", true},
      // ...but not without the comma, after a question, with "né", or with another last word.
      {"vai dormir tá?", false},
      {"você dorme?, tá?", false},
      {"você tá com sono, né?", false},
      {"vai dormir, quando?", false},
      {", tá?", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(EhPedido(c.frase), c.esperado) << c.frase;
}

TEST(TemNegacao, NaoOuNemComoPalavra) {
  EXPECT_TRUE(TemNegacao("não dorme"));
  EXPECT_TRUE(TemNegacao("nem pensar"));
  // "nenhum" begins with the letters of "nem", so a prefix search in place of a whole-word match
  // would see a negation here.
  EXPECT_FALSE(TemNegacao("nenhum"));
  EXPECT_FALSE(TemNegacao("dorme"));
}

// The result is one fixed name per outfit, not the word typed: "escola" gives "uniforme" and
// "yoga" gives "ioga". An empty result covers both a missing verb, as in "pijama", and a verb with
// no known outfit, as in "veste algo bonito".
TEST(RoupaPedida, PrecisaDeVerboDeVestir) {
  struct Caso {
    const char* frase;
    const char* esperado;
  };
  const Caso casos[] = {
      {"veste o pijama", "pijama"},
      {"pijama", ""},
      {"coloca a roupa de futebol", "futebol"},
      {"usa a roupa esportiva", "esporte"},
      {"troca pro uniforme", "uniforme"},
      {"poe a roupa da escola", "uniforme"},
      {"veste o biquini", "banho"},
      {"troca pra roupa de banho", "banho"},
      {"veste a roupa de trabalho", "trabalho"},
      {"roupa de diversão", "diversao"},
      {"coloca a roupa de yoga", "ioga"},
      {"veste algo bonito", ""},
      {"toma banho", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(RoupaPedida(Palavras(c.frase)), c.esperado) << c.frase;
}

TEST(PulaPulaPedido, Casos) {
  EXPECT_TRUE(PulaPulaPedido(Palavras("pula pula")));
  EXPECT_TRUE(PulaPulaPedido(Palavras("vai no trampolim")));
  EXPECT_TRUE(PulaPulaPedido(Palavras("pulapula")));
  EXPECT_TRUE(PulaPulaPedido(Palavras("pula na cama elástica")));
  EXPECT_FALSE(PulaPulaPedido(Palavras("pula")));
  // The two words must be neighbours; "e" between them makes it plain jumping.
  EXPECT_FALSE(PulaPulaPedido(Palavras("pula e pula")));
  EXPECT_FALSE(PulaPulaPedido(Palavras("cama")));
}

TEST(AcaoPedida, FrasesEResultados) {
  struct Caso {
    const char* frase;
    const char* acao;  // empty: the rule does not fire
    const char* detalhe;
  };
  // Several rows guard one rule against another. "joga bola" is football, yet "compra uma bola e
  // joga" is only "jogar", and "compra uma maçã e come" fires nothing. With two colours, "toma o
  // remédio vermelho e o azul" yields "azul", so the first one named does not win.
  const Caso casos[] = {
      {"você dorme?", "", ""},
      {"pode dormir?", "dormir", ""},
      {"quero saber se você dorme", "", ""},
      {"vai dormir", "dormir", ""},
      {"hora de dormir", "", ""},
      {"dormir", "dormir", ""},
      {"deita aí", "dormir", ""},
      {"não dorme", "", ""},
      {"nem dorme", "", ""},
      {"dorme bem", "", ""},
      {"durma com os anjos", "", ""},
      {"vai, dorme com os anjos", "dormir", ""},
      {"veste o pijama", "roupa", "pijama"},
      {"pijama", "", ""},
      {"toma a injeção verde", "remedio", "verde"},
      {"toma o remédio", "remedio", ""},
      {"pode tomar o remédio azul", "remedio", "azul"},
      {"aplica a vacina vermelha", "remedio", "vermelha"},
      {"toma o remédio vermelho e o azul", "remedio", "azul"},
      {"renasce", "renascer", ""},
      {"volta a viver", "renascer", ""},
      {"compra uma maçã e come", "", ""},
      {"compra uma bola e joga", "jogar", ""},
      {"joga bola", "futebol", ""},
      {"bora chutar a bolinha", "futebol", ""},
      {"deita no sofá", "relaxar", ""},
      {"anda na esteira", "esteira", ""},
      {"pula pula", "pula_pula", ""},
      {"vai no trampolim", "pula_pula", ""},
      {"pula", "", ""},
      {"faz xixi", "banheiro", ""},
      {"vai ao banheiro", "banheiro", ""},
      {"toma banho", "banho", ""},
      {"vai pro banho", "banho", ""},
      {"banho", "", ""},
      {"barra fixa", "barra", ""},
      {"faz barra", "barra", ""},
      {"compra uma barra fixa", "", ""},
      {"ioga", "ioga", ""},
      {"faz yoga", "ioga", ""},
      {"gosto de ioga", "", ""},
      {"relaxa", "relaxar", ""},
      {"vai relaxar", "relaxar", ""},
      {"eu quero relaxar", "", ""},
      {"mostra as barras", "", ""},
      {"vai estudar", "estudar", ""},
      {"trabalha", "trabalhar", ""},
      {"quer jogar videogame?", "jogar", ""},
      {"come", "comer", ""},
      {"bebe água", "beber", ""},
      {"pede uma pizza pra comer", "", ""},
      {"acorda", "acordar", ""},
      {"senta aí", "sentar", ""},
      {"", "", ""},
  };
  for (const Caso& c : casos) {
    // Junk in both outputs shows that they are overwritten, or cleared when no rule fires;
    // starting empty would hide a rule that forgets to do it.
    std::string acao = "lixo", detalhe = "lixo";
    // The expected return value is derived from the table: an empty action means false, so the two
    // cannot disagree.
    EXPECT_EQ(AcaoPedida(c.frase, acao, detalhe), *c.acao != '\0') << c.frase;
    EXPECT_EQ(acao, c.acao) << c.frase;
    EXPECT_EQ(detalhe, c.detalhe) << c.frase;
  }
}

TEST(LimpezaPedida, Casos) {
  struct Caso {
    const char* frase;
    bool esperado;
  };
  // "limpa" is enough alone but "apaga" needs an object. "nova conversa" counts as the whole
  // phrase and not inside "vamos começar uma nova conversa agora".
  const Caso casos[] = {
      {"limpa", true},
      {"limpa tudo", true},
      {"zera tudo", true},
      {"apaga a conversa", true},
      {"reinicia o chat", true},
      {"limpa a tela por favor", true},
      {"nova conversa", true},
      {"vamos começar uma nova conversa agora", false},
      {"limpa o quarto", false},
      {"eu te ensinei a limpar", false},
      {"não limpa", false},
      {"apaga", false},
      {"", false},
      {"pode limpar tudo aqui", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(LimpezaPedida(c.frase), c.esperado) << c.frase;
}

TEST(JanelaPedida, Casos) {
  struct Caso {
    const char* frase;
    const char* janelas;
    const char* acao;
  };
  // Windows come out in a fixed order, not as spoken: "abre a loja, a fila e o timer" gives
  // "lembretes loja pedidos". One opened window has its own action, several share "abrir_varias".
  // On closing, "barras" alone has its own action and the other rows use "fechar_janela". With
  // both verbs, opening wins.
  const Caso casos[] = {
      {"abre os lembretes", "lembretes", "abrir_lembretes"},
      {"mostra as contas e a loja", "contas loja", "abrir_varias"},
      {"fecha as barras", "barras", "fechar_barras"},
      {"fecha as barras e a loja", "barras loja", "fechar_janela"},
      {"abre e fecha a loja", "loja", "abrir_loja"},
      {"abre", "", ""},
      {"mostra as barras", "barras", "abrir_barras"},
      {"quero ver a fila", "pedidos", "abrir_pedidos"},
      {"esconde a geladeira", "loja", "fechar_janela"},
      {"abre a loja, a fila e o timer", "lembretes loja pedidos", "abrir_varias"},
      {"não abre a loja", "", ""},
      {"loja", "", ""},
      {"abre a porta", "", ""},
  };
  for (const Caso& c : casos) {
    std::string janelas = "lixo", acao = "lixo";
    EXPECT_EQ(JanelaPedida(c.frase, janelas, acao), *c.acao != '\0') << c.frase;
    EXPECT_EQ(acao, c.acao) << c.frase;
    EXPECT_EQ(janelas, c.janelas) << c.frase;
  }
}

}  // namespace
}  // namespace zelu

// Reading the texts and the line engine: sections, line parts, drawing a line,
// conditions, tags and values.
#include <gtest/gtest.h>

#include <set>

#include "Fixture.h"
#include "core/mente/Textos.h"

namespace zelu::teste {
namespace {

// Text before the first header is dropped. Names are lower-cased before they are compared, so
// "[Dormir]" and "[dormir]" feed one section and "deita" joins the earlier lines. A header without
// its closing bracket is kept as an ordinary line.
TEST(Textos, SecoesAparadasComComentariosENomesMinusculos) {
  const TSecoes s = LerSecoes(
      "antes de tudo\r\n"
      "[Dormir]\r\n"
      "   vai dormir  \r\n"
      "\r\n"
      "# comentário\r\n"
      "  # comentário recuado\n"
      "dorme\n"
      "[p_FOME]\n"
      "[dormir]\n"
      "deita\n"
      "[sem fim");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].nome, "dormir");
  EXPECT_EQ(s[0].linhas, (TStringArray{"vai dormir", "dorme", "deita", "[sem fim"}));
  EXPECT_EQ(s[1].nome, "p_fome");
  // A header with no lines under it still makes a section, so it can be found by name.
  EXPECT_TRUE(s[1].linhas.empty());
  EXPECT_EQ(AcharSecao(s, "p_fome"), 1);
  // The lookup is case-sensitive while stored names are lower case, so callers must pass lower
  // case; -1 means not found.
  EXPECT_EQ(AcharSecao(s, "P_FOME"), -1);
}

// The ":" after the condition splits the line; later colons belong to the tags. The tags are
// parsed into a list while the text keeps them in place for rendering.
TEST(Textos, LinhaCondicionalEmPartes) {
  const TLinhaResposta l =
      AnalisarLinha("? comida < 25 e dinheiro >= 20 : Tô com fome{, usuario}! {pose:Pose_V}{oferece:comer:maca}");
  EXPECT_TRUE(l.condicional);
  EXPECT_EQ(l.condicao, "comida < 25 e dinheiro >= 20");
  ASSERT_EQ(l.partes.size(), 2u);
  EXPECT_EQ(l.partes[0].nome, "comida");
  EXPECT_EQ(l.partes[0].operador, "<");
  EXPECT_EQ(l.partes[0].numero, 25);
  EXPECT_EQ(l.partes[1].operador, ">=");
  EXPECT_EQ(l.partes[1].numero, 20);
  EXPECT_EQ(l.texto, "Tô com fome{, usuario}! {pose:Pose_V}{oferece:comer:maca}");
  ASSERT_EQ(l.etiquetas.size(), 3u);
  EXPECT_EQ(l.etiquetas[0].tipo, TEtiqueta::TTipo::Marcador);
  // The prefix is held apart from the name so that the comma can disappear along with an empty
  // value.
  EXPECT_EQ(l.etiquetas[0].prefixo, ", ");
  EXPECT_EQ(l.etiquetas[0].nome, "usuario");
  EXPECT_EQ(l.etiquetas[1].tipo, TEtiqueta::TTipo::Pose);
  EXPECT_EQ(l.etiquetas[1].pose, "Pose_V");
  EXPECT_EQ(l.etiquetas[2].tipo, TEtiqueta::TTipo::Oferta);
  // The second colon splits the offer: "oferece:comer:maca" gives the action "comer" and the
  // detail "maca".
  EXPECT_EQ(l.etiquetas[2].acao, "comer");
  EXPECT_EQ(l.etiquetas[2].detalhe, "maca");
}

TEST(Textos, PartesDeCondicao) {
  struct Caso {
    const char* parte;
    const char* nome;
    const char* operador;
    double numero;
    bool valida;
  };
  const Caso casos[] = {
      {"Energia <= 30", "energia", "<=", 30, true},  // "<=" wins over "<"
      {"hora<>12", "hora", "<>", 12, true},
      {"saude > abc", "saude", ">", 0, true},  // a right side that does not read counts 0
      {"dinheiro", "", "", 0, false},          // no operator
      {"morta = 1.5", "morta", "=", 1.5, true},
  };
  for (const Caso& c : casos) {
    // The name comes out lower-cased and blanks around the operator are optional. "<>" and "<="
    // must be recognised before "<", or "hora<>12" would be split after its first sign.
    const TParteCondicao p = AnalisarParte(c.parte);
    EXPECT_EQ(p.valida, c.valida) << c.parte;
    EXPECT_EQ(p.nome, c.nome) << c.parte;
    EXPECT_EQ(p.operador, c.operador) << c.parte;
    EXPECT_EQ(p.numero, c.numero) << c.parte;
  }
  // numeroLido tells a 0 that stands for unreadable text from a 0 that was written; the part
  // itself remains valid.
  EXPECT_FALSE(AnalisarParte("saude > abc").numeroLido);
}

TEST(Textos, LinhasQueNaoSeguemOFormato) {
  // A "?" line without ":" is all condition; a tag left open runs to the end.
  const TLinhaResposta semDoisPontos = AnalisarLinha("? morta = 1");
  EXPECT_TRUE(semDoisPontos.condicional);
  EXPECT_EQ(semDoisPontos.condicao, "morta = 1");
  EXPECT_EQ(semDoisPontos.texto, "");
  const TLinhaResposta aberta = AnalisarLinha("Oi {usuario");
  ASSERT_EQ(aberta.etiquetas.size(), 1u);
  EXPECT_EQ(aberta.etiquetas[0].nome, "usuario");
  // Only the first "=" separates intent from words, so "que eu vá dormir = já" keeps its own. Both
  // sides are trimmed, and a line without "=" is invalid.
  const TSignificado s = LerSignificado(" dormir =  que eu vá dormir = já ");
  EXPECT_TRUE(s.valida);
  EXPECT_EQ(s.intencao, "dormir");
  EXPECT_EQ(s.palavras, "que eu vá dormir = já");
  EXPECT_FALSE(LerSignificado("dormir").valida);
}

TEST(Textos, ListasDeNomes) {
  EXPECT_EQ(NomesDeIntencao.size(), 97u);
  EXPECT_EQ(NomesDeAcao.size(), 20u);
  // The 20 actions are the first 20 intents in the same order, so one index fits both lists. A new
  // action has to go to the same position in both.
  for (size_t i = 0; i < NomesDeAcao.size(); ++i) EXPECT_EQ(NomesDeAcao[i], NomesDeIntencao[i]);
  // A set drops duplicates, so a size of 97 proves the names distinct.
  EXPECT_EQ(std::set<std::string>(NomesDeIntencao.begin(), NomesDeIntencao.end()).size(), 97u);
  EXPECT_FALSE(EstaEm(SecoesSemCondicao, "o_que_quis_dizer"));
  EXPECT_TRUE(EstaEm(SecoesSemCondicao, "nao_entendi"));
}

// ---- The engine ----

class Motor : public ::testing::Test {
 protected:
  // Call this first in a test: mente is null until then. The intents text is empty, and the fixed
  // seed and the 08:05 clock make draws and {hora} repeatable.
  void Criar(const std::string& respostas) {
    mente = std::make_unique<TMente>("", respostas);
    mente->DefinirSemente(7);
    mente->DefinirRelogio([] { return Quando(8, 5); });
  }
  std::unique_ptr<TMente> mente;
  TResposta r;
};

TEST_F(Motor, Renderizar) {
  Criar("");
  struct Caso {
    const char* linha;
    const char* texto;
    const char* pose;
  };
  // With no state sent, defaults show: money 50, health 100, hunger 50. An unknown or empty marker
  // vanishes with its prefix, after which doubled blanks and the blank before a full stop are
  // removed.
  const Caso casos[] = {
      {"Tô de {roupa}! Gostou? {pose:Pose_V_Um}", "Tô de uniforme! Gostou?", "Pose_V_Um"},
      {"Oiê{, usuario}! {pose:Pose_V_Um}", "Oiê!", "Pose_V_Um"},
      {"São {hora} e tenho {dinheiro}  de dinheiro {desconhecido} .", "São 08:05 e tenho 50 de dinheiro.", ""},
      {"Lembro sim! Você gosta de {gostos}{, e não gosta de naogostos}.", "Lembro sim! Você gosta de.", ""},
      {"Saúde {saude}, experiência {experiencia}, fome {comida}, tô {fazendo}",
       "Saúde 100, experiência 0, fome 50, tô à toa", ""},
      {"Sem fim {pose: Pose_X ", "Sem fim", "Pose_X"},
  };
  for (const Caso& c : casos) {
    // A fresh answer per case keeps one line's pose from showing up in the next.
    TResposta rr;
    EXPECT_EQ(mente->Renderizar(c.linha, rr), c.texto) << c.linha;
    EXPECT_EQ(rr.pose, c.pose) << c.linha;
  }

  mente->DefinirUsuario("Ana");
  // Six likes go in and the last five come out, so "a" is dropped. In the expected text the first
  // "e" is the item and the second is the joining word.
  mente->DefinirGostos({"a", "b", "c", "d", "e", "f"}, {"jiló"});
  EXPECT_EQ(mente->Renderizar("Oiê{, usuario}!", r), "Oiê, Ana!");
  EXPECT_EQ(mente->Renderizar("Você gosta de {gostos}{, e não gosta de naogostos}.", r),
            "Você gosta de b, c, d, e e f, e não gosta de jiló.");
}

TEST_F(Motor, OfertaDeixadaPelaLinha) {
  Criar("");
  EXPECT_EQ(mente->Renderizar("Posso comer alguma coisa?{oferece:comer}", r), "Posso comer alguma coisa?");
  EXPECT_EQ(mente->OfertaAcao(), "comer");
  EXPECT_EQ(mente->OfertaItem(), "");
  // A later offer replaces the earlier one, and both halves are trimmed.
  mente->Renderizar("{oferece: remedio : azul }", r);
  EXPECT_EQ(mente->OfertaAcao(), "remedio");
  EXPECT_EQ(mente->OfertaItem(), "azul");
}

TEST_F(Motor, Condicoes) {
  Criar("");
  // Bars round half to even, so 20.5 gives 20 and 24.5 gives 24, whereas money is cut: 30.9 gives
  // 30, not 31.
  ASSERT_TRUE(mente->AtualizarEstado(
      R"({"barras":{"saude":20.5,"energia":90,"comida":24.5},"dinheiro":30.9,"fazendo":"cochilando no sofá"})"));
  mente->DefinirNome("Zelu");
  struct Caso {
    const char* condicao;
    bool vale;
  };
  // Parts joined by " e " must all hold, and one malformed part makes the whole condition false.
  // "menor" is 24 although saude is 20, so health is left out of that minimum. "cochilando no
  // sofá" counts as sleeping.
  const Caso casos[] = {
      {"saude < 30 e dinheiro", false},  // second part has no operator
      {"saude < 30 e dinheiro = 30", true},
      {"saude = 20", true},  // 20.5 rounds to even
      {"comida = 24", true},
      {"energia > 85 e dormindo = 1", true},
      {"hora = 8", true},
      {"menor = 24", true},
      {"humor <> 50", false},  // missing bar counts 50
      {"temnome = 1 e temusuario = 0", true},
      {"trabalha = 0", true},  // missing "pode_trabalhar" counts as studying
      {"inventado = 0", true},
      {"morta >= 1", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(mente->CondicaoVale(c.condicao), c.vale) << c.condicao;
}

TEST_F(Motor, GeladeiraERemedios) {
  Criar("");
  EXPECT_EQ(mente->Valor("geladeira"), "nada");
  EXPECT_EQ(mente->Valor("remedios"), "");
  // The catalogue supplies names and the state supplies quantities. "pao" has no stock and is left
  // out; -1 reads "à vontade". Names are lower-cased, accented letters included.
  mente->AtualizarCatalogo(R"({"alimentos":[{"id":"agua","nome":"Água"},{"id":"pao","nome":"Pão"},
      {"id":"bolo","nome":"Bolo"}],"remedios":[{"id":"xarope","nome":"Xarope"}]})");
  mente->AtualizarEstado(R"({"estoque":{"agua":-1,"bolo":2,"xarope":1}})");
  EXPECT_EQ(mente->Valor("geladeira"), "água (à vontade) e bolo (2)");
  // The value brings its own leading blank and sentence opening, so an empty medicine stock leaves
  // nothing behind in the line.
  EXPECT_EQ(mente->Valor("remedios"), " E de remédio: xarope (1).");
}

TEST_F(Motor, PrimeiraCondicaoVerdadeiraEscolheOGrupo) {
  Criar(
      "[fantasma]\n"
      "? morta = 1 : Uuuh.\n"
      "? morta = 1 : Buu.\n"
      "? energia > 85 : Animada.\n"
      "Normal.\n"
      "[so_condicional]\n"
      "? morta = 1 : Só fantasma.\n");
  // When no condition holds and there is no plain line, the result is empty, the same as for a
  // section that doesn't exist.
  EXPECT_EQ(mente->ResponderAssunto("so_condicional", r), "");
  EXPECT_EQ(mente->ResponderAssunto("nao_existe", r), "");
  EXPECT_EQ(mente->ResponderAssunto("fantasma", r), "Normal.");

  // Both conditions hold now, but the first true one in file order wins. Lines sharing it form the
  // group that is drawn from, so "Animada." must not appear.
  mente->AtualizarEstado(R"({"morta":true,"barras":{"energia":90}})");
  std::set<std::string> vistas;
  for (int i = 0; i < 20; ++i) vistas.insert(mente->ResponderAssunto("fantasma", r));
  EXPECT_EQ(vistas, (std::set<std::string>{"Uuuh.", "Buu."}));

  // A new state replaces the old one rather than merging with it: leaving out "morta" makes the
  // pet alive again.
  mente->AtualizarEstado(R"({"barras":{"energia":90}})");
  EXPECT_EQ(mente->ResponderAssunto("fantasma", r), "Animada.");
}

// A line isn't repeated straight after itself, so two lines alternate strictly. With three, 60
// draws must also reach all of them.
TEST_F(Motor, DuasLinhasSeAlternam) {
  Criar("[oi]\nUm.\nDois.\n[tres]\nA.\nB.\nC.\n");
  std::string antes = mente->ResponderAssunto("oi", r);
  for (int i = 0; i < 30; ++i) {
    const std::string agora = mente->ResponderAssunto("oi", r);
    EXPECT_NE(agora, antes);
    antes = agora;
  }
  std::set<std::string> vistas;
  // Cleared because the next section is compared afresh; no line equals the empty string.
  antes.clear();
  for (int i = 0; i < 60; ++i) {
    const std::string agora = mente->ResponderAssunto("tres", r);
    EXPECT_NE(agora, antes);
    vistas.insert(agora);
    antes = agora;
  }
  EXPECT_EQ(vistas.size(), 3u);
}

TEST_F(Motor, SortearSegueOGeradorDaMente) {
  Criar("");
  mente->DefinirSemente(1);
  // 1 * 1664525 + 1013904223 = 1015568748; >> 8 = 3967065.
  EXPECT_EQ(mente->Sortear(10), 3967065u % 10);
  const uint32_t depois = mente->Semente();
  // A draw among one can only give 0, yet it moves the generator. Semente() returns the current
  // generator state, so skipping such draws would shift all later ones.
  EXPECT_EQ(mente->Sortear(1), 0u);  // still advances
  EXPECT_NE(mente->Semente(), depois);
}

}  // namespace
}  // namespace zelu::teste

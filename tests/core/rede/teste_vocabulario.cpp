#include <gtest/gtest.h>

#include <string>

#include "core/rede/Tracos.h"
#include "core/rede/Vocabulario.h"

namespace zelu {
namespace {

TVocabulario Vocabulario(std::initializer_list<const char*> frases) {
  TVocabulario v;
  for (const char* f : frases) v.Adicionar(f);
  return v;
}

TEST(DistanciaUm, UmaEdicao) {
  struct Caso {
    const char* a;
    const char* b;
    bool esperado;
  };
  const Caso casos[] = {
      {"FOME", "FMOE", true},     // neighbours swapped
      {"FOME", "FOMEE", true},    // one added at the end
      {"FOME", "XFOME", true},    // one added at the start
      {"FOME", "FME", true},      // one dropped
      {"FOME", "FOMA", true},     // one replaced
      {"FOME", "FOME", false},    // equal
      {"FOME", "MOFE", false},    // a swap of letters that are not neighbours
      {"FOME", "FM", false},      // two dropped
      {"FOME", "FOMEXX", false},  // two added
      {"FOME", "FAMA", false},    // two replaced
      {"FOME", "OFEM", false},    // two swaps
      {"", "A", true},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(DistanciaUm(c.a, c.b), c.esperado) << c.a << " / " << c.b;
    EXPECT_EQ(DistanciaUm(c.b, c.a), c.esperado) << c.b << " / " << c.a;
  }
}

TEST(Vocabulario, CorrigeUmaEdicaoDeUmaPalavraConhecida) {
  const TVocabulario v = Vocabulario({"estou com fome", "vai estudando", "canta uma musica", "agora nao"});
  const struct {
    const char* escrita;
    const char* lida;
  } casos[] = {
      {"FMOE", "FOME"},                               // swapped
      {"ESTUDNADO", "ESTUDANDO"},                     // swapped in a long word
      {"CNATA", "CANTA"},                             // swapped after the first letter
      {"FOMME", "FOME"},                              // doubled (runs of two survive Normalizar)
      {"AGROA", "AGORA"},         {"AGRA", "AGORA"},  // dropped
      {"MUSIKA", "MUSICA"},                           // replaced
      {"ESTOUU", "ESTOU"},                            // added
      {"FOME", "FOME"},                               // known words stay
      {"GATO", "GATO"},                               // nothing one edit away
      {"FAMA", "FAMA"},                               // two edits away
  };
  for (const auto& c : casos) EXPECT_EQ(v.Corrigir(c.escrita), c.lida) << c.escrita;
}

TEST(Vocabulario, SoPalavrasDeQuatroLetrasOuMais) {
  const TVocabulario v = Vocabulario({"sono", "sede", "oi"});
  EXPECT_EQ(v.Corrigir("SNOO"), "SONO");  // four letters: read as the known word
  EXPECT_EQ(v.Corrigir("SDEE"), "SEDE");
  EXPECT_EQ(v.Corrigir("SNO"), "SNO");  // three: left alone, though SONO is one letter away
  EXPECT_EQ(v.Corrigir("IO"), "IO");
  EXPECT_EQ(v.Corrigir("SON0"), "SON0");  // digits are no typo of a word
}

TEST(Vocabulario, EmpateVaiParaAMaisFrequente) {
  // MOLA and BOLA are both one letter from "XOLA"; BOLA is seen more often.
  TVocabulario v = Vocabulario({"mola", "bola", "bola de futebol", "gato"});
  EXPECT_EQ(v.Frequencia("BOLA"), 2);
  EXPECT_EQ(v.Corrigir("XOLA"), "BOLA");
  v.Adicionar("mola mola");
  EXPECT_EQ(v.Corrigir("XOLA"), "MOLA");  // now MOLA leads, 3 to 2
  // Equally frequent: the first in byte order, so the reading never depends on
  // the order of the phrases.
  const TVocabulario empate = Vocabulario({"rato", "pato"});
  EXPECT_EQ(empate.Corrigir("XATO"), "PATO");
  const TVocabulario invertido = Vocabulario({"pato", "rato"});
  EXPECT_EQ(invertido.Corrigir("XATO"), "PATO");
}

TEST(Vocabulario, PalavrasIntocaveisEInterrogacaoFicam) {
  const TVocabulario v = Vocabulario({"agora dorme", "vai dormir depois"});
  const TStringArray lidas = v.CorrigirPalavras(Separar("Amora, dorme agroa? dpois"), {"AMORA"});
  EXPECT_EQ(lidas, (TStringArray{"AMORA", "DORME", "AGORA", "?", "DEPOIS"}));
  // Without the name in the untouchable words it would be read as AGORA.
  EXPECT_EQ(v.CorrigirPalavras(Separar("Amora"), {}), (TStringArray{"AGORA"}));
}

}  // namespace
}  // namespace zelu

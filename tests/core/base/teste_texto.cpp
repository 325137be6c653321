/*
 * Checks the string helpers: splitting on blanks, trimming, finding a whole word, taking off the
 * first word and comparing ends. The tests share no state, and the inputs sit where a helper could
 * go one step too far, such as empty text, runs of blanks or a text shorter than the prefix.
 */
#include "core/base/Texto.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(Texto, DividirEmBrancos) {
  struct TCaso {
    std::string texto;
    TStringArray partes;
  };
  const TCaso casos[] = {
      {"", {}},
      {" ", {}},
      {"loja", {"loja"}},
      {"loja comida", {"loja", "comida"}},
      {"  barras   lembretes ", {"barras", "lembretes"}},
      {"a\tb c", {"a\tb", "c"}},  // only the blank separates
  };
  for (const auto& c : casos) EXPECT_EQ(DividirEmBrancos(c.texto), c.partes) << '"' << c.texto << '"';
}

TEST(Texto, DividirAcrescentaAoQueJaHavia) {
  TStringArray saida{"x"};
  // The two-argument form must append: clearing the output first would lose "x".
  DividirEmBrancos("y z", saida);
  EXPECT_EQ(saida, (TStringArray{"x", "y", "z"}));
}

TEST(Texto, Aparar) {
  EXPECT_EQ(Aparar(" \t oi \r\n"), "oi");
  // Both bytes are 32 or below, so trimming meets no character to stop at.
  EXPECT_EQ(Aparar("\x01\x20"), "");
  EXPECT_EQ(Aparar("a b"), "a b");
  // Byte 33 ("!") is not a blank.
  EXPECT_EQ(Aparar("!a!"), "!a!");
  EXPECT_EQ(Aparar("\xC3\xA1 "), "\xC3\xA1");  // UTF-8 bytes are above 32
}

TEST(Texto, TemPalavraInteira) {
  EXPECT_TRUE(TemPalavra("barras  loja", "loja"));
  EXPECT_FALSE(TemPalavra("lojas", "loja"));
  EXPECT_FALSE(TemPalavra("", "loja"));
}

TEST(Texto, PrimeiraPalavra) {
  EXPECT_EQ(PrimeiraPalavra("LEMBRETE TIMER 30"),
            (std::pair<std::string_view, std::string_view>{"LEMBRETE", "TIMER 30"}));
  EXPECT_EQ(PrimeiraPalavra("OI"), (std::pair<std::string_view, std::string_view>{"OI", ""}));
  // A trailing blank gives an empty rest.
  EXPECT_EQ(PrimeiraPalavra("OI "), (std::pair<std::string_view, std::string_view>{"OI", ""}));
}

TEST(Texto, ComecaETerminaCom) {
  EXPECT_TRUE(ComecaCom("ESTADO {}", "ESTADO "));
  EXPECT_FALSE(ComecaCom("ESTAD", "ESTADO "));
  EXPECT_TRUE(TerminaCom("casinha", "inha"));
  EXPECT_FALSE(TerminaCom("nha", "inha"));
}

}  // namespace
}  // namespace zelu

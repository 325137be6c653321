/*
 * Checks the path from a typed phrase to the network's input buckets. Normalizar brings the text
 * to upper-case words without accents, Separar splits them, Radical cuts a word to its stem, and
 * Tracos turns words, stems, pairs and trigrams into prefixed strings that Balde hashes to bucket
 * numbers. The early tests use tables of input and expected output, while the Tracos tests build
 * their expected buckets from readable strings through Baldes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/rede/ZeluRede.h"

namespace zelu {
namespace {

struct TCaso {
  const char* entrada;
  const char* esperado;
};

// One word may become several, as "pfv" does, and a question mark stays as a word of its own while
// other punctuation only separates.
TEST(Normalizar, FormaCanonica) {
  const TCaso casos[] = {
      {"oiii", "OI"},
      {"hahaha", "RISO"},
      {"rsrsrs", "RISO"},
      {"HEHEHE", "RISO"},
      {"huhuhu!", "RISO"},
      {"kkkkkk", "KK"},
      // Laughter of any vowel pattern: four letters or more, at least two H.
      {"huashuashuas", "RISO"},
      {"huahuahua", "RISO"},
      {"ahah", "RISO"},
      {"aha", "AHA"},    // three letters
      {"huas", "HUAS"},  // one H
      {"hihihi kkk", "RISO KK"},
      {"isso esse seus", "ISSO ESSE SEUS"},  // H, S and vowels, but no H: words
      {"hahah homem", "RISO HOMEM"},
      {"\xF0\x9F\x98\x82\xF0\x9F\x98\x82 lol", "RISO RISO RISO"},  // 😂😂 lol
      {"boa \xF0\x9F\xA4\xA3!", "BOA RISO"},                       // 🤣
      {"\xF0\x9F\x98\x80 oi", "OI"},                               // 😀 is no laugh
      // Chat forms and greetings typed as one word.
      {"sdds de vc", "SAUDADES DE VOCE"},
      {"sdd", "SD"},  // the doubled ending is cut first
      {"pfv", "POR FAVOR"},
      {"qnts anos", "QUANTOS ANOS"},
      {"qto custa", "QUANTO CUSTA"},
      {"qm é", "QUEM E"},
      {"fala dnv", "FALA DE NOVO"},
      {"td bem", "TUDO BEM"},
      {"cm vai?", "COMO VAI ?"},
      {"que hrs sao", "QUE HORAS SAO"},
      {"bjs", "BEIJOS"},
      {"flw", "FALOU"},
      {"bomdiaaa", "BOM DIA"},
      {"bdia", "BOM DIA"},
      {"boanoite", "BOA NOITE"},
      {"tudobem?", "TUDO BEM ?"},
      {"vc tá bem?", "VOCE ESTA BEM ?"},
      {"oq vc quer", "O QUE VOCE QUER"},
      {"fds pra vc", "FIM DE SEMANA PARA VOCE"},
      {"pão", "PAO"},
      {"Ñ", "NAO"},  // Ñ becomes N, which is then the abbreviation of NAO
      {"Ñu", "NU"},
      {"ü", "U"},
      {"Ação", "ACAO"},
      {"Á À Â Ã é ê í ó ô õ ú ü ç", "A A A A E E I O O O U U C"},
      {"café", "CAFE"},
      {"cafè", "CAF"},  // è has no entry: a separator after upper-casing
      {"mèu", "M U"},
      {"  \t oi  \n", "OI"},
      {"oi,tudo.bem", "OI TUDO BEM"},
      {"oi?tudo", "OI ? TUDO"},
      {"??", "? ?"},
      {"", ""},
      {"!!! ...", ""},
      {"err", "ERR"},  // final R and S keep their double letter
      {"ass", "ASS"},
      {"aaaah", "AAH"},  // the filter cuts runs to two, the word rule only trims the end
      {"ooi", "OOI"},
      {"blz obg", "BELEZA OBRIGADO"},
      {"vcs", "VOCES"},
      {"abc123", "ABC123"},
      {"obrigada", "OBRIGADO"},
      {"pro", "PARA O"},
  };
  // EXPECT lets the loop go on after a failure, so one run reports every failing row.
  for (const TCaso& c : casos) EXPECT_EQ(Normalizar(c.entrada), c.esperado) << "entrada: " << c.entrada;
}

TEST(Normalizar, TextoInvalidoNaoQuebra) {
  // 0xFF and 0xFE never occur in UTF-8, and the final 0xC3 lacks its second byte.
  EXPECT_EQ(Normalizar("\xff\xfe oi \xc3"), "OI");
  // The length is passed because a plain literal would end at the zero byte, which here separates
  // two words.
  EXPECT_EQ(Normalizar(std::string("o\0i", 3)), "O I");
}

TEST(Separar, PalavrasEmOrdem) {
  EXPECT_EQ(Separar("vc tá bem?"), (TStringArray{"VOCE", "ESTA", "BEM", "?"}));
  EXPECT_EQ(Separar("oq vc quer"), (TStringArray{"O", "QUE", "VOCE", "QUER"}));
  EXPECT_TRUE(Separar(" ;; ").empty());
}

// Inputs are already normalized. In this table a stem is empty or has at least three letters:
// PEZINHO stops at PEZ, and OI gives nothing.
TEST(Radical, Tabela) {
  const TCaso casos[] = {
      {"GATINHAS", "GAT"}, {"CASAS", "CAS"},   {"PAO", "PAO"},       {"OI", ""},       {"INHO", "INH"},
      {"CASINHA", "CAS"},  {"PEZINHO", "PEZ"}, {"BELEZINHA", "BEL"}, {"MAIS", "MAIS"}, {"GATO", "GAT"},
      {"VOCE", "VOC"},     {"OLA", "OLA"},     {"EU", ""},           {"RISO", "RIS"},  {"?", ""},
  };
  for (const TCaso& c : casos) EXPECT_EQ(Radical(c.entrada), c.esperado) << "palavra: " << c.entrada;
}

// Only the low 13 bits are kept, matching the 8192 input rows of the network: 0x811C9DC5 & 0x1FFF
// = 0x1DC5 = 7621.
TEST(Balde, FnvDeTextoConhecido) {
  // FNV-1a 32: "" = 0x811C9DC5, "a" = 0xE40C292C, "foobar" = 0xBF9CF968.
  EXPECT_EQ(Balde(""), 0x811C9DC5 & 0x1FFF);
  EXPECT_EQ(Balde("a"), 0xE40C292C & 0x1FFF);
  EXPECT_EQ(Balde("foobar"), 0xBF9CF968 & 0x1FFF);
  EXPECT_EQ(Balde("\xC3\xA3"), Balde(std::string("\xC3\xA3")));
}

// Sorts and deduplicates the strings, not the buckets, so Tracos must return its buckets in the
// byte order of the strings to compare equal.
TTracos Baldes(std::vector<std::string> textos) {
  std::sort(textos.begin(), textos.end());
  textos.erase(std::unique(textos.begin(), textos.end()), textos.end());
  TTracos t;
  for (const std::string& s : textos) t.push_back(Balde(s));
  return t;
}

// "#" marks the word's ends for the trigrams and "^" the start of the phrase for the pairs. OI has
// no "R:" entry because its stem is empty.
TEST(Tracos, OiInterrogacao) { EXPECT_EQ(Tracos("oi?"), Baldes({"P:OI", "D:^_OI", "L:#OI", "L:OI#", "?"})); }

// The question mark adds its own entry but does not break the pair GATINHAS_PRETAS. Both words end
// in "L:AS#", which Baldes merges into one.
TEST(Tracos, PalavrasPares_RadicaisETrigramas) {
  EXPECT_EQ(Tracos("Gatinhas ?  pretas"),
            Baldes({"P:GATINHAS", "D:^_GATINHAS", "R:GAT", "L:#GA", "L:GAT", "L:ATI",    "L:TIN",
                    "L:INH",      "L:NHA",        "L:HAS", "L:AS#", "?",     "P:PRETAS", "D:GATINHAS_PRETAS",
                    "R:PRET",     "L:#PR",        "L:PRE", "L:RET", "L:ETA", "L:TAS",    "L:AS#"}));
  // Each distinct string once.
  EXPECT_EQ(Tracos("oi oi"), Baldes({"P:OI", "D:^_OI", "D:OI_OI", "L:#OI", "L:OI#"}));
  EXPECT_TRUE(Tracos("").empty());
  EXPECT_TRUE(Tracos("!!!").empty());
}

TEST(Tracos, OrdemDasPalavrasSoMudaOsPares) {
  // With pares true this returns the pair buckets, with false the others.
  auto semPares = [](const std::string& frase, bool pares) {
    TStringArray w = Separar(frase);
    std::vector<std::string> t;
    std::string ant = "^";
    // Pairs each word with the one before it, a question mark included, which Tracos does not do;
    // the phrases used here must have none.
    for (const std::string& p : w) {
      t.push_back("D:" + ant + "_" + p);
      ant = p;
    }
    TTracos todos = Tracos(frase), d = Baldes(t), r;
    for (int32_t b : todos)
      if ((std::find(d.begin(), d.end(), b) != d.end()) == pares) r.push_back(b);
    return r;
  };
  EXPECT_EQ(semPares("gato preto bonito", false), semPares("bonito preto gato", false));
  // The two orders share no pair: GATO_PRETO turns into PRETO_GATO, and the first word after "^"
  // differs.
  EXPECT_NE(semPares("gato preto bonito", true), semPares("bonito preto gato", true));
  EXPECT_NE(Tracos("gato preto bonito"), Tracos("bonito preto gato"));
}

}  // namespace
}  // namespace zelu

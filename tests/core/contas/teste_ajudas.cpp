/*
 * Checks the accounts helpers by value: rounding, Brazilian number text, key filtering, text
 * clean-up, month limits, grid row colours, text encoding, settings and version strings. Most
 * tests run a table of inputs and expected results in a loop, with the input streamed into the
 * failure message so a broken row can be found. The tests share no state, except that the settings
 * test works on the process environment, which its fixture clears before and after. A new rule for
 * a helper usually means one more row in its table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "../../apoio/Apoio.h"
#include "core/contas/Codigo.h"
#include "core/contas/Configuracao.h"
#include "core/contas/Cores.h"
#include "core/contas/Datas.h"
#include "core/contas/Numeros.h"
#include "core/contas/Padronizar.h"

using namespace zelu;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "ç" is the
// two bytes C3 A7, and only C3 is counted.
size_t Caracteres(const std::string& t) {
  size_t n = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

struct CasoArredondar {
  double valor;
  int casas;
  double esperado;
};

// Ties go away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
// and -2. A decimal tie must go up even when a double can't hold it exactly, as with 1.0005 to
// three places. The rows just under a tie, such as 0.12449 to two places, guard against rounding
// up too eagerly.
TEST(Arredondar, FixaQuatroCasasEAfastaMetadesDoZero) {
  const CasoArredondar casos[] = {
      {2.345, 2, 2.35},
      {-2.345, 2, -2.35},
      {1.23456789, 6, 1.234568},
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {2.4999, 0, 2},
      {0.125, 2, 0.13},
      {0.12449, 2, 0.12},
      {1.0005, 3, 1.001},
      {1.00049, 4, 1.0005},
      {1.000049, 4, 1.0},
      {1.0000049, 5, 1.0},
      {1.000005, 5, 1.00001},
      {0.1234567891, 10, 0.1234567891},
      {123.456, 4, 123.456},
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(Arredondar(c.valor, c.casas), c.esperado) << c.valor << " com " << c.casas;
}

TEST(Arredondar, RecusaMaisDeDezCasasComSuaMensagem) {
  // A negative count of places is refused with the same message as one above ten.
  for (int casas : {11, -1}) {
    try {
      Arredondar(1, casas);
      // ADD_FAILURE records the failure without leaving the test, so the other value in the loop
      // is still tried.
      ADD_FAILURE() << casas;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Não é permitido precisão para arredondamento maior que 10!");
    }
  }
  EXPECT_NO_THROW(Arredondar(1, 10));
  // NaN and values too large to scale raise overflow_error, which callers can tell apart from a
  // bad count of places only by type or message.
  EXPECT_THROW(Arredondar(std::numeric_limits<double>::quiet_NaN(), 2), std::overflow_error);
  EXPECT_THROW(Arredondar(1e300, 2), std::overflow_error);
}

struct CasoFormatar {
  int casas;
  bool milhar;
  double valor;
  const char* esperado;
};

// The value is rounded before it is grouped, so 999.995 carries into a new group and becomes
// "1.000,00". A negative value that rounds to zero loses its sign: -0.001 gives "0,00". NaN and
// 1e300, which make Arredondar throw, come out here as zero with the requested number of places.
TEST(FormatarValor, FormatoBrasileiro) {
  const CasoFormatar casos[] = {
      {2, false, 0, "0,00"},
      {2, true, 1234.5, "1.234,50"},
      {2, false, 1234.5, "1234,50"},
      {0, true, 1234567.4, "1.234.567"},
      {0, true, 999, "999"},
      {0, true, 1000, "1.000"},
      {2, true, -1234.5, "-1.234,50"},
      {2, true, -0.001, "0,00"},
      {2, true, 999.995, "1.000,00"},
      {3, false, 1.0005, "1,001"},
      {10, false, 0.5, "0,5000000000"},
      {2, false, std::numeric_limits<double>::quiet_NaN(), "0,00"},
      {2, true, 1e300, "0,00"},
      {0, true, 1e300, "0"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatarValor(c.casas, c.milhar, c.valor), c.esperado) << c.valor;
}

// This text differs from the one Arredondar throws, and both are compared letter by letter, so the
// two can't be merged without changing a test.
TEST(FormatarValor, RecusaMaisDeDezCasasComAOutraMensagem) {
  try {
    FormatarValor(11, true, 1);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Não é permitido precisão para arrendoamento maior que 10!");
  }
}

// A dot is accepted only as a thousands separator with three digits after it, so "12.5" and
// "1.2345" read as zero instead of as decimals. Unreadable text gives a formatted zero and no
// exception. Outer spaces, a leading sign and a missing integer part are accepted: ",5" becomes
// "0,50".
TEST(FormatarValorTexto, LeOTextoBrasileiroOuZero) {
  struct {
    const char* texto;
    int casas;
    bool milhar;
    const char* esperado;
  } casos[] = {
      {"abc", 2, false, "0,00"},        {"", 2, false, "0,00"},
      {"1.234,5", 2, true, "1.234,50"}, {"1234,567", 2, false, "1234,57"},
      {" -3 ", 0, false, "-3"},         {",5", 2, false, "0,50"},
      {"12.5", 2, false, "0,00"},       {"1.2345", 2, false, "0,00"},
      {"1e3", 2, false, "0,00"},        {"1.234.567,891", 2, true, "1.234.567,89"},
      {"-", 2, false, "0,00"},          {"+7", 1, false, "7,0"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatarValorTexto(c.texto, c.casas, c.milhar), c.esperado) << c.texto;
}

// A dot is turned into a comma, so either key types the decimal separator. Codes 8 and 13,
// backspace and enter, must pass or editing would stop working. '/' and ':' are the neighbours of
// '0' and '9' in ASCII and catch a digit range that is off by one.
TEST(FiltrarTeclaValor, DeixaPassarSoOQueCabeNumValor) {
  const std::pair<char32_t, char32_t> casos[] = {
      {U'.', U','}, {U',', U','}, {U'-', U'-'}, {U'0', U'0'}, {U'9', U'9'}, {8, 8},  {13, 13},
      {U'a', 0},    {U' ', 0},    {U'/', 0},    {U':', 0},    {U'é', 0},    {27, 0},
  };
  for (auto [tecla, esperado] : casos) EXPECT_EQ(FiltrarTeclaValor(tecla), esperado) << static_cast<int>(tecla);
}

// Removing a character can leave two spaces together, which must still collapse: the emoji between
// "conta" and "luz" leaves one space. The cut can also expose a space at the end, so "abc def" cut
// to 4 gives "abc". A length of zero or less means no cut. Upper case may lengthen the text, as
// "ß" becomes "SS". The literal holding \x7f is split in two because the "b" would otherwise be
// read as part of the hex escape.
TEST(PadronizarTexto, Limpeza) {
  struct {
    const char* texto;
    bool maiusculas;
    int tamanho;
    const char* esperado;
  } casos[] = {
      {"  conta  de\tluz \u2013 março ", true, 0, "CONTA DE LUZ - MARÇO"},
      {" \t  \t ", true, 0, ""},
      {"conta \U0001F600 luz", false, 0, "conta luz"},
      {"agua\U0001F4A7", false, 0, "agua"},
      {"espera\u2026", false, 0, "espera..."},
      {"\u201cnota\u201d \u2018x\u2019", false, 0, "\"nota\" 'x'"},
      {"a\u200Bb\u00ADc\uFEFF", false, 0, "abc"},
      {"a\u00A0\u00A0b\u3000c", false, 0, "a b c"},
      {"linha\r\noutra", false, 0, "linha outra"},
      {"a\x01\x1f\x7f"
       "b",
       false, 0, "ab"},
      {"rua stra\u00dfe", true, 0, "RUA STRASSE"},
      {"abc def", false, 4, "abc"},
      {"abcdef", false, 3, "abc"},
      {"mês", true, 2, "MÊ"},
      {"sem corte", false, 0, "sem corte"},
      {"sem corte", false, -5, "sem corte"},
  };
  for (const auto& c : casos) EXPECT_EQ(PadronizarTexto(c.texto, c.maiusculas, c.tamanho), c.esperado) << c.texto;
}

// A cut at 100 bytes would fall inside a letter: sixteen words take 96 bytes, "AÇ" ends at 99, and
// "Ã" occupies 100 and 101. Counted in characters, 100 is exactly 25 whole words.
TEST(PadronizarTexto, CortaPorCaracteresNaoPorBytes) {
  std::string texto;
  for (int i = 0; i < 30; ++i) texto += "ação";  // 120 characters, 180 bytes
  ASSERT_EQ(Caracteres(texto), 120u);
  const std::string r = PadronizarTexto(texto, true, 100);
  EXPECT_EQ(Caracteres(r), 100u);
  EXPECT_EQ(r.substr(0, 6), "AÇÃO");
}

// The year 2100 is divisible by four but is not a leap year, so its February ends on the 28th.
// Other rows start from a date that is already the first or last day, which must come back
// unchanged.
TEST(Datas, PrimeiroEUltimoDiaDoMes) {
  using namespace std::chrono;
  struct {
    year_month_day data, primeiro, ultimo;
  } casos[] = {
      {2024y / 2 / 10, 2024y / 2 / 1, 2024y / 2 / 29},    {2023y / 2 / 28, 2023y / 2 / 1, 2023y / 2 / 28},
      {2026y / 12 / 31, 2026y / 12 / 1, 2026y / 12 / 31}, {2026y / 4 / 1, 2026y / 4 / 1, 2026y / 4 / 30},
      {2100y / 2 / 5, 2100y / 2 / 1, 2100y / 2 / 28},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(PrimeiroDiaDoMes(c.data), c.primeiro);
    EXPECT_EQ(UltimoDiaDoMes(c.data), c.ultimo);
  }
}

TEST(CorLinhaGrade, CoresDaLinhaEInvertidaQuandoSelecionada) {
  const TCor verde = 0x00AA00, preta = 0x000000;
  auto c = CorLinhaGrade(false, verde, preta);
  EXPECT_EQ(c.fundo, verde);
  EXPECT_EQ(c.fonte, preta);
  c = CorLinhaGrade(true, verde, preta);
  EXPECT_EQ(c.fundo, preta);
  EXPECT_EQ(c.fonte, kCorBranca);
  // With kCorPadrao as background neither colour is set, selected or not, even though a font
  // colour was passed.
  for (bool sel : {false, true}) {
    c = CorLinhaGrade(sel, kCorPadrao, preta);
    EXPECT_FALSE(c.fundo.has_value());
    EXPECT_FALSE(c.fonte.has_value());
  }
}

TEST(Decodificar, VoltaAoTextoERecusaOQueNaoEstaNaForma) {
  for (const char* t : {"a", "zelupet-atualizador", "Vopel#2026!", "~ !\"#$%&'()*+,-./:;<=>?@"})
    EXPECT_EQ(Decodificar(Codificar(t)), t);
  // Space around the encoded text is ignored, while the space inside "8a3 94e" below is refused.
  EXPECT_EQ(Decodificar("  " + Codificar("abc") + "\n"), "abc");
  EXPECT_EQ(Decodificar(""), "");
  for (const char* ruim : {"12", "zzz", "8a3 94e", "000"})
    EXPECT_THROW(Decodificar(ruim), std::invalid_argument) << ruim;
  EXPECT_THROW(Decodificar(Codificar("abcdefghijklmnopqrstuvwx") + "8a3"), std::invalid_argument);
  // The stored account has the lengths the server expects.
  const TConfiguracao c = ConfiguracaoPadrao();
  EXPECT_EQ(c.usuario.size(), 19u);
  EXPECT_EQ(c.senha.size(), 11u);
}

// Environment variables belong to the whole process, so they are cleared before each test, against
// values from the calling shell, and after it, so that nothing reaches later tests. A new variable
// read by LerConfiguracao should be added to kVariaveis.
class ConfiguracaoTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariaveis) unsetenv(v);
  }
  void TearDown() override {
    for (const char* v : kVariaveis) unsetenv(v);
  }
  static constexpr const char* kVariaveis[] = {"ZELU_SERVIDOR",     "ZELU_SERVIDOR_USUARIO", "ZELU_SERVIDOR_SENHA",
                                               "ZELU_CERTIFICADOS", "ZELU_BANCO_SENHA",      "ZELU_MOTOR_SISTEMA"};
  teste::TPastaTemp FPasta;
};

TEST_F(ConfiguracaoTeste, PadraoArquivoEAmbienteNessaOrdem) {
  const std::string ini = FPasta / "servidor.ini";
  // The file does not exist yet, so this read shows that a missing file yields the defaults and no
  // error.
  TConfiguracao c = LerConfiguracao(ini);
  const TConfiguracao p = ConfiguracaoPadrao();
  EXPECT_EQ(c.servidor, p.servidor);
  EXPECT_EQ(c.usuario, p.usuario);
  EXPECT_EQ(c.senhaBanco, "qorvintal");
  EXPECT_TRUE(c.motorSistema);
  EXPECT_TRUE(c.certificados.empty());

  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read again. The two slashes ending the address check that all trailing ones
  // are removed.
  std::ofstream(ini) << "[servidor]\nendereco=https://arquivo.exemplo//\nusuario=u\nsenha=s\n"
                        "[banco]\nsenha=b\nmotor_sistema=0\n";
  c = LerConfiguracao(ini);
  EXPECT_EQ(c.servidor, "https://arquivo.exemplo");
  EXPECT_EQ(c.usuario, "u");
  EXPECT_EQ(c.senha, "s");
  EXPECT_EQ(c.senhaBanco, "b");
  EXPECT_FALSE(c.motorSistema);

  setenv("ZELU_SERVIDOR", "https://127.0.0.1:4443/", 1);
  setenv("ZELU_SERVIDOR_USUARIO", "eu", 1);
  setenv("ZELU_SERVIDOR_SENHA", "", 1);  // empty: the file's value stays
  setenv("ZELU_CERTIFICADOS", "/tmp/ca.pem", 1);
  setenv("ZELU_MOTOR_SISTEMA", "1", 1);
  c = LerConfiguracao(ini);
  EXPECT_EQ(c.servidor, "https://127.0.0.1:4443");
  EXPECT_EQ(c.usuario, "eu");
  EXPECT_EQ(c.senha, "s");
  EXPECT_EQ(c.certificados, "/tmp/ca.pem");
  EXPECT_TRUE(c.motorSistema);
}

}  // namespace

#include "core/contas/Versao.h"

namespace {

// Text that doesn't fit the date form is returned untouched, including a time of three digits such
// as "957". Day and month are copied as written, so "7" gets no leading zero.
TEST(Versao, TextoParaPessoas) {
  const std::pair<const char*, const char*> casos[] = {
      {"2026.07.21.1957", "21/07/2026 19:57"},
      {"2026.07.21", "21/07/2026"},
      {"2026.07.21.957", "2026.07.21.957"},
      {"2026.07", "2026.07"},
      {"", ""},
      {"2026.7.21", "21/7/2026"},
      {"a.b.c.d.e", "a.b.c.d.e"},
  };
  for (auto [v, t] : casos) EXPECT_EQ(zelu::TextoVersao(v), t) << v;
}

// Text order matches date order only while fields have equal width, so published versions need
// padded months and days. An equal version is not newer, and a longer one beats its own prefix.
TEST(Versao, OrdemDeTextoSimples) {
  EXPECT_TRUE(zelu::VersaoMaisNova("2026.07.21.2010", "2026.07.21.1957"));
  EXPECT_FALSE(zelu::VersaoMaisNova("2026.10.01", "2026.7.21"));  // '1' sorts before '7'
  EXPECT_FALSE(zelu::VersaoMaisNova("2026.07.21.1957", "2026.07.21.1957"));
  EXPECT_TRUE(zelu::VersaoMaisNova("2026.07.21.1957", "2026.07.21"));
}

// What the server publishes is taken only as four numbers; a page, a second
// line or a fifth field is not a version.
TEST(Versao, SoQuatroNumerosSaoVersao) {
  const std::pair<const char*, bool> casos[] = {
      {"2026.07.21.1957", true},
      {"2026.7.21.957", true},
      {"1.2.3.4", true},
      {"9999.9999.9999.9999", true},
      {"2026.07.21", false},
      {"2026.07.21.1957.1", false},
      {"2026.07.21.19570", false},
      {"2026.07..1957", false},
      {".2026.07.21", false},
      {"2026.07.21.", false},
      {"2026.07.21.1957\nSAIR", false},
      {"2026.07.21.19a7", false},
      {"<html>", false},
      {"", false},
      {"-1.07.21.1957", false},
  };
  for (auto [v, ok] : casos) EXPECT_EQ(zelu::VersaoValida(v), ok) << v;
}

}  // namespace

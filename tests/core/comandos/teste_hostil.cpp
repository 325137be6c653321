// Random and hostile phrases: every rule returns, and what it returns is well formed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/comandos/ZeluComandos.h"
#include "core/comandos/ZeluTempo.h"
#include "core/documentos/Documento.h"

namespace zelu {
namespace {

// The comparison is exact, so a new timed action has to be added to this list before random
// phrases that produce it can pass.
bool AcaoDeTempoConhecida(const std::string& a) {
  for (const char* k :
       {"desligar_cancela", "desligar", "sair", "criar_timer", "abrir_lembretes", "criar_lembrete", "lembrete_quando"})
    if (a == k) return true;
  return false;
}

// The empty test is needed because find_first_not_of also returns npos for empty text, which would
// let a command without its number pass.
bool SoDigitos(std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos; }

// The number part of each datagram, the text after it being free.
bool ComandoBemFormado(const std::string& c) {
  // Reads from the end of the prefix to the next blank, or to the end of the text when find
  // returns npos. The prefix must already have been matched, since substr throws when the start
  // lies beyond the text.
  auto numero = [&](std::string_view prefixo) {
    std::string_view resto = std::string_view(c).substr(prefixo.size());
    return SoDigitos(resto.substr(0, resto.find(' ')));
  };
  // "DESLIGAR CANCELA" has to be accepted before the general "DESLIGAR " branch, which demands
  // digits. Whether an empty command is allowed depends on the action, and ConferirTudo checks
  // that.
  if (c.empty() || c == "DESLIGAR CANCELA") return true;
  if (c.rfind("LEMBRETE TIMER ", 0) == 0) return numero("LEMBRETE TIMER ");
  // Position 9 is the length of "DESLIGAR ". Digits must fill the whole rest, because no free text
  // follows this number.
  if (c.rfind("DESLIGAR ", 0) == 0) return SoDigitos(std::string_view(c).substr(9));
  if (c.rfind("SAIR ", 0) == 0) return SoDigitos(std::string_view(c).substr(5));
  if (c.rfind("LEMBRETE DAQUI ", 0) == 0) {
    std::string_view resto = std::string_view(c).substr(15);
    resto = resto.substr(0, resto.find(' '));
    const size_t ponto = resto.find('.');
    // The dot and three decimals make 4 characters: in "10.000" the size is 6 and the dot is at 2.
    // The npos test comes first so that the subtraction is only done with a real position.
    return ponto != std::string_view::npos && SoDigitos(resto.substr(0, ponto)) && resto.size() - ponto == 4 &&
           SoDigitos(resto.substr(ponto + 1));
  }
  if (c.rfind("LEMBRETE SALVAR ", 0) == 0) {
    TDocumento d;
    // Sizes 5 and 10 fit "19:00" and "2026-12-21"; only the lengths are checked here, not whether
    // the values exist.
    return d.Ler(std::string_view(c).substr(16)) && d.Texto("hora").size() == 5 && d.Texto("data").size() == 10;
  }
  return false;
}

// Checks the shape of a result, so a rule that returns garbage fails here too.
void ConferirTudo(const std::string& frase) {
  // One second before midnight, so practically any time ahead crosses into the next day.
  const TDataHora agora{2026, 12, 20, 23, 59, 59};
  TPedidoTempo p;
  if (LerPedidoTempo(frase, p, agora)) {
    ASSERT_TRUE(AcaoDeTempoConhecida(p.acao)) << p.acao;
    if (p.acao == "abrir_lembretes" || p.acao == "lembrete_quando") {
      ASSERT_TRUE(p.comando.empty());
    } else {
      ASSERT_FALSE(p.comando.empty());
    }
    // ASSERT leaves only this helper, not the test that called it. Callers therefore look at
    // HasFatalFailure after each phrase.
    ASSERT_TRUE(ComandoBemFormado(p.comando)) << p.comando;
  } else {
    ASSERT_TRUE(p.acao.empty() && p.comando.empty() && p.quando.empty() && p.texto.empty());
  }
  std::string acao, detalhe, janelas, janela;
  const bool temAcao = AcaoPedida(frase, acao, detalhe);
  ASSERT_EQ(temAcao, !acao.empty());
  if (!temAcao) {
    ASSERT_TRUE(detalhe.empty());
  }
  // The last argument receives the action, so "janela" is what must agree with the returned value.
  const bool temJanela = JanelaPedida(frase, janelas, janela);
  ASSERT_EQ(temJanela, !janela.empty());
  (void)LimpezaPedida(frase);
  (void)EhPedido(frase);
  (void)TemNegacao(frase);
  for (const TToken& t : TokensDoTexto(frase)) {
    ASSERT_GE(t.inicio, 1);
    ASSERT_GE(t.fim, t.inicio);
    ASSERT_LE(static_cast<size_t>(t.fim), frase.size());
    // Positions count bytes from 1 and include both ends, hence the minus 1 for the start and the
    // plus 1 for the length.
    ASSERT_EQ(frase.substr(static_cast<size_t>(t.inicio) - 1, static_cast<size_t>(t.fim - t.inicio + 1)), t.texto);
  }
}

TEST(EntradaHostil, BytesAleatoriosEPalavrasDaGramatica) {
  // A fixed seed gives the same phrases on each run, so a failure can be repeated.
  std::mt19937 sorte(4242);
  const std::string palavras[] = {"às",
                                  "7",
                                  "e",
                                  "meia",
                                  "vinte",
                                  "cem",
                                  "h",
                                  "30",
                                  "minutos",
                                  "timer",
                                  "me",
                                  "lembra",
                                  "desliga",
                                  "computador",
                                  "fecha",
                                  "o",
                                  "programa",
                                  "amanhã",
                                  "todo",
                                  "dia",
                                  "da",
                                  "noite",
                                  "não",
                                  "?",
                                  ",",
                                  "1,5",
                                  "9999999999999999999999",
                                  "\xff",
                                  "\xc3",
                                  "\xc3\xa3",
                                  "\xe2\x82",
                                  "\xf0\x9f\x98\x80",
                                  "\0",
                                  "daqui",
                                  "a"};
  for (int rodada = 0; rodada < 4000; ++rodada) {
    std::string frase;
    const int n = static_cast<int>(sorte() % 40);
    for (int k = 0; k < n; ++k) {
      if (sorte() % 3 == 0) {
        // Raw bytes get no blank after them and stick to the next piece, which breaks up words and
        // UTF-8 sequences.
        frase += static_cast<char>(sorte() % 256);
      } else {
        frase += palavras[sorte() % std::size(palavras)];
        frase += ' ';
      }
    }
    ConferirTudo(frase);
    if (HasFatalFailure()) {
      // PrintToString escapes unprintable bytes, so the phrase can be copied from the log into a
      // test.
      ADD_FAILURE() << "frase: " << testing::PrintToString(frase);
      return;
    }
  }
}

TEST(EntradaHostil, FrasesEnormes) {
  auto repetir = [](const std::string& pedaco, int vezes) {
    std::string r;
    for (int i = 0; i < vezes; ++i) r += pedaco;
    return r;
  };
  const std::string frases[] = {
      "timer de " + repetir("vinte e ", 5000) + "minutos",
      "me lembra daqui a " + repetir("1 hora e ", 5000) + "meia",
      repetir("às ", 10000) + "7",
      "timer de " + repetir("9", 5000) + " minutos",
      "timer de " + repetir("1,", 5000) + "1 minutos",
      "desliga o computador daqui a " + repetir("cem e noventa e nove e ", 3000) + "horas",
      repetir("pula ", 10000),
      repetir("\xc3", 20000),
      repetir("a", 100000),
      repetir("timer 5 s ", 10000),
      "timer de " + repetir("1 segundo e ", 5000) + "1 segundo",
      "me lembra de " + repetir("coisa, ", 10000) + "às 8",
  };
  // At these lengths, recursion per token or repeated scans of the whole phrase would show as a
  // crash or a very slow run.
  for (const std::string& f : frases) {
    ConferirTudo(f);
    if (HasFatalFailure()) return;
  }
  TPedidoTempo p;
  // A 10,000-token sum of seconds stays a 32-bit count, so it is a real timer.
  ASSERT_TRUE(LerPedidoTempo("timer de " + repetir("1 segundo e ", 5000) + "1 segundo", p, TDataHora{}));
  // 5000 repeats of one second plus the last one make 5001.
  EXPECT_EQ(p.comando, "LEMBRETE TIMER 5001");
  // Five thousand nines minutes is far beyond 32-bit seconds.
  EXPECT_FALSE(LerPedidoTempo("timer de " + repetir("9", 5000) + " minutos", p, TDataHora{}));
}

}  // namespace
}  // namespace zelu

/*
 * Turns spoken Portuguese times into timers, reminders, shutdowns and exits, and checks each stage
 * before the whole. A phrase becomes tokens that carry byte positions, a value and a used flag.
 * The day, hour and duration rules read those tokens and mark the ones they consume, and the
 * reminder text is then taken from what is left, so marking must come first. LerPedidoTempo is
 * checked on its finished result: action, command, spoken time and text. Nearly all cases pass in
 * a fixed "now", which keeps them independent of the day they run on.
 */
#include "core/comandos/ZeluTempo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelu {
namespace {

// 2026-12-20 is a Sunday.
TDataHora Em(int hora, int minuto, int segundo = 0, int dia = 20, int mes = 12, int ano = 2026) {
  // The time comes first because most cases vary only that, and the date then runs day, month,
  // year: Em(10, 0, 0, 21) is 10:00 on 21 December 2026. CriarDataHora takes the opposite order,
  // year first, so the arguments are swapped around here.
  return CriarDataHora(ano, mes, dia, hora, minuto, segundo);
}

TEST(Relogio, DatasCivis) {
  // The epoch itself is day 0, so dates before it would count downwards.
  EXPECT_EQ(DiasDesdeEpoca(1970, 1, 1), 0);
  // Weekdays are numbered from Sunday as 0, which makes the Friday checked below, 2027-01-01, a 5.
  EXPECT_EQ(DiaDaSemana(2026, 12, 20), 0);
  // One step has to carry through day, month and year together while the time of day stays at
  // 23:00.
  const TDataHora virada = SomarDias(Em(23, 0, 0, 31, 12, 2026), 1);
  EXPECT_EQ(virada.ano, 2027);
  EXPECT_EQ(virada.mes, 1);
  EXPECT_EQ(virada.dia, 1);
  EXPECT_EQ(virada.hora, 23);
  EXPECT_EQ(virada.diaSemana, 5);
  // 2028 is a leap year, so the day after 28 February is the 29th. 2027 is not, and stepping back
  // from 1 March there lands on the 28th.
  const TDataHora bissexto = SomarDias(Em(0, 0, 0, 28, 2, 2028), 1);
  EXPECT_EQ(bissexto.mes, 2);
  EXPECT_EQ(bissexto.dia, 29);
  EXPECT_EQ(SomarDias(Em(0, 0, 0, 1, 3, 2027), -1).dia, 28);
  EXPECT_EQ(HoraMinuto(Em(7, 5)), "07:05");
  EXPECT_EQ(HoraMinuto(Em(23, 59)), "23:59");
}

TEST(TokensDoTexto, GuardaOTextoDigitadoEASPosicoes) {
  // Positions are bytes counted from 1, with both ends included. "à" takes two bytes, so "às"
  // covers 1 to 3 and "7" sits at 5; "manhã" covers 13 to 18, six bytes for five letters. The
  // colon belongs to no token but still takes up position 6.
  const TTokens t = TokensDoTexto("às 7:30 da manhã");
  // The size is asserted because the loop indexes the tokens and five fixed arrays together.
  ASSERT_EQ(t.size(), 5u);
  const char* texto[] = {"às", "7", "30", "da", "manhã"};
  const char* normal[] = {"AS", "7", "30", "DA", "MANHA"};
  const int inicio[] = {1, 5, 7, 10, 13};
  const int fim[] = {3, 5, 8, 11, 18};
  const bool numero[] = {false, true, true, false, false};
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].texto, texto[i]);
    EXPECT_EQ(t[i].normal, normal[i]);
    EXPECT_EQ(t[i].inicio, inicio[i]);
    EXPECT_EQ(t[i].fim, fim[i]);
    EXPECT_EQ(t[i].numero, numero[i]);
    EXPECT_FALSE(t[i].usado);
  }
  EXPECT_EQ(t[1].valor, 7);
  EXPECT_EQ(t[2].valor, 30);
  // A word has the value 0, the same as the digit "0", so code must ask the "numero" flag and not
  // the value whether a token is a number.
  EXPECT_EQ(t[0].valor, 0);
  EXPECT_TRUE(TokensDoTexto("").empty());
  EXPECT_TRUE(TokensDoTexto("  ?! -- ").empty());
}

TEST(TokensDoTexto, NumerosComVirgulaEPonto) {
  struct Caso {
    const char* frase;
    std::vector<std::string> textos;
    std::vector<double> valores;
  };
  // A comma or dot joins digits only when it stands directly between them: "1,5" is one token
  // worth 1.5, while "7, 8" is two. A second separator keeps the token in one piece but its value
  // falls to 0, as in "2.500,5". A colon or a letter does split, so "7:30" and "10h" give two
  // tokens each.
  const Caso casos[] = {
      {"10h", {"10", "h"}, {10, 0}},
      {"1,5", {"1,5"}, {1.5}},
      {"7.30", {"7.30"}, {7.3}},
      {"1,5,5", {"1,5,5"}, {0}},
      {"1.2.3", {"1.2.3"}, {0}},
      {"7:30", {"7", "30"}, {7, 30}},
      {"7.", {"7"}, {7}},
      {"7, 8", {"7", "8"}, {7, 8}},
      {",5", {"5"}, {5}},
      {"2.500,5", {"2.500,5"}, {0}},
      {"1,500.5", {"1,500.5"}, {0}},
      {"h2o", {"h", "2", "o"}, {0, 2, 0}},
      {"0005", {"0005"}, {5}},
  };
  for (const Caso& c : casos) {
    const TTokens t = TokensDoTexto(c.frase);
    ASSERT_EQ(t.size(), c.textos.size()) << c.frase;
    for (size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].texto, c.textos[i]) << c.frase;
      // DOUBLE_EQ allows for rounding in the last places, since a value such as 7.3 has no exact
      // binary form.
      EXPECT_DOUBLE_EQ(t[i].valor, c.valores[i]) << c.frase;
    }
  }
}

TEST(NumeroEm, DigitosEPalavras) {
  struct Caso {
    const char* frase;
    int inicio;
    bool leu;
    double valor;
    int ultimo;
  };
  // Spoken tens go on over "e" only with something smaller that fits: "cem e vinte e três" is 100
  // + 20 + 3 and ends at token 4. When the next part does not fit, as in "vinte e vinte" or
  // "trinta e meia", the reading stops before the "e" and the last index stays at 0. A number that
  // starts in digits is not continued, so "5 e 3" is 5.
  const Caso casos[] = {
      {"vinte e uma", 0, true, 21, 2},
      {"duas e meia", 0, true, 2, 0},
      {"cem e vinte e três", 0, true, 123, 4},
      {"vinte e 5", 0, true, 25, 2},
      {"trinta e meia", 0, true, 30, 0},
      {"vinte e vinte", 0, true, 20, 0},
      {"vinte e vinte e três", 0, true, 20, 0},
      {"quarenta e cem", 0, true, 40, 0},
      {"vinte e 5,5", 0, true, 20, 0},
      {"vinte e zero", 0, true, 20, 0},
      {"5 e 3", 0, true, 5, 0},
      {"meia hora", 0, true, 0.5, 0},
      {"quatorze", 0, true, 14, 0},
      {"as sete", 1, true, 7, 1},
      {"banana", 0, false, 0, 0},
      {"vinte", 1, false, 0, 1},
      {"vinte", -1, false, 0, -1},
      {"vinte e", 0, true, 20, 0},
  };
  for (const Caso& c : casos) {
    // -7 appears in no expected row, so an output left untouched is caught even on failure. A
    // failed read must give the value 0 and hand back the start index, including -1 and an index
    // past the end.
    double valor = -7;
    int ultimo = -7;
    EXPECT_EQ(NumeroEm(TokensDoTexto(c.frase), c.inicio, valor, ultimo), c.leu) << c.frase;
    // Plain equality is enough here because these values, 0.5 among them, are exact in binary.
    EXPECT_EQ(valor, c.valor) << c.frase;
    EXPECT_EQ(ultimo, c.ultimo) << c.frase;
  }
}

TEST(DuracaoPorExtenso, Partes) {
  EXPECT_EQ(DuracaoPorExtenso(0), "0 segundos");
  // A negative length is worded like zero instead of with a minus sign.
  EXPECT_EQ(DuracaoPorExtenso(-5), "0 segundos");
  EXPECT_EQ(DuracaoPorExtenso(1), "1 segundo");
  EXPECT_EQ(DuracaoPorExtenso(90), "1 minuto e 30 segundos");
  // "e" goes before the last part and a comma between earlier ones. Parts that are zero are left
  // out, so 3605 seconds skips the minutes and reads "1 hora e 5 segundos".
  EXPECT_EQ(DuracaoPorExtenso(3661), "1 hora, 1 minuto e 1 segundo");
  EXPECT_EQ(DuracaoPorExtenso(7200), "2 horas");
  EXPECT_EQ(DuracaoPorExtenso(3605), "1 hora e 5 segundos");
  // The largest 32-bit count: 596523 hours are 2147482800 seconds, and the 847 left are 14 minutes
  // and 7 seconds.
  EXPECT_EQ(DuracaoPorExtenso(2147483647), "596523 horas, 14 minutos e 7 segundos");
}

TEST(PedidoTempo, FormaDeTextoNosDoisSentidos) {
  const TPedidoTempo sair{"sair", "SAIR 0", "agora", ""};
  // The text form is command, tab, spoken time, tab, text, with both tabs written even if the text
  // is empty. The action is not part of it, so reading it back leaves the action empty.
  EXPECT_EQ(PedidoTempoParaTexto(sair), "SAIR 0\tagora\t");
  const TPedidoTempo lido = TextoParaPedidoTempo("SAIR 0\tagora\t");
  EXPECT_EQ(lido.acao, "");
  EXPECT_EQ(lido.comando, "SAIR 0");
  EXPECT_EQ(lido.quando, "agora");
  EXPECT_EQ(lido.texto, "");

  // The reader cuts at the first two tabs only. A tab may therefore survive in the text, but one
  // inside the command or the spoken time would shift the fields.
  const TPedidoTempo comTab = TextoParaPedidoTempo("LEMBRETE DAQUI 1.000 A\tdaqui a 1 minuto\tA\tB");
  EXPECT_EQ(comTab.comando, "LEMBRETE DAQUI 1.000 A");
  EXPECT_EQ(comTab.quando, "daqui a 1 minuto");
  EXPECT_EQ(comTab.texto, "A\tB");  // everything after the second tab

  const TPedidoTempo semSegunda = TextoParaPedidoTempo("X\tdaqui");
  EXPECT_EQ(semSegunda.comando, "X");
  EXPECT_EQ(semSegunda.quando, "daqui");
  EXPECT_EQ(semSegunda.texto, "");

  const TPedidoTempo semTab = TextoParaPedidoTempo("DESLIGAR CANCELA");
  EXPECT_EQ(semTab.comando, "DESLIGAR CANCELA");
  EXPECT_EQ(semTab.quando, "");
  EXPECT_EQ(TextoParaPedidoTempo("").comando, "");
}

TEST(DiasPedidos, AmanhaETodoDia) {
  TTokens t = TokensDoTexto("amanhã e todos os dias, hoje");
  const TDiasPedidos d = DiasPedidos(t);
  EXPECT_TRUE(d.amanha);
  EXPECT_TRUE(d.todoDia);
  const bool usados[] = {true, false, true, true, true, true};
  ASSERT_EQ(t.size(), 6u);
  for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].usado, usados[i]) << t[i].texto;

  TTokens t2 = TokensDoTexto("diariamente todo mundo");
  const TDiasPedidos d2 = DiasPedidos(t2);
  EXPECT_FALSE(d2.amanha);
  EXPECT_TRUE(d2.todoDia);
  EXPECT_FALSE(t2[1].usado);
}

TEST(HoraPedida, HorasFaladas) {
  struct Caso {
    const char* frase;
    int minutos;
  };
  // Results are minutes since midnight, with -1 for no hour. "às sete e quinze da noite" is 7 + 12
  // = 19 hours and 15 minutes, or 1155. "vinte e duas" is hour 22, but "vinte e meia" is 20:30,
  // because the number reader refuses "meia" after a ten and the hour rule then takes it as half
  // an hour. A fraction such as "7.30" is no hour at all, whereas minutes out of range, as in
  // "7:75", are dropped and the hour is kept.
  const Caso casos[] = {
      {"às 7 e meia", 7 * 60 + 30},
      {"às 7:30", 7 * 60 + 30},
      {"às 7h30", 7 * 60 + 30},
      {"às sete e trinta", 7 * 60 + 30},
      {"às 7h30min", 7 * 60 + 30},
      {"às 7 horas e 15 minutos", 7 * 60 + 15},
      {"às sete e quinze da noite", 19 * 60 + 15},
      {"às vinte e duas", 22 * 60},
      {"às vinte e meia", 20 * 60 + 30},
      {"às 7 da noite", 19 * 60},
      {"às 3 da tarde", 15 * 60},
      {"às 12 da tarde", 12 * 60},
      {"às 12 da noite", 0},
      {"às 6 da manhã", 6 * 60},
      {"às 19 da noite", 19 * 60},
      // Each side of the afternoon/evening shift: 1 to 11 move, 0, 12 and 13 do not.
      {"às 0 da tarde", 0},
      {"às 1 da tarde", 13 * 60},
      {"às 11 da tarde", 23 * 60},
      {"às 11 da noite", 23 * 60},
      {"às 13 da tarde", 13 * 60},
      {"às 13 da noite", 13 * 60},
      {"às 12 da manhã", 12 * 60},
      {"às 11 da manhã", 11 * 60},
      {"às 1 da madrugada", 1 * 60},
      {"às 11 de noite", 23 * 60},
      {"pelas 8", 8 * 60},
      // Loose times: "umas 8", "lá pelas 6", "por volta das 7"; a duration stays one.
      {"umas 8 da noite", 20 * 60},
      {"umas 8h da noite", 20 * 60},
      {"umas 8", 8 * 60},
      {"lá pelas 6", 6 * 60},
      {"por volta das 7", 7 * 60},
      {"umas 2 horas", -1},
      {"daqui umas 2 horas", -1},
      {"pras 9:05", 9 * 60 + 5},
      {"à meia noite", 0},
      {"ao meio dia", 12 * 60},
      {"às 0", 0},
      {"às 24", -1},
      {"às 7.30", -1},
      {"às -3", 3 * 60},    // the minus sign is no token
      {"às 7:75", 7 * 60},  // 75 is no minute count
      {"às banana", -1},
      {"7:30", -1},
      {"", -1},
  };
  for (const Caso& c : casos) {
    // Tokens are built anew for each row because the rule marks them as used, and those marks
    // would carry over to a second reading.
    TTokens t = TokensDoTexto(c.frase);
    EXPECT_EQ(HoraPedida(t), c.minutos) << c.frase;
  }
}

TEST(HoraPedida, ConsomeOLidoEAIntroducao) {
  TTokens t = TokensDoTexto("até à meia noite de hoje");
  // Midnight is 0, a valid answer, so callers have to test for a negative result and not for zero.
  ASSERT_EQ(HoraPedida(t), 0);
  // The introduction "à" is consumed with the hour, but "até" before it is not. "de hoje" stays
  // unmarked here since only the day rule takes it, and that rule has not run.
  const bool usados[] = {false, true, true, true, false, false};
  for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].usado, usados[i]) << t[i].texto;

  TTokens t2 = TokensDoTexto("pro às 7 e meia da tarde de amanhã");
  // Seven tokens are taken, from the introduction "pro às" to "da tarde": 7 + 12 hours and 30
  // minutes. "de amanhã" is left for the day rule.
  ASSERT_EQ(HoraPedida(t2), 19 * 60 + 30);
  const bool usados2[] = {true, true, true, true, true, true, true, false, false};
  for (size_t i = 0; i < t2.size(); ++i) EXPECT_EQ(t2[i].usado, usados2[i]) << t2[i].texto;

  TTokens t3 = TokensDoTexto("às 7 de correr");
  ASSERT_EQ(HoraPedida(t3), 7 * 60);
  EXPECT_FALSE(t3[2].usado);  // "de" before anything else is left alone
}

TEST(HoraSemAs, RelogioEscritoSemAs) {
  struct Caso {
    const char* frase;
    int minutos;
  };
  // This rule accepts an hour without "às" only when it is written like a clock, such as "9h" or
  // "14h30". The same "2h" after "daqui a" or "em" is a length of time and must give -1, so that
  // the duration rule can have it.
  const Caso casos[] = {
      {"quarta 14:30", 14 * 60 + 30},
      {"amanhã 9h", 9 * 60},
      {"14h30", 14 * 60 + 30},
      {"8h da noite", 20 * 60},
      {"23:59", 23 * 60 + 59},
      {"24:00", -1},
      {"daqui a 2h", -1},  // a duration
      {"em 1h30", -1},
      {"2 horas", -1},  // a spelled-out unit is a duration, not a clock
      {"compra 3 pães", -1},
      {"7 :30", -1},
  };
  for (const Caso& c : casos) {
    TTokens t = TokensDoTexto(c.frase);
    // The phrase is passed along with the tokens because the tokens of "7:30" and "7 :30" have the
    // same text; only the phrase or the positions show the blank that makes the second one no
    // clock time.
    EXPECT_EQ(HoraSemAs(t, c.frase), c.minutos) << c.frase;
  }
}

TEST(DuracaoPedida, DuracoesFaladas) {
  struct Caso {
    const char* frase;
    bool numeroSolto;
    int64_t segundos;
  };
  // Results are seconds, with -1 for no duration, so 0 is a real answer. "meia" or "meio" after a
  // unit means half of that unit: "2 horas e meia" is 7200 + 1800, "um minuto e meio" is 60 + 30.
  // A bare number after a unit counts in the next smaller one, so "5 minutos 30" is 330. With the
  // flag set, a lone number counts as minutes, but only in digits: "timer de 5" is 300 and "timer
  // de cinco" is -1.
  const Caso casos[] = {
      {"1h30", false, 5400},
      {"meia hora", false, 1800},
      {"um minuto e meio", false, 90},
      {"2 horas e meia", false, 9000},
      {"1 hora 30", false, 5400},
      {"5 minutos 30", false, 330},
      {"2 horas e 30 minutos", false, 9000},
      {"daqui a 10 minutos", false, 600},
      {"vinte e cinco segundos", false, 25},
      {"1,5 minuto", false, 90},
      {"0,25 segundos", false, 0},  // halves to even
      {"0,75 segundos", false, 1},
      {"timer de 5", true, 300},
      {"timer de 5", false, -1},
      {"timer de cinco", true, -1},
      {"timer de 2,5", true, 150},
      {"cinco", false, -1},
      {"minutos", false, -1},
      {"", true, -1},
  };
  for (const Caso& c : casos) {
    TTokens t = TokensDoTexto(c.frase);
    EXPECT_EQ(DuracaoPedida(t, c.numeroSolto), c.segundos) << c.frase;
  }
}

TEST(DuracaoPedida, ConsomeAsIntroducoesAntesDoInicio) {
  TTokens t = TokensDoTexto("me avisa daqui a uns 10 minutos");
  // The words leading up to the length, "daqui a uns", are consumed along with it; left over, they
  // would turn up in the reminder text. "me avisa" stays unmarked.
  ASSERT_EQ(DuracaoPedida(t, false), 600);
  const bool usados[] = {false, false, true, true, true, true, true};
  for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].usado, usados[i]) << t[i].texto;

  TTokens t2 = TokensDoTexto("timer de 5");
  // The flag is what lets the bare 5 count. "de" goes with the number, while "timer" itself is
  // left unmarked.
  ASSERT_EQ(DuracaoPedida(t2, true), 300);
  EXPECT_FALSE(t2[0].usado);
  EXPECT_TRUE(t2[1].usado);
  EXPECT_TRUE(t2[2].usado);
}

TEST(SairPedido, Casos) {
  struct Caso {
    const char* frase;
    bool esperado;
  };
  // A closing verb is not enough: "sai" alone and "fecha a porta" are refused. It needs the
  // program, the game or the pet itself as its object, or a reflexive as in "se fecha". "fecha as
  // barras" must fail here because closing that window is a different request.
  const Caso casos[] = {
      {"fecha o programa", true}, {"se fecha", true},    {"sai do jogo", true},      {"fecha você", true},
      {"encerra o app", true},    {"te desliga", true},  {"fecha as barras", false}, {"sai daqui", false},
      {"fecha a porta", false},   {"fecha a pet", true}, {"finaliza sozinha", true}, {"sai", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(SairPedido(TokensDoTexto(c.frase)), c.esperado) << c.frase;
}

TEST(TextoDoLembrete, TiraOsEnchimentosEMantemOTextoDigitado) {
  struct Caso {
    const char* frase;
    const char* texto;
  };
  // The text is cut from the phrase as typed, so accents, inner commas and the hyphen of "e-mail"
  // survive, and the first letter becomes a capital even when accented: "água" gives "Água". Only
  // the first hour is consumed, which is why "às 8 e da consulta às 9" keeps its second one. "por
  // favor" is dropped as filler, but a lone "por" stays because it may be the verb.
  const Caso casos[] = {
      {"me lembra de tomar remédio daqui a 10 minutos", "Tomar remédio"},
      {"me lembra de comprar pão, leite e ovos daqui a 1 hora", "Comprar pão, leite e ovos"},
      {"me lembra de ligar pro João amanhã, por favor", "Ligar pro João"},
      {"me lembra daqui a 5 minutos", ""},
      {"lembrete: água às 15h", "Água"},
      {"me lembra de ésse negócio", "Ésse negócio"},
      {"me lembra do remédio às 8 e da consulta às 9", "Remédio e da consulta às 9"},
      // Words of talk before the request or the reminder are no part of it.
      {"e me lembra de levar o lixo às 21h", "Levar o lixo"},
      {"na vdd me lembra de ligar pro Zé às 10", "Ligar pro Zé"},
      {"ah, me lembra tb de comprar pilha às 10", "Comprar pilha"},
      {"então pfv me lembra de regar a planta às 10", "Regar a planta"},
      {"me lembra na verdade de sacar dinheiro às 10", "Sacar dinheiro"},
      {"me lembra de e-mail pro Rui às 10", "E-mail pro Rui"},  // "e" of a word stays
      {"me lembra do tb de pagar a luz às 10", "Pagar a luz"},
      {"me lembra de na vdd buscar o Léo às 10", "Buscar o Léo"},
      {"me lembra de por favor pôr a mesa às 10", "Pôr a mesa"},
      {"me lembra de por a mesa às 10", "Por a mesa"},
      {"me lembra de depois do treino alongar às 10", "Depois do treino alongar"},
      // Loose-time words, "outro" and his pronoun before a verb are no part of it.
      {"me lembra de tomar remédio lá pelas 6", "Tomar remédio"},
      {"me lembra de levar o lixo por volta das 9", "Levar o lixo"},
      {"cria outro lembrete de pagar o gás às 10", "Pagar o gás"},
      {"me lembra de eu sair pra academia às 19h", "Sair pra academia"},
      {"eu sair pra academia me lembra às 19h", "Sair pra academia"},
      {"me lembra que eu tenho prova às 10", "Eu tenho prova"},  // no verb in the infinitive: his clause stays
      // Talk before the request is no part of it; the text before it stays
      // only when nothing (or only a pointer back) follows.
      {"oi, tudo bem? me lembra de ligar pro dentista às 10", "Ligar pro dentista"},
      {"valeu! agora me lembra de buscar o bolo às 17h", "Buscar o bolo"},
      {"bom dia zelu, me acorda amanhã às 7 pra academia", "Academia"},
      {"pagar a luz, me lembra às 18h", "Pagar a luz"},
      {"pagar a luz, me lembra disso às 18h", "Pagar a luz"},
      {"me lembra de pagar o boleto hj às 9", "Pagar o boleto"},
      {"tudo bem? me lembra de comprar 2 pães às 10", "Comprar 2 pães"},
  };
  for (const Caso& c : casos) {
    TTokens t = TokensDoTexto(c.frase);
    // The marking rules must run before the text is taken, or the day and hour words would remain
    // in it.
    DiasPedidos(t);
    // A duration is tried only when no hour was found, so a phrase with an hour keeps any length
    // of time as part of its text.
    if (HoraPedida(t) < 0) DuracaoPedida(t, false);
    EXPECT_EQ(TextoDoLembrete(c.frase, t), c.texto) << c.frase;
  }
}

// One whole request with the moment it is spoken, used by the tables that check the four result
// fields together. Giving "agora" in each row lets a table put the same phrase on both sides of a
// time limit.
struct CasoPedido {
  const char* frase;
  TDataHora agora;
  const char* acao;  // empty: no timed request
  const char* comando;
  const char* quando;
  const char* texto;
};

void Conferir(const CasoPedido& c) {
  // Junk in all four fields catches both a field that a successful reading forgets to write and
  // one that a refused phrase fails to clear.
  TPedidoTempo p{"lixo", "lixo", "lixo", "lixo"};
  EXPECT_EQ(LerPedidoTempo(c.frase, p, c.agora), *c.acao != '\0') << c.frase;
  EXPECT_EQ(p.acao, c.acao) << c.frase;
  EXPECT_EQ(p.comando, c.comando) << c.frase;
  EXPECT_EQ(p.quando, c.quando) << c.frase;
  EXPECT_EQ(p.texto, c.texto) << c.frase;
}

TEST(LerPedidoTempo, Lembretes) {
  const CasoPedido casos[] = {
      {"me lembra de tomar remédio daqui a 10 minutos", Em(12, 0), "criar_lembrete",
       "LEMBRETE DAQUI 10.000 Tomar remédio", "daqui a 10 minutos", "Tomar remédio"},
      {"me lembra às 7 da noite de ligar pra escola", Em(20, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Ligar pra escola", "hora" : "19:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 19:00", "Ligar pra escola"},
      {"me lembra às 11 da noite de trancar a porta", Em(9, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Trancar a porta", "hora" : "23:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 23:00", "Trancar a porta"},
      {"me lembra às 12 da tarde de almoçar", Em(9, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Almoçar", "hora" : "12:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 12:00", "Almoçar"},
      {"me lembra às 7 da noite de ligar pra escola", Em(18, 59, 59), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Ligar pra escola", "hora" : "19:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 19:00", "Ligar pra escola"},
      {"me lembra às 7 da noite de ligar pra escola", Em(19, 0), "criar_lembrete",  // exactly now: tomorrow
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Ligar pra escola", "hora" : "19:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 19:00", "Ligar pra escola"},
      {"todo dia às 7 me lembra de beber água", Em(20, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Beber água", "hora" : "07:00", "repetir" : "todo_dia", "data" : "2026-12-20" })",
       "todo dia às 07:00", "Beber água"},
      {"amanhã às 7 me lembra de beber água", Em(6, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Beber água", "hora" : "07:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 07:00", "Beber água"},
      {"me lembra amanhã às 23h de trancar a porta", Em(23, 30, 0, 31), "criar_lembrete",  // passes the year
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Trancar a porta", "hora" : "23:00", "repetir" : "uma_vez", "data" : "2027-01-01" })",
       "amanhã às 23:00", "Trancar a porta"},
      {"me acorda às 7 e meia", Em(20, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Acordar", "hora" : "07:30", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 07:30", "Acordar"},
      {"me lembra do bolo \"da vó\" ao meio dia", Em(8, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Bolo \"da vó", "hora" : "12:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 12:00", "Bolo \"da vó"},
      {"me avisa em 90 segundos", Em(8, 0), "criar_lembrete", "LEMBRETE DAQUI 1.500", "daqui a 1 minuto e 30 segundos",
       ""},
      {"pode me lembrar daqui a 10 segundos?", Em(8, 0), "criar_lembrete", "LEMBRETE DAQUI 0.167",
       "daqui a 10 segundos", ""},
      // A loose or early hour said in the day is this evening's; each side of the boundary.
      {"me lembra de tomar remédio lá pelas 6", Em(10, 5), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Tomar remédio", "hora" : "18:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 18:00", "Tomar remédio"},
      {"me lembra de tomar remédio lá pelas 6", Em(5, 59), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Tomar remédio", "hora" : "06:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 06:00", "Tomar remédio"},
      {"me lembra de tomar remédio lá pelas 6", Em(18, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Tomar remédio", "hora" : "06:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 06:00", "Tomar remédio"},
      {"me lembra de ligar pro Zé umas 8", Em(9, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Ligar pro Zé", "hora" : "20:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 20:00", "Ligar pro Zé"},
      {"me lembra de regar às 7", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "19:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 19:00", "Regar"},
      {"me lembra de regar às 8", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "08:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 08:00", "Regar"},
      {"me acorda às 6", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Acordar", "hora" : "06:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 06:00", "Acordar"},
      // From noon on, a plain hour up to 10 is tonight's; 11 stays tomorrow's, as does waking.
      {"me lembra de regar às 8", Em(12, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "20:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 20:00", "Regar"},
      {"me lembra de regar às 8", Em(11, 59), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "08:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 08:00", "Regar"},
      {"me lembra de regar às 10", Em(15, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "22:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 22:00", "Regar"},
      {"me lembra de regar às 11", Em(15, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "11:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 11:00", "Regar"},
      {"me acorda às 8", Em(15, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Acordar", "hora" : "08:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 08:00", "Acordar"},
      // "umas" before an hour of the afternoon or evening is a clock time, a small count of hours a duration.
      {"me lembra de ligar pra Lu umas 21h", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Ligar pra Lu", "hora" : "21:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 21:00", "Ligar pra Lu"},
      {"me lembra de ligar pra Lu umas 13 horas", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Ligar pra Lu", "hora" : "13:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 13:00", "Ligar pra Lu"},
      {"me lembra de ligar pra Lu daqui umas 2 horas", Em(10, 0), "criar_lembrete",
       "LEMBRETE DAQUI 120.000 Ligar pra Lu", "daqui a 2 horas", "Ligar pra Lu"},
      // A condition before the request, "de novo" and a lone alarm.
      {"se eu não levantar me chama de novo às 6:45", Em(23, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Acordar", "hora" : "06:45", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 06:45", "Acordar"},
      {"se der, me lembra de levar o lixo às 20h", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Levar o lixo", "hora" : "20:00", "repetir" : "uma_vez", "data" : "2026-12-20" })",
       "às 20:00", "Levar o lixo"},
      {"tenho prova, me acorda às 6:30", Em(23, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Tenho prova", "hora" : "06:30", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 06:30", "Tenho prova"},
      {"me chama às 10:59", Em(23, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Acordar", "hora" : "10:59", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 10:59", "Acordar"},
      {"me chama às 11:00", Em(23, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "", "hora" : "11:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 11:00", ""},
      {"me lembra de regar umas 8 da manhã", Em(10, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Regar", "hora" : "08:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 08:00", "Regar"},
      {"me lembra de pagar a conta", Em(8, 0), "lembrete_quando", "", "", "Pagar a conta"},
      {"lembrete", Em(8, 0), "", "", "", ""},
      {"não me lembra de nada", Em(8, 0), "", "", "", ""},
      {"você me lembra daqui a 5 minutos?", Em(8, 0), "", "", "", ""},  // a plain question
  };
  // The half-day shift shows in pairs of rows. "lá pelas 6" is 18:00 when said at 10:05, 06:00
  // today at 05:59, and 06:00 tomorrow at exactly 18:00, since by then both of today's have gone.
  // A plain "às 8" turns into 20:00 from noon on but not at 11:59. Waking up is not shifted: "me
  // acorda às 8" at 15:00 is for the next morning. "me chama" gets the text "Acordar" up to 10:59
  // and an empty one at 11:00.
  for (const CasoPedido& c : casos) Conferir(c);
}

// A reminder for a day: the date and time it is saved for, what she says of
// the time, and a text free of the words that named the day.
TEST(LerPedidoTempo, LembretesComDia) {
  // Date and hour are held as one short string instead of the full command, so a row shows at once
  // which day was chosen.
  struct Caso {
    const char* frase;
    TDataHora agora;
    const char* acao;
    // Empty for two different outcomes: a relative reminder, which carries no date, and a request
    // that still needs its time. The action column tells them apart.
    const char* data;  // "aaaa-mm-dd hh:mm" of the saved reminder, or empty
    const char* quando;
    const char* texto;
  };
  // A Monday at 10:00 puts the limits within reach: "segunda" must skip to the 28th, "dia 21 às
  // 11" is still today, and "dia 20" has passed and goes to January.
  const TDataHora segunda10h = Em(10, 0, 0, 21);  // Monday 2026-12-21
  // A day without an hour gets 09:00, "à tarde" 15:00, "à noite" 20:00, "cedo" 08:00 and "bem
  // cedinho" 07:00. The spoken form names the month only when it is not the current one, so "dia
  // 25" stands alone but "dia 3 de janeiro" does not. "05/01" is day before month. 30 February is
  // no date: the words stay in the text and the action asks for the time. At 03:55 "amanhã às 6"
  // is the same morning, while "amanhã às 3" is the next date because 03:00 has gone.
  const Caso casos[] = {
      {"me lembra de ir ao dentista na sexta às 15h", segunda10h, "criar_lembrete", "2026-12-25 15:00",
       "na sexta-feira, dia 25, às 15:00", "Ir ao dentista"},
      {"quarta-feira que vem me lembra de levar o carro na oficina", segunda10h, "criar_lembrete", "2026-12-23 09:00",
       "na quarta-feira, dia 23, às 09:00", "Levar o carro na oficina"},
      {"próxima terça me lembra de votar", segunda10h, "criar_lembrete", "2026-12-22 09:00", "amanhã às 09:00",
       "Votar"},
      // The weekday of today is next week's.
      {"me lembra de ligar pro banco segunda", segunda10h, "criar_lembrete", "2026-12-28 09:00",
       "na segunda-feira, dia 28, às 09:00", "Ligar pro banco"},
      {"me lembra de regar as plantas domingo de manhã", segunda10h, "criar_lembrete", "2026-12-27 09:00",
       "no domingo, dia 27, às 09:00", "Regar as plantas"},
      // An ordinal is no weekday.
      {"me lembra da quinta parcela às 11", segunda10h, "criar_lembrete", "2026-12-21 11:00", "às 11:00",
       "Quinta parcela"},
      // Dates: a day of this month still to come, or of the next one.
      {"me lembra dia 21 às 11 de buscar o bolo", segunda10h, "criar_lembrete", "2026-12-21 11:00", "às 11:00",
       "Buscar o bolo"},
      {"me avisa no dia 3 às 8 de pagar a escola", segunda10h, "criar_lembrete", "2027-01-03 08:00",
       "no domingo, dia 3 de janeiro, às 08:00", "Pagar a escola"},
      {"me lembra dia 20 de renovar o seguro", segunda10h, "criar_lembrete", "2027-01-20 09:00",
       "na quarta-feira, dia 20 de janeiro, às 09:00", "Renovar o seguro"},
      {"me lembra em 05/01 de trocar a senha", segunda10h, "criar_lembrete", "2027-01-05 09:00",
       "na terça-feira, dia 5 de janeiro, às 09:00", "Trocar a senha"},
      {"me lembra 31 de dezembro às 22h de gelar o espumante", segunda10h, "criar_lembrete", "2026-12-31 22:00",
       "na quinta-feira, dia 31, às 22:00", "Gelar o espumante"},
      {"me lembra de comemorar em 30 de fevereiro", segunda10h, "lembrete_quando", "", "",
       "Comemorar em 30 de fevereiro"},
      // Two hours: the one said with the request is the reminder's.
      {"daqui a 2 dias tenho reunião às 15h, me avisa às 14 e meia", segunda10h, "criar_lembrete", "2026-12-23 14:30",
       "na quarta-feira, dia 23, às 14:30", "Tenho reunião às 15h"},
      {"tenho dentista às 16, me lembra às 15", segunda10h, "criar_lembrete", "2026-12-21 15:00", "às 15:00",
       "Tenho dentista às 16"},
      {"tenho dentista às 16, me lembra", segunda10h, "criar_lembrete", "2026-12-21 16:00", "às 16:00",
       "Tenho dentista"},
      // Days and weeks ahead.
      {"daqui a 3 dias me lembra de devolver o livro", segunda10h, "criar_lembrete", "2026-12-24 09:00",
       "na quinta-feira, dia 24, às 09:00", "Devolver o livro"},
      {"me lembra em duas semanas de trocar o filtro", segunda10h, "criar_lembrete", "2027-01-04 09:00",
       "na segunda-feira, dia 4 de janeiro, às 09:00", "Trocar o filtro"},
      {"me lembra na semana que vem de marcar o oculista", segunda10h, "criar_lembrete", "2026-12-28 09:00",
       "na segunda-feira, dia 28, às 09:00", "Marcar o oculista"},
      {"depois de amanhã à tarde me lembra de buscar a encomenda", segunda10h, "criar_lembrete", "2026-12-23 15:00",
       "na quarta-feira, dia 23, às 15:00", "Buscar a encomenda"},
      {"amanhã cedo me lembra de correr", segunda10h, "criar_lembrete", "2026-12-22 08:00", "amanhã às 08:00",
       "Correr"},
      {"me lembra hoje à noite de ligar pra Bia", segunda10h, "criar_lembrete", "2026-12-21 20:00", "às 20:00",
       "Ligar pra Bia"},
      {"me lembra de ir no banco daqui 1 semana", segunda10h, "criar_lembrete", "2026-12-28 09:00",
       "na segunda-feira, dia 28, às 09:00", "Ir no banco"},
      {"daqui uma semana me lembra de trocar a toalha", segunda10h, "criar_lembrete", "2026-12-28 09:00",
       "na segunda-feira, dia 28, às 09:00", "Trocar a toalha"},
      // A clock time without "às".
      {"me lembra de levar a marmita quarta 14:30", segunda10h, "criar_lembrete", "2026-12-23 14:30",
       "na quarta-feira, dia 23, às 14:30", "Levar a marmita"},
      {"amanhã 9h me lembra de ligar pro síndico", segunda10h, "criar_lembrete", "2026-12-22 09:00", "amanhã às 09:00",
       "Ligar pro síndico"},
      {"me lembra de buscar a roupa 14h30", segunda10h, "criar_lembrete", "2026-12-21 14:30", "às 14:30",
       "Buscar a roupa"},
      {"me lembra de pagar o gás daqui a 2h", segunda10h, "criar_lembrete", "", "daqui a 2 horas", "Pagar o gás"},
      // Vague times: asked, or a short default.
      {"me lembra de estudar depois", segunda10h, "lembrete_quando", "", "", "Estudar"},
      {"mais tarde me lembra de lavar a louça", segunda10h, "lembrete_quando", "", "", "Lavar a louça"},
      {"me lembra de tirar o bolo do forno daqui a pouquinho", segunda10h, "criar_lembrete", "", "daqui a 15 minutos",
       "Tirar o bolo do forno"},
      {"me lembra de tomar o remédio depois do almoço", segunda10h, "lembrete_quando", "", "",
       "Tomar o remédio depois do almoço"},
      // "amanhã" before dawn is the morning to come; from 05:00 on it is the next day.
      {"me acorda amanhã às 6", Em(3, 55, 0, 22), "criar_lembrete", "2026-12-22 06:00", "hoje às 06:00", "Acordar"},
      {"me acorda amanhã às 6", Em(4, 59, 0, 22), "criar_lembrete", "2026-12-22 06:00", "hoje às 06:00", "Acordar"},
      {"me acorda amanhã às 6", Em(5, 0, 0, 22), "criar_lembrete", "2026-12-23 06:00", "amanhã às 06:00", "Acordar"},
      {"me acorda amanhã às 3", Em(3, 55, 0, 22), "criar_lembrete", "2026-12-23 03:00", "amanhã às 03:00", "Acordar"},
      // "cedinho" is early morning, with a day or alone; "bem cedinho" earlier still.
      {"me lembra de pagar a luz na sexta bem cedinho", segunda10h, "criar_lembrete", "2026-12-25 07:00",
       "na sexta-feira, dia 25, às 07:00", "Pagar a luz"},
      {"me lembra quinta cedinho de levar o bolo", segunda10h, "criar_lembrete", "2026-12-24 08:00",
       "na quinta-feira, dia 24, às 08:00", "Levar o bolo"},
      {"me lembra cedinho de ligar pra vó", segunda10h, "criar_lembrete", "2026-12-22 08:00", "amanhã às 08:00",
       "Ligar pra vó"},
      {"me lembra cedinho de ligar pra vó", Em(7, 59, 0, 21), "criar_lembrete", "2026-12-21 08:00", "às 08:00",
       "Ligar pra vó"},
      {"me lembra de sair cedo amanhã às 7", segunda10h, "criar_lembrete", "2026-12-22 07:00", "amanhã às 07:00",
       "Sair cedo"},
  };
  for (const Caso& c : casos) {
    TPedidoTempo p;
    // All rows are requests, even those that end in "lembrete_quando": that action returns true
    // with an empty command.
    EXPECT_EQ(LerPedidoTempo(c.frase, p, c.agora), true) << c.frase;
    EXPECT_EQ(p.acao, c.acao) << c.frase;
    EXPECT_EQ(p.quando, c.quando) << c.frase;
    EXPECT_EQ(p.texto, c.texto) << c.frase;
    std::string data;
    // The date is read out of the command text. The searched piece, with its opening quote, is 10
    // characters long, so the value starts 10 after the match. Commands without a date field leave
    // "data" empty.
    if (const size_t d = p.comando.find("\"data\" : \""); d != std::string::npos) {
      // This search is not checked for npos; it relies on a saved reminder having an hour wherever
      // it has a date.
      const size_t h = p.comando.find("\"hora\" : \"");
      data = p.comando.substr(d + 10, 10) + " " + p.comando.substr(h + 10, 5);
    }
    // The whole command is added to the message because the short string hides the rest of what
    // was built.
    EXPECT_EQ(data, c.data) << c.frase << ": " << p.comando;
  }

  // A stopwatch verb starts a timer.
  TPedidoTempo p;
  // Asserted because the command is only worth reading after a success. The number in it is in
  // seconds.
  ASSERT_TRUE(LerPedidoTempo("cronometra 20 segundos pra mim", p, segunda10h));
  EXPECT_EQ(p.comando, "LEMBRETE TIMER 20");
}

TEST(LerPedidoTempo, Timers) {
  // Timer commands count seconds, with the label after the number if there is one. The limit is
  // the largest 32-bit value: 35791394 minutes are 2147483640 seconds and fit, with 7 to spare,
  // whereas 2147483648 seconds are refused outright and not clipped. A spelled-out number without
  // a unit sets no timer: "timer de cinco" is nothing, and with the verb "põe" it opens the
  // reminders window.
  const CasoPedido casos[] = {
      {"timer de 5 minutos", Em(8, 0), "criar_timer", "LEMBRETE TIMER 300", "5 minutos", ""},
      {"timer de 5", Em(8, 0), "criar_timer", "LEMBRETE TIMER 300", "5 minutos", ""},
      {"timer de cinco", Em(8, 0), "", "", "", ""},
      {"põe um timer de cinco", Em(8, 0), "abrir_lembretes", "", "", ""},
      {"põe um timer", Em(8, 0), "abrir_lembretes", "", "", ""},
      {"timer de 10 minutos pro macarrão", Em(8, 0), "criar_timer", "LEMBRETE TIMER 600 Macarrão", "10 minutos",
       "Macarrão"},
      {"cronômetro de 1h30", Em(8, 0), "criar_timer", "LEMBRETE TIMER 5400", "1 hora e 30 minutos", ""},
      {"timer de 35791394 minutos", Em(8, 0), "criar_timer", "LEMBRETE TIMER 2147483640", "596523 horas e 14 minutos",
       ""},
      {"timer de 2147483647 segundos", Em(8, 0), "criar_timer", "LEMBRETE TIMER 2147483647",
       "596523 horas, 14 minutos e 7 segundos", ""},
      // Beyond 32-bit seconds: no timed request at all.
      {"timer de 2147483648 segundos", Em(8, 0), "", "", "", ""},
      {"timer de 99999999999 minutos", Em(8, 0), "", "", "", ""},
      {"me lembra daqui a 999999999999999999999999 horas", Em(8, 0), "", "", "", ""},
      {"timer às 7", Em(8, 0), "criar_lembrete",  // a clock time makes it a reminder
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "", "hora" : "07:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 07:00", ""},
  };
  for (const CasoPedido& c : casos) Conferir(c);
}

TEST(LerPedidoTempo, DesligarESair) {
  // At 23:30 the hours tried below fall just before, exactly on and just after the present moment.
  TDataHora quaseMeiaNoite = Em(23, 30, 0);
  TDataHora comMilesimos = Em(23, 30, 0);
  // Set by hand because Em has no parameter for milliseconds.
  comMilesimos.milissegundo = 250;
  // Commands hold the seconds from now to the hour: from 09:00 to 23:00 is 14 x 3600 = 50400. An
  // hour that has passed means the next day, so 23:00 said at 23:30 is 84600, and an hour equal to
  // now is a full 86400, not 0. With 250 ms already gone the rest is 84599.75 and is cut down to
  // 84599. 600000 hours exceed 32-bit seconds and give no request.
  const CasoPedido casos[] = {
      {"desliga o computador daqui a meia hora", Em(8, 0), "desligar", "DESLIGAR 1800", "daqui a 30 minutos", ""},
      {"desliga o computador", Em(8, 0), "desligar", "DESLIGAR 0", "agora", ""},
      {"desliga o computador às 11 da noite", Em(9, 0), "desligar", "DESLIGAR 50400", "às 23:00", ""},
      {"desliga o computador às 11 da manhã", Em(9, 0), "desligar", "DESLIGAR 7200", "às 11:00", ""},
      {"desliga o computador às 12 da noite", Em(9, 0), "desligar", "DESLIGAR 54000", "às 00:00", ""},
      {"desliga o computador às 23:00", quaseMeiaNoite, "desligar", "DESLIGAR 84600", "às 23:00", ""},
      {"desliga o computador às 23:00", comMilesimos, "desligar", "DESLIGAR 84599", "às 23:00", ""},
      {"desliga o pc às 23:45", quaseMeiaNoite, "desligar", "DESLIGAR 900", "às 23:45", ""},
      {"desliga o pc amanhã às 23:45", quaseMeiaNoite, "desligar", "DESLIGAR 87300", "às 23:45", ""},
      {"desliga o computador às 23:30", quaseMeiaNoite, "desligar", "DESLIGAR 86400", "às 23:30", ""},
      {"desliga o computador daqui a 600000 horas", Em(8, 0), "", "", "", ""},
      {"cancela o desligamento", Em(8, 0), "desligar_cancela", "DESLIGAR CANCELA", "", ""},
      {"não desliga mais", Em(8, 0), "desligar_cancela", "DESLIGAR CANCELA", "", ""},
      {"não desliga o computador", Em(8, 0), "desligar_cancela", "DESLIGAR CANCELA", "", ""},
      {"esquece o pc", Em(8, 0), "desligar_cancela", "DESLIGAR CANCELA", "", ""},
      {"não desliga", Em(8, 0), "", "", "", ""},
      {"fecha o programa", Em(8, 0), "sair", "SAIR 0", "agora", ""},
      {"se fecha", Em(8, 0), "sair", "SAIR 0", "agora", ""},
      {"sai do jogo", Em(8, 0), "sair", "SAIR 0", "agora", ""},
      {"se fecha daqui a 10 minutos", Em(8, 0), "sair", "SAIR 600", "daqui a 10 minutos", ""},
      {"fecha o app às 9", Em(8, 0), "sair", "SAIR 3600", "às 09:00", ""},
      {"fecha as barras", Em(8, 0), "", "", "", ""},
      {"desliga a luz", Em(8, 0), "", "", "", ""},
  };
  // Negation depends on what follows it: "não desliga mais" and "não desliga o computador" cancel
  // a shutdown, while "não desliga" alone is nothing. Without any time the delay is 0 and the
  // spoken time "agora".
  for (const CasoPedido& c : casos) Conferir(c);
}

TEST(LerPedidoTempo, TextoComTabulacaoSobreviveAFormaDeTexto) {
  TPedidoTempo p;
  // The tab and the line break are typed inside the reminder on purpose: a tab is the field
  // separator of the text form, and both have to become blanks before the command is built.
  ASSERT_TRUE(LerPedidoTempo("me lembra de pagar\tluz\ne água daqui a 5 minutos", p, Em(8, 0)));
  EXPECT_EQ(p.texto, "Pagar luz e água");
  EXPECT_EQ(p.comando, "LEMBRETE DAQUI 5.000 Pagar luz e água");
  // The action is not compared after the round trip, because the text form does not carry it.
  const TPedidoTempo volta = TextoParaPedidoTempo(PedidoTempoParaTexto(p));
  EXPECT_EQ(volta.comando, p.comando);
  EXPECT_EQ(volta.quando, p.quando);
  EXPECT_EQ(volta.texto, p.texto);
}

TEST(LerPedidoTempo, MinutosQueArredondamParaSessentaViramAHoraSeguinte) {
  // 59.5 minutes round to 60, which must carry into the hour instead of giving "23:60". From 23:59
  // the carry also passes midnight, hence 00:00 on the next date. The last row shows the same
  // carry in a delay: from 23:30 to 00:00 are 1800 seconds.
  const CasoPedido casos[] = {
      {"me lembra às 23:59,5 de dormir", Em(8, 0), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Dormir", "hora" : "00:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 00:00", "Dormir"},
      {"me lembra às 7:59,5 de correr", Em(8, 30), "criar_lembrete",
       R"(LEMBRETE SALVAR { "id" : 0, "texto" : "Correr", "hora" : "08:00", "repetir" : "uma_vez", "data" : "2026-12-21" })",
       "amanhã às 08:00", "Correr"},
      {"desliga o pc às 23:59,5", Em(23, 30), "desligar", "DESLIGAR 1800", "às 00:00", ""},
  };
  for (const CasoPedido& c : casos) Conferir(c);
}

TEST(LerPedidoTempo, SemTokensOuSemPedido) {
  // The fields start filled, so the two bare tabs checked below prove that a refused phrase
  // empties the command, the spoken time and the text.
  TPedidoTempo p{"a", "b", "c", "d"};
  EXPECT_FALSE(LerPedidoTempo("", p, Em(8, 0)));
  EXPECT_EQ(PedidoTempoParaTexto(p), "\t\t");
  EXPECT_FALSE(LerPedidoTempo("bom dia", p, Em(8, 0)));
  EXPECT_FALSE(LerPedidoTempo("daqui a 10 minutos", p, Em(8, 0)));  // a time but nothing to do with it
  // The system clock overload gives a command whatever the hour.
  EXPECT_TRUE(LerPedidoTempo("timer de 1 minuto", p));
  // Only a duration is used with the real clock, since its command is the same at any moment; a
  // clock time would give a different date or delay on each run.
  EXPECT_EQ(p.comando, "LEMBRETE TIMER 60");
}

}  // namespace
}  // namespace zelu

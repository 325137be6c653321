/*
 * Pins the Portuguese wording built for reminders and timers, from countdowns and dates to status
 * lines, and the reading of month days typed as free text. Whole strings are compared, so a
 * changed accent, blank or separator fails. The moment and the seconds come from the test, not
 * from a real clock.
 */
#include "core/lembretes/TextosLembretes.h"

#include <gtest/gtest.h>

namespace zelu::lembretes {
namespace {

struct TCasoSegundos {
  double entrada;
  const char* texto;
};

// Seconds are rounded first, then minutes under an hour are rounded up: 61 gives 2 min. From 3600
// on the rest is cut, so 3661 is 1 h 1 min, and days start at 48 hours. The 1e300 row shows a cap:
// 11574074074 days is 1e15 seconds over 86400.
TEST(TextoFalta, Tabela) {
  const TCasoSegundos casos[] = {
      {59.4, "em 59 s"},
      {59.5, "em 1 min"},
      {0, "em 0 s"},
      {-5, "em 0 s"},
      {60, "em 1 min"},
      {61, "em 2 min"},
      {119, "em 2 min"},
      {120, "em 2 min"},
      {121, "em 3 min"},
      {3599, "em 60 min"},
      {3600, "em 1 h 0 min"},
      {3661, "em 1 h 1 min"},
      {7199, "em 1 h 59 min"},
      {172799, "em 47 h 59 min"},
      {172800, "em 2 dias"},
      {259199, "em 2 dias"},
      {259200, "em 3 dias"},
      {60.5, "em 1 min"},
      {1e300, "em 11574074074 dias"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoFalta(c.entrada), c.texto) << c.entrada;
}

// Rounding comes before the split into fields, so 3599.5 becomes 3600 and gains an hour field.
// Halves go to the even second: 0.5 gives 0, 1.5 gives 2.
TEST(TextoRelogio, Tabela) {
  const TCasoSegundos casos[] = {
      {0, "00:00"},      {-3, "00:00"},     {0.5, "00:00"},      {1.5, "00:02"},
      {59, "00:59"},     {61, "01:01"},     {3599, "59:59"},     {3599.5, "1:00:00"},
      {3600, "1:00:00"}, {3661, "1:01:01"}, {86399, "23:59:59"}, {360000, "100:00:00"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoRelogio(c.entrada), c.texto) << c.entrada;
}

// -3600 must land on 31/12, so the split into days has to round down, not toward zero.
TEST(TextoQuando, ContaDesdeMilNovecentosESetentaSemFuso) {
  const TCasoSegundos casos[] = {
      {0, "Qui 01/01 00:00"},
      {1766647859, "Qui 25/12 07:30"},  // 07:30:59: seconds are cut, not rounded
      {1766647859.9, "Qui 25/12 07:30"},
      {1709370300, "Sáb 02/03 09:05"},
      {1709251140, "Qui 29/02 23:59"},
      {1767549600, "Dom 04/01 18:00"},
      {-3600, "Qua 31/12 23:00"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoQuando(c.entrada), c.texto) << c.entrada;
}

// Fills just the repeat fields; the rest keep TItem's defaults, and the first check in
// StatusLembrete needs ativo to start true.
TItem Repeticao(const char* repetir, std::vector<int32_t> semana = {}, std::vector<int32_t> mes = {},
                const char* data = "") {
  TItem i;
  i.repetir = repetir;
  i.semana = std::move(semana);
  i.mes = std::move(mes);
  i.data = data;
  return i;
}

// Days count from 0, Sunday. The names come out in week order, and {6, 3, 6} names Saturday once.
// A date needs a two-digit month and day to be shown.
TEST(DescreverRepeticao, Tabela) {
  const struct {
    TItem item;
    const char* texto;
  } casos[] = {
      {Repeticao("todo_dia"), "Todo dia"},
      {Repeticao("semana", {1, 2, 3, 4, 5}), "Seg a Sex"},
      {Repeticao("semana", {5, 4, 3, 2, 1}), "Seg a Sex"},
      {Repeticao("semana", {0, 1, 2, 3, 4}), "Dom, Seg, Ter, Qua, Qui"},  // five, but with Sunday
      {Repeticao("semana", {6, 0}), "Fim de semana"},
      {Repeticao("semana", {0, 1}), "Dom, Seg"},
      {Repeticao("semana", {1, 3}), "Seg, Qua"},
      {Repeticao("semana", {6, 3, 6}), "Qua, Sáb"},
      {Repeticao("semana", {1, 1, 1, 1, 1, 1, 1}), "Todos os dias"},
      {Repeticao("semana", {0, 1, 2, 3, 4, 5}), "Dom, Seg, Ter, Qua, Qui, Sex"},
      {Repeticao("semana", {}), ""},
      {Repeticao("mes", {}, {1, 15}), "Dia 1, 15 de cada mês"},
      {Repeticao("mes", {}, {31}), "Dia 31 de cada mês"},
      {Repeticao("uma_vez", {}, {}, "2025-12-25"), "Uma vez, 25/12"},
      {Repeticao("uma_vez", {}, {}, "2025-7-4"), "Uma vez"},
      {Repeticao("qualquer", {}, {}, "2026-01-09"), "Uma vez, 09/01"},
  };
  for (const auto& c : casos) EXPECT_EQ(DescreverRepeticao(c.item), c.texto);
}

// Bad pieces are dropped and reading goes on: the number too long for an int is skipped and 3
// still arrives. Order and duplicates are kept.
TEST(LerDiasDoMes, Tabela) {
  const struct {
    const char* campo;
    std::vector<int32_t> dias;
  } casos[] = {
      {"1; 15 30", {1, 15, 30}},
      {"31,31", {31, 31}},
      {"0, 32, x", {}},
      {"", {}},
      {"1,,2", {1, 2}},
      {"  7  ", {7}},
      {"30, 1", {30, 1}},
      {"-1, +2, 1.5", {2}},
      {"99999999999999999999, 3", {3}},
  };
  for (const auto& c : casos) EXPECT_EQ(LerDiasDoMes(c.campo), c.dias) << c.campo;
}

// One item is changed step by step: proximo is still -1 when ativo goes false, which shows that
// switched off wins over having no next time.
TEST(StatusLembrete, CadaEstado) {
  TItem i = Repeticao("todo_dia");
  i.proximo = 1766647800;  // Thu 25/12 07:30
  EXPECT_EQ(StatusLembrete(i, 1766647800 - 300), "Todo dia · Qui 25/12 07:30 (em 5 min)");
  i.proximo = 0;
  EXPECT_EQ(StatusLembrete(i, 100), "Todo dia · não toca mais");
  i.proximo = -1;
  EXPECT_EQ(StatusLembrete(i, 100), "Todo dia · não toca mais");
  i.ativo = false;
  EXPECT_EQ(StatusLembrete(i, 100), "Todo dia · desligado");
  i.tocando = true;  // ringing wins over switched off
  EXPECT_EQ(StatusLembrete(i, 100), "Todo dia · TOCANDO AGORA");
}

// The ringing flag beats estado. The state is matched with its case, so "Rodando" falls to the
// stopped text.
TEST(StatusTimer, PrimeiraCondicaoQueVale) {
  TItem t;
  t.tipo = "timer";
  t.duracao = 300;
  const struct {
    const char* estado;
    bool tocando;
    const char* texto;
    TCorRelogio cor;
  } casos[] = {
      {"rodando", true, "ACABOU!", TCorRelogio::Tocando},
      {"rodando", false, "rodando · de 05:00", TCorRelogio::Primaria},
      {"pausado", false, "pausado · de 05:00", TCorRelogio::Pausada},
      {"parado", false, "parado · 05:00", TCorRelogio::Apagada},
      {"", false, "parado · 05:00", TCorRelogio::Apagada},
      {"Rodando", false, "parado · 05:00", TCorRelogio::Apagada},
  };
  for (const auto& c : casos) {
    t.estado = c.estado;
    t.tocando = c.tocando;
    const auto s = StatusTimer(t);
    EXPECT_EQ(s.texto, c.texto) << c.estado;
    EXPECT_EQ(s.cor, c.cor) << c.estado;
  }
}

TEST(Titulos, TextoVazio) {
  TItem i;
  EXPECT_EQ(TituloLembrete(i), "(sem texto)");
  EXPECT_EQ(NomeTimer(i), "Timer");
  i.texto = "macarrão";
  EXPECT_EQ(TituloLembrete(i), "macarrão");
  EXPECT_EQ(NomeTimer(i), "macarrão");
}

}  // namespace
}  // namespace zelu::lembretes

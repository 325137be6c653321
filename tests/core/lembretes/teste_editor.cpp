/*
 * Checks how the reminder editor is filled, how it turns into a SALVAR command, and the short
 * commands the other buttons send. Values start from the current time or from an existing item
 * laid over what the editor shows; MontarSalvar then validates them and returns either a command
 * or an error text. A click guard, tested apart, refuses clicks for a moment after something
 * changed. Times are passed in as values, so no test depends on the real clock.
 */
#include "core/lembretes/EditorLembrete.h"

#include "core/lembretes/ComandosLembretes.h"

#include <gtest/gtest.h>

namespace zelu::lembretes {
namespace {

// A fixed Monday, 9 March 2026 at 14:07, stands for "now" in the editor tests.
TValoresEditor Novo() { return ValoresNovos(CriarDataHora(2026, 3, 9, 14, 7)); }

TEST(ValoresNovos, AgoraHojeESegASex) {
  const TValoresEditor v = Novo();
  EXPECT_EQ(v.editandoId, 0);
  EXPECT_EQ(v.hora, 14);
  EXPECT_EQ(v.minuto, 7);
  // Packs year, month and day into one number, so one comparison covers the date and a failure
  // prints it readably.
  EXPECT_EQ(v.ano * 10000 + v.mes * 100 + v.dia, 20260309);
  // Index 0 is Sunday, so the five true slots are Monday to Friday.
  EXPECT_EQ(v.dias, (std::array<bool, 7>{false, true, true, true, true, true, false}));
  EXPECT_EQ(v.repetir, "uma_vez");
  EXPECT_EQ(v.TituloEditor(), "Novo lembrete");
  EXPECT_EQ(v.TextoSalvar(), "Salvar lembrete");
}

TItem Lembrete(const char* hora, const char* data = "") {
  TItem i;
  i.id = 12;
  i.texto = "dentista";
  i.hora = hora;
  i.data = data;
  i.repetir = "semana";
  // The 9 is no weekday and must be dropped: writing it into the seven-slot array would go out of
  // bounds.
  i.semana = {0, 3, 9};
  i.mes = {1, 15};
  return i;
}

TEST(ValoresDoItem, HoraEMinutoPelosCaracteres) {
  // The hour comes from the first two characters and the minute from the fourth on. "7:5" has "7:"
  // as its hour, not a number, so it becomes 8; "99:99" is limited to 23:59 and "-1:-5" to 00:00.
  const struct {
    const char* hora;
    int h, m;
  } casos[] = {
      {"07:30", 7, 30},  {"7:5", 8, 0}, {"", 8, 0},     {"23:59", 23, 59}, {"ab:cd", 8, 0},
      {"99:99", 23, 59}, {"12", 12, 0}, {"0730", 7, 0}, {"-1:-5", 0, 0},
  };
  for (const auto& c : casos) {
    // The editor showed 14:07 before, yet an unreadable hour gives 08:00 and not the time on
    // screen.
    const TValoresEditor v = ValoresDoItem(Lembrete(c.hora), Novo());
    EXPECT_EQ(v.hora, c.h) << c.hora;
    EXPECT_EQ(v.minuto, c.m) << c.hora;
  }
}

TEST(ValoresDoItem, CarregaTudoEADataSoComDezCaracteres) {
  TValoresEditor v = ValoresDoItem(Lembrete("06:45", "2027-11-05"), Novo());
  EXPECT_EQ(v.editandoId, 12);
  EXPECT_EQ(v.texto, "dentista");
  EXPECT_EQ(v.TituloEditor(), "Alterando o lembrete");
  EXPECT_EQ(v.TextoSalvar(), "Salvar alterações");
  EXPECT_EQ(v.ano * 10000 + v.mes * 100 + v.dia, 20271105);
  EXPECT_EQ(v.dias, (std::array<bool, 7>{true, false, false, true, false, false, false}));
  EXPECT_EQ(v.diasMes, "1, 15");
  EXPECT_EQ(v.repetir, "semana");

  // A month or day that is not a number becomes 1, so "2028-xx-yy" loads as 1 January 2028.
  const struct {
    const char* data;
    int data8;
    bool carregada;
  } casos[] = {
      {"2027-7-4", 20260309, true},                                     // not ten characters: the date shown stays
      {"xxxx-05-06", 20260506, true},                                   // year not a number: 2026
      {"2028-xx-yy", 20280101, true}, {"2027-02-31", 20260309, false},  // not a real date: kept, and said so
      {"2028-02-29", 20280229, true},
  };
  for (const auto& c : casos) {
    v = ValoresDoItem(Lembrete("06:45", c.data), Novo());
    EXPECT_EQ(v.ano * 10000 + v.mes * 100 + v.dia, c.data8) << c.data;
    // The flag is false just for the ten-character date that does not exist; the short one leaves
    // the date alone and still reports true.
    EXPECT_EQ(v.dataCarregada, c.carregada) << c.data;
    EXPECT_EQ(v.texto, "dentista") << c.data;  // the other fields load anyway
  }
}

TValoresEditor Editor(const char* repetir) {
  TValoresEditor v = Novo();
  // Outer blanks, inner quotes and mixed separators in the month days exercise trimming, escaping
  // and number parsing in one go.
  v.texto = "  tomar \"o\" remédio\t";
  v.hora = 7;
  v.minuto = 5;
  v.repetir = repetir;
  v.diasMes = "30; 1 31";
  return v;
}

TEST(MontarSalvar, JsonDeCadaTipo) {
  // The four commands differ in "repetir" alone: the date, weekdays and month days are sent even
  // when the type does not use them. Month days keep the typed order, 30, 1, 31.
  const struct {
    const char* repetir;
    const char* comando;
  } casos[] = {
      {"uma_vez",
       R"(SALVAR {"id":0,"texto":"tomar \"o\" remédio","hora":"07:05","repetir":"uma_vez","data":"2026-03-09","semana":[1,2,3,4,5],"mes":[30,1,31]})"},
      {"todo_dia",
       R"(SALVAR {"id":0,"texto":"tomar \"o\" remédio","hora":"07:05","repetir":"todo_dia","data":"2026-03-09","semana":[1,2,3,4,5],"mes":[30,1,31]})"},
      {"semana",
       R"(SALVAR {"id":0,"texto":"tomar \"o\" remédio","hora":"07:05","repetir":"semana","data":"2026-03-09","semana":[1,2,3,4,5],"mes":[30,1,31]})"},
      {"mes",
       R"(SALVAR {"id":0,"texto":"tomar \"o\" remédio","hora":"07:05","repetir":"mes","data":"2026-03-09","semana":[1,2,3,4,5],"mes":[30,1,31]})"},
  };
  for (const auto& c : casos) {
    const auto r = MontarSalvar(Editor(c.repetir));
    EXPECT_TRUE(r.ok) << c.repetir;
    EXPECT_EQ(r.comando, c.comando);
  }
}

TEST(MontarSalvar, ArraysVaziosSeguemQuandoOTipoNaoPrecisa) {
  TValoresEditor v = Editor("semana");
  v.editandoId = 4;
  v.texto = "x";
  // Both numbers fall outside 1 to 31 and are dropped; the empty list is allowed because the type
  // is weekly.
  v.diasMes = "0, 32";
  v.dias = {true, false, false, false, false, false, true};
  auto r = MontarSalvar(v);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(
      r.comando,
      R"(SALVAR {"id":4,"texto":"x","hora":"07:05","repetir":"semana","data":"2026-03-09","semana":[0,6],"mes":[]})");
  v = Editor("mes");
  v.dias.fill(false);
  r = MontarSalvar(v);
  ASSERT_TRUE(r.ok);
  EXPECT_NE(r.comando.find(R"("semana":[],"mes":[30,1,31])"), std::string::npos) << r.comando;
}

TEST(MontarSalvar, Validacoes) {
  TValoresEditor v = Editor("semana");
  v.dias.fill(false);
  auto r = MontarSalvar(v);
  EXPECT_FALSE(r.ok);
  // A refusal leaves the command empty, so there is nothing to send by mistake.
  EXPECT_EQ(r.comando, "");
  EXPECT_EQ(r.erro, "Escolha pelo menos um dia da semana.");
  v.dias[6] = true;  // one day is enough
  EXPECT_TRUE(MontarSalvar(v).ok);

  v = Editor("mes");
  v.diasMes = "0, 32, x";
  r = MontarSalvar(v);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erro, "Escreva os dias do mês (de 1 a 31), separados por vírgula.");
  v.diasMes = "31";
  EXPECT_TRUE(MontarSalvar(v).ok);

  // Nothing to remember, nothing saved: not even an edit that empties the text.
  for (const char* texto : {"", " \t "}) {
    // Starts again from a valid editor, so the text is the sole reason for the refusal.
    v = Editor("uma_vez");
    v.editandoId = 4;
    v.texto = texto;
    r = MontarSalvar(v);
    EXPECT_FALSE(r.ok) << '"' << texto << '"';
    EXPECT_EQ(r.comando, "");
    EXPECT_EQ(r.erro, "Escreva o que lembrar.");
  }
}

TEST(GuardaCliques, CliquesDeUmMomentoDepoisDeUmaMudancaNaoContam) {
  TGuardaCliques g;
  EXPECT_TRUE(g.Aceita(0));  // nothing moved yet
  g.Mudou(10000);
  // The pause is half open: a click one millisecond before its end is refused, and one exactly at
  // its end counts.
  const struct {
    int64_t ms;
    bool aceita;
  } casos[] = {{10000, false},
               {10000 + TGuardaCliques::kPausaMs - 1, false},
               {10000 + TGuardaCliques::kPausaMs, true},
               {9000, true}};  // a clock that went back does not lock
  for (const auto& c : casos) EXPECT_EQ(g.Aceita(c.ms), c.aceita) << c.ms;
}

TEST(Comandos, TextosEnviados) {
  TItem l;
  l.id = 7;
  l.ativo = true;
  // The command carries the wanted state, the opposite of the current one: an active item sends 0.
  EXPECT_EQ(ComandoAtivar(l), "ATIVAR 7 0");
  l.ativo = false;
  EXPECT_EQ(ComandoAtivar(l), "ATIVAR 7 1");
  l.estado = "rodando";
  EXPECT_EQ(ComandoPausar(l), "PAUSAR 7");
  // Every state tried here other than "rodando" asks to continue, the empty one included.
  for (const char* e : {"pausado", "parado", ""}) {
    l.estado = e;
    EXPECT_EQ(ComandoPausar(l), "CONTINUAR 7") << e;
  }
  EXPECT_EQ(ComandoDaqui(5, "  beber água \n"), "DAQUI 5 beber água");
  // With no text the blank after the number stays.
  EXPECT_EQ(ComandoDaqui(1440, ""), "DAQUI 1440 ");
  EXPECT_EQ(ComandoApagar(7), "APAGAR 7");
  EXPECT_EQ(ComandoOk(0), "OK 0");
  EXPECT_EQ(ComandoSoneca(3, 15), "SONECA 3 15");
  EXPECT_EQ(ComandoZerar(2), "ZERAR 2");
  EXPECT_EQ(ComandoReiniciar(2), "REINICIAR 2");
  EXPECT_EQ(ComandoTimer(1, " pausa "), "TIMER 1 pausa");
  // 86399 seconds is one second short of a day; the added product is 0.
  EXPECT_EQ(ComandoTimer(86399 + 3600 * 0, ""), "TIMER 86399 ");
  // Zero or negative durations give no command at all, even with a text.
  EXPECT_EQ(ComandoTimer(0, "nada"), std::nullopt);
  EXPECT_EQ(ComandoTimer(-60, "nada"), std::nullopt);
}

}  // namespace
}  // namespace zelu::lembretes

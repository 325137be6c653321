/*
 * Checks the client-side list of reminders and timers that is fed with JSON payloads. ReceberLista
 * parses a payload and answers whether a new text was taken; items keep their order, while two
 * index lists split them into reminder rows and timer rows. AtualizarAlarme is called after it and
 * describes what rings now, comparing with its previous call to tell a new ring from one going on.
 * The alarm tests therefore depend on the order of their calls and reuse one list object where
 * that memory matters.
 */
#include "core/lembretes/ListaLembretes.h"

#include "core/lembretes/TextosLembretes.h"

#include <gtest/gtest.h>

namespace zelu::lembretes {
namespace {

// Mixes the cases the first test needs: an item with no "tipo", a fractional id, and reminders
// alternating with timers.
const char* kLista = R"({"agora": 1000, "itens": [
  {"id": 1, "tipo": "alarme", "texto": "remédio", "hora": "08:00", "repetir": "todo_dia", "ativo": true,
   "proximo": 4600},
  {"id": 2, "tipo": "timer", "texto": "macarrão", "estado": "rodando", "resta": 299.6, "duracao": 600},
  {"id": 3, "texto": "", "hora": "21:30", "ativo": false},
  {"id": 4.6, "tipo": "timer", "estado": "pausado"}
], "tocando": []})";

TEST(ReceberLista, SeparaLembretesDeTimersNaOrdemDaLista) {
  TListaLembretes l;
  EXPECT_FALSE(l.PetRespondeu());
  EXPECT_EQ(l.TituloJanela(), "Lembretes (esperando o pet...)");
  ASSERT_TRUE(l.ReceberLista(kLista));
  EXPECT_TRUE(l.PetRespondeu());
  EXPECT_EQ(l.TituloJanela(), "Lembretes e timer");
  EXPECT_EQ(l.Agora(), 1000);
  // Each row holds a position in Itens, not an id: reminder row 1 leads to item 2, whose id is 3.
  EXPECT_EQ(l.LinhasLembretes(), (std::vector<int>{0, 2}));
  EXPECT_EQ(l.LinhasTimers(), (std::vector<int>{1, 3}));
  EXPECT_EQ(l.Itens()[3].id, 5);           // ids are rounded
  EXPECT_EQ(l.Itens()[2].tipo, "alarme");  // missing "tipo" reads as a reminder
  EXPECT_EQ(l.Itens()[2].repetir, "uma_vez");
  // The count includes the reminder that is switched off.
  EXPECT_EQ(l.TituloAbaLembretes(), "Lembretes (2)");
  EXPECT_EQ(l.TituloAbaTimer(), "Timer (2)");
  EXPECT_EQ(l.IndiceDoId(5), 3);
  EXPECT_EQ(l.IndiceDoId(9), -1);
  EXPECT_EQ(l.LembreteDaLinha(1)->id, 3);
  EXPECT_EQ(l.LembreteDaLinha(2), nullptr);
  EXPECT_EQ(l.TimerDaLinha(-1), nullptr);
  // The next ring, 4600, is 3600 seconds after "agora", hence 1 h 0 min. Counted from the epoch,
  // 4600 seconds is 01:16:40 on Thursday, 1 January 1970, with no time zone shift.
  EXPECT_EQ(StatusLembrete(*l.LembreteDaLinha(0), l.Agora()), "Todo dia · Qui 01/01 01:16 (em 1 h 0 min)");
  // 299.6 seconds round to 300, shown as five minutes.
  EXPECT_EQ(TextoRelogio(l.TimerDaLinha(0)->resta), "05:00");
}

TEST(ReceberLista, PayloadRepetidoOuInvalidoNaoMudaNada) {
  TListaLembretes l;
  ASSERT_TRUE(l.ReceberLista(kLista));
  // The same text again answers false, so true tells the caller there is something to redraw.
  EXPECT_FALSE(l.ReceberLista(kLista));
  for (const char* ruim : {"", "[1,2]", "{\"agora\": ", "nulo", "\"texto\"", "42"}) {
    EXPECT_FALSE(l.ReceberLista(ruim)) << ruim;
    // A refused payload must not empty the list already on screen.
    EXPECT_EQ(l.Itens().size(), 4u) << ruim;
    EXPECT_EQ(l.Agora(), 1000) << ruim;
  }
  // After a refused payload the last accepted text is still the one compared.
  EXPECT_FALSE(l.ReceberLista(kLista));
  // A blank more is another text, taken again.
  EXPECT_TRUE(l.ReceberLista(std::string(kLista) + " "));
}

TEST(ReceberLista, ListaVaziaEMembrosFaltando) {
  TListaLembretes l;
  ASSERT_TRUE(l.ReceberLista("{}"));
  // An empty object is still an answer, so the window stops waiting for the pet.
  EXPECT_TRUE(l.PetRespondeu());
  EXPECT_TRUE(l.Itens().empty());
  EXPECT_TRUE(l.Tocando().empty());
  EXPECT_EQ(l.Agora(), 0);
  EXPECT_EQ(l.TituloAbaLembretes(), "Lembretes");
  EXPECT_EQ(l.TituloAbaTimer(), "Timer");
  // Members of the wrong type read as empty lists; the payload itself is accepted.
  ASSERT_TRUE(l.ReceberLista(R"({"itens": {"id": 1}, "tocando": "1"})"));
  EXPECT_TRUE(l.Itens().empty());
  EXPECT_TRUE(l.Tocando().empty());
}

TEST(ReceberLista, ElementoQueNaoEhObjetoViraLembreteVazio) {
  TListaLembretes l;
  ASSERT_TRUE(l.ReceberLista(R"({"itens": ["texto solto", {"id": 7, "proximo": 0}], "tocando": [2.5, "x", 3.5]})"));
  ASSERT_EQ(l.Itens().size(), 2u);
  const TItem& vazio = l.Itens()[0];
  EXPECT_EQ(vazio.id, 0);
  EXPECT_FALSE(vazio.EhTimer());
  EXPECT_EQ(vazio.texto, "");
  // A non-object gets a blank "repetir", unlike an object without the member, which gets
  // "uma_vez". The status text reads "Uma vez" for both.
  EXPECT_EQ(vazio.repetir, "");
  // The stray element is off, while the object beside it, also without "ativo", counts as active.
  EXPECT_FALSE(vazio.ativo);
  EXPECT_EQ(l.LinhasLembretes(), (std::vector<int>{0, 1}));
  EXPECT_EQ(TituloLembrete(vazio), "(sem texto)");
  EXPECT_EQ(StatusLembrete(vazio, 0), "Uma vez · desligado");
  // An active reminder that will not ring again.
  EXPECT_EQ(StatusLembrete(l.Itens()[1], 0), "Uma vez · não toca mais");
  EXPECT_EQ(l.Tocando(), (std::vector<int32_t>{2, 4}));  // rounded half to even, non-numbers skipped
}

TEST(ReceberLista, CamposDeOutroTipoDaoOPadrao) {
  TListaLembretes l;
  ASSERT_TRUE(l.ReceberLista(R"({"agora": "1", "itens": [{"id": "3", "tipo": 1, "ativo": 0, "tocando": 1,
    "semana": [1, "2", 3.5], "mes": 5, "proximo": "9", "hora": 730}]})"));
  const TItem& i = l.Itens()[0];
  EXPECT_EQ(l.Agora(), 0);
  EXPECT_EQ(i.id, 0);
  EXPECT_EQ(i.tipo, "alarme");
  // The number 0 is not a boolean, so the default applies, and for an object that default is
  // active.
  EXPECT_TRUE(i.ativo);
  EXPECT_FALSE(i.tocando);
  // The text "2" is skipped and 3.5 rounds to 4, so the list gets shorter instead of holding a
  // zero.
  EXPECT_EQ(i.semana, (std::vector<int32_t>{1, 4}));
  EXPECT_TRUE(i.mes.empty());
  EXPECT_EQ(i.proximo, 0);
  EXPECT_EQ(i.hora, "");
}

TEST(Linhas, IndiceELinha) {
  const std::vector<int> linhas{0, 2, 5};
  EXPECT_EQ(TListaLembretes::IndiceDaLinha(linhas, 2), 5);
  EXPECT_EQ(TListaLembretes::IndiceDaLinha(linhas, 3), -1);
  EXPECT_EQ(TListaLembretes::IndiceDaLinha({}, 0), -1);  // the placeholder row
  // The way back from item to row: item 2 sits in row 1. Item 1 is in no row of this list and
  // gives -1.
  EXPECT_EQ(TListaLembretes::LinhaDoIndice(linhas, 2), 1);
  EXPECT_EQ(TListaLembretes::LinhaDoIndice(linhas, 1), -1);
  EXPECT_EQ(TListaLembretes::LinhaDoIndice(linhas, -1), -1);
}

std::string ListaTocando(const std::string& tocando) {
  // Two of the items have no text, which forces the fallback messages; the argument is pasted in
  // as raw JSON, so it must be a complete value.
  return R"({"agora": 50, "itens": [
    {"id": 3, "texto": "", "hora": "07:30"},
    {"id": 5, "tipo": "timer", "texto": ""},
    {"id": 6, "texto": "reunião", "hora": "09:00"},
    {"id": 8, "tipo": "timer", "texto": "bolo"}],
    "tocando": )" +
         tocando + "}";
}

TEST(Alarme, TitulosEMensagensDoPrimeiroQueToca) {
  const struct {
    const char* tocando;
    bool visivel;
    const char* titulo;
    const char* mensagem;
  } casos[] = {
      {"[]", false, "LEMBRETE", ""},
      {"[3]", true, "LEMBRETE · 07:30", "Lembrete das 07:30"},
      {"[5]", true, "TIMER ACABOU", "O timer acabou!"},
      {"[6]", true, "LEMBRETE · 09:00", "reunião"},
      {"[8, 3]", true, "TIMER ACABOU", "bolo  (e mais 1)"},
      {"[6, 3, 5]", true, "LEMBRETE · 09:00", "reunião  (e mais 2)"},
  };
  for (const auto& c : casos) {
    // A new list for each case, because the alarm can keep the title of an earlier one.
    TListaLembretes l;
    ASSERT_TRUE(l.ReceberLista(ListaTocando(c.tocando)));
    const TAlarme a = l.AtualizarAlarme();
    EXPECT_EQ(a.visivel, c.visivel) << c.tocando;
    EXPECT_EQ(a.titulo, c.titulo) << c.tocando;
    EXPECT_EQ(a.mensagem, c.mensagem) << c.tocando;
  }
}

TEST(Alarme, IdSemItemGuardaOTituloAnterior) {
  TListaLembretes l;
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[8]")));
  EXPECT_EQ(l.AtualizarAlarme().titulo, "TIMER ACABOU");
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[99, 3]")));
  // Id 99 has no item, so there is no text to show: the title stays from the timer and the message
  // is just the suffix counting the other id.
  const TAlarme a = l.AtualizarAlarme();
  EXPECT_TRUE(a.visivel);
  EXPECT_EQ(a.titulo, "TIMER ACABOU");
  EXPECT_EQ(a.mensagem, "  (e mais 1)");
  EXPECT_EQ(a.sufixo, "  (e mais 1)");
}

TEST(Alarme, SoUmToqueNovoTrazAJanelaENaPaginaDoUltimo) {
  TListaLembretes l;
  // The first ring seen counts as new, since nothing rang before it.
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[3]")));
  TAlarme a = l.AtualizarAlarme();
  EXPECT_TRUE(a.novoToque);
  EXPECT_FALSE(a.paginaTimer);
  // The same ring goes on: not announced again.
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[3] ")));
  // The blank after the list makes the payload a different text, so it is taken, while the ringing
  // ids stay the same.
  EXPECT_FALSE(l.AtualizarAlarme().novoToque);
  // A timer joins: forward again, on the timer page (the last id).
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[3, 8]")));
  a = l.AtualizarAlarme();
  EXPECT_TRUE(a.novoToque);
  EXPECT_TRUE(a.paginaTimer);
  EXPECT_EQ(a.mensagem, "Lembrete das 07:30  (e mais 1)");
  // The timer is acknowledged: the set changed, back to the reminder's page.
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[3]")));
  a = l.AtualizarAlarme();
  EXPECT_TRUE(a.novoToque);
  EXPECT_FALSE(a.paginaTimer);
  // Nothing rings, then the same id rings again: that is a new ring.
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[]")));
  a = l.AtualizarAlarme();
  EXPECT_FALSE(a.visivel);
  // The set did change, but going silent must not bring the window forward.
  EXPECT_FALSE(a.novoToque);
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[3]")));
  // The silent update in between made the list forget id 3; without it this would be the same ring
  // going on.
  EXPECT_TRUE(l.AtualizarAlarme().novoToque);
  // An unknown last id shows the reminders page.
  ASSERT_TRUE(l.ReceberLista(ListaTocando("[8, 42]")));
  a = l.AtualizarAlarme();
  EXPECT_TRUE(a.novoToque);
  EXPECT_FALSE(a.paginaTimer);
}

}  // namespace
}  // namespace zelu::lembretes

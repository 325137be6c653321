/*
 * Exercises the pet's rules with time passed in as plain numbers, so hours of reminders, requests
 * and deliveries run at once and give exact results. The request queue and the shop both act on
 * one TEstadoPet built from a TCatalogo, so the tests create catalogue, state and then queue or
 * shop, and read the effects back from the state. Other tests feed message texts to the parsers
 * and the pet, or arrange windows in given screen areas and compare the placements. Many are
 * tables of cases whose name or input labels a failure.
 */
#include "Apoio.h"
#include "Arrumacao.h"
#include "Calendario.h"
#include "Ferramentas.h"
#include "FilaPedidos.h"
#include "Lembretes.h"
#include "Loja.h"
#include "PetSubstituto.h"
#include "Registro.h"
#include "Vencimentos.h"
#include "core/base/Colocacao.h"
#include "core/base/Ini.h"
#include "core/pedidos/Atividades.h"
#include "core/pedidos/EstadoPedidos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace zelu::pet {
namespace {

// Seconds counted from the day DiasDeCivil numbers 0, with no time zone involved. 10:00 is 36000 s
// after that day's midnight. The results are whole seconds, which a double holds exactly, so the
// tests can compare with EXPECT_EQ.
double Em(int ano, int mes, int dia, int hora, int minuto) {
  return static_cast<double>(DiasDeCivil(ano, mes, dia)) * 86400 + hora * 3600 + minuto * 60;
}

// The list dias lands in semana or mes according to repetir; for the other rules it is dropped.
TLembrete Lembrete(std::string repetir, std::string hora, std::string data = {}, std::vector<int> dias = {}) {
  TLembrete l;
  l.repetir = std::move(repetir);
  l.hora = std::move(hora);
  l.data = std::move(data);
  // Compares l.repetir and not the parameter, whose text has been moved out by now.
  if (l.repetir == "semana") l.semana = dias;
  if (l.repetir == "mes") l.mes = dias;
  return l;
}

// The next ring must lie strictly after agora, and 0 means that there is none. Weekdays count with
// 1 as Monday and 3 as Wednesday: from Wednesday the 10th at 10:00, the rule {1, 3} at 09:00 gives
// Monday the 15th. A day of the month that is too large falls back to the month's last day.
TEST(Lembretes, ProximoToquePelaRegra) {
  struct Caso {
    const char* nome;
    TLembrete l;
    double agora;
    double esperado;
  };
  const double quarta10h = Em(2027, 2, 10, 10, 0);  // 2027-02-10 is a Wednesday
  const Caso casos[] = {
      {"uma vez, hora passada hoje: amanha", Lembrete("uma_vez", "09:00", "2027-02-10"), quarta10h,
       Em(2027, 2, 11, 9, 0)},
      {"uma vez, hora ainda por vir hoje", Lembrete("uma_vez", "18:30", "2027-02-10"), quarta10h,
       Em(2027, 2, 10, 18, 30)},
      {"uma vez, data futura mantida", Lembrete("uma_vez", "08:00", "2027-03-01"), quarta10h, Em(2027, 3, 1, 8, 0)},
      {"uma vez, data velha: hoje na hora", Lembrete("uma_vez", "20:00", "2026-01-01"), quarta10h,
       Em(2027, 2, 10, 20, 0)},
      {"exatamente agora nao conta", Lembrete("todo_dia", "10:00"), quarta10h, Em(2027, 2, 11, 10, 0)},
      {"semana: seg e qua, depois da hora de quarta", Lembrete("semana", "09:00", {}, {1, 3}), quarta10h,
       Em(2027, 2, 15, 9, 0)},
      {"semana: so quarta, hora passada: a outra quarta", Lembrete("semana", "09:00", {}, {3}), quarta10h,
       Em(2027, 2, 17, 9, 0)},
      {"semana: so quarta, exatamente agora: a outra quarta", Lembrete("semana", "10:00", {}, {3}), quarta10h,
       Em(2027, 2, 17, 10, 0)},
      {"semana: so quarta, hora por vir: hoje", Lembrete("semana", "10:01", {}, {3}), quarta10h,
       Em(2027, 2, 10, 10, 1)},
      {"semana vazia nunca toca", Lembrete("semana", "09:00"), quarta10h, 0},
      {"dia 31 em fevereiro: ultimo dia", Lembrete("mes", "07:00", {}, {31}), quarta10h, Em(2027, 2, 28, 7, 0)},
      {"dia 30 em fevereiro bissexto", Lembrete("mes", "07:00", {}, {30}), Em(2028, 2, 1, 0, 0), Em(2028, 2, 29, 7, 0)},
      {"dia 31 em abril, vindo de 31 de marco", Lembrete("mes", "07:00", {}, {31}), Em(2027, 3, 31, 8, 0),
       Em(2027, 4, 30, 7, 0)},
      {"o dia mais cedo dos listados", Lembrete("mes", "07:00", {}, {20, 12}), quarta10h, Em(2027, 2, 12, 7, 0)},
      {"hora invalida nunca toca", Lembrete("todo_dia", "25:00"), quarta10h, 0},
  };
  for (const auto& c : casos) EXPECT_EQ(TLembretes::ProximoToque(c.l, c.agora), c.esperado) << c.nome;
}

// Follows one reminder from saving to its only ring. An id of 0 creates an entry, and at 20:00 a
// one-time 19:00 has already passed, so the stored date itself moves from the 10th to the 11th.
TEST(Lembretes, SalvarDeUmaVezPassadaVaiParaAmanhaETocaUmaVez) {
  TLembretes ls;
  const double agora = Em(2027, 2, 10, 20, 0);
  ASSERT_TRUE(ls.Executar(R"(SALVAR {"id":0,"texto":"  Ligar  ","hora":"19:00","repetir":"uma_vez",)"
                          R"("data":"2027-02-10","semana":[],"mes":[]})",
                          agora));
  const TLembrete& l = ls.Itens().at(0);
  EXPECT_EQ(l.data, "2027-02-11");
  EXPECT_EQ(l.texto, "Ligar");
  EXPECT_EQ(l.proximo, Em(2027, 2, 11, 19, 0));

  // The due second itself counts here: nothing rings one second early, and the ring starts at
  // exactly l.proximo.
  EXPECT_TRUE(ls.Avancar(l.proximo - 1).empty());
  EXPECT_EQ(ls.Avancar(l.proximo), std::vector<int>{l.id});
  EXPECT_TRUE(ls.Avancar(l.proximo + 1).empty()) << "a ring starts once";
  EXPECT_EQ(ls.Tocando(), std::vector<int>{l.id});
  // The ring stays in Tocando until this OK, which also leaves proximo at 0, the value for nothing
  // scheduled.
  EXPECT_TRUE(ls.Executar("OK " + std::to_string(l.id), l.proximo + 5));
  EXPECT_TRUE(ls.Tocando().empty());
  EXPECT_EQ(ls.Itens().at(0).proximo, 0) << "a one-time reminder does not ring again";

  // Edits that cannot be scheduled are refused whole.
  EXPECT_FALSE(ls.Executar(R"(SALVAR {"id":0,"hora":"7h"})", agora));
  EXPECT_FALSE(ls.Executar(R"(SALVAR {"id":42,"hora":"07:00"})", agora)) << "unknown id";
  // Still the single entry from the start, so neither refused edit left a half-made reminder
  // behind.
  EXPECT_EQ(ls.Itens().size(), 1u);
}

// Offsets from t0: 10 s started at 0 and paused at 4 leave 6, so continuing at 100 puts the end at
// 106. The snooze at 110 counts in minutes, so 5 of them ring again at 410.
TEST(Lembretes, TimerPausaContinuaTocaESoneca) {
  TLembretes ls;
  const double t0 = 1000;
  ASSERT_TRUE(ls.Executar("TIMER 10 Chá", t0));
  int id = ls.Itens().at(0).id;
  std::string sid = std::to_string(id);
  EXPECT_TRUE(ls.Vivo());
  ls.Avancar(t0 + 4);
  ASSERT_TRUE(ls.Executar("PAUSAR " + sid, t0 + 4));
  // 96 seconds pass while paused, and none of them may be taken from resta.
  ls.Avancar(t0 + 100);
  EXPECT_EQ(ls.PorId(id)->resta, 6) << "a paused timer keeps its time";
  ASSERT_TRUE(ls.Executar("CONTINUAR " + sid, t0 + 100));
  EXPECT_TRUE(ls.Avancar(t0 + 105).empty());
  EXPECT_EQ(ls.Avancar(t0 + 106), std::vector<int>{id});
  EXPECT_TRUE(ls.PorId(id)->tocando);
  ASSERT_TRUE(ls.Executar("SONECA " + sid + " 5", t0 + 110));
  EXPECT_FALSE(ls.PorId(id)->tocando);
  EXPECT_EQ(ls.Avancar(t0 + 110 + 300), std::vector<int>{id});
  ASSERT_TRUE(ls.Executar("OK " + sid, t0 + 411));
  // An acknowledged timer stays in the list as "parado" instead of being removed, so its id can
  // still be looked up.
  EXPECT_EQ(ls.PorId(id)->estado, "parado");
  EXPECT_FALSE(ls.Executar("OK " + sid, t0 + 412)) << "nothing rings any more";
  EXPECT_FALSE(ls.Executar("TIMER 0 nada", t0));
  EXPECT_FALSE(ls.Executar("PAUSAR 99", t0));
}

TEST(FilaPedidos, PedirInterrompeEORetomadoContinuaDeOndeParou) {
  TCatalogo cat;
  TEstadoPet estado(cat);
  TFilaPedidos fila(estado, nullptr);
  ASSERT_TRUE(fila.Enfileirar("estudar", "", "menu", "10:00"));  // 10 s
  fila.Avancar(4);
  ASSERT_EQ(fila.AcaoAtual(), "estudar");
  ASSERT_TRUE(fila.Pedir("banho", "", "conversa", "10:00"));  // 6 s, now
  // A step of zero seconds is enough to make the switch: the bath starts and the study request
  // returns to the queue marked as paused.
  fila.Avancar(0);
  EXPECT_EQ(fila.AcaoAtual(), "banho");
  ASSERT_EQ(fila.Fila().size(), 1u);
  EXPECT_TRUE(fila.Fila()[0].pausado);
  EXPECT_EQ(fila.Fila()[0].motivo, "pausou para tomar banho");

  // The step ends exactly with the bath, so no time is left over for the study request that takes
  // its place.
  auto fim = fila.Avancar(6);
  ASSERT_EQ(fim.size(), 1u);
  EXPECT_EQ(fim[0].acao, "banho");
  EXPECT_EQ(estado.Barra("banho"), 100);
  EXPECT_EQ(fila.AcaoAtual(), "estudar");
  EXPECT_TRUE(fila.Avancar(5.5).empty()) << "4 of its 10 s were already done";
  ASSERT_EQ(fila.Avancar(0.5).size(), 1u);
  EXPECT_EQ(estado.Barra("experiencia"), 20);
}

// The demo's promise: from a fresh start, two "estuda" and she may work.
TEST(FilaPedidos, DuasVezesEstudarLiberamOTrabalho) {
  TCatalogo cat;
  TEstadoPet estado(cat);
  TFilaPedidos fila(estado, nullptr);
  // PodeTrabalhar names what she has to do first; an empty string means that she may work.
  EXPECT_EQ(estado.PodeTrabalhar(), "estudar");
  for (int vez = 1; vez <= 2; ++vez) {
    ASSERT_TRUE(fila.Pedir("estudar", "", "conversa", "10:00"));
    // Starts the request without spending time, so the full 10 s of the next step belong to it and
    // finish it.
    fila.Avancar(0);
    ASSERT_EQ(fila.Avancar(10).size(), 1u) << vez;
    EXPECT_EQ(estado.PodeTrabalhar(), vez == 1 ? "estudar" : "") << vez;
  }
}

// Enfileirar accepts a known action even when it cannot be done now. The check comes when its turn
// arrives, and Avancar then reports it as "pulado" with the reason she can give. An action nobody
// knows, such as "voar", is refused on entry.
TEST(FilaPedidos, PedidosQueNaoPodemSerFeitosSaoPulados) {
  TCatalogo cat;
  TEstadoPet estado(cat);
  TFilaPedidos fila(estado, nullptr);
  struct Caso {
    const char* acao;
    const char* arg;
    const char* motivo;
  };
  const Caso casos[] = {
      {"trabalhar", "", "preciso estudar antes"},
      {"jogar", "", "falta comprar na loja (Video Game)"},
      {"comer", "pizza", "não tem pizza na geladeira"},
      {"comer", "agua", "não conheço essa comida"},
      {"remedio", "verde", "não tem injeção verde"},
      {"roupa", "capa", "não tem essa roupa"},
      {"renascer", "", "estou viva"},
  };
  for (const auto& c : casos) {
    ASSERT_TRUE(fila.Enfileirar(c.acao, c.arg, "menu", "10:00"));
    // No time is needed to skip a request, and the queue is free again for the next case.
    auto fim = fila.Avancar(0);
    ASSERT_EQ(fim.size(), 1u) << c.acao;
    EXPECT_EQ(fim[0].estado, "pulado") << c.acao;
    EXPECT_EQ(fim[0].motivo, c.motivo) << c.acao;
  }
  EXPECT_FALSE(fila.Enfileirar("voar", "", "menu", "10:00"));

  // Nothing named: the most filling food in stock is taken from the fridge.
  ASSERT_TRUE(fila.Enfileirar("comer", "", "menu", "10:00"));
  // The food is chosen and taken when the request starts, not when it ends: no time has passed,
  // yet the bananas are down from 2 to 1 and the text already names the choice.
  fila.Avancar(0);
  EXPECT_EQ(fila.Atual()->arg, "banana");
  EXPECT_EQ(fila.Atual()->texto, "comer banana");
  EXPECT_EQ(estado.Estoque("banana"), 1);
}

// Ids are given in order of arrival: sentar 1, estudar 2, banho 3. The moves below therefore turn
// the waiting list from 2, 3 into 3, 2 and back again.
TEST(FilaPedidos, OrdemCancelamentoEMorte) {
  TCatalogo cat;
  TEstadoPet estado(cat);
  TFilaPedidos fila(estado, nullptr);
  fila.Enfileirar("sentar", "", "menu", "");
  fila.Enfileirar("estudar", "", "menu", "");
  fila.Enfileirar("banho", "", "menu", "");
  fila.Avancar(0);  // sentar runs; estudar (2) and banho (3) wait
  ASSERT_EQ(fila.Fila().size(), 2u);
  EXPECT_TRUE(fila.Subir(3));
  EXPECT_EQ(fila.Fila()[0].id, 3);
  EXPECT_FALSE(fila.Subir(3)) << "already first";
  EXPECT_TRUE(fila.Descer(3));
  EXPECT_FALSE(fila.Descer(3)) << "already last";
  // Cancelling takes effect outside Avancar: no result is returned for it, but Feitos keeps the
  // entry.
  EXPECT_TRUE(fila.Cancelar(2));
  EXPECT_TRUE(fila.Avancar(0).empty()) << "a cancelled request gets no PRONTO";
  EXPECT_EQ(fila.Feitos().front().estado, "cancelado");

  // Starving: health falls while food is empty, then the pet dies and only
  // "renascer" goes through.
  estado.DefinirBarra("comida", 0);
  estado.DefinirBarra("saude", 1);
  // With food at 0, a health of 1 is used up within these 10 seconds. The state does not stop the
  // queue by itself, which is why Interromper follows.
  EXPECT_TRUE(estado.Avancar(10, fila.AcaoAtual()));
  EXPECT_TRUE(estado.morta);
  fila.Interromper("virei fantasminha");
  auto fim = fila.Avancar(0);
  // Only the running sentar is reported, although banho was still waiting; afterwards the queue is
  // idle.
  ASSERT_EQ(fim.size(), 1u);
  EXPECT_EQ(fim[0].estado, "parou");
  EXPECT_FALSE(fila.Ocupada());
  fila.Enfileirar("estudar", "", "menu", "");
  EXPECT_EQ(fila.Avancar(0).at(0).estado, "pulado");
  fila.Enfileirar("renascer", "", "menu", "");
  fila.Avancar(0);
  // Being reborn is a request with a duration like the others: it starts with the zero step and is
  // done after 3 s.
  ASSERT_EQ(fila.Avancar(3).at(0).estado, "feito");
  EXPECT_FALSE(estado.morta);
  EXPECT_EQ(estado.Barra("saude"), 100);
}

// Comprar has three outcomes: an empty string for an accepted order, a text with the reason for a
// refused one, and no value for an unreadable one. Two bananas at 5 and a pizza at 25 take 100
// down to 65 at once, while the stock waits for the delivery.
TEST(Loja, DinheiroSaiNaHoraEEstoqueChegaDepois) {
  TCatalogo cat;
  TEstadoPet estado(cat);
  TLoja loja(estado);
  estado.dinheiro = 100;
  ASSERT_EQ(loja.Comprar("banana:2,pizza:1", 0), "");
  EXPECT_EQ(estado.dinheiro, 100 - 2 * 5 - 25);
  EXPECT_TRUE(estado.comprando);
  EXPECT_EQ(estado.Estoque("banana"), 2);
  EXPECT_FALSE(loja.Avancar(TLoja::kEntrega - 0.1));
  EXPECT_TRUE(loja.Avancar(TLoja::kEntrega));
  EXPECT_EQ(estado.Estoque("banana"), 4);
  EXPECT_EQ(estado.Estoque("pizza"), 1);
  EXPECT_FALSE(estado.comprando);

  // Refused orders change nothing; unreadable ones are told apart.
  EXPECT_EQ(loja.Comprar("esteira:1", 0), "faltam $ 335");
  // One item that cannot be sold refuses the whole order, so the banana beside it is not charged
  // either. The 335 missing above is a price of 400 less the 65 in hand.
  EXPECT_EQ(loja.Comprar("banana:1,agua:1", 0), "Água é de graça");
  EXPECT_EQ(estado.dinheiro, 65);
  // A trailing comma, a missing name and a count of 0 or 100 make the order unreadable as a whole,
  // even if another part of it would read.
  for (const char* ruim : {"", "banana", "banana:0", "banana:x", ":2", "banana:2,", "banana:100"})
    EXPECT_FALSE(loja.Comprar(ruim, 0).has_value()) << ruim;

  // An activity is bought once, even when named twice.
  estado.dinheiro = 1000;
  ASSERT_EQ(loja.Comprar("ioga:1,ioga:3", 0), "");
  // Charged once at 200, although the two entries ask for four in total.
  EXPECT_EQ(estado.dinheiro, 800);
  loja.Avancar(TLoja::kEntrega);
  EXPECT_EQ(estado.Estoque("ioga"), 1);
  EXPECT_EQ(loja.Comprar("ioga:1", 0), "já tem Ioga");
}

// Words are split at spaces and must match the table whole and in the same case, so "conversa;rm"
// and "LOJA" are merely counted as ignored. "comida" and "bebida" are filters for a shop named
// before them and open nothing on their own. "barras" yields a target without a tool. A repeated
// window is merged and not counted as ignored.
TEST(Ferramentas, JanelasSoDaTabela) {
  struct Caso {
    const char* texto;
    std::vector<TAlvo> alvos;
    int ignorados;
  };
  const Caso casos[] = {
      {"lembretes loja", {{TFerramenta::Lembretes, ""}, {TFerramenta::Loja, ""}}, 0},
      {"loja comida", {{TFerramenta::Loja, "comida"}}, 0},
      {"barras contas", {{std::nullopt, ""}, {TFerramenta::Contas, ""}}, 0},
      {"comida", {}, 1},
      {"conversa bebida", {{TFerramenta::Conversa, ""}}, 1},
      {"rastreador atualizar apoie", {}, 3},
      {"../../bin/sh conversa;rm LOJA", {}, 3},
      // A window named again is read once: one start per tool and datagram.
      {"contas contas contas contas", {{TFerramenta::Contas, ""}}, 0},
      {"loja loja bebida barras barras loja", {{TFerramenta::Loja, "bebida"}, {std::nullopt, ""}}, 0},
  };
  for (const auto& c : casos) {
    // Starts at a value no case expects, so a count that is never written shows up as a failure.
    int ignorados = -1;
    EXPECT_EQ(LerJanelas(c.texto, &ignorados), c.alvos) << c.texto;
    EXPECT_EQ(ignorados, c.ignorados) << c.texto;
  }
  // The ports derive from the base: with 47800 the shop gets 47809 for itself and 47808 for the
  // pet. The tracker below gets the base port unchanged, with no pet port and no filter.
  EXPECT_EQ(LinhaDeComando("/x/ZeluPet", TFerramenta::Loja, 47800, 77, "bebida"),
            (std::vector<std::string>{"/x/ZeluPet", "--loja", "--pid", "77", "--porta", "47809", "--porta-pet", "47808",
                                      "--filtro", "bebida"}));
  EXPECT_EQ(LinhaDeComando("/x/ZeluPet", TFerramenta::Rastreador, 40000, 5),
            (std::vector<std::string>{"/x/ZeluPet", "--rastreador", "--pid", "5", "--porta", "40000"}));
}

// Both ends of the week count: with today the 10th, bills due on the 10th and the 17th stay, while
// those of the 9th and the 18th go. An entry that is no object, or whose date has another form, is
// left out without losing the rest.
TEST(Vencimentos, SoAsContasDeHojeAteUmaSemana) {
  const int64_t hoje = DiasDeCivil(2027, 2, 10);
  const char* arquivo = R"({"gerado":"2027-02-10 08:00:00","contas":[
    {"id":1,"descr":"ATRASADA","total":10,"vencimento":"2027-02-09"},
    {"id":2,"descr":"CONTA DE LUZ","total":1234.5,"vencimento":"2027-02-10"},
    "lixo",
    {"id":3,"descr":"AGUA","total":80,"vencimento":"2027-02-17"},
    {"id":4,"descr":"LONGE","total":1,"vencimento":"2027-02-18"},
    {"id":5,"descr":"SEM DATA","total":1,"vencimento":"10/02/2027"}]})";
  auto contas = ContasAVencer(arquivo, hoje);
  ASSERT_EQ(contas.size(), 2u);
  EXPECT_EQ(DescreverConta(contas[0]), "CONTA DE LUZ vence hoje (R$ 1.234,50)");
  EXPECT_EQ(DescreverConta(contas[1]), "AGUA vence em 7 dias (R$ 80,00)");
  // Valid JSON of the wrong shape and JSON cut short both give an empty list instead of an error.
  EXPECT_TRUE(ContasAVencer("[1,2]", hoje).empty());
  EXPECT_TRUE(ContasAVencer("{\"contas\":", hoje).empty());
}

// Accepts a T or one space between date and time, with optional seconds; each part needs its two
// digits. Ranges are checked against the real calendar: 2026 is no leap year, so its 29 February
// gives no value, and neither do 24:00 or second 60.
TEST(Calendario, LerDataHoraDoRelogio) {
  const double dia = static_cast<double>(DiasDeCivil(2026, 3, 9)) * 86400;
  const struct {
    const char* texto;
    std::optional<double> valor;
  } casos[] = {
      {"2026-03-09T14:06", dia + 14 * 3600 + 6 * 60},
      {"2026-03-09 14:06:59", dia + 14 * 3600 + 6 * 60 + 59},
      {"2026-03-09T14:06:60", std::nullopt},
      {"2026-03-09T24:00", std::nullopt},
      {"2026-02-29T10:00", std::nullopt},
      {"2026-03-09x14:06", std::nullopt},
      {"2026-03-09T14:6", std::nullopt},
      {"2026-03-09T14:06:5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(LerDataHora(c.texto), c.valor) << c.texto;
}

}  // namespace
}  // namespace zelu::pet

namespace zelu::pet {
namespace {

// What her window needs from the pet: the chat's poses, the tracker's last
// report, clicks on her and the console's "mouse 0|1" for her own window.
TEST(PetNaJanela, PoseRelatorioCliqueEMouseDaJanelaDela) {
  // Receber and Console return whether the message was understood, and put what has to happen next
  // into s: windows to open and messages to send.
  TPetSubstituto pet({0, 0});
  TSaidas s;
  EXPECT_TRUE(pet.Receber(TFerramenta::Conversa, "POSE Pose_V", {1, 0}, s));
  EXPECT_TRUE(pet.Receber(TFerramenta::Conversa, "POSE Pose_V", {2, 0}, s));
  EXPECT_FALSE(pet.Receber(TFerramenta::Conversa, "POSE  ", {3, 0}, s));
  // The blank pose was refused, so it neither replaces the current one nor adds to the count.
  EXPECT_EQ(pet.Pose(), "Pose_V");
  EXPECT_EQ(pet.Poses(), 2) << "the same pose twice is struck twice";

  const std::string relatorio = "PET 3 MOUSE\nW 9 0 0 300 200 0:300\n";
  EXPECT_TRUE(pet.Receber(TFerramenta::Rastreador, relatorio, {4, 0}, s));
  EXPECT_EQ(pet.UltimoRelatorio(), relatorio);
  EXPECT_EQ(pet.Relatorios(), 1);

  // Emptied before each step so that the sizes checked below count only what that step produced.
  s = {};
  pet.Clicada(s);
  ASSERT_EQ(s.abrir.size(), 1u);
  EXPECT_EQ(s.abrir[0].ferramenta, TFerramenta::Conversa);

  s = {};
  EXPECT_TRUE(pet.Console("mouse 1", {5, 0}, s));
  EXPECT_TRUE(s.envios.empty()) << "no window of hers yet: nothing is sent";
  // From here on the short form "mouse 0|1" has a window to refer to, and its id is put into the
  // message for the tracker.
  pet.JanelaPropria(4194311);
  for (const char* v : {"1", "0"}) {
    s = {};
    EXPECT_TRUE(pet.Console(std::string("mouse ") + v, {6, 0}, s));
    ASSERT_EQ(s.envios.size(), 1u);
    EXPECT_EQ(s.envios[0].first, TFerramenta::Rastreador);
    EXPECT_EQ(s.envios[0].second, std::string("MOUSE 4194311 ") + v);
  }
  s = {};
  EXPECT_TRUE(pet.Console("mouse 77 1", {7, 0}, s));
  ASSERT_EQ(s.envios.size(), 1u);
  EXPECT_EQ(s.envios[0].second, "MOUSE 77 1") << "any window, as before";
  // With a single argument only 0 and 1 are accepted; 2 is not taken as a window id.
  EXPECT_FALSE(pet.Console("mouse 2", {8, 0}, s));
}

// The shop shows the catalogue's names and the interactions window its own
// captions: one activity, one name in both.
TEST(Catalogo, CadaAtividadeTemONomeDasInteracoes) {
  TEstadoPedidos estado;
  // MontarCatalogo works from a received list, and an empty one is enough here because only the
  // captions matter.
  estado.LerLista(R"({"fila": [], "feitos": [], "itens": {}})");
  ASSERT_TRUE(estado.Recebido());
  const TElementosAtividade botoes = MontarCatalogo(estado);
  const TCatalogo cat;
  int atividades = 0;
  for (const TItemCatalogo& i : cat.Itens()) {
    if (i.grupo != "atividade") continue;
    ++atividades;
    // The two tables are joined by action. Other kinds of element are passed over, since the
    // caption to compare is the button's.
    const auto b = std::find_if(botoes.begin(), botoes.end(), [&](const TElementoAtividade& e) {
      return e.tipo == TTipoElemento::Botao && e.acao == i.acao;
    });
    ASSERT_NE(b, botoes.end()) << i.id;
    EXPECT_EQ(i.nome, b->legenda) << i.id;
  }
  // Guards the loop: if no item had the group "atividade", it would compare nothing and still
  // pass.
  EXPECT_EQ(atividades, 7);
}

// Leaves out "experiencia" on purpose of the first step below, where a missing bar must be shown
// as 0.
std::string Estado(int dinheiro, const char* fazendo, int sede, bool comprando = false) {
  return "ESTADO " + nlohmann::json{{"dinheiro", dinheiro},
                                    {"fazendo", fazendo},
                                    {"comprando", comprando},
                                    {"barras", {{"saude", 90}, {"comida", 60}, {"sede", sede}, {"energia", 65}}}}
                         .dump();
}

// The console of scripts/demo: the pet republishes every few seconds, so a
// document shows whole once and then only by what changed.
TEST(Registro, DocumentosMostramSoOQueMudou) {
  // One object serves all the steps, so each expected line depends on those before it. Going from
  // thirst 55 to 54 shows only "sede 54", and an unchanged document gives an empty line. The third
  // "lembretes" style check relies on the channel: a list from "pedidos" in between must not
  // replace what is remembered for it.
  TMudancas r;
  const struct {
    std::string canal, mensagem, linha;
  } passos[] = {
      {"", Estado(120, "à toa", 55),
       "ESTADO $ 120 · à toa · saude 90 · comida 60 · sede 55 · energia 65 · experiencia 0"},
      {"", Estado(120, "à toa", 55), ""},
      {"", Estado(120, "à toa", 54), "ESTADO sede 54"},
      {"", Estado(110, "estudando", 54, true), "ESTADO $ 110 · estudando · comprando"},
      {"", Estado(110, "estudando", 54), "ESTADO não comprando"},
      // Each tool's LISTA is its own document.
      {"lembretes", R"(LISTA {"itens": [], "tocando": []})", "LISTA 0 lembretes/timers"},
      {"pedidos", R"(LISTA {"fila": [], "feitos": [], "fazendo": "à toa"})", "LISTA agora: à toa · fila 0 · feitos 0"},
      {"lembretes", R"(LISTA {"itens": [], "tocando": []})", ""},
      {"lembretes", R"(LISTA {"itens": [{"id": 1}], "tocando": [1]})", "LISTA 1 lembretes/timers · tocando 1"},
      // Anything else always shows.
      {"", "MOSTRAR", "MOSTRAR"},
      {"", "MOSTRAR", "MOSTRAR"},
  };
  for (const auto& p : passos) EXPECT_EQ(r.Linha(p.canal, p.mensagem), p.linha) << p.mensagem;
}

// How much of `a` (title bar included) no other window covers, whatever
// their stacking.
int64_t AreaLivre(const TColocacao& a, const std::vector<TJanelaArrumada>& todas) {
  // The 30 rows above topo belong to the window as its title bar; the right and bottom edges are
  // exclusive.
  auto dentro = [](const TColocacao& c, int32_t x, int32_t y) {
    return x >= c.esquerda && x < c.esquerda + c.largura && y >= c.topo - 30 && y < c.topo + c.altura;
  };
  int64_t livre = 0;
  // Samples every fourth pixel both ways and lets each sample stand for 16. A window 100 wide and
  // 70 high has 100 rows with its bar, so 25 × 25 samples give 10000 when nothing covers it.
  for (int32_t y = a.topo - 30; y < a.topo + a.altura; y += 4)
    for (int32_t x = a.esquerda; x < a.esquerda + a.largura; x += 4) {
      bool coberta = false;
      // The list includes `a` as well; without the comparison it would cover itself and the result
      // would be 0.
      for (const auto& o : todas)
        if (!(o.colocacao == a) && dentro(o.colocacao, x, y)) coberta = true;
      livre += coberta ? 0 : 16;
    }
  return livre;
}

// Areas are given as left, top, right and bottom edges, so {1920, 0, 3840, 1050} is a screen that
// starts at x 1920, where placements must not fall back to 0.
TEST(Arrumacao, CadaJanelaDaDemoFicaVisivelNaArea) {
  const std::vector<TFerramenta> demo = {TFerramenta::Conversa, TFerramenta::Pedidos, TFerramenta::Lembretes,
                                         TFerramenta::Loja};
  const struct {
    TRetangulo area;
    double parteLivre;  // share of each window's width nothing can cover
  } casos[] = {
      {{0, 0, 2560, 1440}, 1.0},                                 // the default sizes fit side by side
      {{0, 0, 1920, 1080}, 0.9},    {{0, 28, 1920, 1080}, 0.9},  // a panel on top
      {{1920, 0, 3840, 1050}, 0.9}, {{0, 0, 1600, 900}, 0.3},
      {{0, 0, 1366, 768}, 0.0},  // too small for them not to overlap; still inside the area
  };
  for (const auto& c : casos) {
    const auto r = ArrumarJanelas(demo, c.area, 1.0);
    ASSERT_EQ(r.size(), 4u);
    for (const auto& j : r) {
      const std::string nome = std::string(Info(j.ferramenta).nome) + " em " + std::to_string(c.area.Largura());
      const TColocacao& p = j.colocacao;
      EXPECT_GE(p.esquerda, c.area.esquerda) << nome;
      EXPECT_LE(p.esquerda + p.largura, c.area.direita) << nome;
      // With the panel ending at row 28, topo must therefore be at least 58.
      EXPECT_GE(p.topo - 30, c.area.topo) << nome << ": the title bar too";
      EXPECT_LE(p.topo + p.altura, c.area.base) << nome;
      // The share is applied to largura times altura: at 0.9 a window of 800 by 600 needs 432000
      // free pixels, and at 0.0 any overlap passes.
      EXPECT_GE(AreaLivre(p, r), static_cast<int64_t>(c.parteLivre * p.largura * p.altura)) << nome;
    }
  }
  // The tool's minimum widths hold.
  for (const auto& j : ArrumarJanelas(demo, {0, 0, 1920, 1080}, 1.0)) {
    if (j.ferramenta == TFerramenta::Pedidos) {
      EXPECT_GE(j.colocacao.largura, 800);
    }
  }
  // Only tools with a window and a placement file.
  EXPECT_TRUE(ArrumarJanelas({TFerramenta::Contas, TFerramenta::Rastreador}, {0, 0, 1920, 1080}, 1.0).empty());
}

// The first run writes one placement file per tool and returns true. Later runs return false and
// must leave both edited and missing files as they are.
TEST(Arrumacao, SoNaPrimeiraVezEOQueExisteNaoSeToca) {
  teste::TPastaTemp pasta;
  const std::vector<TFerramenta> duas = {TFerramenta::Conversa, TFerramenta::Lembretes};
  const TRetangulo area{0, 0, 1920, 1080};
  ASSERT_TRUE(ArrumarNaPrimeiraVez(pasta.Caminho(), duas, area, 1.0));
  const auto esperadas = ArrumarJanelas(duas, area, 1.0);
  for (const auto& j : esperadas) {
    const TIni ini(pasta / Info(j.ferramenta).colocacao);
    // The fallback is an empty placement, so a match shows that the computed values were really
    // written and read back.
    EXPECT_EQ(LerColocacao(ini, TColocacao{}), j.colocacao) << Info(j.ferramenta).nome;
  }
  // A second run, or a user's own placement: nothing is written.
  {
    TIni ini(pasta / "conversa.ini");
    ini.EscreverInteiro("janela", "esquerda", 77);
    ASSERT_TRUE(ini.Salvar());
  }
  // With conversa.ini still there, the next run must refuse as a whole and not bring this file
  // back.
  std::remove((pasta / "lembretes.ini").c_str());
  EXPECT_FALSE(ArrumarNaPrimeiraVez(pasta.Caminho(), duas, area, 1.0));
  // A new TIni reads the file again, so this checks what is on disk and not the object edited
  // above.
  EXPECT_EQ(TIni(pasta / "conversa.ini").LerInteiro("janela", "esquerda", 0), 77);
  EXPECT_FALSE(std::ifstream(pasta / "lembretes.ini").good());
}

}  // namespace
}  // namespace zelu::pet

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lembretes/Item.h"

namespace zelu::lembretes {

// The repetition kinds, in the order of the editor's buttons.
struct TRepeticao {
  const char* chave;
  const char* rotulo;
};
inline constexpr TRepeticao kRepeticoes[] = {
    {"uma_vez", "Uma vez"}, {"todo_dia", "Todo dia"}, {"semana", "Semana"}, {"mes", "Mês"}};

// Weekday short names, 0 = Sunday.
inline constexpr const char* kDiasDaSemana[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

// The one-line summary of a reminder's repetition ("Seg a Sex", "Uma vez, 25/12").
std::string DescreverRepeticao(const TItem& item);
// `proximo` as "Qui 25/12 07:30", counted from 1970-01-01 with no time-zone shift.
std::string TextoQuando(double proximo);
// Time left before a reminder rings ("em 5 min").
std::string TextoFalta(double segundos);
// A timer's clock: "04:59" below an hour, "1:00:00" from an hour on.
std::string TextoRelogio(double segundos);
// The editor's month-day field: numbers 1 to 31 in typed order, separated by
// commas, semicolons or blanks; anything else is skipped.
std::vector<int32_t> LerDiasDoMes(std::string_view texto);

// The status line drawn under a reminder.
std::string StatusLembrete(const TItem& item, double agora);
// A reminder row's title: its text, or "(sem texto)".
std::string TituloLembrete(const TItem& item);

// How a timer row paints its clock.
enum class TCorRelogio { Tocando, Primaria, Apagada, Pausada };
struct TStatusTimer {
  std::string texto;
  TCorRelogio cor;
};
TStatusTimer StatusTimer(const TItem& item);
// A timer row's name: its text, or "Timer".
std::string NomeTimer(const TItem& item);

// Rounds half to even and clamps into what the texts can show without overflow.
int64_t SegundosInteiros(double segundos);

}  // namespace zelu::lembretes

/*
 * Finds a month's first and last day; last follows the calendar, so February 2024 ends on the
 * 29th.
 */
#include "core/contas/Datas.h"

namespace zelu {

std::chrono::year_month_day PrimeiroDiaDoMes(std::chrono::year_month_day data) {
  return data.year() / data.month() / std::chrono::day{1};
}

std::chrono::year_month_day UltimoDiaDoMes(std::chrono::year_month_day data) {
  return std::chrono::year_month_day{data.year() / data.month() / std::chrono::last};
}

}  // namespace zelu

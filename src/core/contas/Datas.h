/*
 * Gives the first and last calendar day of a date's month.
 */
#pragma once

#include <chrono>

namespace zelu {

std::chrono::year_month_day PrimeiroDiaDoMes(std::chrono::year_month_day data);
std::chrono::year_month_day UltimoDiaDoMes(std::chrono::year_month_day data);

}  // namespace zelu

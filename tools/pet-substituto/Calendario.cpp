/*
 * Converts between calendar dates, clock times and plain counts of days, minutes or seconds since
 * 1970, without applying a time zone. Dates go through DiasDeCivil and its inverse CivilDeDias,
 * and the text readers build on them, returning nullopt for bad input. RelogioLocal and
 * LerDataHora give seconds on the same scale, so their results can be compared directly.
 */
#include "Calendario.h"

#include "core/base/HoraLocal.h"

#include <cctype>
#include <chrono>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace zelu::pet {

double RelogioLocal() {
  const auto agora = std::chrono::system_clock::now();
  const std::time_t s = std::chrono::system_clock::to_time_t(agora);
  const tm t = HoraLocal(s);
  // Measured from the same whole second `s`, so the sum stays right even if to_time_t rounds up
  // and the fraction is negative.
  const double fracao = std::chrono::duration<double>(agora - std::chrono::system_clock::from_time_t(s)).count();
  int64_t dias = DiasDeCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return static_cast<double>(dias * 86400 + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) + fracao;
}

// Howard Hinnant's days-from-civil, proleptic Gregorian.
int64_t DiasDeCivil(int ano, int mes, int dia) {
  // Years start in March, which puts the leap day last. 1970-01-01 becomes year 1969, day 306: era
  // 4, yoe 369, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  int64_t y = ano - (mes <= 2 ? 1 : 0);
  // Division truncates towards zero; subtracting 399 first makes it round down for negative years.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilDeDias(int64_t z, int& ano, int& mes, int& dia) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. For day 0, doe is 135080 and this gives 134991
  // / 365 = 369.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  ano = static_cast<int>(y + (mes <= 2 ? 1 : 0));
}

int DiaDaSemana(int64_t dias) {
  int64_t d = (dias + 4) % 7;  // 1970-01-01 was a Thursday
  // The remainder is negative for early dates: day -5 gives -1, which becomes 6, Saturday.
  return static_cast<int>(d < 0 ? d + 7 : d);
}

int DiasNoMes(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  return dias[(mes - 1) % 12];
}

std::optional<int64_t> LerData(const std::string& s) {
  int a = 0, m = 0, d = 0;
  char resto = 0;
  // `resto` catches trailing text: a fourth conversion means something followed the day.
  if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &a, &m, &d, &resto) != 3) return std::nullopt;
  // The month is checked before DiasNoMes uses it as an index.
  if (s[4] != '-' || s[7] != '-' || a < 1970 || a > 9999 || m < 1 || m > 12 || d < 1 || d > DiasNoMes(a, m))
    return std::nullopt;
  return DiasDeCivil(a, m, d);
}

std::optional<int> LerHora(const std::string& s) {
  int h = 0, m = 0;
  char resto = 0;
  // Short forms pass too: "7:30" gives 450.
  if (s.size() < 3 || s.size() > 5 || std::sscanf(s.c_str(), "%2d:%2d%c", &h, &m, &resto) != 2) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
  return h * 60 + m;
}

std::optional<double> LerDataHora(const std::string& s) {
  // The fixed lengths guarantee that the positions read below exist.
  if (s.size() != 16 && s.size() != 19) return std::nullopt;
  if (s[10] != 'T' && s[10] != ' ') return std::nullopt;
  auto dia = LerData(s.substr(0, 10));
  // The colon at 13 demands a two-character hour, which LerHora alone would not.
  auto minutos = s[13] == ':' ? LerHora(s.substr(11, 5)) : std::nullopt;
  if (!dia || !minutos) return std::nullopt;
  int segundos = 0;
  if (s.size() == 19) {
    if (s[16] != ':' || !std::isdigit(static_cast<unsigned char>(s[17])) ||
        !std::isdigit(static_cast<unsigned char>(s[18])))
      return std::nullopt;
    segundos = (s[17] - '0') * 10 + (s[18] - '0');
    if (segundos > 59) return std::nullopt;
  }
  return static_cast<double>(*dia * 86400 + *minutos * 60 + segundos);
}

std::string TextoData(int64_t dias) {
  int a, m, d;
  CivilDeDias(dias, a, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", a, m, d);
  return buf;
}

std::string TextoHora(int minutos) {
  char buf[8];
  // Hours wrap at midnight: 1500 minutes reads "01:00".
  std::snprintf(buf, sizeof buf, "%02d:%02d", (minutos / 60) % 24, minutos % 60);
  return buf;
}

std::string HoraDe(double agoraLocal) {
  auto s = static_cast<int64_t>(std::floor(agoraLocal));
  // The second remainder keeps times before 1970 within the day: -1 becomes 86399, "23:59".
  int64_t noDia = ((s % 86400) + 86400) % 86400;
  return TextoHora(static_cast<int>(noDia / 60));
}

}  // namespace zelu::pet

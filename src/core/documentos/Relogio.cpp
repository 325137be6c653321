/*
 * Converts between calendar dates and day counts from 1970-01-01, and reads the local clock. Date
 * arithmetic goes through the count: SomarDias turns a date into days, adds, and lets CivilDeDias
 * turn the sum back.
 */
#include "core/documentos/Relogio.h"

#include <chrono>
#include <ctime>

#include "core/base/HoraLocal.h"

namespace zelu {

int64_t DiasDesdeEpoca(int ano, int mes, int dia) {
  // Howard Hinnant's days_from_civil.
  int64_t a = static_cast<int64_t>(ano) - (mes <= 2 ? 1 : 0);
  // Division truncates towards zero, so negative years are shifted by 399 to land in the era
  // below.
  const int64_t era = (a >= 0 ? a : a - 399) / 400;
  const int64_t ae = a - era * 400;
  const int64_t m = mes;
  // The year starts in March here, which puts the leap day at its end. For 1970-01-01 a is 1969,
  // era 4, ae 369 and doy 306, and the result is 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
  const int64_t doe = ae * 365 + ae / 4 - ae / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilDeDias(int64_t z, int& ano, int& mes, int& dia) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t ae = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * ae + ae / 4 - ae / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  ano = static_cast<int>(ae + era * 400 + (mes <= 2 ? 1 : 0));
}

namespace {

int DiaDaSemanaDeDias(int64_t dias) {
  // 1970-01-01 was a Thursday.
  int64_t r = (dias + 4) % 7;
  // The remainder keeps the sign of the dividend: day -5 gives -1, which becomes 6, a Saturday.
  return static_cast<int>(r < 0 ? r + 7 : r);
}

}  // namespace

int DiaDaSemana(int ano, int mes, int dia) { return DiaDaSemanaDeDias(DiasDesdeEpoca(ano, mes, dia)); }

TDataHora SomarDias(const TDataHora& d, int64_t dias) {
  // Normalise a month out of 1..12 into the year first, then let the day count carry.
  int64_t mes0 = static_cast<int64_t>(d.mes) - 1;
  int64_t ano = d.ano + (mes0 >= 0 ? mes0 / 12 : (mes0 - 11) / 12);
  mes0 = ((mes0 % 12) + 12) % 12;
  // Counting from the first of the month lets any day carry over: 31 January plus 1 becomes 1
  // February.
  const int64_t total = DiasDesdeEpoca(static_cast<int>(ano), static_cast<int>(mes0 + 1), 1) + (d.dia - 1) + dias;
  TDataHora r = d;
  CivilDeDias(total, r.ano, r.mes, r.dia);
  r.diaSemana = DiaDaSemanaDeDias(total);
  return r;
}

double SegundosLocais(const TDataHora& d) {
  const double dias = static_cast<double>(DiasDesdeEpoca(d.ano, d.mes, d.dia));
  return dias * 86400.0 + d.hora * 3600.0 + d.minuto * 60.0 + d.segundo + d.milissegundo / 1000.0;
}

TDataHora AgoraLocal() {
  // One reading feeds both the calendar fields and the milliseconds; two could fall in different
  // seconds.
  const auto agora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(agora);
  const std::tm tm = HoraLocal(t);
  TDataHora r;
  r.ano = tm.tm_year + 1900;
  r.mes = tm.tm_mon + 1;
  r.dia = tm.tm_mday;
  r.hora = tm.tm_hour;
  r.minuto = tm.tm_min;
  // tm_sec may be 60 in a leap second.
  r.segundo = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  r.diaSemana = tm.tm_wday;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  // Before 1970 the remainder is negative and is moved into 0 to 999.
  r.milissegundo = static_cast<int>(ms < 0 ? ms + 1000 : ms);
  return r;
}

TDataHora CriarDataHora(int ano, int mes, int dia, int hora, int minuto, int segundo) {
  TDataHora d;
  d.ano = ano;
  d.mes = mes;
  d.dia = dia;
  d.hora = hora;
  d.minuto = minuto;
  d.segundo = segundo;
  d.diaSemana = DiaDaSemana(ano, mes, dia);
  return d;
}

std::string HoraMinuto(const TDataHora& d) {
  auto dois = [](int v) {
    std::string r = std::to_string(v);
    return v >= 0 && v < 10 ? "0" + r : r;
  };
  return dois(d.hora) + ":" + dois(d.minuto);
}

TRelogio RelogioDoSistema() {
  return [] { return AgoraLocal(); };
}

}  // namespace zelu

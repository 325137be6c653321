#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zelu {

// A local calendar date and time. Tests build one by hand to fix "now";
// diaSemana is 0 for Sunday to 6 for Saturday.
struct TDataHora {
  int ano = 2000;
  int mes = 1;
  int dia = 1;
  int hora = 0;
  int minuto = 0;
  int segundo = 0;
  int diaSemana = 6;
  int milissegundo = 0;
};

// Where "now" comes from; replaceable so that tests fix the date and time.
using TRelogio = std::function<TDataHora()>;

// The local clock of this machine.
TDataHora AgoraLocal();
TRelogio RelogioDoSistema();

// Days since 1970-01-01 of a proleptic Gregorian date (negative before it).
int64_t DiasDesdeEpoca(int ano, int mes, int dia);
// The reverse: year, month and day of a count of days since 1970-01-01.
void CivilDeDias(int64_t dias, int& ano, int& mes, int& dia);

// The date that lies `dias` days after (or before) d, same time of day, with
// diaSemana recomputed. Out-of-range fields of d are normalised first.
TDataHora SomarDias(const TDataHora& d, int64_t dias);

// Seconds (with milliseconds as a fraction) since 1970-01-01 00:00 of the
// local date and time, as if the day always had 86400 seconds.
double SegundosLocais(const TDataHora& d);

// Day of the week (0 Sunday) of a date.
int DiaDaSemana(int ano, int mes, int dia);

// A date and time with its day of the week filled in.
TDataHora CriarDataHora(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0);

// "hh:nn", two digits each (07:05).
std::string HoraMinuto(const TDataHora& d);

}  // namespace zelu

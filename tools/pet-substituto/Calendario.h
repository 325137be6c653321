#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zelu::pet {

// Wall-clock time as the reminders window reads it: seconds since
// 1970-01-01 00:00 of the local calendar, with no time-zone shift.
double RelogioLocal();

int64_t DiasDeCivil(int ano, int mes, int dia);  // days since 1970-01-01
void CivilDeDias(int64_t dias, int& ano, int& mes, int& dia);
int DiaDaSemana(int64_t dias);  // 0 = Sunday
int DiasNoMes(int ano, int mes);

// "yyyy-mm-dd" to days; nullopt when it is not a real date.
std::optional<int64_t> LerData(const std::string& texto);
// "HH:MM" to minutes after midnight; nullopt when out of range.
std::optional<int> LerHora(const std::string& texto);
// "yyyy-mm-ddTHH:MM" or "yyyy-mm-ddTHH:MM:SS" to wall-clock seconds.
std::optional<double> LerDataHora(const std::string& texto);
std::string TextoData(int64_t dias);
std::string TextoHora(int minutos);  // "07:30"
// The local "HH:MM" of a wall-clock time.
std::string HoraDe(double agoraLocal);

}  // namespace zelu::pet

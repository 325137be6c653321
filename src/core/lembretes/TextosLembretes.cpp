/*
 * Turns reminder and timer fields into the Portuguese texts of the window, and reads the typed
 * month days back into numbers. StatusLembrete joins the repetition, the date and the time left,
 * while StatusTimer picks a text and a colour role together. Durations go through SegundosInteiros
 * before any integer arithmetic, and TextoQuando applies the same limits itself. The functions
 * keep no state, so the caller supplies the current time.
 */
#include "core/lembretes/TextosLembretes.h"

#include "core/base/Texto.h"
#include "core/documentos/Relogio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelu::lembretes {

namespace {

bool Tem(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

std::string Juntar(const std::vector<int32_t>& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) r += ", ";
    r += std::to_string(v[i]);
  }
  return r;
}

std::string DoisDigitos(int64_t n) {
  char b[24];
  std::snprintf(b, sizeof b, "%.2lld", static_cast<long long>(n));
  return b;
}

}  // namespace

int64_t SegundosInteiros(double s) {
  // Tested first because clamp lets NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(s)) return 0;
  // Far beyond any real reminder; keeps every later multiplication in range.
  constexpr double kLimite = 1e15;
  s = std::clamp(s, -kLimite, kLimite);
  return static_cast<int64_t>(std::nearbyint(s));
}

std::string DescreverRepeticao(const TItem& item) {
  if (item.repetir == "todo_dia") return "Todo dia";
  if (item.repetir == "semana") {
    const auto& s = item.semana;
    const size_t n = s.size();
    if (n == 7) return "Todos os dias";
    // The shortcuts go by count and rely on distinct days from 0 to 6: five of them without 0 and
    // 6 can only be Monday to Friday.
    if (n == 5 && !Tem(s, 0) && !Tem(s, 6)) return "Seg a Sex";
    if (n == 2 && Tem(s, 0) && Tem(s, 6)) return "Fim de semana";
    std::string r;
    for (int d = 0; d < 7; ++d)
      if (Tem(s, d)) {
        if (!r.empty()) r += ", ";
        r += kDiasDaSemana[d];
      }
    return r;
  }
  if (item.repetir == "mes") return "Dia " + Juntar(item.mes) + " de cada mês";
  std::string r = "Uma vez";
  // "2025-12-25" gives "25/12"; the length test also keeps both substr calls in range.
  if (item.data.size() == 10) r += ", " + item.data.substr(8, 2) + "/" + item.data.substr(5, 2);
  return r;
}

std::string TextoQuando(double proximo) {
  // Cuts the fraction instead of rounding, so 59.9 s still belongs to minute 0.
  const int64_t t = std::isnan(proximo) ? 0 : static_cast<int64_t>(std::clamp(std::trunc(proximo), -1e15, 1e15));
  int64_t dias = t / 86400, resto = t % 86400;
  // C++ division truncates toward zero, so a time before 1970 leaves a negative remainder: -1 s
  // becomes day -1 with 86399 s, shown as 23:59.
  if (resto < 0) {
    resto += 86400;
    --dias;
  }
  int ano, mes, dia;
  CivilDeDias(dias, ano, mes, dia);
  // The remainder lies between -6 and 6, so adding 11 keeps the sum positive; day 0 gives 11 % 7 =
  // 4, "Qui", and day -1 gives 10 % 7 = 3, "Qua".
  const int semana = static_cast<int>(((dias % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  (void)ano;
  return std::string(kDiasDaSemana[semana]) + " " + DoisDigitos(dia) + "/" + DoisDigitos(mes) + " " +
         DoisDigitos(resto / 3600) + ":" + DoisDigitos(resto % 3600 / 60);
}

std::string TextoFalta(double segundos) {
  const int64_t s = std::max<int64_t>(0, SegundosInteiros(segundos));
  if (s < 60) return "em " + std::to_string(s) + " s";
  // Minutes round up here, so 61 s reads "em 2 min" and 3599 s reads "em 60 min".
  if (s < 3600) return "em " + std::to_string((s + 59) / 60) + " min";
  // Hours run up to 48 and the minutes round down: 172799 s reads "em 47 h 59 min", and one second
  // more reads "em 2 dias".
  if (s < 172800) return "em " + std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
  return "em " + std::to_string(s / 86400) + " dias";
}

std::string TextoRelogio(double segundos) {
  const int64_t s = std::max<int64_t>(0, SegundosInteiros(segundos));
  char b[48];
  if (s < 3600)
    std::snprintf(b, sizeof b, "%.2d:%.2d", static_cast<int>(s / 60), static_cast<int>(s % 60));
  else
    std::snprintf(b, sizeof b, "%lld:%.2d:%.2d", static_cast<long long>(s / 3600), static_cast<int>(s % 3600 / 60),
                  static_cast<int>(s % 60));
  return b;
}

std::vector<int32_t> LerDiasDoMes(std::string_view texto) {
  std::string t(texto);
  std::replace(t.begin(), t.end(), ';', ',');
  std::replace(t.begin(), t.end(), ' ', ',');
  // The closing comma ends the last number, so find succeeds on every pass. "1; 5" becomes
  // "1,,5,", and the empty part in the middle reads as 0 and is dropped.
  t += ',';
  std::vector<int32_t> r;
  size_t ini = 0;
  while (ini < t.size()) {
    const size_t virgula = t.find(',', ini);
    const std::string_view parte = Aparar(std::string_view(t).substr(ini, virgula - ini));
    ini = virgula + 1;
    // A decimal integer, optionally signed; anything else reads as 0.
    int64_t v = 0;
    bool ok = !parte.empty();
    size_t k = 0;
    bool negativo = false;
    if (ok && (parte[0] == '-' || parte[0] == '+')) {
      negativo = parte[0] == '-';
      k = 1;
      ok = parte.size() > 1;
    }
    // Digits stop being added once v reaches 1000, which prevents overflow on long input while v
    // stays far above 31 and is rejected. Leading zeros do no harm: "0005" reads as 5.
    for (; ok && k < parte.size(); ++k) {
      if (parte[k] < '0' || parte[k] > '9')
        ok = false;
      else if (v < 1000)
        v = v * 10 + (parte[k] - '0');
    }
    if (!ok || negativo) v = 0;
    if (v >= 1 && v <= 31) r.push_back(static_cast<int32_t>(v));
  }
  return r;
}

std::string StatusLembrete(const TItem& item, double agora) {
  std::string r = DescreverRepeticao(item);
  // Ringing is tested before ativo, so an item that is switched off still shows that it rings.
  if (item.tocando) return r + " · TOCANDO AGORA";
  if (!item.ativo) return r + " · desligado";
  if (item.proximo > 0) return r + " · " + TextoQuando(item.proximo) + " (" + TextoFalta(item.proximo - agora) + ")";
  return r + " · não toca mais";
}

std::string TituloLembrete(const TItem& item) { return item.texto.empty() ? "(sem texto)" : item.texto; }

TStatusTimer StatusTimer(const TItem& item) {
  if (item.tocando) return {"ACABOU!", TCorRelogio::Tocando};
  if (item.estado == "rodando") return {"rodando · de " + TextoRelogio(item.duracao), TCorRelogio::Primaria};
  if (item.estado != "pausado") return {"parado · " + TextoRelogio(item.duracao), TCorRelogio::Apagada};
  return {"pausado · de " + TextoRelogio(item.duracao), TCorRelogio::Pausada};
}

std::string NomeTimer(const TItem& item) { return item.texto.empty() ? "Timer" : item.texto; }

}  // namespace zelu::lembretes

/*
 * Fills the reminder editor's values from the clock or from an existing item, and turns them back
 * into a save command. MontarSalvar checks the text, the weekdays and the month days in that order
 * and stops at the first failure with its message.
 */
#include "core/lembretes/EditorLembrete.h"

#include "core/base/Texto.h"
#include "core/lembretes/ComandosLembretes.h"
#include "core/lembretes/TextosLembretes.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace zelu::lembretes {

namespace {

// A decimal integer with an optional sign and nothing else; nullopt otherwise.
std::optional<int> Inteiro(std::string_view s) {
  if (s.empty()) return std::nullopt;
  size_t k = 0;
  bool negativo = false;
  if (s[0] == '-' || s[0] == '+') {
    negativo = s[0] == '-';
    k = 1;
  }
  if (k == s.size()) return std::nullopt;
  int v = 0;
  for (; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
    // Capping at every digit keeps long input from overflowing: the largest intermediate value is
    // 10000009.
    v = std::min(v * 10 + (s[k] - '0'), 1000000);
  }
  return negativo ? -v : v;
}

// substr throws when the start is past the end; a text that is too short gives an empty piece
// instead, which Inteiro answers with nullopt.
std::string_view Trecho(std::string_view s, size_t inicio, size_t n) {
  return inicio < s.size() ? s.substr(inicio, n) : std::string_view();
}

}  // namespace

bool DataValida(int ano, int mes, int dia) {
  if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return false;
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

TValoresEditor ValoresNovos(const TDataHora& agora) {
  TValoresEditor v;
  v.hora = agora.hora;
  v.minuto = agora.minuto;
  v.ano = agora.ano;
  v.mes = agora.mes;
  v.dia = agora.dia;
  for (int d = 1; d <= 5; ++d) v.dias[d] = true;
  return v;
}

TValoresEditor ValoresDoItem(const TItem& item, const TValoresEditor& atual) {
  // Starting from the current values keeps the date on show when the item brings no usable one.
  TValoresEditor v = atual;
  v.editandoId = item.id;
  v.texto = item.texto;
  // The spins hold 0-23 and 0-59; a value beyond is clamped as a spin would.
  v.hora = std::clamp(Inteiro(Trecho(item.hora, 0, 2)).value_or(8), 0, 23);
  // Position 2, the separator, is skipped: "07:05" gives 7 and 5.
  v.minuto = std::clamp(Inteiro(Trecho(item.hora, 3, 2)).value_or(0), 0, 59);
  v.dataCarregada = true;
  // A date of another length leaves dataCarregada true; only ten characters that form no real date
  // clear it.
  if (item.data.size() == 10) {
    const int ano = Inteiro(Trecho(item.data, 0, 4)).value_or(2026);
    const int mes = Inteiro(Trecho(item.data, 5, 2)).value_or(1);
    const int dia = Inteiro(Trecho(item.data, 8, 2)).value_or(1);
    if (DataValida(ano, mes, dia)) {
      v.ano = ano;
      v.mes = mes;
      v.dia = dia;
    } else {
      v.dataCarregada = false;
    }
  }
  v.dias.fill(false);
  // Days outside 0 to 6 are dropped, as they would index past the array.
  for (int32_t d : item.semana)
    if (d >= 0 && d <= 6) v.dias[d] = true;
  v.diasMes.clear();
  for (size_t i = 0; i < item.mes.size(); ++i) {
    if (i) v.diasMes += ", ";
    v.diasMes += std::to_string(item.mes[i]);
  }
  v.repetir = item.repetir;
  return v;
}

bool TemTexto(std::string_view texto) { return !Aparar(texto).empty(); }

TResultadoSalvar MontarSalvar(const TValoresEditor& v) {
  TResultadoSalvar r;
  if (!TemTexto(v.texto)) {
    r.erro = kErroSemTexto;
    return r;
  }
  TJson semana = TJson::array();
  for (int d = 0; d < 7; ++d)
    if (v.dias[d]) semana.push_back(d);
  // Weekdays are required only for this repetition, but the list is sent with the others too.
  if (v.repetir == "semana" && semana.empty()) {
    r.erro = kErroSemDiaDaSemana;
    return r;
  }
  const auto mes = LerDiasDoMes(v.diasMes);
  if (v.repetir == "mes" && mes.empty()) {
    r.erro = kErroSemDiaDoMes;
    return r;
  }
  char hora[16], data[32];
  // Zero padding keeps the fixed positions that ValoresDoItem reads back.
  std::snprintf(hora, sizeof hora, "%.2d:%.2d", v.hora, v.minuto);
  std::snprintf(data, sizeof data, "%.4d-%.2d-%.2d", v.ano, v.mes, v.dia);
  // TJson keeps insertion order, so the members go out in the order they are set here.
  TJson j = TJson::object();
  j["id"] = v.editandoId;
  j["texto"] = std::string(Aparar(v.texto));
  j["hora"] = hora;
  j["repetir"] = v.repetir;
  j["data"] = data;
  j["semana"] = std::move(semana);
  j["mes"] = mes;
  r.ok = true;
  r.comando = ComandoSalvar(j.dump(-1, ' ', false, TJson::error_handler_t::replace));
  return r;
}

}  // namespace zelu::lembretes

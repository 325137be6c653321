#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/documentos/Relogio.h"
#include "core/lembretes/Item.h"

namespace zelu::lembretes {

// What the reminder editor holds. The window copies it into its controls and
// reads it back from them before saving.
struct TValoresEditor {
  int32_t editandoId = 0;  // 0: a new reminder
  std::string texto;
  int hora = 0;
  int minuto = 0;
  int ano = 2026, mes = 1, dia = 1;
  bool dataCarregada = true;   // false: the item's date was not a real date, keep the one shown
  std::array<bool, 7> dias{};  // 0 = Sunday
  std::string diasMes;
  std::string repetir = "uma_vez";

  std::string TituloEditor() const { return editandoId ? "Alterando o lembrete" : "Novo lembrete"; }
  std::string TextoSalvar() const { return editandoId ? "Salvar alterações" : "Salvar lembrete"; }
};

// A new reminder: now's hour and minute, today's date, Monday to Friday, once.
TValoresEditor ValoresNovos(const TDataHora& agora);

// A reminder of the list loaded for editing. Hour and minute come from
// characters 1-2 and 4-5 of "hora" (8 and 0 when those are not numbers); the
// date only when "data" is ten characters long.
TValoresEditor ValoresDoItem(const TItem& item, const TValoresEditor& atual);

// The outcome of "Salvar": the command to send, or the message to show.
struct TResultadoSalvar {
  bool ok = false;
  std::string comando;  // "SALVAR {...}"
  std::string erro;     // shown in a box titled "Lembretes"
};
TResultadoSalvar MontarSalvar(const TValoresEditor& v);

// A reminder is saved only with something to remember: a blank text gave
// rings titled "(sem texto)" that nobody asked for.
bool TemTexto(std::string_view texto);

inline constexpr const char* kTituloValidacao = "Lembretes";
inline constexpr const char* kErroSemDiaDaSemana = "Escolha pelo menos um dia da semana.";
inline constexpr const char* kErroSemTexto = "Escreva o que lembrar.";
inline constexpr const char* kErroSemDiaDoMes = "Escreva os dias do mês (de 1 a 31), separados por vírgula.";

// Without a pet listening nothing is saved: the editor keeps what was typed
// and says so.
inline constexpr const char* kNaoSalvo = "Não foi salvo: o pet não está respondendo. O texto continua aqui.";

// Clicks that land in the instant after a ring moved the controls (the
// banner appears or goes, the page turns) were aimed at what was there
// before; the window drops them for a moment.
class TGuardaCliques {
 public:
  static constexpr int64_t kPausaMs = 600;
  void Mudou(int64_t agoraMs) { FMudou = agoraMs; }
  bool Aceita(int64_t agoraMs) const { return !FMudou || agoraMs - *FMudou >= kPausaMs || agoraMs < *FMudou; }

 private:
  std::optional<int64_t> FMudou;
};

// True when the date exists in the proleptic Gregorian calendar.
bool DataValida(int ano, int mes, int dia);

}  // namespace zelu::lembretes

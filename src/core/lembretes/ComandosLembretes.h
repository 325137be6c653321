#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/lembretes/Item.h"

namespace zelu::lembretes {

// The reminders window's commands to the pet. Text parts are trimmed and may
// be empty, which leaves the separating blank at the end.
std::string ComandoSalvar(std::string_view json);
std::string ComandoDaqui(int minutos, std::string_view texto);
std::string ComandoApagar(int32_t id);
// " 0" switches an active reminder off, " 1" switches it on.
std::string ComandoAtivar(const TItem& lembrete);
std::string ComandoOk(int32_t id);
std::string ComandoSoneca(int32_t id, int minutos);
// Nothing for a time of 0 seconds or less.
std::optional<std::string> ComandoTimer(int64_t segundos, std::string_view nome);
// "PAUSAR" while the timer runs, "CONTINUAR" in any other state.
std::string ComandoPausar(const TItem& timer);
std::string ComandoZerar(int32_t id);
std::string ComandoReiniciar(int32_t id);

// The six timer shortcuts and the three snoozes, in minutes.
inline constexpr int kAtalhosTimer[] = {1, 3, 5, 10, 15, 30};
inline constexpr int kSonecas[] = {5, 10, 15};

}  // namespace zelu::lembretes

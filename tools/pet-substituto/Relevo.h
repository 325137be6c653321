#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zelu::pet {

// A visible piece of a window's top edge she can stand on: the row y (the
// window's top; her feet rest on it) and the columns [inicio, fim).
struct TBeiral {
  uint32_t janela = 0;
  int32_t y = 0, inicio = 0, fim = 0;
  bool operator==(const TBeiral&) const = default;
};

// A visible piece of a window's side edge: the column x and the rows
// [inicio, fim). She cannot walk through it.
struct TParede {
  int32_t x = 0, inicio = 0, fim = 0;
  bool operator==(const TParede&) const = default;
};

// Everything of the desktop she can meet, from one tracker report.
struct TRelevo {
  std::vector<TBeiral> beirais;
  std::vector<TParede> paredes;
};

// Reads a tracker report ("PET <n>[ MOUSE]" and its "W" lines). A line or a
// piece that does not read is left out; nullopt when it is no report at all.
std::optional<TRelevo> LerRelevo(std::string_view relatorio);

}  // namespace zelu::pet

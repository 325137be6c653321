#pragma once

#include <cstdint>
#include <string>

#include "core/contas/IZeluProgresso.h"

namespace zelu {

// What an archive may unpack to: the whole, how many times larger than its
// compressed form an entry above 1 MiB may become, and how many entries.
struct TLimitesZip {
  uint64_t total = uint64_t{512} << 20;
  uint64_t razao = 100;
  uint64_t entradas = 10000;
};

// The extraction behind TZelu::Descompactar, without Qt (so the fuzz targets
// can run it alone). Throws std::runtime_error with the text to show.
void ExtrairZip(const std::string& zip, const std::string& destino, const TProgresso& progresso,
                const TLimitesZip& limites = {});

}  // namespace zelu

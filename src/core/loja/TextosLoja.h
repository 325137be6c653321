#pragma once

#include <cstdint>
#include <string>

namespace zelu::loja {

// "$ 1.234.567", "$ -50": digits grouped by thousands with ".".
std::string TextoDinheiro(int64_t valor);

// "02:05" for 125 seconds, "62:05" for 3725; negative counts as 0.
std::string TextoMinutos(int64_t segundos);

}  // namespace zelu::loja

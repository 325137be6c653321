#pragma once

#include <ctime>

namespace zelu {

// The local broken-down time of `t`, thread-safe on every system.
std::tm HoraLocal(std::time_t t);

}  // namespace zelu

#include "core/base/HoraLocal.h"

namespace zelu {

std::tm HoraLocal(std::time_t t) {
  std::tm r{};
#ifdef _WIN32
  localtime_s(&r, &t);  // the same call with its arguments the other way round
#else
  localtime_r(&t, &r);
#endif
  return r;
}

}  // namespace zelu

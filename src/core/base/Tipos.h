#pragma once

#include <string>
#include <vector>

namespace zelu {

// Dynamic array of strings, in order.
using TStringArray = std::vector<std::string>;

}  // namespace zelu

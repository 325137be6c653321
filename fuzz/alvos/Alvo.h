#pragma once

// One fuzz target: libFuzzer calls it in the fuzz build, the replay program
// calls it with every kept input in the normal test run.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline std::string_view Texto(const uint8_t* dados, size_t tamanho) {
  return {reinterpret_cast<const char*>(dados), tamanho};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

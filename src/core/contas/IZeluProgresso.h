#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zelu {

// Progress sink of long operations on the main thread (downloads, unpacking).
// Shared through std::shared_ptr: the window showing it goes with the last
// reference. Texts are UTF-8.
class IZeluProgresso {
 public:
  virtual ~IZeluProgresso() = default;
  virtual void Informar(const std::string& titulo, const std::string& detalhe, int64_t total, int64_t posicao) = 0;
};

using TProgresso = std::shared_ptr<IZeluProgresso>;

}  // namespace zelu

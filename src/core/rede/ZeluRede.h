#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"
#include "core/rede/Tracos.h"

namespace zelu {

// One hidden layer of 128 rectified units over 8192 hashed inputs, softmax
// output with one unit per intent. Every float operation runs in a fixed order,
// so the same samples always train a bit-identical network.
//
// Not thread-safe: Prever reuses scratch buffers of the object. Train on a
// private copy, then hand it over (the type is movable).
class TRede {
 public:
  static constexpr int32_t NumBaldes = 8192;
  static constexpr int32_t NumOcultos = 128;
  static constexpr uint32_t Magica = 0x5A454C55;  // "ULEZ" on disk

  explicit TRede(int32_t n);

  TRede(TRede&&) noexcept = default;
  TRede& operator=(TRede&&) noexcept = default;
  TRede(const TRede&) = default;
  TRede& operator=(const TRede&) = default;

  int32_t NumIntencoes;
  std::vector<float> PesosEntrada;  // [b * 128 + j]
  std::array<float, NumOcultos> ViesOculto;
  std::vector<float> PesosSaida;  // [j * N + k]
  std::vector<float> ViesSaida;
  uint32_t Semente;

  // Next value of the network's own generator, in [-1, 1).
  float ProximoAleatorio();

  // Forward pass: fills oculto (128 values) and prob (NumIntencoes values).
  void Propagar(const TTracos& t, float* oculto, float* prob) const;

  // Index of the most probable intent; melhor/segunda get the best and the
  // runner-up probabilities, indiceSegunda the runner-up (or -1).
  int32_t Prever(const TTracos& t, float& melhor, float& segunda, int32_t& indiceSegunda) const;

  // Plain SGD, one sample at a time, cross-entropy loss. rotulos[i] is the
  // intent of amostras[i]; samples with a label outside 0..N-1 or a bucket
  // outside 0..8191 are skipped.
  // With `parar`, training ends early once it reads true (the weights are
  // then half-trained: false is returned and the network must not be used).
  bool Treinar(const std::vector<TTracos>& amostras, const std::vector<int32_t>& rotulos, int32_t epocas,
               const std::atomic<bool>* parar = nullptr);

  // Cache file of the weights. Salvar writes a complete file or none, never
  // raises, and says whether it wrote; Carregar accepts only a file of this
  // shape made with this key.
  bool Salvar(const std::string& arquivo, uint32_t chave) const noexcept;
  bool Carregar(const std::string& arquivo, uint32_t chave) noexcept;

  // Length in bytes of the cache file of a network with n outputs.
  static int64_t TamanhoArquivo(int32_t n);

 private:
  mutable std::vector<float> rascunhoProb_;
};

}  // namespace zelu

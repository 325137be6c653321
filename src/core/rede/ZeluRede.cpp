#include "core/rede/ZeluRede.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/base/Arquivo.h"
#include "core/base/Unicode.h"

// The hot loops get an AVX2 copy picked at load time; lanes are always
// independent outputs, so both copies give the same bits. The pick needs the
// loader's indirect functions, which only ELF systems have.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && \
    !defined(ZELU_REDE_SEM_CLONES)
#define ZELU_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZELU_CLONES
#endif

namespace zelu {

namespace {

constexpr int32_t kBaldes = TRede::NumBaldes;
constexpr int32_t kOcultos = TRede::NumOcultos;
constexpr int64_t kCabecalho = 20;

// Eight float lanes. Without AVX the compiler splits them in two SSE halves.
// The helpers taking them are always inlined, so their calling ABI never
// matters.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float v8 __attribute__((vector_size(32)));
typedef int32_t i8 __attribute__((vector_size(32)));

#define ZELU_DENTRO inline __attribute__((always_inline))

ZELU_DENTRO v8 Ler(const float* p) {
  v8 v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

ZELU_DENTRO void Gravar(float* p, const v8& v) { std::memcpy(p, &v, sizeof(v)); }

ZELU_DENTRO v8 Espalhar(float x) { return v8{x, x, x, x, x, x, x, x}; }

ZELU_DENTRO bool BaldeValido(int32_t b) { return b >= 0 && b < kBaldes; }

// Hidden layer: biases plus the weight rows of the features in order, then
// rectified. Half a row (64 units) at a time stays in registers.
ZELU_DENTRO void SomarOcultos(const float* pe, const float* vo, const int32_t* b, size_t nb, float* h) {
  for (int32_t metade = 0; metade < kOcultos; metade += 64) {
    v8 a[8];
    for (int i = 0; i < 8; ++i) a[i] = Ler(vo + metade + 8 * i);
    for (size_t t = 0; t < nb; ++t) {
      if (!BaldeValido(b[t])) continue;
      const float* w = pe + static_cast<size_t>(b[t]) * kOcultos + metade;
      for (int i = 0; i < 8; ++i) a[i] = a[i] + Ler(w + 8 * i);
    }
    const v8 zero = Espalhar(0.0f);
    for (int i = 0; i < 8; ++i) Gravar(h + metade + 8 * i, a[i] < zero ? zero : a[i]);
  }
}

// z[k] for M * 8 outputs from k0, summed over the hidden units in j order.
// A unit at zero adds a zero product, which leaves z unchanged (z is never
// -0), so only the units in `ativas` are visited.
template <int M>
ZELU_DENTRO void BlocoSaidas(const float* h, const int32_t* ativas, int32_t nativas, const float* ps, size_t passo,
                             const float* vs, int32_t k0, float* z) {
  v8 a[M];
  for (int i = 0; i < M; ++i) a[i] = Ler(vs + k0 + 8 * i);
  for (int32_t t = 0; t < nativas; ++t) {
    const int32_t j = ativas[t];
    const v8 hj = Espalhar(h[j]);
    const float* w = ps + static_cast<size_t>(j) * passo + k0;
    for (int i = 0; i < M; ++i) a[i] = a[i] + hj * Ler(w + 8 * i);
  }
  for (int i = 0; i < M; ++i) Gravar(z + k0 + 8 * i, a[i]);
}

// The hidden units above zero, in order. Written without a branch: about
// half the units are at zero, in no pattern a predictor could learn.
ZELU_DENTRO int32_t Ativas(const float* h, int32_t* ativas) {
  int32_t nativas = 0;
  for (int32_t j = 0; j < kOcultos; ++j) {
    ativas[nativas] = j;
    nativas += h[j] != 0.0f ? 1 : 0;
  }
  return nativas;
}

// Output layer and softmax over n outputs whose weight rows are `passo`
// floats apart. The outputs past the last full group of eight are summed one
// by one (rows need not be padded).
ZELU_DENTRO void Saidas(const float* h, const int32_t* ativas, int32_t nativas, const float* ps, size_t passo,
                        const float* vs, int32_t n, float* p) {
  const int32_t cheios = n / 8;
  int32_t k0 = 0;
  for (int32_t g = 0; g < cheios;) {
    switch (std::min<int32_t>(cheios - g, 8)) {
      case 8:
        BlocoSaidas<8>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 8;
        k0 += 64;
        break;
      case 7:
        BlocoSaidas<7>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 7;
        k0 += 56;
        break;
      case 6:
        BlocoSaidas<6>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 6;
        k0 += 48;
        break;
      case 5:
        BlocoSaidas<5>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 5;
        k0 += 40;
        break;
      case 4:
        BlocoSaidas<4>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 4;
        k0 += 32;
        break;
      case 3:
        BlocoSaidas<3>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 3;
        k0 += 24;
        break;
      case 2:
        BlocoSaidas<2>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 2;
        k0 += 16;
        break;
      default:
        BlocoSaidas<1>(h, ativas, nativas, ps, passo, vs, k0, p);
        g += 1;
        k0 += 8;
        break;
    }
  }
  for (int32_t k = k0; k < n; ++k) {
    float z = vs[k];
    for (int32_t t = 0; t < nativas; ++t) {
      const int32_t j = ativas[t];
      z = z + h[j] * ps[static_cast<size_t>(j) * passo + k];
    }
    p[k] = z;
  }

  float maior = -1e30f;
  for (int32_t k = 0; k < n; ++k)
    if (p[k] > maior) maior = p[k];
  for (int32_t k = 0; k < n; ++k) p[k] = std::exp(p[k] - maior);
  float s = 0.0f;
  for (int32_t k = 0; k < n; ++k) s = s + p[k];
  for (int32_t k = 0; k < n; ++k) p[k] = p[k] / s;
}

ZELU_CLONES void PropagarNucleo(const float* pe, const float* vo, const float* ps, const float* vs, int32_t n,
                                const int32_t* b, size_t nb, float* h, float* p) {
  SomarOcultos(pe, vo, b, nb, h);
  int32_t ativas[kOcultos];
  const int32_t nativas = Ativas(h, ativas);
  Saidas(h, ativas, nativas, ps, static_cast<size_t>(n), vs, n, p);
}

// 8 x 8 transpose: c[m][i] = r[i][m].
ZELU_DENTRO void Transpor(const v8* r, v8* c) {
#if defined(__clang__)
  // clang (the fuzz build) has no __builtin_shuffle; a transpose is exact either way.
  for (int m = 0; m < 8; ++m)
    for (int i = 0; i < 8; ++i) c[m][i] = r[i][m];
#else
  const v8 t0 = __builtin_shuffle(r[0], r[1], i8{0, 8, 1, 9, 4, 12, 5, 13});
  const v8 t1 = __builtin_shuffle(r[0], r[1], i8{2, 10, 3, 11, 6, 14, 7, 15});
  const v8 t2 = __builtin_shuffle(r[2], r[3], i8{0, 8, 1, 9, 4, 12, 5, 13});
  const v8 t3 = __builtin_shuffle(r[2], r[3], i8{2, 10, 3, 11, 6, 14, 7, 15});
  const v8 t4 = __builtin_shuffle(r[4], r[5], i8{0, 8, 1, 9, 4, 12, 5, 13});
  const v8 t5 = __builtin_shuffle(r[4], r[5], i8{2, 10, 3, 11, 6, 14, 7, 15});
  const v8 t6 = __builtin_shuffle(r[6], r[7], i8{0, 8, 1, 9, 4, 12, 5, 13});
  const v8 t7 = __builtin_shuffle(r[6], r[7], i8{2, 10, 3, 11, 6, 14, 7, 15});
  const i8 baixo = {0, 1, 8, 9, 4, 5, 12, 13}, alto = {2, 3, 10, 11, 6, 7, 14, 15};
  const v8 u0 = __builtin_shuffle(t0, t2, baixo), u1 = __builtin_shuffle(t0, t2, alto);
  const v8 u2 = __builtin_shuffle(t1, t3, baixo), u3 = __builtin_shuffle(t1, t3, alto);
  const v8 u4 = __builtin_shuffle(t4, t6, baixo), u5 = __builtin_shuffle(t4, t6, alto);
  const v8 u6 = __builtin_shuffle(t5, t7, baixo), u7 = __builtin_shuffle(t5, t7, alto);
  const i8 primeira = {0, 1, 2, 3, 8, 9, 10, 11}, segunda = {4, 5, 6, 7, 12, 13, 14, 15};
  c[0] = __builtin_shuffle(u0, u4, primeira);
  c[4] = __builtin_shuffle(u0, u4, segunda);
  c[1] = __builtin_shuffle(u1, u5, primeira);
  c[5] = __builtin_shuffle(u1, u5, segunda);
  c[2] = __builtin_shuffle(u2, u6, primeira);
  c[6] = __builtin_shuffle(u2, u6, segunda);
  c[3] = __builtin_shuffle(u3, u7, primeira);
  c[7] = __builtin_shuffle(u3, u7, segunda);
#endif
}

// Training state: the output weights live here during training, rows padded
// to a multiple of eight with zeros (g and the step are 0 there too, so the
// padding stays 0 and adds nothing).
struct TTreino {
  int32_t n = 0;
  int32_t np = 0;  // n rounded up to eight
  std::vector<float> ps, vs, p, g, rg, vazia;
};

ZELU_CLONES void PassoTreino(float r, int32_t y, const int32_t* b, size_t nb, float* pe, float* vo, TTreino& t) {
  const int32_t n = t.n;
  const int32_t np = t.np;
  float* ps = t.ps.data();
  float* vs = t.vs.data();
  float* p = t.p.data();
  float* g = t.g.data();
  float* rg = t.rg.data();

  alignas(32) float h[kOcultos];
  SomarOcultos(pe, vo, b, nb, h);
  int32_t ativas[kOcultos];
  const int32_t nativas = Ativas(h, ativas);
  Saidas(h, ativas, nativas, ps, static_cast<size_t>(np), vs, n, p);

  for (int32_t k = 0; k < n; ++k) g[k] = p[k];
  g[y] = p[y] - 1.0f;
  for (int32_t k = 0; k < n; ++k) rg[k] = r * g[k];

  // Hidden error and the output step, eight active units at a time: their
  // rows are read in blocks of eight outputs and transposed, so each lane sums
  // its own d[j] in k order over the weights before the step; then the same
  // block takes its step. Units at zero have d[j] = 0 and a zero step.
  alignas(32) float d[kOcultos] = {};
  for (int32_t t0 = 0; t0 < nativas; t0 += 8) {
    float* linhas[8];
    v8 hj[8];
    for (int i = 0; i < 8; ++i) {
      // Missing lanes of the last group use an empty row: h = 0 keeps it empty.
      const bool real = t0 + i < nativas;
      linhas[i] = real ? ps + static_cast<size_t>(ativas[t0 + i]) * np : t.vazia.data();
      hj[i] = Espalhar(real ? h[ativas[t0 + i]] : 0.0f);
    }
    v8 a = Espalhar(0.0f);
    for (int32_t k0 = 0; k0 < np; k0 += 8) {
      v8 linha[8], coluna[8];
      for (int i = 0; i < 8; ++i) linha[i] = Ler(linhas[i] + k0);
      Transpor(linha, coluna);
      for (int m = 0; m < 8; ++m) a = a + Espalhar(g[k0 + m]) * coluna[m];
      const v8 passo = Ler(rg + k0);
      for (int i = 0; i < 8; ++i) Gravar(linhas[i] + k0, linha[i] - passo * hj[i]);
    }
    for (int i = 0; i < 8 && t0 + i < nativas; ++i) d[ativas[t0 + i]] = a[i];
  }
  for (int32_t k = 0; k < np; k += 8) Gravar(vs + k, Ler(vs + k) - Ler(rg + k));

  for (int32_t metade = 0; metade < kOcultos; metade += 64) {
    v8 rd[8];
    for (int i = 0; i < 8; ++i) rd[i] = Espalhar(r) * Ler(d + metade + 8 * i);
    for (size_t s = 0; s < nb; ++s) {
      if (!BaldeValido(b[s])) continue;
      float* w = pe + static_cast<size_t>(b[s]) * kOcultos + metade;
      for (int i = 0; i < 8; ++i) Gravar(w + 8 * i, Ler(w + 8 * i) - rd[i]);
    }
    for (int i = 0; i < 8; ++i) Gravar(vo + metade + 8 * i, Ler(vo + metade + 8 * i) - rd[i]);
  }
}

typedef uint32_t u8 __attribute__((vector_size(32)));

// v[m] := (value m of the generator from `semente`) * escala, as ProximoAleatorio
// one at a time would give, and `semente` left where that loop leaves it.
// Eight lanes, each eight steps ahead of the same lane in the previous block
// (x -> A^8 x + C(A^7 + ... + 1) mod 2^32), so the loop vectorises.
ZELU_CLONES void Sortear(uint32_t& semente, float escala, float* v, size_t quantos) {
  constexpr uint32_t kA = 1664525u, kC = 1013904223u;
  uint32_t a8 = 1, c8 = 0;
  for (int i = 0; i < 8; ++i) {
    c8 = kA * c8 + kC;
    a8 = kA * a8;
  }
  size_t m = 0;
  if (quantos >= 8) {
    u8 faixa;
    uint32_t x = semente;
    for (int i = 0; i < 8; ++i) faixa[i] = x = x * kA + kC;
    const v8 passo = Espalhar(0x1p-23f), um = Espalhar(1.0f), fator = Espalhar(escala);
    for (; m + 8 <= quantos; m += 8) {
      // The top 24 bits fit an int exactly, as in ProximoAleatorio.
      const v8 f = __builtin_convertvector(reinterpret_cast<i8>(faixa >> 8), v8);
      Gravar(v + m, (f * passo - um) * fator);
      semente = faixa[7];
      faixa = faixa * a8 + c8;
    }
  }
  for (; m < quantos; ++m) {
    semente = semente * kA + kC;
    v[m] = (static_cast<float>(semente >> 8) * 0x1p-23f - 1.0f) * escala;
  }
}

void PorLE(char* destino, uint32_t v) {
  for (int i = 0; i < 4; ++i) destino[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t DeLE(const char* origem) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(origem[i])) << (8 * i);
  return v;
}

void AcrescentarFloats(std::string& destino, const float* v, size_t quantos) {
  if (quantos == 0) return;  // a network without intents has empty arrays, whose data() may be null
  const size_t inicio = destino.size();
  destino.resize(inicio + 4 * quantos);
  char* p = destino.data() + inicio;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, v, quantos * sizeof(float));
  } else {
    for (size_t i = 0; i < quantos; ++i) PorLE(p + 4 * i, std::bit_cast<uint32_t>(v[i]));
  }
}

void LerFloats(const char* origem, float* v, size_t quantos) {
  if (quantos == 0) return;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(v, origem, quantos * sizeof(float));
  } else {
    for (size_t i = 0; i < quantos; ++i) v[i] = std::bit_cast<float>(DeLE(origem + 4 * i));
  }
}

}  // namespace

TRede::TRede(int32_t n) : NumIntencoes(std::max<int32_t>(n, 0)), Semente(20261016u) {
  const size_t saidas = static_cast<size_t>(NumIntencoes);
  PesosEntrada.resize(static_cast<size_t>(kBaldes) * kOcultos);
  PesosSaida.resize(saidas * kOcultos);
  ViesSaida.assign(saidas, 0.0f);
  Sortear(Semente, 0.08f, PesosEntrada.data(), PesosEntrada.size());
  Sortear(Semente, 0.25f, PesosSaida.data(), PesosSaida.size());
  ViesOculto.fill(0.01f);
}

float TRede::ProximoAleatorio() {
  Semente = Semente * 1664525u + 1013904223u;
  // 24 bits times 2^-23, minus 1: exact in a float.
  return static_cast<float>(Semente >> 8) * 0x1p-23f - 1.0f;
}

void TRede::Propagar(const TTracos& t, float* oculto, float* prob) const {
  PropagarNucleo(PesosEntrada.data(), ViesOculto.data(), PesosSaida.data(), ViesSaida.data(), NumIntencoes, t.data(),
                 t.size(), oculto, prob);
}

int32_t TRede::Prever(const TTracos& t, float& melhor, float& segunda, int32_t& indiceSegunda) const {
  float oculto[kOcultos];
  rascunhoProb_.resize(static_cast<size_t>(NumIntencoes));
  Propagar(t, oculto, rascunhoProb_.data());
  melhor = -1.0f;
  segunda = -1.0f;
  indiceSegunda = -1;
  int32_t resultado = 0;
  for (int32_t k = 0; k < NumIntencoes; ++k) {
    const float pk = rascunhoProb_[static_cast<size_t>(k)];
    if (pk > melhor) {
      segunda = melhor;
      indiceSegunda = melhor >= 0.0f ? resultado : -1;
      melhor = pk;
      resultado = k;
    } else if (pk > segunda) {
      segunda = pk;
      indiceSegunda = k;
    }
  }
  return resultado;
}

bool TRede::Treinar(const std::vector<TTracos>& amostras, const std::vector<int32_t>& rotulos, int32_t epocas,
                    const std::atomic<bool>* parar) {
  const int32_t n = NumIntencoes;
  const size_t total = std::min(amostras.size(), rotulos.size());
  const auto pararam = [parar] { return parar && parar->load(std::memory_order_relaxed); };
  if (pararam()) return false;
  if (n <= 0 || total == 0 || epocas <= 0) return true;

  // Every buffer is sized here once; the loop over samples allocates nothing.
  TTreino t;
  t.n = n;
  t.np = (n + 7) / 8 * 8;
  const size_t sn = static_cast<size_t>(n), snp = static_cast<size_t>(t.np);
  t.ps.assign(snp * kOcultos, 0.0f);
  t.vs.assign(snp, 0.0f);
  t.p.assign(snp, 0.0f);
  t.g.assign(snp, 0.0f);
  t.rg.assign(snp, 0.0f);
  t.vazia.assign(snp, 0.0f);
  for (size_t j = 0; j < kOcultos; ++j)
    for (size_t k = 0; k < sn; ++k) t.ps[j * snp + k] = PesosSaida[j * sn + k];
  std::copy(ViesSaida.begin(), ViesSaida.end(), t.vs.begin());

  std::vector<int32_t> ordem(total);
  for (size_t i = 0; i < total; ++i) ordem[i] = static_cast<int32_t>(i);

  for (int32_t e = 0; e < epocas; ++e) {
    const float r = 0.08f / (1.0f + 0.04f * static_cast<float>(e));
    for (size_t i = total - 1; i >= 1; --i) {
      const float x = ProximoAleatorio();
      size_t j = static_cast<size_t>((x + 1.0f) * 0.5f * static_cast<float>(i + 1));
      if (j > i) j = i;
      std::swap(ordem[i], ordem[j]);
    }
    for (size_t pos = 0; pos < total; ++pos) {
      // Looked at every 256 samples: cheap, and still well under a second.
      if ((pos & 255) == 0 && pararam()) return false;
      const size_t s = static_cast<size_t>(ordem[pos]);
      const int32_t y = rotulos[s];
      if (y < 0 || y >= n) continue;
      const TTracos& amostra = amostras[s];
      // The next sample's input rows are scattered over a table larger than
      // the core's cache: asked for now, they arrive while this step runs.
      if (pos + 1 < total) {
        const float* pe = PesosEntrada.data();
        for (const int32_t b : amostras[static_cast<size_t>(ordem[pos + 1])])
          if (BaldeValido(b))
            for (int32_t l = 0; l < kOcultos; l += 16) __builtin_prefetch(pe + static_cast<size_t>(b) * kOcultos + l, 1);
      }
      PassoTreino(r, y, amostra.data(), amostra.size(), PesosEntrada.data(), ViesOculto.data(), t);
    }
  }

  for (size_t j = 0; j < kOcultos; ++j)
    for (size_t k = 0; k < sn; ++k) PesosSaida[j * sn + k] = t.ps[j * snp + k];
  std::copy(t.vs.begin(), t.vs.begin() + n, ViesSaida.begin());
  return true;
}

int64_t TRede::TamanhoArquivo(int32_t n) {
  const int64_t saidas = std::max<int32_t>(n, 0);
  return kCabecalho + 4 * (int64_t{kBaldes} * kOcultos + kOcultos + kOcultos * saidas + saidas);
}

bool TRede::Salvar(const std::string& arquivo, uint32_t chave) const noexcept {
  try {
    std::string dados(kCabecalho, '\0');
    dados.reserve(static_cast<size_t>(TamanhoArquivo(NumIntencoes)));
    PorLE(dados.data() + 0, Magica);
    PorLE(dados.data() + 4, chave);
    PorLE(dados.data() + 8, static_cast<uint32_t>(kBaldes));
    PorLE(dados.data() + 12, static_cast<uint32_t>(kOcultos));
    PorLE(dados.data() + 16, static_cast<uint32_t>(NumIntencoes));
    AcrescentarFloats(dados, PesosEntrada.data(), PesosEntrada.size());
    AcrescentarFloats(dados, ViesOculto.data(), ViesOculto.size());
    AcrescentarFloats(dados, PesosSaida.data(), PesosSaida.size());
    AcrescentarFloats(dados, ViesSaida.data(), ViesSaida.size());
    // A crash or a full disk never leaves half a cache behind.
    return EscreverArquivoAtomico(arquivo, dados);
  } catch (...) {
    return false;  // out of memory for the buffer
  }
}

bool TRede::Carregar(const std::string& arquivo, uint32_t chave) noexcept {
  try {
    const int64_t esperado = kCabecalho + 4 * static_cast<int64_t>(PesosEntrada.size() + ViesOculto.size() +
                                                                   PesosSaida.size() + ViesSaida.size());
    int fd = AbrirArquivoRegular(arquivo);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size != esperado) {
      ::close(fd);
      return false;
    }
    // Read the whole file first: a failure half-way must not leave the
    // network half-loaded, since the caller then trains it afresh.
    std::vector<char> dados(static_cast<size_t>(esperado));
    size_t lido = 0;
    while (lido < dados.size()) {
      ssize_t m = ::read(fd, dados.data() + lido, dados.size() - lido);
      if (m < 0 && errno == EINTR) continue;
      if (m <= 0) break;
      lido += static_cast<size_t>(m);
    }
    ::close(fd);
    if (lido != dados.size()) return false;
    const char* p = dados.data();
    if (DeLE(p) != Magica || DeLE(p + 4) != chave || static_cast<int32_t>(DeLE(p + 8)) != kBaldes ||
        static_cast<int32_t>(DeLE(p + 12)) != kOcultos || static_cast<int32_t>(DeLE(p + 16)) != NumIntencoes)
      return false;
    p += kCabecalho;
    // A weight that is not a finite number poisons every answer; such a
    // cache is refused and the network trained afresh.
    for (const char* q = p; q < dados.data() + dados.size(); q += 4) {
      const uint32_t bits = DeLE(q);
      if ((bits & 0x7F800000u) == 0x7F800000u) return false;
    }
    LerFloats(p, PesosEntrada.data(), PesosEntrada.size());
    p += 4 * PesosEntrada.size();
    LerFloats(p, ViesOculto.data(), ViesOculto.size());
    p += 4 * ViesOculto.size();
    LerFloats(p, PesosSaida.data(), PesosSaida.size());
    p += 4 * PesosSaida.size();
    LerFloats(p, ViesSaida.data(), ViesSaida.size());
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zelu

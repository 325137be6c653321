/*
 * Checks TRede, a classifier with 8192 input buckets, 128 hidden units and one output per intent,
 * by running it beside TReferencia and comparing raw float bits. Both start from the same seed and
 * draw random numbers in the same order, first for the weights and then for the shuffle of every
 * epoch, so one extra or missing draw makes what follows differ. Dados supplies the samples, and
 * EsperarIguais compares the weights, the biases and the seed left behind. The remaining tests
 * look at predictions, ties, a single output, out-of-range input and moving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/rede/ZeluRede.h"

namespace zelu {
namespace {

// A growing std::vector moves its elements only if the move cannot throw, and otherwise copies
// them where it can. The input weights alone are 8192 * 128 floats, 4 MiB.
static_assert(std::is_nothrow_move_constructible_v<TRede>);
static_assert(std::is_nothrow_move_assignable_v<TRede>);

// A plain, one-float-at-a-time network written from the description of the
// algorithm, to hold the production code to the same bits.
struct TReferencia {
  int n;
  // pe holds one row of 128 weights per bucket, at b * 128 + j; ps holds one row of n weights per
  // hidden unit, at j * n + k. EsperarIguais compares them as flat memory, so TRede must keep the
  // same layout.
  std::vector<float> pe, vo, ps, vs;
  uint32_t semente = 20261016u;

  float Aleatorio() {
    semente = semente * 1664525u + 1013904223u;
    // The top 24 bits scaled by 2^-23 span [0, 2), and subtracting 1 gives [-1, 1). The largest
    // result, 1 - 2^-23, fits a float exactly, so the cast never rounds up to 1.
    double v = static_cast<double>(semente >> 8) * std::ldexp(1.0, -23) - 1.0;
    return static_cast<float>(v);
  }

  explicit TReferencia(int saidas) : n(saidas) {
    pe.resize(8192 * 128);
    ps.resize(static_cast<size_t>(n) * 128);
    vs.resize(static_cast<size_t>(n));
    vo.resize(128);
    // The draws for pe come before those for ps; swapping the two loops would change both.
    for (size_t i = 0; i < pe.size(); ++i) pe[i] = Aleatorio() * 0.08f;
    for (size_t i = 0; i < ps.size(); ++i) ps[i] = Aleatorio() * 0.25f;
    for (int j = 0; j < 128; ++j) vo[j] = 0.01f;
    for (int k = 0; k < n; ++k) vs[k] = 0.0f;
  }

  void Propagar(const TTracos& t, std::vector<float>& h, std::vector<float>& p) const {
    h.assign(128, 0.0f);
    p.assign(static_cast<size_t>(n), 0.0f);
    for (int j = 0; j < 128; ++j) h[j] = vo[j];
    // A bucket listed twice adds its row twice. Indices are not checked, so callers must pass 0 to
    // 8191.
    for (int32_t b : t)
      for (int j = 0; j < 128; ++j) h[j] = h[j] + pe[static_cast<size_t>(b) * 128 + j];
    for (int j = 0; j < 128; ++j)
      if (h[j] < 0.0f) h[j] = 0.0f;
    float maior = -1e30f;
    for (int k = 0; k < n; ++k) {
      float z = vs[k];
      for (int j = 0; j < 128; ++j) {
        float produto = h[j] * ps[static_cast<size_t>(j) * n + k];
        z = z + produto;
      }
      p[k] = z;
      if (z > maior) maior = z;
    }
    // Subtracting the largest score keeps exp from overflowing. Scores 2 and 1 become exp(0) = 1
    // and exp(-1) = 0.368, which give 0.731 and 0.269.
    for (int k = 0; k < n; ++k) p[k] = std::exp(p[k] - maior);
    float s = 0.0f;
    for (int k = 0; k < n; ++k) s = s + p[k];
    for (int k = 0; k < n; ++k) p[k] = p[k] / s;
  }

  void Treinar(const std::vector<TTracos>& amostras, const std::vector<int32_t>& rotulos, int epocas) {
    int total = static_cast<int>(amostras.size());
    std::vector<int> ordem(total);
    // The order is reset on each call but not on each epoch: a later epoch shuffles what the
    // earlier one left.
    for (int i = 0; i < total; ++i) ordem[i] = i;
    std::vector<float> h, p, g(static_cast<size_t>(n)), d(128);
    for (int e = 0; e < epocas; ++e) {
      float taxa = 0.08f / (1.0f + 0.04f * static_cast<float>(e));
      for (int i = total - 1; i >= 1; --i) {
        float x = Aleatorio();
        // Maps x to a position in 0..i: with i = 3, x = 0 gives 0.5 * 4 = 2.
        float v = (x + 1.0f) * 0.5f * static_cast<float>(i + 1);
        int j = static_cast<int>(v);
        if (j > i) j = i;
        std::swap(ordem[i], ordem[j]);
      }
      for (int pos = 0; pos < total; ++pos) {
        int s = ordem[pos];
        int y = rotulos[s];
        Propagar(amostras[s], h, p);
        // The gradient of softmax with cross-entropy: a probability of 0.7 at the right output
        // gives -0.3, which raises that score.
        for (int k = 0; k < n; ++k) g[k] = k == y ? p[k] - 1.0f : p[k];
        // This must run before ps changes below, since it needs the weights the forward pass used.
        // Units cut to zero get no gradient.
        for (int j = 0; j < 128; ++j) {
          float soma = 0.0f;
          for (int k = 0; k < n; ++k) soma = soma + g[k] * ps[static_cast<size_t>(j) * n + k];
          d[j] = h[j] > 0.0f ? soma : 0.0f;
        }
        for (int j = 0; j < 128; ++j)
          for (int k = 0; k < n; ++k) {
            // Evaluated as (taxa * g[k]) * h[j]; another grouping can round differently and break
            // the bit comparison.
            float passo = taxa * g[k] * h[j];
            ps[static_cast<size_t>(j) * n + k] = ps[static_cast<size_t>(j) * n + k] - passo;
          }
        for (int k = 0; k < n; ++k) vs[k] = vs[k] - taxa * g[k];
        for (int32_t b : amostras[s])
          for (int j = 0; j < 128; ++j)
            pe[static_cast<size_t>(b) * 128 + j] = pe[static_cast<size_t>(b) * 128 + j] - taxa * d[j];
        for (int j = 0; j < 128; ++j) vo[j] = vo[j] - taxa * d[j];
      }
    }
  }
};

// Stricter than ==, as 0.0 and -0.0 count as different.
bool MesmosBits(const float* a, const float* b, size_t n) { return std::memcmp(a, b, n * sizeof(float)) == 0; }

void EsperarIguais(const TRede& rede, const TReferencia& ref) {
  // Sizes come first because memcmp reads as many floats as the reference has. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(rede.PesosEntrada.size(), ref.pe.size());
  ASSERT_EQ(rede.PesosSaida.size(), ref.ps.size());
  ASSERT_EQ(rede.ViesSaida.size(), ref.vs.size());
  EXPECT_TRUE(MesmosBits(rede.PesosEntrada.data(), ref.pe.data(), ref.pe.size()));
  EXPECT_TRUE(MesmosBits(rede.ViesOculto.data(), ref.vo.data(), 128));
  EXPECT_TRUE(MesmosBits(rede.PesosSaida.data(), ref.ps.data(), ref.ps.size()));
  EXPECT_TRUE(MesmosBits(rede.ViesSaida.data(), ref.vs.data(), ref.vs.size()));
  EXPECT_EQ(rede.Semente, ref.semente);
}

// A few intents, with phrases sharing words across intents so the errors
// spread over many outputs, plus hand-made samples with a repeated bucket and
// no bucket at all.
struct TDados {
  int n = 0;
  std::vector<TTracos> amostras;
  std::vector<int32_t> rotulos;
};

// Gives 30 samples, 7 rows of 4 phrases plus two made by hand. With 97 intents only labels 0 to 6
// occur.
TDados Dados(int intencoes) {
  const char* frases[][4] = {
      {"oi tudo bem?", "ola", "oiii", "bom dia"},
      {"vai dormir", "dorme um pouco", "ta na hora de dormir", "vai pra cama"},
      {"quer comer?", "bora comer", "come alguma coisa", "ta com fome?"},
      {"hahaha", "kkkkk", "rsrsrs", "que engracado"},
      {"tchau", "ate mais", "falou", "vou indo"},
      {"vc ta triste?", "ta tudo bem com vc?", "como vc esta", "e ai blz"},
      {"senta", "senta ai", "fica sentadinha", "senta um pouquinho"},
  };
  TDados d;
  d.n = intencoes;
  for (int k = 0; k < 7; ++k)
    for (const char* f : frases[k]) {
      d.amostras.push_back(Tracos(f));
      d.rotulos.push_back(k % intencoes);
    }
  d.amostras.push_back({17, 17, 4000, 8191, 0});
  d.rotulos.push_back(1 % intencoes);
  d.amostras.push_back({});
  d.rotulos.push_back(0);
  return d;
}

TEST(Rede, CriacaoIgualAReferencia) {
  TRede rede(97);
  TReferencia ref(97);
  EXPECT_EQ(rede.NumIntencoes, 97);
  EsperarIguais(rede, ref);
  for (float v : rede.PesosSaida) ASSERT_TRUE(v >= -0.25f && v < 0.25f);
}

TEST(Rede, GeradorNoIntervalo) {
  TRede rede(1);
  rede.Semente = 0xFFFFFFFFu;
  float menor = 1, maior = -1;
  for (int i = 0; i < 100000; ++i) {
    float v = rede.ProximoAleatorio();
    menor = std::min(menor, v);
    maior = std::max(maior, v);
  }
  EXPECT_GE(menor, -1.0f);
  EXPECT_LT(maior, 1.0f);
  // About 0.5% of an even spread, some 500 of the 100000 draws, lies beyond 0.99 on each side.
  EXPECT_LT(menor, -0.99f);
  EXPECT_GT(maior, 0.99f);
}

// The same samples must train the same bits, with 7 outputs (not a multiple
// of any vector width) and with 97.
TEST(Rede, TreinoIgualAReferenciaBitABit) {
  for (int n : {7, 97}) {
    SCOPED_TRACE("saidas: " + std::to_string(n));
    TDados dados = Dados(n);
    TRede rede(n);
    TReferencia ref(n);
    rede.Treinar(dados.amostras, dados.rotulos, 4);
    ref.Treinar(dados.amostras, dados.rotulos, 4);
    EsperarIguais(rede, ref);

    std::vector<float> h, p;
    for (const TTracos& t : dados.amostras) {
      ref.Propagar(t, h, p);
      // Finds the best two in one pass. For 0.2, 0.5, 0.3 the best moves from 0 to 1, leaving 0 as
      // second, and then 2 replaces 0. The strict > keeps the lower index on a tie.
      int melhorRef = 0, segundaRef = -1;
      for (int k = 0; k < n; ++k) {
        if (p[k] > p[melhorRef]) {
          segundaRef = melhorRef;
          melhorRef = k;
        } else if (k != melhorRef && (segundaRef < 0 || p[k] > p[segundaRef])) {
          segundaRef = k;
        }
      }
      float melhor, segunda;
      int32_t indiceSegunda;
      EXPECT_EQ(rede.Prever(t, melhor, segunda, indiceSegunda), melhorRef);
      EXPECT_EQ(indiceSegunda, segundaRef);
      EXPECT_EQ(std::memcmp(&melhor, &p[melhorRef], 4), 0);
      EXPECT_EQ(std::memcmp(&segunda, &p[segundaRef], 4), 0);

      std::vector<float> oculto(128), prob(static_cast<size_t>(n));
      rede.Propagar(t, oculto.data(), prob.data());
      EXPECT_TRUE(MesmosBits(oculto.data(), h.data(), 128));
      EXPECT_TRUE(MesmosBits(prob.data(), p.data(), static_cast<size_t>(n)));
    }
  }
}

// Two epochs and then one are not the same as three: the rate and the order restart with each call
// while the seed carries on.
TEST(Rede, TreinoEmDuasVezesContinuaOGerador) {
  TDados dados = Dados(7);
  TRede rede(7);
  TReferencia ref(7);
  rede.Treinar(dados.amostras, dados.rotulos, 2);
  rede.Treinar(dados.amostras, dados.rotulos, 1);
  ref.Treinar(dados.amostras, dados.rotulos, 2);
  ref.Treinar(dados.amostras, dados.rotulos, 1);
  EsperarIguais(rede, ref);
}

TEST(Rede, AprendeAsFrasesDoTreino) {
  TDados dados = Dados(7);
  TRede rede(7);
  rede.Treinar(dados.amostras, dados.rotulos, 25);
  int certas = 0;
  for (size_t i = 0; i < dados.amostras.size(); ++i) {
    float melhor, segunda;
    int32_t indiceSegunda;
    if (rede.Prever(dados.amostras[i], melhor, segunda, indiceSegunda) == dados.rotulos[i]) ++certas;
  }
  EXPECT_GE(certas, static_cast<int>(dados.amostras.size()) - 2);
  float melhor, segunda;
  int32_t indiceSegunda;
  EXPECT_EQ(rede.Prever(Tracos("vai dormir"), melhor, segunda, indiceSegunda), 1);
  EXPECT_GT(melhor, 0.5f);
  EXPECT_LT(segunda, melhor);
  EXPECT_NE(indiceSegunda, 1);
}

TEST(Rede, FraseVaziaSoVeOsVieses) {
  TRede rede(5);
  float melhor, segunda, m2, s2;
  int32_t indiceSegunda, i2;
  EXPECT_EQ(rede.Prever(Tracos("!..."), melhor, segunda, indiceSegunda), rede.Prever({}, m2, s2, i2));
  EXPECT_EQ(indiceSegunda, i2);
  EXPECT_EQ(melhor, m2);

  // With no output weights every output ties and the lower index wins.
  rede.PesosSaida.assign(rede.PesosSaida.size(), 0.0f);
  EXPECT_EQ(rede.Prever({}, melhor, segunda, indiceSegunda), 0);
  EXPECT_EQ(indiceSegunda, 1);
  EXPECT_FLOAT_EQ(melhor, 0.2f);
  EXPECT_FLOAT_EQ(segunda, 0.2f);

  // With the output weights at zero the scores are these biases, so index 3 gets about 0.66 and
  // index 4 about 0.24.
  rede.ViesSaida = {0.0f, 0.0f, 0.0f, 3.0f, 2.0f};
  EXPECT_EQ(rede.Prever({}, melhor, segunda, indiceSegunda), 3);
  EXPECT_EQ(indiceSegunda, 4);
  EXPECT_GT(melhor, segunda);
}

TEST(Rede, UmaSaidaNaoTemSegunda) {
  TRede rede(1);
  float melhor, segunda;
  int32_t indiceSegunda;
  EXPECT_EQ(rede.Prever(Tracos("oi"), melhor, segunda, indiceSegunda), 0);
  // exp(0) / exp(0) is exactly 1, so no tolerance is needed.
  EXPECT_EQ(melhor, 1.0f);
  EXPECT_EQ(indiceSegunda, -1);
  EXPECT_EQ(segunda, -1.0f);
}

TEST(Rede, EntradasForaDoIntervaloSaoIgnoradas) {
  // Equal seeds make the two networks start out equal, so one gives the expected result for the
  // other. TReferencia would index its weights with the bad buckets.
  TRede rede(3), copia(3);
  float melhor, segunda;
  int32_t indiceSegunda;
  EXPECT_EQ(rede.Prever({-1, 8192, 1 << 30}, melhor, segunda, indiceSegunda),
            copia.Prever({}, melhor, segunda, indiceSegunda));
  // Bad buckets are dropped and bad labels skip their sample.
  rede.Treinar({{-5, 9000}, {1, 2}}, {0, 7}, 3);
  // Both calls pass two samples, so the shuffles use the same draws. Label 7 is past the 3 outputs
  // and -1 is below them.
  copia.Treinar({{}, {1, 2}}, {0, -1}, 3);
  EXPECT_EQ(rede.PesosEntrada, copia.PesosEntrada);
  EXPECT_EQ(rede.PesosSaida, copia.PesosSaida);
  rede.Treinar({{1}}, {}, 3);  // no labels: nothing to learn
  EXPECT_EQ(rede.PesosSaida, copia.PesosSaida);
}

TEST(Rede, MoverPreservaOsPesos) {
  TDados dados = Dados(7);
  auto rede = std::make_unique<TRede>(7);
  rede->Treinar(dados.amostras, dados.rotulos, 2);
  // Copied before the move, as *rede is not read afterwards.
  std::vector<float> pesos = rede->PesosSaida;
  TRede adotada(std::move(*rede));
  EXPECT_EQ(adotada.PesosSaida, pesos);
  float melhor, segunda;
  int32_t indiceSegunda;
  adotada.Prever(dados.amostras[0], melhor, segunda, indiceSegunda);
  EXPECT_GT(melhor, 0.0f);
}

}  // namespace
}  // namespace zelu

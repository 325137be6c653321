#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Arquivo.h"
#include "core/mente/ZeluMente.h"

namespace zelu::teste {

inline std::string LerFixture(const std::string& nome) {
  auto t = LerArquivo(std::string(ZELU_FONTE_DIR) + "/tests/core/mente/" + nome);
  return t ? *t : std::string();
}

inline TDataHora Quando(int hora, int minuto = 0) {
  TDataHora d;
  d.ano = 2026;
  d.mes = 3;
  d.dia = 10;
  d.hora = hora;
  d.minuto = minuto;
  d.diaSemana = DiaDaSemana(2026, 3, 10);
  return d;
}

// A network that gives the same probabilities for every phrase: no weights,
// only output biases, so each test decides what "the network" says.
inline void FixarRede(TMente& mente, const std::vector<std::pair<std::string, float>>& probabilidades) {
  const int32_t n = static_cast<int32_t>(mente.Intencoes().size());
  TTreinoRede t;
  t.FRedeNova = std::make_unique<TRede>(n);
  TRede& rede = *t.FRedeNova;
  std::fill(rede.PesosEntrada.begin(), rede.PesosEntrada.end(), 0.0f);
  rede.ViesOculto.fill(0.0f);
  std::fill(rede.PesosSaida.begin(), rede.PesosSaida.end(), 0.0f);
  float resto = 1;
  for (const auto& p : probabilidades) resto -= p.second;
  const int livres = n - static_cast<int>(probabilidades.size());
  const float cada = livres > 0 ? std::max(resto, 1e-6f) / static_cast<float>(livres) : 1e-6f;
  std::fill(rede.ViesSaida.begin(), rede.ViesSaida.end(), std::log(cada));
  for (const auto& [nome, p] : probabilidades) {
    int k = -1;
    for (int i = 0; i < n; ++i)
      if (mente.Intencoes()[i] == nome) k = i;
    ASSERT_GE(k, 0) << nome;
    rede.ViesSaida[k] = std::log(p);
  }
  t.FChave = mente.ChaveDeTreino();
  mente.AdotarRede(t);
}

// The fixture texts with a fixed seed and clock.
class TMenteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    mente = std::make_unique<TMente>(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"));
    mente->DefinirSemente(12345);
    mente->DefinirRelogio([] { return Quando(14, 30); });
    FixarRede(*mente, {{"oi", 0.05f}});
  }
  // The network says `intencao` with probability p (the rest spread thin), the
  // runner-up with p2.
  void Rede(const std::string& intencao, float p, const std::string& segunda = {}, float p2 = 0) {
    if (segunda.empty())
      FixarRede(*mente, {{intencao, p}});
    else
      FixarRede(*mente, {{intencao, p}, {segunda, p2}});
  }
  TResposta Diz(const std::string& frase) { return mente->Responder(frase); }

  std::unique_ptr<TMente> mente;
};

}  // namespace zelu::teste

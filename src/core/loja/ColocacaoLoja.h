#pragma once

// "loja.ini", section "janela": where the window was and which page showed.

#include <cstdint>
#include <string>

namespace zelu::loja {

// The screen's work area; right and bottom are exclusive.
struct TAreaUtil {
  int32_t esquerda = 0, topo = 0, largura = 0, altura = 0;
  int32_t Direita() const { return esquerda + largura; }
  int32_t Baixo() const { return topo + altura; }
};

struct TColocacaoLoja {
  int32_t largura = 0, altura = 0, esquerda = 0, topo = 0;
  bool geladeira = false;
  bool operator==(const TColocacaoLoja&) const = default;
};

// `escala` is the window's pixels per inch over 96.
TColocacaoLoja CarregarColocacaoLoja(const std::string& arquivo, const TAreaUtil& area, double escala);
// The defaults and the pull-back onto the work area, on their own.
TColocacaoLoja ColocacaoPadrao(const TAreaUtil& area, double escala);
TColocacaoLoja ColocacaoAlcancavel(TColocacaoLoja c, const TAreaUtil& area, double escala);

// Writes "geladeira" always and the placement only when `normal` (not
// minimised or maximised). False when the file could not be written.
bool SalvarColocacaoLoja(const std::string& arquivo, const TColocacaoLoja& c, bool normal);

int32_t Escalar(int32_t valor, double escala);

}  // namespace zelu::loja

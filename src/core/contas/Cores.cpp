/*
 * Picks a grid row's colours; a row without its own background gets both members empty, selected
 * or not.
 */
#include "core/contas/Cores.h"

namespace zelu {

TCoresCelula CorLinhaGrade(bool selecionada, TCor corFundo, TCor corFonte) {
  TCoresCelula c;
  if (corFundo == kCorPadrao) return c;
  c.fundo = corFundo;
  c.fonte = corFonte;
  if (selecionada) {
    c.fundo = corFonte;
    c.fonte = kCorBranca;
  }
  return c;
}

}  // namespace zelu

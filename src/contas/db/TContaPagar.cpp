/*
 * Implements the in-memory bill, whose description and amount are filtered on the way in.
 */
#include "contas/db/TContaPagar.h"

#include "contas/db/TextoContas.h"

namespace zelu {

TContaPagar::TContaPagar() { Limpar(); }

PContaPagar TContaPagar::Nova() { return std::make_shared<TContaPagar>(); }

void TContaPagar::SetDescr(const std::string& descr) { FDescr = PadronizarTexto(descr, true, 100); }

void TContaPagar::SetValor(TMoeda valor) {
  // Zero passes; a negative amount leaves FValor as it was, without any error.
  if (valor.Negativa()) return;
  FValor = valor;
}

void TContaPagar::Limpar() {
  FId = 0;
  FDescr.clear();
  FValor = TMoeda();
  FVencimento = QDate();
  FOperacao = QDate();
}

}  // namespace zelu

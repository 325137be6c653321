/*
 * Answers a report's row count and field reads from a dataset, giving zero rows or an invalid
 * value while none is set.
 */
#include "contas/janelas/TDadosDoBuf.h"

#include "contas/db/TBufDados.h"

namespace zelu {

int TDadosDoBuf::QuantidadeLinhas() const { return FDados ? FDados->Quantidade() : 0; }

QVariant TDadosDoBuf::ValorCampo(int linha, const QString& campo) const {
  if (!FDados) return {};
  const int c = FDados->Coluna(campo);
  if (c < 0) return {};
  // Money is held in ten-thousandths: 23450 reads as 2.345.
  if (FDados->Campos()[c].FTipo == TBufDados::TTipoCampo::Moeda)
    return double(FDados->Moeda(linha, campo).DezMilesimos()) / 10000.0;
  return FDados->Valor(linha, campo);
}

}  // namespace zelu

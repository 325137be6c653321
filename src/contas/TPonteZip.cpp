/*
 * Turns extraction events into progress reports, keeping the last entry name and percentage so
 * that each report carries both.
 */
#include "contas/TPonteZip.h"

#include <cmath>

namespace zelu {

TPonteZip::TPonteZip(TProgresso progresso, const std::string& nomeArquivo)
    : FProgresso(std::move(progresso)), FTexto("Descompactando " + nomeArquivo + "...") {}

void TPonteZip::AoIniciarEntrada(const std::string& nomeEntrada) {
  FArquivo = nomeEntrada;
  Informar();
}

void TPonteZip::AoProgredir(double percentual) {
  FPercentual = percentual;
  Informar();
}

void TPonteZip::Informar() {
  // Truncating shows 99.9 as 99, so 100 appears only once it is reached.
  if (FProgresso) FProgresso->Informar(FTexto, FArquivo, 100, static_cast<int64_t>(std::trunc(FPercentual)));
}

}  // namespace zelu

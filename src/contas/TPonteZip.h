#pragma once

#include <string>

#include "core/contas/IZeluProgresso.h"

namespace zelu {

// Bridge from the extractor's events to a progress sink: total 100 and the
// whole percentage reached, under the line "Descompactando <file>...".
class TPonteZip {
 public:
  TPonteZip(TProgresso progresso, const std::string& nomeArquivo);

  void AoIniciarEntrada(const std::string& nomeEntrada);  // name without folder
  void AoProgredir(double percentual);

  const std::string& Texto() const { return FTexto; }

 private:
  void Informar();

  TProgresso FProgresso;
  std::string FTexto;
  std::string FArquivo;
  double FPercentual = 0;
};

}  // namespace zelu

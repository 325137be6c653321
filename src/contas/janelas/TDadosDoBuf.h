#pragma once

#include <QString>

#include "contas/relatorio/IDadosRelatorio.h"

namespace zelu {

class TBufDados;

// A window's dataset as the report reads it, under the name the report's
// data band asks for; amounts come out in reais.
class TDadosDoBuf final : public IDadosRelatorio {
 public:
  TDadosDoBuf(QString nome, const TBufDados* dados) : FNome(std::move(nome)), FDados(dados) {}
  void DefinirBuf(const TBufDados* dados) { FDados = dados; }

  QString NomeDados() const override { return FNome; }
  int QuantidadeLinhas() const override;
  QVariant ValorCampo(int linha, const QString& campo) const override;

 private:
  QString FNome;
  const TBufDados* FDados;
};

}  // namespace zelu

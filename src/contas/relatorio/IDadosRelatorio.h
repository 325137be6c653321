#pragma once

#include <QString>
#include <QVariant>

namespace zelu {

// What a data band walks: a named list of rows whose fields are read by name.
// Values are QDate, numbers or text; an unknown field reads as an invalid QVariant.
class IDadosRelatorio {
 public:
  virtual ~IDadosRelatorio() = default;
  virtual QString NomeDados() const = 0;
  virtual int QuantidadeLinhas() const = 0;
  virtual QVariant ValorCampo(int linha, const QString& campo) const = 0;
};

}  // namespace zelu

#pragma once

#include <QDate>
#include <memory>
#include <string>

#include "core/contas/Moeda.h"

namespace zelu {

// One bill in memory. Dates: a null QDate means "not given".
class IContaPagar {
 public:
  virtual ~IContaPagar() = default;
  virtual int GetId() const = 0;
  virtual std::string GetDescr() const = 0;
  virtual TMoeda GetValor() const = 0;
  virtual QDate GetVencimento() const = 0;
  virtual QDate GetOperacao() const = 0;
  virtual void SetId(int id) = 0;
  // Stores the text cleaned, in upper case, cut to 100 characters.
  virtual void SetDescr(const std::string& descr) = 0;
  // A negative amount is ignored: the previous amount stays.
  virtual void SetValor(TMoeda valor) = 0;
  virtual void SetVencimento(const QDate& data) = 0;
  virtual void SetOperacao(const QDate& data) = 0;
  virtual void Limpar() = 0;
};

using PContaPagar = std::shared_ptr<IContaPagar>;

}  // namespace zelu

/*
 * Holds one bill as plain fields behind the IContaPagar interface, with no database access of its
 * own.
 */
#pragma once

#include "contas/db/IContaPagar.h"

namespace zelu {

class TContaPagar final : public IContaPagar {
 public:
  TContaPagar();
  // Each call gives a separate, empty bill under shared ownership.
  static PContaPagar Nova();

  int GetId() const override { return FId; }
  std::string GetDescr() const override { return FDescr; }
  TMoeda GetValor() const override { return FValor; }
  QDate GetVencimento() const override { return FVencimento; }
  QDate GetOperacao() const override { return FOperacao; }
  void SetId(int id) override { FId = id; }
  void SetDescr(const std::string& descr) override;
  void SetValor(TMoeda valor) override;
  void SetVencimento(const QDate& data) override { FVencimento = data; }
  void SetOperacao(const QDate& data) override { FOperacao = data; }
  void Limpar() override;

 private:
  // 0 stands for no id; the model refuses to update or delete such a bill.
  int FId = 0;
  std::string FDescr;
  TMoeda FValor;
  QDate FVencimento;
  QDate FOperacao;
};

}  // namespace zelu

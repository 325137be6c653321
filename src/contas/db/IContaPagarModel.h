#pragma once

#include <QDate>
#include <memory>
#include <string>
#include <vector>

#include "contas/db/IContaPagar.h"
#include "core/contas/Moeda.h"

namespace zelu {

class TBufDados;

// Every query of the bills tool. Each operation opens its own connection,
// commits what it wrote and closes it; errors are raised as one three-line
// message (class and method with its number, the sentence, the engine's text).
class IContaPagarModel {
 public:
  virtual ~IContaPagarModel() = default;

  // 1 insert, 2 update, 3 delete; used in one chain: modo(m).conta(c).salvar(id).
  virtual IContaPagarModel& modo(int modo) = 0;
  virtual IContaPagarModel& conta(PContaPagar conta) = 0;
  // false after a validation message (nothing written); id gets the bill's id.
  virtual bool salvar(int& id) = 0;
  virtual bool salvar() = 0;
  // Several bills in the mode set by modo(), in one transaction: all of them
  // are written or none (a failure half-way throws and keeps nothing). false
  // after a validation message; id gets the last bill's id.
  virtual bool salvarTodas(const std::vector<PContaPagar>& contas, int& id) = 0;
  // A fresh record; it keeps id 0 and empty values when no bill has the id.
  virtual void find(int id, PContaPagar& conta) = 0;
  virtual int quantidade() = 0;
  virtual TMoeda totalDetalhes(int id) = 0;
  virtual bool salvarDetalhe(int modo, int id, int idConta, const std::string& descr, TMoeda valor,
                             const QDate& operacao, int& novoId) = 0;
  // Fields SEL, ID, DESCR, VALOR, VENCIMENTO, OPERACAO, DETALHES, TOTAL, QTD_DET;
  // the rows replace what destino held.
  virtual void get(TBufDados& destino, const std::string& busca, const QDate& inicio, const QDate& fim,
                   bool vencidas) = 0;
  // Fields ORDEM, ID, DESCR, VALOR, OPERACAO: the bill (ORDEM 0), then its details.
  virtual void getDetalhes(TBufDados& destino, int id) = 0;
  // Rewrites "vencimentos.json" in the bills folder (bills due from today on).
  virtual void gerarVencimentos() = 0;
};

using PContaPagarModel = std::shared_ptr<IContaPagarModel>;

}  // namespace zelu

/*
 * Declares the database-backed model of the bills. A save is prepared by modo and conta, which
 * only store their argument, and carried out by salvar or salvarTodas.
 */
#pragma once

#include <QDateTime>
#include <functional>

#include "contas/db/IContaPagarModel.h"

namespace zelu {

// A forward declaration is enough, as only a reference to it appears here.
class TZeluDB;

class TContaPagarModel final : public IContaPagarModel {
 public:
  TContaPagarModel();
  static PContaPagarModel Novo();

  IContaPagarModel& modo(int modo) override;
  IContaPagarModel& conta(PContaPagar conta) override;
  bool salvar(int& id) override;
  bool salvar() override;
  bool salvarTodas(const std::vector<PContaPagar>& contas, int& id) override;
  void find(int id, PContaPagar& conta) override;
  int quantidade() override;
  TMoeda totalDetalhes(int id) override;
  bool salvarDetalhe(int modo, int id, int idConta, const std::string& descr, TMoeda valor, const QDate& operacao,
                     int& novoId) override;
  void get(TBufDados& destino, const std::string& busca, const QDate& inicio, const QDate& fim, bool vencidas) override;
  void getDetalhes(TBufDados& destino, int id) override;
  void gerarVencimentos() override;

  // Today and now, replaceable so tests and benchmarks can fix the clock.
  void DefinirRelogio(std::function<QDateTime()> agora);

 private:
  QDate Hoje() const;
  bool Validar(const PContaPagar& conta) const;
  // Expects a bill that passed Validar; the caller commits.
  int Gravar(TZeluDB& db, const IContaPagar& conta);

  // 0 is no valid mode, so saving before modo was called is refused.
  int FModo = 0;
  PContaPagar FConta;
  // Never empty: the constructor and DefinirRelogio both see to that.
  std::function<QDateTime()> FAgora;
};

}  // namespace zelu

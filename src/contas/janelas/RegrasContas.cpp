/*
 * Works out due dates, bill counts, row colours and texts for the bills windows. The functions
 * hold no state and touch no control: each result depends on the arguments alone.
 */
#include "contas/janelas/RegrasContas.h"

namespace zelu {

using namespace std::chrono;

year_month_day SomarMeses(year_month_day data, int meses) {
  // Months are added from day 1, which exists in every month; the wanted day comes back at the
  // end, capped by the target month: 31 October plus 4 gives 28 or 29 February.
  year_month_day alvo = data.year() / data.month() / day{1};
  alvo = alvo + months{meses};
  const year_month_day ultimo{alvo.year() / alvo.month() / last};
  return alvo.year() / alvo.month() / std::min(data.day(), ultimo.day());
}

int QuantidadeDeContas(int modo, int indiceRepetir) {
  return (modo == 1 && indiceRepetir >= 1) ? indiceRepetir + 1 : 1;
}

TCoresConta CoresDaConta(year_month_day vencimento, year_month_day hoje, int detalhes) {
  // Strict, so a bill due today is not overdue. The overdue bill with details is tested first,
  // since either of the single tests below would take it.
  const bool vencida = sys_days{vencimento} < sys_days{hoje};
  if (vencida && detalhes > 0) return {0xF5C9A9, 0xC03000};
  if (vencida) return {0xF5A9A9, 0x800000};
  if (detalhes > 0) return {0xF5E9A9, 0xC06000};
  return {0xEFFBEF, 0x008000};
}

std::string PerguntaExcluirConta(int detalhes) {
  if (detalhes > 0)
    return "Esta conta possui " + std::to_string(detalhes) +
           " detalhe(s), que também serão excluídos.\rDeseja realmente excluir a conta selecionada?";
  return "Deseja realmente excluir a conta selecionada?";
}

std::string LegendaDetalhes(const std::string& descricao, const std::string& conta, const std::string& detalhes,
                            const std::string& total) {
  return "Detalhes da Conta: " + descricao + "   -   Conta: R$ " + conta + "   +   Detalhes: R$ " + detalhes +
         "   =   Total: R$ " + total;
}

std::string TituloDaLista(bool vencidas) { return vencidas ? "Contas à Pagar (vencidas):" : "Contas à Pagar:"; }

std::string TituloLocal(const std::string& classe, const std::string& metodo, const std::string& linha) {
  return classe + " - " + metodo + ": Linha: " + linha;
}

}  // namespace zelu

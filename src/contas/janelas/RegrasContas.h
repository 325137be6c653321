#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace zelu {

// Rules of the bills windows that need no screen (pure C++).

// The due date k months later; a day the target month lacks becomes that
// month's last day (31 January + 1 = the last day of February).
std::chrono::year_month_day SomarMeses(std::chrono::year_month_day data, int meses);

// How many bills one save writes: the repeat list's index i ("Não" = 0,
// "+1" = 1, ...) gives i + 1 bills, but only while adding.
int QuantidadeDeContas(int modo, int indiceRepetir);

// Background and text of a bill's row (0xRRGGBB), from its due date against
// today and its number of details.
struct TCoresConta {
  uint32_t fundo;
  uint32_t fonte;
};
TCoresConta CoresDaConta(std::chrono::year_month_day vencimento, std::chrono::year_month_day hoje, int detalhes);

// The deletion question, with the details count when there are any.
std::string PerguntaExcluirConta(int detalhes);

// Caption of the details window; amounts already formatted.
std::string LegendaDetalhes(const std::string& descricao, const std::string& conta, const std::string& detalhes,
                            const std::string& total);

// The list's title line.
std::string TituloDaLista(bool vencidas);

// Method-location title of the boxes: "%s - %s: Linha: %s".
std::string TituloLocal(const std::string& classe, const std::string& metodo, const std::string& linha);

}  // namespace zelu

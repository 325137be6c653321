#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/contas/Moeda.h"

namespace zelu {

// Rules of the bills windows that need no screen.

// The due date k months later; a day the target month lacks becomes that
// month's last day (31 January + 1 = the last day of February).
std::chrono::year_month_day SomarMeses(std::chrono::year_month_day data, int meses);

// How many bills one save writes: the repeat list's index i ("Não" = 0,
// "+1" = 1, ...) gives i + 1 bills, but only while adding.
int QuantidadeDeContas(int modo, int indiceRepetir);

// The repeat list: "Não", then "+1" to "+59".
inline constexpr int kRepeticoes = 59;
std::string TextoRepetir(int indice);
// The item a search typed into the repeat list selects: the first whose text
// starts with it, ignoring case ("+1" is "+1", not "+10"); nullopt when none.
std::optional<int> IndiceRepetir(std::string_view busca);

// The largest amount a bill or a detail takes: R$ 9.999.999.999,99. With it
// every sum the ledger makes (a bill and its details, a month's list, the
// due-date file) stays far inside the engine's 64-bit numbers.
inline constexpr TMoeda kValorMaximo = TMoeda::DeCentavos(999'999'999'999);

// An amount typed the Brazilian way ("1234,5", "1.234,50", "-3"), exact to
// the fourth place; nullopt when the text is not a number.
std::optional<TMoeda> LerValorDigitado(std::string_view texto);
// The amount as the edit fields show it: 2 places, no thousands separator.
std::string TextoDoCampo(TMoeda valor);
// "R$ " and the amount with thousands separators (the totals).
std::string TextoEmReais(TMoeda valor);
// a + b, nullopt when the sum leaves the 64-bit range.
std::optional<TMoeda> Somar(TMoeda a, TMoeda b);

// WCAG 2 contrast ratio of two colours 0xRRGGBB, from 1 to 21.
double Contraste(uint32_t a, uint32_t b);
// What text needs on a background to be read comfortably (WCAG AA).
inline constexpr double kContrasteMinimo = 4.5;
// The text colour darkened, keeping its hue, until it reads at
// kContrasteMinimo on its background and, as the background of a selected
// row, under white text.
uint32_t FonteLegivel(uint32_t fundo, uint32_t fonte);

// Background and text of a bill's row (0xRRGGBB), from its due date against
// today and its number of details; the text already legible.
struct TCoresConta {
  uint32_t fundo;
  uint32_t fonte;
};
TCoresConta CoresDaConta(std::chrono::year_month_day vencimento, std::chrono::year_month_day hoje, int detalhes);
// The bill's own row in the details window.
TCoresConta CoresDaLinhaDaConta();

// The deletion question, with the details count when there are any.
std::string PerguntaExcluirConta(int detalhes);

// Caption of the details window; amounts already formatted.
std::string LegendaDetalhes(const std::string& descricao, const std::string& conta, const std::string& detalhes,
                            const std::string& total);
// The same sums for the window itself, total first: the window manager cuts
// a long caption in the middle.
std::string ResumoDetalhes(const std::string& conta, const std::string& detalhes, const std::string& total);

// The list's title line.
std::string TituloDaLista(bool vencidas);

// Method-location title of the boxes: "%s - %s: Linha: %s".
std::string TituloLocal(const std::string& classe, const std::string& metodo, const std::string& linha);

}  // namespace zelu

/*
 * Holds the calculations and texts of the bills windows as free functions without shared state:
 * due dates and repeats, typed amounts, row colours and captions. Amounts are checked by the
 * grammar in Numeros but valued by TMoeda, so the double is used only as a yes or no. Row colours
 * are chosen by due date and details, then darkened until the contrast is sufficient.
 */
#include "core/contas/RegrasContas.h"

#include <algorithm>
#include <cmath>

#include "core/contas/Numeros.h"

namespace zelu {

using namespace std::chrono;

year_month_day SomarMeses(year_month_day data, int meses) {
  // The months are added from day 1, which exists in every month; the original day returns only
  // after being capped at the target month's last day.
  year_month_day alvo = data.year() / data.month() / day{1};
  alvo = alvo + months{meses};
  const year_month_day ultimo{alvo.year() / alvo.month() / last};
  return alvo.year() / alvo.month() / std::min(data.day(), ultimo.day());
}

int QuantidadeDeContas(int modo, int indiceRepetir) {
  return (modo == 1 && indiceRepetir >= 1) ? indiceRepetir + 1 : 1;
}

std::string TextoRepetir(int indice) {
  if (indice == 0) return "Não";
  std::string r = std::to_string(indice);
  r.insert(r.begin(), '+');
  return r;
}

namespace {

// ASCII letters and "ã" upper-cased: all the repeat list's texts hold.
std::string MaiusculoRepetir(std::string_view t) {
  std::string r(t);
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] >= 'a' && r[i] <= 'z') r[i] = static_cast<char>(r[i] - 'a' + 'A');
    // In UTF-8 "ã" is C3 A3 and "Ã" is C3 83, so only the second byte changes.
    if (i > 0 && r[i - 1] == '\xC3' && r[i] == '\xA3') r[i] = '\x83';
  }
  return r;
}

}  // namespace

std::optional<int> IndiceRepetir(std::string_view busca) {
  // Every text starts with the empty string, so without this an empty search would select "Não".
  if (busca.empty()) return std::nullopt;
  const std::string b = MaiusculoRepetir(busca);
  // Ascending order makes the shortest match win: "+" and "+1" both select index 1, and "+10"
  // selects 10.
  for (int i = 0; i <= kRepeticoes; ++i)
    if (MaiusculoRepetir(TextoRepetir(i)).starts_with(b)) return i;
  return std::nullopt;
}

std::optional<TMoeda> LerValorDigitado(std::string_view texto) {
  // The Brazilian grammar (thousands groups of three, decimal comma) first;
  // then the same digits read exactly.
  if (!LerValorTexto(texto)) return std::nullopt;
  std::string canonico;
  for (char c : texto) {
    // Dropping the points is right only after the grammar check, which proved them to be thousands
    // marks: "1.234" becomes "1234", while DeTexto alone would read it as 1.234.
    if (c == '.') continue;
    if (c == ' ' || c == '\t') continue;
    canonico += c == ',' ? '.' : c;
  }
  return TMoeda::DeTexto(canonico);
}

std::string TextoDoCampo(TMoeda valor) {
  std::string t = valor.TextoBrasil(2);
  // The comma stays, so LerValorDigitado can read the result back.
  t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
  return t;
}

std::string TextoEmReais(TMoeda valor) { return "R$ " + valor.TextoBrasil(2); }

std::optional<TMoeda> Somar(TMoeda a, TMoeda b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a.DezMilesimos(), b.DezMilesimos(), &r)) return std::nullopt;
  return TMoeda::DeDezMilesimos(r);
}

namespace {

// Relative luminance: each channel is made linear and then weighted. The weights add up to 1, so
// white gives 1 and black 0, and Contraste gives 1.05 / 0.05 = 21 for that pair.
double Luminancia(uint32_t cor) {
  const auto canal = [](uint32_t v) {
    const double c = double(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * canal(cor >> 16) + 0.7152 * canal(cor >> 8) + 0.0722 * canal(cor);
}

uint32_t Escurecer(uint32_t cor, double fator) {
  const auto canal = [&](int desloc) {
    return static_cast<uint32_t>(std::lround(double((cor >> desloc) & 0xFF) * fator)) << desloc;
  };
  return canal(16) | canal(8) | canal(0);
}

}  // namespace

double Contraste(uint32_t a, uint32_t b) {
  const double la = Luminancia(a), lb = Luminancia(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t FonteLegivel(uint32_t fundo, uint32_t fonte) {
  uint32_t f = fonte;
  for (int i = 0; i < 100; ++i) {
    if (Contraste(fundo, f) >= kContrasteMinimo && Contraste(f, 0xFFFFFF) >= kContrasteMinimo) return f;
    // Each step scales the original colour, not the previous result, so rounding does not build
    // up: 1% darker, then 2%, and so on. The search only darkens, and when no step passes, the
    // answer is black.
    f = Escurecer(fonte, 1.0 - 0.01 * (i + 1));
  }
  return 0x000000;
}

TCoresConta CoresDaConta(year_month_day vencimento, year_month_day hoje, int detalhes) {
  // A bill due today is not overdue yet; the comparison is strict.
  const bool vencida = sys_days{vencimento} < sys_days{hoje};
  TCoresConta c{0xEFFBEF, 0x008000};
  if (vencida && detalhes > 0)
    c = {0xF5C9A9, 0xC03000};
  else if (vencida)
    c = {0xF5A9A9, 0x800000};
  else if (detalhes > 0)
    c = CoresDaLinhaDaConta();
  // The colour from CoresDaLinhaDaConta has already been through this, and a second pass leaves it
  // unchanged.
  c.fonte = FonteLegivel(c.fundo, c.fonte);
  return c;
}

TCoresConta CoresDaLinhaDaConta() { return {0xF5E9A9, FonteLegivel(0xF5E9A9, 0xC06000)}; }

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

// The arguments keep their usual order although the total prints first; all are strings, so the
// compiler will not catch a swap.
std::string ResumoDetalhes(const std::string& conta, const std::string& detalhes, const std::string& total) {
  return "Total: R$ " + total + "   =   Conta: R$ " + conta + "   +   Detalhes: R$ " + detalhes;
}

std::string TituloDaLista(bool vencidas) { return vencidas ? "Contas à Pagar (vencidas):" : "Contas à Pagar:"; }

std::string TituloLocal(const std::string& classe, const std::string& metodo, const std::string& linha) {
  return classe + " - " + metodo + ": Linha: " + linha;
}

}  // namespace zelu

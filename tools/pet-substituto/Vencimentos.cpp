/*
 * Picks out the bills that fall due within a window of days and words them in Portuguese.
 * ContasAVencer reads the document's "contas" list and stores the distance in days, which
 * DescreverConta later turns into words, with TextoReais formatting the amount.
 */
#include "Vencimentos.h"

#include "Calendario.h"
#include "core/documentos/Documento.h"

#include <cmath>

namespace zelu::pet {

std::vector<TContaAVencer> ContasAVencer(std::string_view conteudo, int64_t hoje, int janela) {
  std::vector<TContaAVencer> r;
  TDocumento doc;
  if (!doc.Ler(conteudo)) return r;
  const TJson* contas = doc.Lista("contas");
  if (!contas) return r;
  for (const auto& c : *contas) {
    TContaAVencer v;
    v.id = zelu::LerInteiro64(c, "id");
    v.descr = zelu::LerTexto(c, "descr");
    v.total = zelu::LerNumero(c, "total");
    v.vencimento = zelu::LerTexto(c, "vencimento");
    auto dia = LerData(v.vencimento);
    if (!dia) continue;
    v.dias = *dia - hoje;
    // Both ends count: a bill due today has 0 days, and one exactly janela days away is kept,
    // while overdue ones are dropped.
    if (v.dias >= 0 && v.dias <= janela) r.push_back(std::move(v));
  }
  return r;
}

std::string TextoReais(double valor) {
  if (!std::isfinite(valor)) valor = 0;
  // Rounding to whole cents first lets the carry reach the reais: 1.999 becomes 200 cents, "R$
  // 2,00".
  long long centavos = std::llround(std::fabs(valor) * 100);
  const std::string digitos = std::to_string(centavos / 100);
  std::string inteiro;
  for (size_t i = 0; i < digitos.size(); ++i) {
    // A dot goes in wherever a multiple of three digits remains: in "1234", at i = 1, three
    // remain, giving "1.234".
    if (i > 0 && (digitos.size() - i) % 3 == 0) inteiro += '.';
    inteiro += digitos[i];
  }
  char c[4];
  std::snprintf(c, sizeof c, "%02lld", centavos % 100);
  // The sign needs nonzero cents, so -0.004 prints as "R$ 0,00".
  std::string r = valor < 0 && centavos ? "-R$ " : "R$ ";
  r += inteiro;
  r += ',';
  r += c;
  return r;
}

std::string DescreverConta(const TContaAVencer& c) {
  std::string quando = c.dias == 0 ? "hoje" : c.dias == 1 ? "amanhã" : "em " + std::to_string(c.dias) + " dias";
  return (c.descr.empty() ? "(sem descrição)" : c.descr) + " vence " + quando + " (" + TextoReais(c.total) + ")";
}

}  // namespace zelu::pet

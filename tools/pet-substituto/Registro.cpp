/*
 * Turns a datagram into one readable log line. ResumirDocumento parses the body after a known
 * first word and reduces it to keyed texts; ResumoMensagem joins them all, while TMudancas::Linha
 * joins only those that differ from the summary it kept for the same word and channel. What does
 * not parse as a document falls back to counts, for the tracker's report, or to its escaped text.
 * Only TMudancas keeps anything between calls.
 */
#include "Registro.h"

#include "Texto.h"
#include "core/base/HoraLocal.h"
#include "core/contrato/Mensagens.h"
#include "core/documentos/Documento.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zelu::pet {
namespace {

// Rounding also keeps the log quiet: 53.6 and 54.2 both read "54", so Linha sees no change.
std::string Numero(double v) { return std::to_string(std::lround(v)); }

std::string ResumoPedido(const TJson& p) {
  std::string r = "#";
  // Qualified because an unqualified name would be looked up in zelu::pet first.
  r += std::to_string(zelu::LerInteiro(p, "id"));
  r += ' ';
  r += LerTexto(p, "texto");
  return r;
}

}  // namespace

// Each branch needs both the first word and a body that parses, so a known word with a broken body
// ends in nullopt.
std::optional<TResumoDocumento> ResumirDocumento(std::string_view m) {
  // substr stops at the end of m, so a message shorter than the word simply does not match.
  auto prefixo = [&](std::string_view p) { return m.substr(0, p.size()) == p; };
  TDocumento d;
  TResumoDocumento r;
  auto campo = [&](std::string chave, std::string texto) { r.campos.push_back({std::move(chave), std::move(texto)}); };
  if (prefixo(msg::ESTADO_) && d.Ler(m.substr(std::string_view(msg::ESTADO_).size()))) {
    r.palavra = "ESTADO";
    campo("dinheiro", "$ " + Numero(d.Numero("dinheiro")));
    campo("fazendo", d.Texto("fazendo"));
    for (const char* b : {"saude", "comida", "sede", "energia", "experiencia"})
      campo(b, std::string(b) + " " + Numero(d.Numero(std::string("barras.") + b)));
    // These fields exist only while they apply; their absence later is what Linha reports with
    // "não".
    if (d.Booleano("comprando")) campo("comprando", "comprando");
    if (d.Booleano("morta")) campo("morta", "fantasminha");
    if (!d.Texto("desejo").empty()) campo("desejo", "quer " + d.Texto("desejo"));
    return r;
  }
  if (prefixo(msg::CATALOGO_) && d.Ler(m.substr(std::string_view(msg::CATALOGO_).size()))) {
    auto n = [&](const char* l) { return std::to_string(d.Lista(l) ? d.Lista(l)->size() : 0); };
    r.palavra = "CATALOGO";
    campo("itens", n("alimentos") + " alimentos, " + n("remedios") + " remédios, " + n("atividades") + " atividades");
    return r;
  }
  if (prefixo(msg::LISTA_) && d.Ler(m.substr(std::string_view(msg::LISTA_).size()))) {
    r.palavra = "LISTA";
    // Both lists begin with the same word, and only the reminders one has "itens".
    if (d.Lista("itens")) {  // the reminders list
      campo("itens", std::to_string(d.Lista("itens")->size()) + " lembretes/timers");
      if (const TJson* t = d.Lista("tocando"); t && !t->empty())
        campo("tocando", "tocando " + std::to_string(t->size()));
      return r;
    }
    campo("agora", "agora: " + (d.Objeto("atual") ? ResumoPedido(*d.Objeto("atual")) : d.Texto("fazendo")));
    campo("fila", "fila " + std::to_string(d.Lista("fila") ? d.Lista("fila")->size() : 0));
    campo("feitos", "feitos " + std::to_string(d.Lista("feitos") ? d.Lista("feitos")->size() : 0));
    return r;
  }
  return std::nullopt;
}

namespace {

// Only the first part follows a plain space: "ESTADO $ 120 · estudando".
std::string Juntar(const std::string& palavra, const std::vector<std::string>& partes) {
  std::string r = palavra;
  for (size_t i = 0; i < partes.size(); ++i) r += (i ? " · " : " ") + partes[i];
  return r;
}

std::vector<std::string> Textos(const std::vector<TCampoResumo>& campos) {
  std::vector<std::string> r;
  for (const auto& c : campos) r.push_back(c.texto);
  return r;
}

}  // namespace

std::string TMudancas::Linha(const std::string& canal, std::string_view m) {
  auto resumo = ResumirDocumento(m);
  // Other messages are not remembered, so a repeated one shows again.
  if (!resumo) return ResumoMensagem(m);
  const std::string chave = resumo->palavra + " " + canal;
  auto it = FUltimos.find(chave);
  if (it == FUltimos.end()) {
    FUltimos[chave] = resumo->campos;
    return Juntar(resumo->palavra, Textos(resumo->campos));
  }
  std::vector<std::string> mudou;
  auto antes = [&](const std::string& k) -> const TCampoResumo* {
    for (const auto& c : it->second)
      if (c.chave == k) return &c;
    return nullptr;
  };
  // If "sede 54" and "fantasminha" were stored and only "sede 53" comes now, this loop adds "sede
  // 53" and the next one "não fantasminha".
  for (const auto& c : resumo->campos) {
    const TCampoResumo* a = antes(c.chave);
    if (!a || a->texto != c.texto) mudou.push_back(c.texto);
  }
  for (const auto& a : it->second) {
    const bool ficou = std::any_of(resumo->campos.begin(), resumo->campos.end(),
                                   [&](const TCampoResumo& c) { return c.chave == a.chave; });
    if (!ficou) mudou.push_back("não " + a.texto);
  }
  // Replaced only after both loops, which still compare with the old fields. The line below uses
  // mudou, which holds its own copies.
  it->second = std::move(resumo->campos);
  return mudou.empty() ? std::string() : Juntar(resumo->palavra, mudou);
}

// A document is tried first, then the tracker's report, and the rest is shown escaped and cut.
std::string ResumoMensagem(std::string_view m) {
  if (auto r = ResumirDocumento(m)) return Juntar(r->palavra, Textos(r->campos));
  if (m.substr(0, std::string_view(msg::PET_).size()) == msg::PET_) {
    size_t fim = m.find('\n');
    int janelas = 0, trechos = 0;
    // i stands on the line break before each line; lines that are not windows are skipped but
    // still move it on. A report of one line has fim at npos, so the loop does not run and the
    // heading is the whole text.
    for (size_t i = fim; i != std::string_view::npos && i + 1 < m.size(); i = m.find('\n', i + 1)) {
      if (m.substr(i + 1, 2) != "W ") continue;
      ++janelas;
      size_t j = m.find('\n', i + 1);
      std::string_view linha = m.substr(i + 1, j == std::string_view::npos ? std::string_view::npos : j - i - 1);
      int campos = 0;
      for (size_t k = 0; k < linha.size(); ++k)
        if (linha[k] == ' ') ++campos;
      // Five spaces separate the six leading words, W included; each space beyond them counts one
      // piece, so 8 spaces give 3.
      trechos += campos > 5 ? campos - 5 : 0;
    }
    return ParaRegistro(m.substr(0, fim), 40) + " · " + std::to_string(janelas) + " janelas, " +
           std::to_string(trechos) + " trechos";
  }
  return ParaRegistro(m);
}

std::string CarimboDeHora() {
  const auto agora = std::chrono::system_clock::now();
  const std::time_t s = std::chrono::system_clock::to_time_t(agora);
  const tm t = HoraLocal(s);
  // Both parts come from one reading of the clock, so the milliseconds belong to the second shown;
  // 5 ms prints as 005.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora - std::chrono::system_clock::from_time_t(s));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms.count()));
  return buf;
}

}  // namespace zelu::pet

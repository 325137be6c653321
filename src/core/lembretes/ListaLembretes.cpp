/*
 * Holds the last accepted list and splits it into two row tables, one for timers and one for all
 * other items, both storing indices into FItens. ReceberLista replaces the items, the ringing ids
 * and both tables together, so rows and items stay in step. AtualizarAlarme compares the ringing
 * ids with those of its previous call, so each call changes what the next one reports.
 */
#include "core/lembretes/ListaLembretes.h"

namespace zelu::lembretes {

bool TListaLembretes::ReceberLista(std::string_view payload) {
  if (FPetRespondeu && payload == FUltimaLista) return false;
  TJson j = TJson::parse(payload.begin(), payload.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  // Stored only once the payload has parsed as an object, so a rejected one leaves the old list
  // and its comparison text untouched.
  FUltimaLista = std::string(payload);
  FPetRespondeu = true;
  FAgora = LerNumero(j, "agora", 0);
  FItens.clear();
  if (const TJson* itens = LerLista(j, "itens"))
    for (const auto& e : *itens) FItens.push_back(LerItem(e));
  FTocando = LerInteiros(LerLista(j, "tocando"));
  FLinhasLembretes.clear();
  FLinhasTimers.clear();
  // Items alarm, timer, alarm give FLinhasLembretes {0, 2} and FLinhasTimers {1}.
  for (int i = 0; i < static_cast<int>(FItens.size()); ++i)
    (FItens[i].EhTimer() ? FLinhasTimers : FLinhasLembretes).push_back(i);
  return true;
}

int TListaLembretes::IndiceDoId(int32_t id) const {
  for (size_t i = 0; i < FItens.size(); ++i)
    if (FItens[i].id == id) return static_cast<int>(i);
  return -1;
}

int TListaLembretes::IndiceDaLinha(const std::vector<int>& linhas, int linha) {
  return linha >= 0 && linha < static_cast<int>(linhas.size()) ? linhas[linha] : -1;
}

int TListaLembretes::LinhaDoIndice(const std::vector<int>& linhas, int indice) {
  if (indice < 0) return -1;
  for (size_t r = 0; r < linhas.size(); ++r)
    if (linhas[r] == indice) return static_cast<int>(r);
  return -1;
}

const TItem* TListaLembretes::ItemDaLinha(const std::vector<int>& linhas, int linha) const {
  const int i = IndiceDaLinha(linhas, linha);
  return i >= 0 && i < static_cast<int>(FItens.size()) ? &FItens[i] : nullptr;
}

std::string TListaLembretes::TituloAbaLembretes() const {
  return FLinhasLembretes.empty() ? "Lembretes" : "Lembretes (" + std::to_string(FLinhasLembretes.size()) + ")";
}

std::string TListaLembretes::TituloAbaTimer() const {
  return FLinhasTimers.empty() ? "Timer" : "Timer (" + std::to_string(FLinhasTimers.size()) + ")";
}

std::string TListaLembretes::TituloJanela() const {
  return FPetRespondeu ? "Lembretes e timer" : "Lembretes (esperando o pet...)";
}

TAlarme TListaLembretes::AtualizarAlarme() {
  std::string chave;
  // The comma keeps different sets apart: {1, 23} and {12, 3} would otherwise both read "123".
  for (int32_t id : FTocando) chave += std::to_string(id) + ",";
  TAlarme a;
  a.visivel = !FTocando.empty();
  if (a.visivel) {
    const int i = IndiceDoId(FTocando.front());
    if (i >= 0) {
      const TItem& item = FItens[i];
      FTituloAlarme = item.EhTimer() ? "TIMER ACABOU" : "LEMBRETE · " + item.hora;
      a.mensagem = !item.texto.empty() ? item.texto : item.EhTimer() ? "O timer acabou!" : "Lembrete das " + item.hora;
    }
    if (FTocando.size() > 1) a.sufixo = "  (e mais " + std::to_string(FTocando.size() - 1) + ")";
    a.mensagem += a.sufixo;
    if (chave != FUltimoToque) {
      a.novoToque = true;
      const int ultimo = IndiceDoId(FTocando.back());
      a.paginaTimer = ultimo >= 0 && FItens[ultimo].EhTimer();
    }
  }
  a.titulo = FTituloAlarme;
  // Stored when nothing rings as well, so an id that rings again after a silence counts as a new
  // ring.
  FUltimoToque = chave;
  return a;
}

}  // namespace zelu::lembretes

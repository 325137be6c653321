#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lembretes/Item.h"

namespace zelu::lembretes {

// The banner shown while something rings.
struct TAlarme {
  bool visivel = false;
  std::string titulo;
  std::string mensagem;
  std::string sufixo;  // the "  (e mais N)" that ends the message, kept when it is cut
  // A new id joined the ringing set: bring the window forward and show the
  // page of the last ringing item.
  bool novoToque = false;
  bool paginaTimer = false;
};

// The pet's last list as the reminders window holds it, and every text the
// window derives from it. The window has no clock of its own: what it shows
// moves only when the pet publishes.
class TListaLembretes {
 public:
  // Applies one "LISTA" payload. False when nothing changed: the same text as
  // the last accepted one, or a payload that is not a JSON object.
  bool ReceberLista(std::string_view payload);

  // Index in Itens() of the first item with this id, or -1.
  int IndiceDoId(int32_t id) const;

  const TItens& Itens() const { return FItens; }
  double Agora() const { return FAgora; }
  const std::vector<int32_t>& Tocando() const { return FTocando; }
  const std::vector<int>& LinhasLembretes() const { return FLinhasLembretes; }
  const std::vector<int>& LinhasTimers() const { return FLinhasTimers; }
  bool PetRespondeu() const { return FPetRespondeu; }

  // The item shown on a row, or nullptr for the placeholder row or no row.
  const TItem* LembreteDaLinha(int linha) const { return ItemDaLinha(FLinhasLembretes, linha); }
  const TItem* TimerDaLinha(int linha) const { return ItemDaLinha(FLinhasTimers, linha); }
  // Index in Itens() of a row, or -1; and the row of an index, or -1.
  static int IndiceDaLinha(const std::vector<int>& linhas, int linha);
  static int LinhaDoIndice(const std::vector<int>& linhas, int indice);

  std::string TituloAbaLembretes() const;
  std::string TituloAbaTimer() const;
  std::string TituloJanela() const;

  // The banner for the current ringing set; remembers the set so that a ring
  // that goes on is not announced again, and the title when no item carries
  // the first ringing id.
  TAlarme AtualizarAlarme();

 private:
  const TItem* ItemDaLinha(const std::vector<int>& linhas, int linha) const;

  TItens FItens;
  double FAgora = 0;
  std::vector<int32_t> FTocando;
  std::vector<int> FLinhasLembretes;
  std::vector<int> FLinhasTimers;
  std::string FUltimaLista;
  bool FPetRespondeu = false;
  std::string FUltimoToque;
  std::string FTituloAlarme = "LEMBRETE";
};

}  // namespace zelu::lembretes

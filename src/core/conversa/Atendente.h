#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/conversa/Atendimento.h"

namespace zelu {

class TMente;

// The chat's decisions: asks the mind, turns its answer into what to send
// and what to show, and keeps the not-understood log ("aprender.txt"). A
// change of that log that cannot be written stays in memory and is written
// again before the next one, so nothing typed is lost to a failed write.
class TAtendente {
 public:
  // `arquivoLog` empty: no log is kept.
  TAtendente(TMente& mente, std::string arquivoLog);

  // A typed phrase. An exception from the mind costs that one answer (logged):
  // `respondeu` is false and there is nothing to send or show.
  TAtendimento Atender(const std::string& frase);
  // The comment when a queued request ends (the text after "PRONTO ").
  TAtendimento AtenderFeito(std::string_view json);

  // The decision alone, for an answer to `frase`, with the profile before and
  // after the answer; with the mind, items are named from its catalog.
  static TAtendimento Decidir(const TResposta& r, const std::string& frase, const TPerfilConversa& antes,
                              const TPerfilConversa& depois, const TMente* mente = nullptr);

  // Writes what is only in memory (log changes, lessons); true when nothing is left.
  bool SalvarPendentes();
  size_t MudancasPendentes() const { return FPendentes.size(); }

 private:
  struct TMudanca {
    bool retirar;       // take a phrase off the log, or add a line to it
    std::string texto;  // the phrase, or the line
  };
  void MudarLog(TMudanca m);
  bool GravarPendentes();

  TMente& FMente;
  std::string FArquivoLog;
  std::vector<TMudanca> FPendentes;
};

}  // namespace zelu

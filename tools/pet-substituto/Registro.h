#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelu::pet {

// One readable line about a datagram: documents are summed up ("ESTADO $ 120
// · estudando · ..."), the tracker's report by its counts, anything else
// shown as it came (escaped and cut).
std::string ResumoMensagem(std::string_view mensagem);

// A document the pet publishes, summed up field by field: `chave` names the
// field, `texto` is how it reads ("sede 54").
struct TCampoResumo {
  std::string chave;
  std::string texto;
  bool operator==(const TCampoResumo&) const = default;
};
struct TResumoDocumento {
  std::string palavra;  // "ESTADO", "CATALOGO", "LISTA"
  std::vector<TCampoResumo> campos;
};
// ESTADO, CATALOGO and both kinds of LISTA; nullopt for anything else.
std::optional<TResumoDocumento> ResumirDocumento(std::string_view mensagem);

// The console shows what changed, once: the pet republishes its documents
// every few seconds, mostly unchanged. The first document of a kind is shown
// whole, a later one only by the fields that changed, an unchanged one not
// at all. Other messages always show.
class TMudancas {
 public:
  // `canal` tells apart documents of one kind that go to different tools
  // (the two LISTA); "" for none. Empty when there is nothing to show.
  std::string Linha(const std::string& canal, std::string_view mensagem);

 private:
  std::map<std::string, std::vector<TCampoResumo>> FUltimos;
};

// "22:04:31.250" of the local clock, for the start of each log line.
std::string CarimboDeHora();

}  // namespace zelu::pet

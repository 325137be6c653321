// An answer of the download server as the client reads it: the first byte
// picks a digest answer (JSON) or a version answer (text); the rest is the
// answer.
#include <exception>
#include <string>

#include "Alvo.h"
#include "core/contas/RespostasServidor.h"
#include "core/contas/Versao.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho == 0) return 0;
  const std::string corpo(Texto(dados + 1, tamanho - 1));
  if (dados[0] % 2 == 0) {
    try {
      (void)ResumoDaResposta(JsonDaResposta(corpo, "/api/download/hash/FB504-embarcado.zip"),
                             "/api/download/hash/FB504-embarcado.zip");
    } catch (const std::exception&) {
    }
    return 0;
  }
  const TVersaoLida v = LerVersao(corpo);
  if (v.valida) (void)VersaoMaisNova(v.texto, "2026.07.21.1957");
  (void)TextoVersao(v.texto);
  return 0;
}

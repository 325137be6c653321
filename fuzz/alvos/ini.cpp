// A placement file as the disk gives it.
#include <string>

#include "Alvo.h"
#include "core/base/Arquivo.h"
#include "core/base/Colocacao.h"
#include "core/base/Ini.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const std::string conteudo(Texto(dados, tamanho));
  // Whatever path is asked for, this reader returns the fuzz bytes.
  DefinirLeitorArquivo([&](const std::string&) { return conteudo; });
  TIni ini("conversa.ini");
  // Cleared before returning because the lambda holds a reference to the local conteudo.
  DefinirLeitorArquivo({});
  const TRetangulo area{0, 0, 1920, 1040};
  TColocacao c = LerColocacao(ini, TColocacao{380, 480, 0, 0});
  // Each step takes the placement the previous one returned, so values read from the file reach
  // both adjustments.
  c = TamanhoNaArea(c, area, {380, 480, 0, 0});
  c = ColocacaoAlcancavel(c, area, 10, 10);
  (void)ini.LerBooleano("mente", "x", false);
  (void)ini.LerTexto("mente", "nome", "");
  return 0;
}

// The learned-phrases file as the disk gives it, then a lesson on top.
#include <string>

#include "Alvo.h"
#include "Mente.h"

using namespace zelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  TMente& m = MenteDoFuzz();
  const std::string conteudo(Texto(dados, tamanho));
  DefinirLeitorArquivo([&](const std::string&) { return conteudo; });
  m.CarregarAprendidas("/dev/null");  // exists; the reader above gives the bytes
  DefinirLeitorArquivo({});
  for (int i = 0; i < static_cast<int>(m.Aprendidas().size()) && i < 16; ++i) (void)m.DescreverAprendida(i);
  (void)m.ChaveDeTreino();
  m.CarregarAprendidas({});
  return 0;
}

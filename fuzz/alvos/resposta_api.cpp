// An answer of the download server as the client reads it: the first byte
// picks a digest answer (JSON), a version answer (text) or the sizes a
// download announces; the rest is the answer.
#include <cstring>
#include <exception>
#include <string>

#include "Alvo.h"
#include "contas/Versao.h"
#include "updates/ZeluContasApi.h"

using namespace zelu;

namespace {

class TSemTela final : public IZeluProgresso {
 public:
  void Informar(const std::string& t, const std::string& d, int64_t, int64_t) override { n += t.size() + d.size(); }
  size_t n = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho == 0) return 0;
  const std::string corpo(Texto(dados + 1, tamanho - 1));
  const QString rota = QStringLiteral("/api/download/hash/FB504-embarcado.zip");
  switch (dados[0] % 3) {
    case 0:
      try {
        (void)ResumoDaResposta(JsonDaResposta(corpo, rota), rota);
      } catch (const std::exception&) {
      }
      break;
    case 1: {
      const std::string versao = QString::fromUtf8(corpo).trimmed().toStdString();
      if (VersaoValida(versao)) (void)VersaoMaisNova(versao, "2026.07.21.1957");
      (void)TextoVersao(versao);
      break;
    }
    default: {
      int64_t n[2] = {};
      std::memcpy(n, corpo.data(), std::min(corpo.size(), sizeof n));
      TZeluApi api{TConfiguracao{}};
      api.FProgresso = std::make_shared<TSemTela>();
      api.AoReceberDados(n[0], n[1]);
      break;
    }
  }
  return 0;
}

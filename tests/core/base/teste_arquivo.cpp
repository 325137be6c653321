// The atomic writer and the INI files built on it: a failed write never
// touches the old file, and values cannot break the file's line structure.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Ini.h"

using namespace zelu;

namespace {

std::vector<std::string> Nomes(const std::string& pasta) {
  std::vector<std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(pasta)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// Limits the size of files this process may write, for the scope's life.
class TLimiteTamanho {
 public:
  explicit TLimiteTamanho(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &FAntes);
    FSinal = std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of death
    rlimit r = FAntes;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~TLimiteTamanho() {
    setrlimit(RLIMIT_FSIZE, &FAntes);
    std::signal(SIGXFSZ, FSinal);
  }

 private:
  rlimit FAntes{};
  void (*FSinal)(int) = nullptr;
};

}  // namespace

TEST(EscreverArquivoAtomico, FalhaNoMeioDeixaOAntigoInteiro) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "aprendidas.txt";
  const std::string antigo = "dormir\tvai pra naninha\r\n";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, antigo));
  const std::string grande(256 * 1024, 'x');
  {
    TLimiteTamanho limite(64 * 1024);  // the write stops a quarter of the way in
    EXPECT_FALSE(EscreverArquivoAtomico(arq, grande));
  }
  EXPECT_EQ(LerArquivo(arq), antigo);
  EXPECT_EQ(Nomes(pasta.Caminho()), (std::vector<std::string>{"aprendidas.txt"}));  // no temporary left
  // Once the limit is gone the same write goes through whole.
  EXPECT_TRUE(EscreverArquivoAtomico(arq, grande));
  EXPECT_EQ(LerArquivo(arq), grande);
  EXPECT_EQ(Nomes(pasta.Caminho()), (std::vector<std::string>{"aprendidas.txt"}));
}

TEST(EscreverArquivoAtomico, PastaInexistenteFalha) {
  teste::TPastaTemp pasta;
  EXPECT_FALSE(EscreverArquivoAtomico(pasta / "nao/existe.ini", "a=1\n"));
}

TEST(Ini, QuebrasDeLinhaNoValorNaoCriamChaves) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "conversa.ini";
  TIni ini(arq);
  ini.EscreverTexto("mente", "usuario", "Ana\n[janela]\nlargura=9\r\ntopo=1");
  ini.EscreverInteiro("janela", "largura", 400);
  ASSERT_TRUE(ini.Salvar());
  TIni lido(arq);
  EXPECT_EQ(lido.LerTexto("mente", "usuario", "?"), "Ana [janela] largura=9  topo=1");
  EXPECT_EQ(lido.LerInteiro("janela", "largura", 0), 400);
  EXPECT_EQ(lido.LerTexto("janela", "topo", "nenhum"), "nenhum");
  EXPECT_EQ(lido.LerTexto("mente", "topo", "nenhum"), "nenhum");
}

// Every file the tools write for the user, its writer killed at random
// moments: afterwards the file is always the old one or the new one, whole,
// with the mode it had.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Ini.h"
#include "core/mente/ZeluMente.h"
#include "core/rede/ZeluRede.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

struct TEscritor {
  const char* nome;
  std::string antigo;                            // the file before the write
  std::function<void(const std::string&)> novo;  // writes the new version at the path
};

mode_t Modo(const std::string& caminho) {
  struct stat s {};
  return ::stat(caminho.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

void Preparar(const std::string& caminho, const std::string& antigo) {
  ASSERT_TRUE(EscreverArquivoAtomico(caminho, antigo));
  ASSERT_EQ(::chmod(caminho.c_str(), 0600), 0);  // a file the user made private
}

void Verificar(TEscritor& e, const std::string& pasta, int vezes) {
  const std::string caminho = pasta + "/" + e.nome;
  Preparar(caminho, e.antigo);
  // The new version as the writer makes it, and how long a whole write takes.
  const auto inicio = std::chrono::steady_clock::now();
  e.novo(caminho);
  const auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
  const std::string novo = LerArquivo(caminho).value_or("");
  ASSERT_NE(novo, e.antigo) << e.nome;
  std::mt19937 sorte(12345);
  std::uniform_int_distribution<int64_t> espera(0, 2 * duracao.count() + 200);
  int antigos = 0, novos = 0;
  for (int i = 0; i < vezes; ++i) {
    Preparar(caminho, e.antigo);
    const pid_t filho = fork();
    if (filho == 0) {
      e.novo(caminho);
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(espera(sorte)));
    ::kill(filho, SIGKILL);
    ::waitpid(filho, nullptr, 0);
    const auto lido = LerArquivo(caminho);
    ASSERT_TRUE(lido.has_value()) << e.nome << " vez " << i;
    ASSERT_TRUE(*lido == e.antigo || *lido == novo) << e.nome << " vez " << i << ": " << lido->size() << " bytes";
    (*lido == novo ? novos : antigos)++;
    ASSERT_EQ(Modo(caminho), 0600u) << e.nome << " vez " << i;
    RemoverTemporarios(pasta, {e.nome});
  }
  // How often each outcome came up, in the test report (kills land before, inside and after the write).
  ::testing::Test::RecordProperty(std::string(e.nome) + "_antigos", antigos);
  ::testing::Test::RecordProperty(std::string(e.nome) + "_novos", novos);
}

}  // namespace

TEST(Queda, ArquivosDoUsuarioFicamAntigosOuNovosInteiros) {
  teste::TPastaTemp pasta;
  const std::string raiz = ZELU_FONTE_DIR "/resources/";
  TMente mente(LerArquivo(raiz + "intencoes.txt").value_or(""), LerArquivo(raiz + "respostas.txt").value_or(""),
               pasta.Caminho());
  TRede rede(static_cast<int32_t>(mente.Intencoes().size()));

  std::vector<TEscritor> escritores;
  escritores.push_back({"aprendidas.txt", "# antigo\r\ndormir\tvai pra naninha\r\n", [&](const std::string& c) {
                          mente.CarregarAprendidas(c);
                          mente.AprenderFrase("frase nova de teste", "dormir");
                        }});
  escritores.push_back({"aprender.txt", "?\tfrase velha\tdormir\t40\r\n",
                        [](const std::string& c) { RegistrarNaoEntendida(c, "?\tfrase nova\tcomer\t55"); }});
  escritores.push_back({"conversa.ini", "[janela]\nlargura=380\n", [](const std::string& c) {
                          TIni ini(c);
                          ini.EscreverInteiro("janela", "largura", 420);
                          ini.EscreverTexto("mente", "nome", "Mel");
                          ini.Salvar();
                        }});
  escritores.push_back({"rede.bin", std::string(1024, 'v'), [&](const std::string& c) { rede.Salvar(c, 0xC0FFEEu); }});
  // The bills' due-date file and the settings are written by the same atomic writer.
  escritores.push_back({"vencimentos.json", R"({"contas":[]})", [](const std::string& c) {
                          EscreverArquivoAtomico(c, R"({"contas":[{"descricao":"Luz","vencimento":"2026-03-10"}]})");
                        }});
  for (auto& e : escritores) Verificar(e, pasta.Caminho(), 40);
}

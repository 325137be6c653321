// What an unlucky machine puts where the tools keep their files: links,
// private modes, FIFOs, leftovers of a killed write, absurd placements.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Colocacao.h"
#include "core/base/Ini.h"
#include "core/base/Log.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

mode_t Modo(const std::string& caminho) {
  struct stat s {};
  EXPECT_EQ(::stat(caminho.c_str(), &s), 0);
  return s.st_mode & 07777;
}

}  // namespace

TEST(ArquivoAtomico, LinkSimbolicoContinuaLinkEOAlvoRecebeOConteudo) {
  teste::TPastaTemp pasta;
  fs::create_directories(pasta / "sincronizada");
  const std::string alvo = pasta / "sincronizada/aprendidas.txt";
  ASSERT_TRUE(EscreverArquivoAtomico(alvo, "antigo\r\n"));
  // A relative link, the way a user makes one beside the file.
  const std::string link = pasta / "aprendidas.txt";
  fs::create_symlink("sincronizada/aprendidas.txt", link);
  ASSERT_TRUE(EscreverArquivoAtomico(link, "novo\r\n"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(LerArquivo(alvo), "novo\r\n");
  EXPECT_EQ(LerArquivo(link), "novo\r\n");
  // A link to a file not there yet creates it where the link points.
  const std::string solto = pasta / "conversa.ini";
  fs::create_symlink(pasta / "sincronizada/conversa.ini", solto);
  ASSERT_TRUE(EscreverArquivoAtomico(solto, "[janela]\n"));
  EXPECT_TRUE(fs::is_symlink(solto));
  EXPECT_EQ(LerArquivo(pasta / "sincronizada/conversa.ini"), "[janela]\n");
}

// What a link (or the name itself) leads to that is not a regular file is
// never replaced: the write is refused, said in the log, and the thing stays.
TEST(ArquivoAtomico, LinkParaOQueNaoEArquivoComumERecusado) {
  teste::TPastaTemp pasta;
  const std::string fifo = pasta / "fila", dispositivo = pasta / "zero", dir = pasta / "pasta";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir);
  // A character device of our own (like /dev/zero); needs root, else skipped.
  const bool comDispositivo = ::mknod(dispositivo.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
  fs::create_symlink("laco-b", pasta / "laco-a");
  fs::create_symlink("laco-a", pasta / "laco-b");
  struct TCaso {
    std::string nome, alvo;
    mode_t tipo;  // what must still be there
  };
  std::vector<TCaso> casos = {
      {"loja.ini", fifo, S_IFIFO},
      {"conversa.ini", dir, S_IFDIR},
      {"laco-a", "", S_IFLNK},
      {"fila", "", S_IFIFO},  // the FIFO named directly
  };
  if (comDispositivo) casos.push_back({"pedidos.ini", dispositivo, S_IFCHR});
  std::vector<std::string> linhas;
  DefinirSaidaDoLog([&](const std::string& l) { linhas.push_back(l); });
  for (const auto& c : casos) {
    const std::string caminho = pasta / c.nome;
    if (!c.alvo.empty()) fs::create_symlink(c.alvo, caminho);
    linhas.clear();
    EXPECT_FALSE(EscreverArquivoAtomico(caminho, "[janela]\nlargura=1\n")) << c.nome;
    ASSERT_EQ(linhas.size(), 1u) << c.nome;
    EXPECT_NE(linhas[0].find("não gravei " + caminho), std::string::npos) << linhas[0];
    struct stat s {};
    ASSERT_EQ(::lstat((c.alvo.empty() ? caminho : c.alvo).c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & S_IFMT, c.tipo) << c.nome;
    if (!c.alvo.empty()) {
      EXPECT_TRUE(fs::is_symlink(caminho)) << c.nome;
    }
  }
  DefinirSaidaDoLog({});
  EXPECT_TRUE(fs::is_empty(dir));
  // No temporary file is left anywhere.
  for (const auto& e : fs::directory_iterator(pasta.Caminho()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(ArquivoAtomico, ModoDoArquivoExistenteFicaONovoGanha0644) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "aprendidas.txt";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, "a"));
  EXPECT_EQ(Modo(arq), 0644u);
  for (mode_t m : {0600u, 0640u, 0664u}) {
    ASSERT_EQ(::chmod(arq.c_str(), m), 0);
    ASSERT_TRUE(EscreverArquivoAtomico(arq, "b"));
    EXPECT_EQ(Modo(arq), m);
  }
  // Through a link the target's mode counts.
  ASSERT_EQ(::chmod(arq.c_str(), 0600), 0);
  fs::create_symlink(arq, pasta / "link.txt");
  ASSERT_TRUE(EscreverArquivoAtomico(pasta / "link.txt", "c"));
  EXPECT_EQ(Modo(arq), 0600u);
}

// A FIFO (or a folder) where a data file should be is refused at once: the
// open must not wait for a writer that never comes.
TEST(LerArquivo, ArquivoQueNaoEhRegularEhRecusadoSemEsperar) {
  teste::TPastaTemp pasta;
  const std::string fifo = pasta / "rede.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(pasta / "pasta.ini");
  EXPECT_EQ(LerArquivo(fifo), std::nullopt);
  EXPECT_EQ(AbrirArquivoRegular(fifo), -1);
  EXPECT_EQ(LerArquivo(pasta / "pasta.ini"), std::nullopt);
  EXPECT_EQ(LerArquivo("/dev/zero"), std::nullopt);
  // The INI reader on a FIFO gives every default.
  TIni ini(fifo);
  EXPECT_EQ(ini.LerInteiro("janela", "largura", 7), 7);
  // A regular file still reads whole.
  ASSERT_TRUE(EscreverArquivoAtomico(pasta / "ok.txt", "ok"));
  EXPECT_EQ(LerArquivo(pasta / "ok.txt"), "ok");
}

TEST(RemoverTemporarios, SoOsDosArquivosNomeados) {
  teste::TPastaTemp pasta;
  struct TCaso {
    const char* nome;
    bool removido;
  };
  const TCaso casos[] = {
      {"rede.bin.tmpAb12Cd", true},
      {"aprendidas.txt.tmpZZZZZZ", true},
      {"rede.bin.tmpAb12C", false},  // not mkstemp's six letters
      {"rede.bin.tmpAb12Cde", false},
      {"loja.ini.tmpAb12Cd", false},  // another tool's file
      {"rede.bin", false},
      {"xrede.bin.tmpAb12Cd", false},
  };
  for (const auto& c : casos) std::ofstream(pasta / c.nome) << "x";
  fs::create_directories(pasta / "aprendidas.txt.tmpPASTA1");  // a folder is never ours
  EXPECT_EQ(RemoverTemporarios(pasta.Caminho(), {"rede.bin", "aprendidas.txt"}), 2);
  for (const auto& c : casos) EXPECT_EQ(fs::exists(pasta / c.nome), !c.removido) << c.nome;
  EXPECT_TRUE(fs::is_directory(pasta / "aprendidas.txt.tmpPASTA1"));
  EXPECT_EQ(RemoverTemporarios("", {"rede.bin"}), 0);
  EXPECT_EQ(RemoverTemporarios(pasta / "nao-existe", {"rede.bin"}), 0);
}

TEST(Colocacao, TamanhoNaArea) {
  const TRetangulo area{0, 0, 1920, 1040};
  const TColocacao padrao{380, 480, 0, 0};
  struct TCaso {
    int32_t largura, altura, l, a;
  };
  const TCaso casos[] = {
      {100000, 100000, 1920, 1040},
      {1920, 1040, 1920, 1040},
      {1921, 1041, 1920, 1040},
      {0, 0, 380, 480},
      {-1, -5, 380, 480},
      {1, 1, 1, 1},
      {INT32_MIN, INT32_MAX, 380, 1040},
  };
  for (const auto& c : casos) {
    const TColocacao r = TamanhoNaArea({c.largura, c.altura, 5, 6}, area, padrao);
    EXPECT_EQ(r, (TColocacao{c.l, c.a, 5, 6})) << c.largura << "x" << c.altura;
  }
  // A screen of no size limits nothing.
  EXPECT_EQ(TamanhoNaArea({5000, 5000, 0, 0}, {}, padrao), (TColocacao{5000, 5000, 0, 0}));
}

TEST(Colocacao, CantosNosExtremosNaoDaoVolta) {
  const TRetangulo area{0, 0, 1920, 1040};
  struct TCaso {
    TColocacao lida;
    int32_t esquerda, topo;
  };
  const TCaso casos[] = {
      {{380, 480, INT32_MIN, INT32_MIN}, 7, 9},
      {{380, 480, INT32_MAX, INT32_MAX}, 7, 9},
      {{INT32_MAX, 480, INT32_MAX, 100}, 7, 100},
      {{INT32_MAX, 480, 100, 100}, 100, 100},
      {{380, 480, -300, 0}, -300, 0},  // 80 pixels still on screen
      {{380, 480, -301, 0}, 7, 0},
  };
  for (const auto& c : casos) {
    const TColocacao r = ColocacaoAlcancavel(c.lida, area, 7, 9);
    EXPECT_EQ(r.esquerda, c.esquerda) << c.lida.largura << " " << c.lida.esquerda;
    EXPECT_EQ(r.topo, c.topo) << c.lida.topo;
  }
}

// The frame, not only the client area, must end up on the work area: a
// second screen's area (not starting at 0) and openbox's frame (1 on the
// sides and below, 20 for the title bar).
TEST(Colocacao, DentroDaAreaComAMoldura) {
  const TRetangulo area{1920, 30, 3840, 1080};
  const TMoldura moldura{1, 20, 1, 1};
  struct TCaso {
    TColocacao lida, esperada;
    const char* quando;
  };
  const TCaso casos[] = {
      {{400, 300, 1921, 50}, {400, 300, 1921, 50}, "frame on the left and top edges: kept"},
      {{400, 300, 1920, 49}, {400, 300, 1921, 50}, "one pixel out on each: pulled in"},
      {{400, 300, 3439, 779}, {400, 300, 3439, 779}, "frame on the right and bottom edges: kept"},
      {{400, 300, 3440, 780}, {400, 300, 3439, 779}, "one pixel out: pulled in"},
      {{1918, 1029, 1921, 50}, {1918, 1029, 1921, 50}, "exactly the area with the frame"},
      {{1919, 1030, 1900, 0}, {1918, 1029, 1921, 50}, "one more: cut and pulled in"},
      {{100000, 100000, -380, -12}, {1918, 1029, 1921, 50}, "huge and off: the whole area"},
      {{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX}, {1918, 1029, 1921, 50}, "extremes do not wrap"},
  };
  for (const auto& c : casos) EXPECT_EQ(DentroDaArea(c.lida, area, moldura), c.esperada) << c.quando;
  // A minimum bigger than the area: the frame's left and top stay on it.
  EXPECT_EQ(DentroDaArea({500, 500, 3000, 900}, {0, 0, 400, 300}, moldura, 450, 350), (TColocacao{450, 350, 1, 20}));
  // Without a frame (or before it is known) the client area is what must fit.
  EXPECT_EQ(DentroDaArea({400, 300, -12, 0}, {0, 0, 1920, 1040}, {}), (TColocacao{400, 300, 0, 0}));
  EXPECT_EQ(DentroDaArea({400, 300, -12, -5}, {}, moldura), (TColocacao{400, 300, -12, -5}));
}

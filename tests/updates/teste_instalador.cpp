// The checked installer: it starts only when its digest matches, with the
// updater's switches, in the folder asked for, and what starts is the file as
// it was checked, whatever is done to it afterwards. The stand-in installer
// writes down who it is and how it was started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Apoio.h"
#include "updates/Instalador.h"

using namespace zelu;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const QStringList kSwitches{"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART"};

std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

fs::path Caminho(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

class InstaladorTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    // A user folder with a blank and letters outside ASCII.
    FPastaUtf8 = FTemp / "Usuários/João da Silva/Vopel/Atualizar";
    fs::create_directories(Caminho(FPastaUtf8));
    FInstaladorUtf8 = FPastaUtf8 + "/Vopel-Setup.exe";
    fs::copy_file(ZELU_SUBSTITUTO, Caminho(FInstaladorUtf8));
    FMarca = FTemp / "marca.txt";
    setenv("ZELU_MARCA_INSTALADOR", FMarca.c_str(), 1);
    FResumo = Ler(ZELU_SUBSTITUTO ".sha1").substr(0, 40);
    ASSERT_EQ(FResumo.size(), 40u);
  }

  // What the stand-in wrote down, one entry a line; empty when it never ran.
  std::vector<std::string> Registro(std::chrono::milliseconds limite = 30s) {
    for (auto fim = std::chrono::steady_clock::now() + limite; std::chrono::steady_clock::now() < fim;
         std::this_thread::sleep_for(50ms))
      if (fs::exists(FMarca)) return teste::Linhas(Ler(FMarca));
    return {};
  }

  void ConfereQueRodou(const std::vector<std::string>& r, const std::string& quem) {
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0], quem);
    EXPECT_TRUE(fs::equivalent(Caminho(r[1]), Caminho(FPastaUtf8))) << r[1];
    // Its own path came whole, blanks and all.
    EXPECT_TRUE(fs::equivalent(Caminho(r[2]), Caminho(FInstaladorUtf8))) << r[2];
    EXPECT_EQ(std::vector<std::string>(r.begin() + 3, r.end()),
              (std::vector<std::string>{"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART"}));
  }

  teste::TPastaTemp FTemp;
  std::string FPastaUtf8, FInstaladorUtf8, FMarca, FResumo;
};

TEST_F(InstaladorTeste, ConferidoIniciaComOsSwitchesNaPastaPedida) {
  TInstalador conferido(Q(FInstaladorUtf8), Q(FResumo));
  ASSERT_TRUE(conferido.Iniciar(kSwitches, Q(FPastaUtf8)));
  ConfereQueRodou(Registro(), "original");
}

TEST_F(InstaladorTeste, ArquivoQueNaoConfereOuNaoExisteNaoIniciaNada) {
  std::string outro = FResumo;
  outro[0] = outro[0] == '0' ? '1' : '0';
  const struct {
    std::string arquivo, resumo, erro;
  } casos[] = {
      {FInstaladorUtf8, outro, "O instalador mudou depois de conferido: " + FInstaladorUtf8},
      // The digest as the server sends it is lower case: anything else does not match.
      {FInstaladorUtf8, QString::fromStdString(FResumo).toUpper().toStdString(),
       "O instalador mudou depois de conferido: " + FInstaladorUtf8},
      {FPastaUtf8 + "/outro.exe", FResumo, "Não foi possível ler o instalador " + FPastaUtf8 + "/outro.exe."},
  };
  for (const auto& c : casos) {
    try {
      TInstalador conferido(Q(c.arquivo), Q(c.resumo));
      ADD_FAILURE() << "aceitou " << c.arquivo << " com " << c.resumo;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.erro);
    }
  }
  EXPECT_TRUE(Registro(300ms).empty());
}

// Between the check and the start the pet takes its time to quit; a program
// that rewrites or replaces the file meanwhile does not get its own started.
TEST_F(InstaladorTeste, TrocadoDepoisDeConferidoRodaOConferido) {
  const fs::path arquivo = Caminho(FInstaladorUtf8);
  const fs::path aparte = Caminho(FPastaUtf8 + "/trocado.exe");
  fs::copy_file(ZELU_TROCADO, aparte);
  {
    TInstalador conferido(Q(FInstaladorUtf8), Q(FResumo));
    std::ofstream fora(arquivo, std::ios::binary | std::ios::trunc);
    const bool escreveu = fora.is_open() && (fora << Ler(ZELU_TROCADO)).flush().good();
    fora.close();
    std::error_code e;
    const bool substituiu = (fs::rename(aparte, arquivo, e), !e);
#ifdef _WIN32
    // Held open for reading only: no one may write, replace or delete it.
    EXPECT_FALSE(escreveu);
    EXPECT_FALSE(substituiu);
    EXPECT_FALSE((fs::remove(arquivo, e), !e));
#else
    // The file may change; the sealed copy does not.
    EXPECT_TRUE(escreveu);
    EXPECT_TRUE(substituiu);
#endif
    ASSERT_TRUE(conferido.Iniciar(kSwitches, Q(FPastaUtf8)));
    ConfereQueRodou(Registro(), "original");
  }
  // Once started, the file is let go.
  std::error_code e;
  fs::remove(arquivo, e);
  EXPECT_FALSE(e) << e.message();
}

TEST_F(InstaladorTeste, ConferidoQueNaoEProgramaNaoInicia) {
  const std::string texto = "isto não é um programa\n";
  std::ofstream(Caminho(FInstaladorUtf8), std::ios::binary | std::ios::trunc) << texto;
  TInstalador conferido(Q(FInstaladorUtf8), QStringLiteral(ZELU_SHA1_NAO_PROGRAMA));
  EXPECT_FALSE(conferido.Iniciar(kSwitches, Q(FPastaUtf8)));
  EXPECT_TRUE(Registro(1s).empty());
}

}  // namespace

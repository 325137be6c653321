// The real ZeluPet --atualizar against a local HTTPS server and a fake pet;
// the installer it downloads is the stand-in that writes down how it ran.
#include <gtest/gtest.h>

#include <QDate>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../apoio/ServidorTeste.h"

using namespace zelu;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool EsperarArquivo(const fs::path& p, std::chrono::milliseconds limite) {
  for (auto fim = std::chrono::steady_clock::now() + limite; std::chrono::steady_clock::now() < fim;
       std::this_thread::sleep_for(50ms))
    if (fs::exists(p) && fs::file_size(p) > 0) return true;
  return false;
}

const std::string kNova = "2026.07.21.2010";

#ifdef _WIN32
const std::string kExe = ".exe";
// A Windows program the updater can watch as its pet (wine's processes are
// not Linux processes).
const std::vector<std::string> kPet{"C:\\windows\\system32\\notepad.exe"};
#else
const std::string kExe;
const std::vector<std::string> kPet{"/bin/sleep", "120"};
#endif

class AtualizarTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    FProg = FPasta / "programa";
    fs::create_directories(FProg);
    teste::CopiarPrograma(FProg);
    fs::create_directories(FPasta / "run");
    fs::permissions(FPasta / "run", fs::perms::owner_all);
    FMarca = FPasta / "instalador-rodou";
    FInstalador = Ler(ZELU_SUBSTITUTO);
    FServidor.Escrever("/api/download/Vopel-versao.txt", kNova + "\n");
    FServidor.Publicar("/api/download/Vopel-Setup.exe", FInstalador);
  }

  void Instalada(const std::string& versao) {
    std::ofstream(FProg + "/versao.ini") << "[pet]\nversao= " << versao << "\n";
  }

  // Runs the mode to its end; its standard output (the boxes) is returned.
  std::string Rodar(std::vector<std::string> extra, uint32_t pid = 0, const std::string& origem = {}) {
    std::string args = " --atualizar --porta-pet " + std::to_string(FPet.Porta());
    if (pid) args += " --pid " + std::to_string(pid);
    for (const auto& e : extra) args += " " + e;
    // A file per run: under wine the desktop process that the first window
    // starts keeps that program's output file open.
    const std::string saida = FPasta / ("saida" + std::to_string(++FRodadas) + ".txt");
#ifdef _WIN32
    // The shell's redirection, through a batch file of its own.
    const std::string lote = FPasta / "rodar.cmd";
    std::ofstream(lote, std::ios::binary)
        << "@\"" << FProg << "/ZeluPet.exe\"" << args << " > \"" << saida << "\" 2>&1\r\n";
    const std::vector<std::string> argv{"C:\\windows\\system32\\cmd.exe", "/c", lote};
#else
    const std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\"" + args + " > \"$1\" 2>&1", FProg + "/ZeluPet",
                                        saida};
#endif
    teste::TProcessoFilho p(
        argv, {"APPDATA=" + FPasta.Caminho() + "/appdata", "XDG_RUNTIME_DIR=" + FPasta.Caminho() + "/run",
               "ZELU_MARCA_INSTALADOR=" + FMarca, "ZELU_SERVIDOR=" + (origem.empty() ? FServidor.Origem() : origem),
               std::string("ZELU_SERVIDOR_USUARIO=") + teste::TServidorHttps::kUsuario,
               std::string("ZELU_SERVIDOR_SENHA=") + teste::TServidorHttps::kSenha,
               "ZELU_CERTIFICADOS=" + FServidor.Certificado(), "ZELU_CAIXA_AUTOMATICA=1", "QT_QPA_PLATFORM=offscreen"});
    const auto r = p.Esperar(60s);
    EXPECT_TRUE(r.has_value());
    // Windows' C runtime writes a text stream's line ends as "\r\n".
    std::string texto = Ler(saida);
    std::erase(texto, '\r');
    return texto;
  }

  std::string PastaAtualizar() const { return FPasta / "appdata/Vopel/Atualizar"; }

  // The stand-in `quem` ran in `pasta` with the updater's three switches.
  void ConfereQueRodou(const std::string& quem, const std::string& pasta, const std::vector<std::string>& args) {
    ASSERT_TRUE(EsperarArquivo(FMarca, 10s));
    const std::vector<std::string> r = teste::Linhas(Ler(FMarca));
    ASSERT_GE(r.size(), 3u) << Ler(FMarca);
    EXPECT_EQ(r[0], quem);
    EXPECT_TRUE(fs::equivalent(r[1], pasta)) << r[1];
    EXPECT_EQ(std::vector<std::string>(r.begin() + 3, r.end()), args);
  }
  void ConfereQueOInstaladorRodou() {
    ConfereQueRodou("original", PastaAtualizar(), {"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART"});
  }
  std::string Hoje() const { return QDate::currentDate().toString("yyyy-MM-dd").toStdString(); }

  teste::TPastaTemp FPasta;
  teste::TServidorHttps FServidor;
  teste::TSocketUdp FPet;
  std::string FProg, FMarca, FInstalador;
  int FRodadas = 0;
};

TEST_F(AtualizarTeste, VersaoMaisNovaEOferecidaBaixadaEInstalada) {
  Instalada("2026.07.21.1957");
  // A pet that quits on "SAIR".
  teste::TProcessoFilho pet(kPet);
  std::atomic<bool> pediuSair = false;
  std::thread t([&] {
    if (FPet.EsperarPrefixo("SAIR", 30s)) {
      pediuSair = true;
      pet.Terminar();
    }
  });
  const std::string saida = Rodar({}, static_cast<uint32_t>(pet.Pid()));
  t.join();
  EXPECT_NE(saida.find("caixa: Versão nova do Vopel: Tem uma versão nova: 21/07/2026 20:10 (a sua é de 21/07/2026 "
                       "19:57).\nEla fecha, atualiza e abre sozinha de novo.\n\nAtualizar agora?"),
            std::string::npos)
      << saida;
  EXPECT_TRUE(pediuSair);
  ConfereQueOInstaladorRodou();
  EXPECT_EQ(saida.find("demorou"), std::string::npos) << saida;
  EXPECT_EQ(Ler(PastaAtualizar() + "/Vopel-Setup.exe"), FInstalador);
  EXPECT_NE(Ler(PastaAtualizar() + "/atualizar.ini").find("dia=" + Hoje()), std::string::npos);
}

TEST_F(AtualizarTeste, OrdemDeTextoNaoOfereceVersaoMenor) {
  Instalada("2026.7.21.1957");
  FServidor.Escrever("/api/download/Vopel-versao.txt", "2026.10.01.0800");
  const std::string saida = Rodar({});
  EXPECT_NE(saida.find("caixa: Atualizar o Vopel: O Vopel já está na versão mais nova (21/7/2026 19:57)."),
            std::string::npos)
      << saida;
  EXPECT_EQ(FServidor.Pedidos().find("Vopel-Setup.exe"), std::string::npos);
}

// Only four numbers are a version: a web page or a second line is an invalid
// answer, told as such, and the pet hears nothing.
TEST_F(AtualizarTeste, RespostaQueNaoEVersaoNaoEOferecidaNemAvisada) {
  Instalada("2026.07.21.1957");
  for (const char* resposta : {"<html><body>Manutenção</body></html>\n", "2099.01.01.0000\nSAIR\n", "2099.01.01"}) {
    FServidor.Escrever("/api/download/Vopel-versao.txt", resposta);
    EXPECT_EQ(Rodar({"--auto"}), "") << resposta;
    EXPECT_FALSE(FPet.Receber(300ms).has_value()) << resposta;
    EXPECT_FALSE(fs::exists(PastaAtualizar() + "/atualizar.ini")) << resposta;
    const std::string saida = Rodar({});
    EXPECT_EQ(saida,
              "caixa: Atualizar o Vopel: Não consegui ver a versão no servidor: resposta inválida do servidor.\n")
        << resposta;
  }
  EXPECT_EQ(FServidor.Pedidos().find("Vopel-Setup.exe"), std::string::npos);
}

TEST_F(AtualizarTeste, AutoAvisaOPetUmaVezPorDiaESemCaixas) {
  Instalada("2026.07.21.1957");
  EXPECT_EQ(Rodar({"--auto"}), "");
  EXPECT_EQ(FPet.Receber(5s), "NOVA " + kNova);
  const std::string pedidos = FServidor.Pedidos();
  EXPECT_NE(pedidos.find("Vopel-versao.txt"), std::string::npos);
  EXPECT_EQ(pedidos.find("Vopel-Setup.exe"), std::string::npos);
  EXPECT_NE(Ler(PastaAtualizar() + "/atualizar.ini").find("dia=" + Hoje()), std::string::npos);
  // The second run of the day touches nothing.
  EXPECT_EQ(Rodar({"--auto"}), "");
  EXPECT_EQ(FServidor.Pedidos(), pedidos);
  EXPECT_FALSE(FPet.Receber(300ms).has_value());
}

TEST_F(AtualizarTeste, AutoSemServidorNaoRegistraODia) {
  Instalada("2026.07.21.1957");
  // A port nobody listens on.
  const std::string origem = "https://127.0.0.1:" + std::to_string(teste::PortaLivre());
  EXPECT_EQ(Rodar({"--auto"}, 0, origem), "");
  EXPECT_FALSE(fs::exists(PastaAtualizar() + "/atualizar.ini"));
  EXPECT_FALSE(FPet.Receber(300ms).has_value());
  // Interactive, the same failure is told, with what went wrong.
  const std::string saida = Rodar({}, 0, origem);
  const std::string caixa =
      "caixa: Atualizar o Vopel: Não consegui ver a versão no servidor (sem internet, ou nenhuma versão publicada).";
  const size_t onde = saida.find(caixa);
  ASSERT_NE(onde, std::string::npos) << saida;
  EXPECT_EQ(saida.substr(onde + caixa.size(), 2), "\n\n") << saida;
  EXPECT_GT(saida.size(), onde + caixa.size() + 3) << saida;
}

TEST_F(AtualizarTeste, SemVersaoIniExplicaComoInstalar) {
  // The program beside versao.ini is named as this system names it.
  EXPECT_NE(Rodar({}).find("caixa: Atualizar o Vopel: Este pet não veio do instalador (não tem o versao.ini ao lado do "
                           "ZeluPet" +
                           kExe +
                           "), então não se atualiza pelo servidor.\nInstale pelo Vopel-Setup para ele "
                           "passar a se atualizar."),
            std::string::npos);
  EXPECT_EQ(Rodar({"--auto"}), "");
  EXPECT_EQ(FServidor.Pedidos(), "");
}

TEST_F(AtualizarTeste, PetQueNaoFechaRecebeAvisoEInstaladorRodaMesmoAssim) {
  Instalada("2026.07.21.1957");
  teste::TProcessoFilho pet(kPet);  // ignores "SAIR"
  const std::string saida = Rodar({}, static_cast<uint32_t>(pet.Pid()));
  EXPECT_EQ(FPet.Receber(1s), "SAIR");
  EXPECT_NE(saida.find("caixa: Atualizar o Vopel: O pet demorou para fechar; o instalador vai fechá-lo."),
            std::string::npos)
      << saida;
  ConfereQueOInstaladorRodou();
}

// The installer that runs is the one that was checked, even when the file is
// changed (in place or replaced) while the pet takes its time to quit.
TEST_F(AtualizarTeste, InstaladorTrocadoDuranteAEsperaNaoRoda) {
  Instalada("2026.07.21.1957");
  const std::string trocado = Ler(ZELU_TROCADO);
  for (bool noLugar : {true, false}) {
    SCOPED_TRACE(noLugar ? "no lugar" : "renomeado");
    fs::remove(FMarca);
    teste::TProcessoFilho pet(kPet);
    std::thread t([&] {
      if (!FPet.EsperarPrefixo("SAIR", 30s)) return;
      // On Windows the checked file is held against both: they fail.
      const std::string arquivo = PastaAtualizar() + "/Vopel-Setup.exe";
      std::error_code e;
      if (noLugar) {
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << trocado;
      } else {
        std::ofstream(arquivo + ".novo", std::ios::binary) << trocado;
        fs::rename(arquivo + ".novo", arquivo, e);
      }
      fs::permissions(arquivo, fs::perms::owner_all, e);
      pet.Terminar();
    });
    const std::string saida = Rodar({}, static_cast<uint32_t>(pet.Pid()));
    t.join();
    ConfereQueOInstaladorRodou();
  }
}

TEST_F(AtualizarTeste, InstaladorAdulteradoNuncaRoda) {
  Instalada("2026.07.21.1957");
  FServidor.Escrever("/api/download/hash/Vopel-Setup.exe", "{\"hash\":\"" + teste::Sha1("outro conteúdo") + "\"}");
  teste::TProcessoFilho pet(kPet);
  const std::string saida = Rodar({}, static_cast<uint32_t>(pet.Pid()));
  EXPECT_NE(saida.find("caixa: Atualizar o Vopel: Não consegui baixar a versão nova.\n\nDownload concluído, mas o "
                       "arquivo está adulterado: /api/download/Vopel-Setup.exe"),
            std::string::npos)
      << saida;
  EXPECT_FALSE(FPet.Receber(300ms).has_value());  // the pet was not asked to quit
  EXPECT_TRUE(pet.Rodando());
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(fs::exists(FMarca));
}

TEST_F(AtualizarTeste, InstaladorQueNaoAbreTrazOPetDeVolta) {
  Instalada("2026.07.21.1957");
  FServidor.Publicar("/api/download/Vopel-Setup.exe", "isto não é um programa\n");
  // The pet beside ZeluPet: the other stand-in, which writes down that it started.
  fs::copy_file(ZELU_TROCADO, FProg + "/Vopel" + kExe);
  const std::string saida = Rodar({});
  EXPECT_NE(saida.find("caixa: Atualizar o Vopel: Não consegui abrir o instalador baixado:\n" +
                       fs::path(PastaAtualizar() + "/Vopel-Setup.exe").make_preferred().string()),
            std::string::npos)
      << saida;
  ConfereQueRodou("trocado", FProg, {});
}

}  // namespace

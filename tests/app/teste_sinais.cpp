// SIGTERM and SIGINT end the real ZeluPet the way its pet's end does: the
// tool closes on its own (exit status 0, not the forced end's 128 + signal),
// its placement written, the tracker's loop left, the bills database closed
// and answering the next process.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Apoio.h"
#include "AreaX.h"
#include "core/base/Ini.h"
#include "platform/Sinais.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// Long enough for a loaded machine; the forced end comes much earlier, and a
// tool that ignores the signal (as the bills tool did) never ends at all.
constexpr auto kEspera = 5s;

class Sinais : public ::testing::TestWithParam<int> {
 protected:
  int Sinal() const { return GetParam(); }
  std::vector<std::string> Ambiente() const {
    return {"APPDATA=" + casa.Caminho(), "XDG_RUNTIME_DIR=" + casa.Caminho(), "QT_QPA_PLATFORM=offscreen",
            "ZELU_CAIXA_AUTOMATICA=1"};
  }
  teste::TPastaTemp casa;
};

std::string Ler(const std::string& caminho) {
  std::ifstream f(caminho);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string NomeDoSinal(const ::testing::TestParamInfo<int>& i) { return i.param == SIGTERM ? "SIGTERM" : "SIGINT"; }

}  // namespace

TEST_P(Sinais, JanelaFechaComoQuandoOPetTerminaEGuardaAColocacao) {
  teste::TSocketUdp pet;
  teste::TProcessoFilho petFalso({"/bin/sleep", "60"});
  const uint16_t porta = teste::PortaLivre();
  teste::TProcessoFilho p({teste::Binario("ZeluPet"), "--pedidos", "--pid", std::to_string(petFalso.Pid()), "--porta",
                           std::to_string(porta), "--porta-pet", std::to_string(pet.Porta())},
                          Ambiente());
  ASSERT_EQ(pet.Receber(10s).value_or(""), "OI");
  const std::string ini = casa / "Vopel/interacoes.ini";
  ASSERT_FALSE(std::filesystem::exists(ini));  // written only when it closes
  kill(p.Pid(), Sinal());
  EXPECT_EQ(p.Esperar(kEspera), std::optional<int>(0));
  TIni lido(ini);
  EXPECT_GT(lido.LerInteiro("janela", "largura", 0), 0);
  EXPECT_TRUE(lido.LerBooleano("pedir", "na_fila", true) == false);
}

TEST_P(Sinais, ContasFechaEOBancoRespondeLogoDepois) {
  const std::string contas = casa / "Vopel/Contas";
  teste::TProcessoFilho p({teste::Binario("ZeluPet"), "--contas"}, Ambiente());
  // The first reload writes the due-date file: the window and the engine are up.
  ASSERT_TRUE(teste::EsperarAte([&] { return std::filesystem::exists(contas + "/vencimentos.json"); }, 60s));
  kill(p.Pid(), Sinal());
  EXPECT_EQ(p.Esperar(kEspera), std::optional<int>(0));
  // The next process opens the same database at once and reads it.
  const std::string pdf = casa / "mes.pdf";
  teste::TProcessoFilho relatorio({teste::Binario("ZeluPet"), "--contas", "--pdf", pdf}, Ambiente());
  EXPECT_EQ(relatorio.Esperar(60s), std::optional<int>(0));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

TEST_P(Sinais, RastreadorDeixaOLacoComoQuandoOPetTermina) {
  teste::TAreaX area;
  teste::TPastaTemp execucao;
  teste::TProcessoFilho petFalso({"/bin/sleep", "60"});
  const uint16_t porta = teste::PortaLivre(true);
  teste::TSocketUdp relatorios(porta);
  teste::TProcessoFilho p({teste::Binario("ZeluPet"), "--rastreador", "--pid", std::to_string(petFalso.Pid()),
                           "--porta", std::to_string(porta)},
                          {"DISPLAY=" + area.Tela(), "XDG_RUNTIME_DIR=" + execucao.Caminho()});
  ASSERT_TRUE(relatorios.Receber(10s).has_value());  // its loop runs
  kill(p.Pid(), Sinal());
  EXPECT_EQ(p.Esperar(kEspera), std::optional<int>(0));
}

// The automatic update check waits on a server that never answers: the
// request gives up at once and nothing is sent to the pet.
TEST_P(Sinais, AtualizarAutomaticoDesisteDoServidorQueNaoResponde) {
  // The updater only runs beside a "versao.ini": its own copy of ZeluPet.
  const std::string pasta = casa / "programa";
  std::filesystem::create_directories(pasta);
  teste::CopiarPrograma(pasta);
  std::ofstream(pasta + "/versao.ini") << "[pet]\nversao=2026.01.01.0000\n";
  // Connections are taken by the kernel and never answered.
  const int escuta = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
  ASSERT_EQ(listen(escuta, 8), 0);
  socklen_t tamanho = sizeof endereco;
  getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
  teste::TSocketUdp pet;
  std::vector<std::string> amb = Ambiente();
  amb.push_back("ZELU_SERVIDOR=https://127.0.0.1:" + std::to_string(ntohs(endereco.sin_port)));
  teste::TProcessoFilho p({pasta + "/ZeluPet", "--atualizar", "--auto", "--porta-pet", std::to_string(pet.Porta())},
                          amb);
  // Connected and waiting for the answer.
  ASSERT_TRUE(teste::EsperarAte(
      [&] {
        pollfd f{escuta, POLLIN, 0};
        return poll(&f, 1, 0) == 1;
      },
      10s));
  ASSERT_TRUE(p.Rodando());
  kill(p.Pid(), Sinal());
  EXPECT_EQ(p.Esperar(kEspera), std::optional<int>(0));
  EXPECT_FALSE(pet.Receber(100ms).has_value());
  close(escuta);
}

// Ctrl+C in the demo reaches the substitute pet and every tool it opened
// (one process group): the interactions window writes its place and its
// queue mode again at its close, and the next start finds them unchanged.
TEST_P(Sinais, CtrlCNaDemoFechaAsFerramentasSemPerderNada) {
  const std::string pasta = casa / "Vopel";
  std::filesystem::create_directories(pasta);
  const std::string ini = pasta + "/interacoes.ini";
  {
    std::ofstream f(ini);
    f << "[janela]\nlargura=820\naltura=540\nesquerda=-10\ntopo=30\n[pedir]\nna_fila=true\n";
  }
  const auto rodada = [&](int vez) {
    // An old file: its rewrite shows in the time.
    timeval antigo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimes(ini.c_str(), antigo), 0);
    const uint16_t base = teste::PortasLivres(13);
    const std::string log = casa / ("pet" + std::to_string(vez) + ".log");
    std::vector<std::string> amb = Ambiente();
    amb.push_back("ZELU_LOG=" + log);
    // setsid: a process group of its own, as a terminal gives the demo.
    teste::TProcessoFilho demo(
        {"/usr/bin/setsid", "/bin/sh", "-c", "exec \"$0\" \"$@\" >\"$ZELU_LOG\" 2>&1", teste::Binario("pet-substituto"),
         "--base", std::to_string(base), "--sem-rastreador", "--abrir", "pedidos"},
        amb);
    ASSERT_TRUE(teste::EsperarAte([&] { return Ler(log).find("← pedidos    OI") != std::string::npos; }, 20s))
        << Ler(log);
    ASSERT_EQ(getpgid(demo.Pid()), demo.Pid());
    kill(-demo.Pid(), Sinal());
    EXPECT_TRUE(demo.Esperar(kEspera).has_value());
    struct stat st {};
    EXPECT_TRUE(teste::EsperarAte([&] { return stat(ini.c_str(), &st) == 0 && st.st_mtime > 1000000000; }, kEspera))
        << "rodada " << vez;
    EXPECT_EQ(Ler(log).find("terminou (sinal"), std::string::npos) << Ler(log);
  };
  rodada(1);
  const std::string primeira = Ler(ini);
  EXPECT_TRUE(TIni(ini).LerBooleano("pedir", "na_fila", false));
  rodada(2);
  EXPECT_EQ(Ler(ini), primeira);
}

INSTANTIATE_TEST_SUITE_P(Fim, Sinais, ::testing::Values(SIGTERM, SIGINT), NomeDoSinal);

// A child started by a process that holds the end signals gets them back;
// without that it would ignore SIGTERM for good.
TEST(SinaisNoFilho, OFilhoRecebeOsSinaisDeVolta) {
  const auto bloqueados = [](bool devolver) {
    int tubo[2];
    if (pipe(tubo) != 0) return std::string("pipe");
    const pid_t filho = fork();
    if (filho == 0) {
      ReterPedidosDeFim();
      const pid_t neto = fork();
      if (neto == 0) {
        if (devolver) DevolverSinaisAoFilho();
        dup2(tubo[1], 1);
        execl("/bin/grep", "grep", "^SigBlk", "/proc/self/status", nullptr);
        _exit(127);
      }
      int st = 0;
      waitpid(neto, &st, 0);
      _exit(0);
    }
    close(tubo[1]);
    std::string saida;
    char b[256];
    for (ssize_t n; (n = read(tubo[0], b, sizeof b)) > 0;) saida.append(b, static_cast<size_t>(n));
    close(tubo[0]);
    waitpid(filho, nullptr, 0);
    return saida;
  };
  const auto mascara = [](const std::string& linha) {
    return std::stoull(linha.substr(linha.find_first_of("0123456789abcdef", 7)), nullptr, 16);
  };
  const unsigned long long fim = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
  EXPECT_EQ(mascara(bloqueados(false)) & fim, fim);
  EXPECT_EQ(mascara(bloqueados(true)) & fim, 0u);
}

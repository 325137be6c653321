// Starts the real ZeluPet binary and checks the dispatch and the start-up rules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Apoio.h"
#include "platform/Instancia.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

struct TResultado {
  int status = -1;
  std::string saida;
};

// Runs ZeluPet with stdout and stderr in one file of the temporary folder.
TResultado Rodar(const teste::TPastaTemp& pasta, std::vector<std::string> args,
                 const std::string& programa = teste::Binario("ZeluPet")) {
  std::string log = pasta / "saida.txt";
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >\"$ZELU_LOG\" 2>&1", programa};
  argv.insert(argv.end(), args.begin(), args.end());
  teste::TProcessoFilho p(argv, {"ZELU_LOG=" + log, "XDG_RUNTIME_DIR=" + pasta.Caminho(), "APPDATA=" + pasta.Caminho(),
                                 "ZELU_CAIXA_AUTOMATICA=1", "QT_QPA_PLATFORM=offscreen"});
  TResultado r;
  auto st = p.Esperar(20s);
  r.status = st ? *st : -1;
  std::ifstream f(log);
  std::stringstream s;
  s << f.rdbuf();
  r.saida = s.str();
  return r;
}

}  // namespace

TEST(Lancador, SemChaveMostraACaixaDoVopel) {
  teste::TPastaTemp pasta;
  auto r = Rodar(pasta, {"--pid", "1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.saida.find("caixa: Vopel: Este programa é aberto pelo Vopel (o Vopel.exe)."), std::string::npos)
      << r.saida;
}

TEST(Lancador, ChaveEmMaiusculasEscolheOModo) {
  // Switches ignore case, and the first one of the table's order wins: both
  // starts open the interactions window, which greets its pet.
  for (std::vector<std::string> chaves : {std::vector<std::string>{"--PEDIDOS"}, {"--lembretes", "--pedidos"}}) {
    teste::TPastaTemp pasta;
    teste::TSocketUdp pet;
    std::vector<std::string> argv = {teste::Binario("ZeluPet")};
    argv.insert(argv.end(), chaves.begin(), chaves.end());
    argv.insert(argv.end(),
                {"--porta", std::to_string(teste::PortaLivre()), "--porta-pet", std::to_string(pet.Porta())});
    teste::TProcessoFilho p(
        argv, {"XDG_RUNTIME_DIR=" + pasta.Caminho(), "APPDATA=" + pasta.Caminho(), "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(pet.Receber(10s).value_or(""), "OI") << chaves[0];
  }
}

TEST(Lancador, SegundaInstanciaSaiEmSilencio) {
  teste::TPastaTemp pasta;
  setenv("XDG_RUNTIME_DIR", pasta.Caminho().c_str(), 1);
  auto trava = TInstanciaUnica::Tomar("Vopel.Lembretes");
  ASSERT_NE(trava, nullptr);
  auto r = Rodar(pasta, {"--lembretes"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.saida, "");
  trava.reset();
  // Now it starts: says "OI" to its pet and closes when the pet's process ends.
  teste::TSocketUdp pet;
  teste::TProcessoFilho vivo({"/bin/sleep", "1"});
  r = Rodar(pasta, {"--lembretes", "--pid", std::to_string(vivo.Pid()), "--porta", std::to_string(teste::PortaLivre()),
                    "--porta-pet", std::to_string(pet.Porta())});
  EXPECT_EQ(r.status, 0) << r.saida;
  EXPECT_EQ(pet.Receber(2s), "OI");
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(Lancador, ModoDeJanelaCriaAPastaDeDados) {
  teste::TPastaTemp pasta;
  Rodar(pasta, {"--loja"});
  EXPECT_EQ(access((pasta / "Vopel").c_str(), F_OK), 0);
  Rodar(pasta, {"--atualizar"});
  EXPECT_EQ(access((pasta / "Vopel/Atualizar").c_str(), F_OK), 0);
}

TEST(Lancador, ModuloQueFaltaMostraOErro) {
  // A copy of the program without its modules beside it: the bills and the
  // updater say so, the other windows still open.
  teste::TPastaTemp pasta;
  const std::string programa = pasta / "ZeluPet";
  std::filesystem::copy_file(teste::Binario("ZeluPet"), programa);
  for (const char* chave : {"--contas", "--atualizar"}) {
    auto r = Rodar(pasta, {chave}, programa);
    EXPECT_EQ(r.status, 1) << chave;
    EXPECT_NE(r.saida.find("caixa: Vopel: Esta parte do ZeluPet não pôde ser aberta; reinstale o ZeluPet."),
              std::string::npos)
        << r.saida;
    EXPECT_NE(r.saida.find(pasta / (std::string("ZeluPet-") + (chave + 2) + ".so")), std::string::npos) << r.saida;
  }
  teste::TSocketUdp pet;
  teste::TProcessoFilho loja({programa, "--loja", "--porta", std::to_string(teste::PortaLivre()), "--porta-pet",
                              std::to_string(pet.Porta())},
                             {"XDG_RUNTIME_DIR=" + pasta.Caminho(), "APPDATA=" + pasta.Caminho(), "QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(pet.Receber(10s).value_or(""), "OI");
}

TEST(Lancador, ClienteDeDownloadsQueFaltaMostraOErro) {
  // The updater beside its program, but without the download client's
  // module: the version check says what is missing instead of crashing.
  teste::TPastaTemp pasta;
  const std::string programa = pasta / "ZeluPet";
  std::filesystem::copy_file(teste::Binario("ZeluPet"), programa);
  std::filesystem::copy_file(teste::Binario("ZeluPet-atualizar.so"), pasta / "ZeluPet-atualizar.so");
  { std::ofstream(pasta / "versao.ini") << "[pet]\nversao=2026.01.01.0000\n"; }
  auto r = Rodar(pasta, {"--atualizar"}, programa);
  EXPECT_NE(r.saida.find("Não foi possível abrir o cliente de downloads do ZeluPet ("), std::string::npos) << r.saida;
  EXPECT_NE(r.saida.find(pasta / "ZeluPet-rede.so"), std::string::npos) << r.saida;
  EXPECT_NE(r.saida.find("); reinstale o ZeluPet."), std::string::npos) << r.saida;
}

TEST(Lancador, ContasSemPastaMostraOErro) {
  teste::TPastaTemp pasta;
  // APPDATA under a plain file: the bills folder cannot be created.
  { std::ofstream(pasta / "arquivo") << "x"; }
  std::string log = pasta / "saida.txt";
  teste::TProcessoFilho p({"/bin/sh", "-c", "exec \"$0\" --contas >\"$ZELU_LOG\" 2>&1", teste::Binario("ZeluPet")},
                          {"ZELU_LOG=" + log, "XDG_RUNTIME_DIR=" + pasta.Caminho(), "APPDATA=" + (pasta / "arquivo"),
                           "ZELU_CAIXA_AUTOMATICA=1", "QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(p.Esperar(20s), 1);
  std::ifstream f(log);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\rNão foi possível "
                         "criar a pasta " +
                         pasta.Caminho() + "/arquivo/Vopel/Contas!"),
            std::string::npos)
      << s.str();
}

// What a write killed half-way left in the data folder goes at the next start
// of the tool that writes it; another tool's files are not its business.
TEST(Lancador, TemporariosVelhosDaFerramentaSaemNaPartida) {
  teste::TPastaTemp pasta;
  std::filesystem::create_directories(pasta / "Vopel");
  const char* proprios[] = {"conversa.ini.tmpAb12Cd", "rede.bin.tmpQwErTy", "aprendidas.txt.tmp000000",
                            "aprender.txt.tmpZzZzZz"};
  const char* alheios[] = {"loja.ini.tmpAb12Cd", "rede.bin.tmp", "notas.txt.tmpAb12Cd"};
  for (const char* n : proprios) std::ofstream(pasta / ("Vopel/" + std::string(n))) << "meio arquivo";
  for (const char* n : alheios) std::ofstream(pasta / ("Vopel/" + std::string(n))) << "de outro";
  teste::TSocketUdp pet;
  teste::TProcessoFilho vivo({"/bin/sleep", "1"});
  auto r = Rodar(pasta, {"--conversa", "--pid", std::to_string(vivo.Pid()), "--porta",
                         std::to_string(teste::PortaLivre()), "--porta-pet", std::to_string(pet.Porta())});
  EXPECT_EQ(r.status, 0) << r.saida;
  for (const char* n : proprios) EXPECT_FALSE(std::filesystem::exists(pasta / ("Vopel/" + std::string(n)))) << n;
  for (const char* n : alheios) EXPECT_TRUE(std::filesystem::exists(pasta / ("Vopel/" + std::string(n)))) << n;
}

// FIFOs where the chat keeps its files: it starts, talks to its pet, and ends
// with it (so its lock does not block every later chat).
TEST(Lancador, ConversaComFifosNoLugarDosArquivosNaoTrava) {
  teste::TPastaTemp pasta;
  std::filesystem::create_directories(pasta / "Vopel");
  for (const char* n : {"rede.bin", "aprendidas.txt", "conversa.ini"})
    ASSERT_EQ(mkfifo((pasta / ("Vopel/" + std::string(n))).c_str(), 0600), 0) << n;
  teste::TSocketUdp pet;
  teste::TProcessoFilho vivo({"/bin/sleep", "1"});
  auto r = Rodar(pasta, {"--conversa", "--pid", std::to_string(vivo.Pid()), "--porta",
                         std::to_string(teste::PortaLivre()), "--porta-pet", std::to_string(pet.Porta())});
  EXPECT_EQ(r.status, 0) << r.saida;
  EXPECT_EQ(pet.Receber(2s), "OI");
  setenv("XDG_RUNTIME_DIR", pasta.Caminho().c_str(), 1);
  EXPECT_NE(TInstanciaUnica::Tomar("Vopel.Conversa"), nullptr);
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(Lancador, MarcaAPrimeiraPinturaSoQuandoPedida) {
  // The start-up benchmark reads this mark: one line, written once, with a
  // monotonic time after the start; without the variable nothing is written.
  teste::TPastaTemp pasta;
  const std::string marca = pasta / "marca";
  timespec antes{};
  clock_gettime(CLOCK_MONOTONIC, &antes);
  for (bool pedida : {true, false}) {
    teste::TProcessoFilho vivo({"/bin/sleep", "1"});
    std::vector<std::string> ambiente = {"XDG_RUNTIME_DIR=" + pasta.Caminho(), "APPDATA=" + pasta.Caminho(),
                                         "QT_QPA_PLATFORM=offscreen"};
    if (pedida) ambiente.push_back("ZELU_MARCA_PINTURA=" + marca);
    teste::TProcessoFilho p({teste::Binario("ZeluPet"), "--apoie", "--pid", std::to_string(vivo.Pid())}, ambiente);
    EXPECT_EQ(p.Esperar(20s).value_or(-1), 0);
    std::ifstream f(marca);
    std::string palavra;
    long long ns = 0;
    ASSERT_TRUE(f >> palavra >> ns);
    EXPECT_EQ(palavra, "pintura");
    EXPECT_GT(ns, static_cast<long long>(antes.tv_sec) * 1000000000LL + antes.tv_nsec);
    EXPECT_FALSE(f >> palavra) << "more than one mark";
  }
}

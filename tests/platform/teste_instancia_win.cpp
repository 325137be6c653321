// Named mutexes and the close event, the pet watch and the data folder on
// Windows (under wine here).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "platform/Instancia.h"
#include "platform/Pastas.h"
#include "platform/ProcessoPet.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// Unique per run: named objects outlive nothing but are shared by every
// process of the session, other test runs included.
std::string Nome(const char* base) {
  return std::string("Vopel.Teste.") + base + "." + std::to_string(GetCurrentProcessId());
}

// The test binary itself, listing its tests: a child that ends by itself.
std::vector<std::string> FilhoCurto() {
  wchar_t eu[MAX_PATH];
  GetModuleFileNameW(nullptr, eu, MAX_PATH);
  const std::u8string u = std::filesystem::path(eu).u8string();
  return {std::string(u.begin(), u.end()), "--gtest_list_tests"};
}

}  // namespace

TEST(Instancia, SegundoProcessoNaoTomaATravaEnquantoOPrimeiroVive) {
  const std::string nome = Nome("Conversa");
  auto primeira = TInstanciaUnica::Tomar(nome);
  ASSERT_TRUE(primeira);
  // The mutex exists: a second start, in this process or another, is refused.
  EXPECT_FALSE(TInstanciaUnica::Tomar(nome));
  primeira.reset();
  EXPECT_TRUE(TInstanciaUnica::Tomar(nome));
}

TEST(Instancia, EsperaPelaTravaAteODonoSoltar) {
  const std::string nome = Nome("Rastreador");
  std::atomic<bool> tomada{false};
  std::thread dono([&] {
    auto t = TInstanciaUnica::Tomar(nome);
    tomada = true;
    std::this_thread::sleep_for(300ms);
  });
  while (!tomada) std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(TInstanciaUnica::TomarEsperando(nome, 50));
  const auto antes = std::chrono::steady_clock::now();
  auto minha = TInstanciaUnica::TomarEsperando(nome, 3000);
  EXPECT_TRUE(minha);
  EXPECT_LT(std::chrono::steady_clock::now() - antes, 2500ms);
  dono.join();
}

TEST(CanalFecho, SinalChegaAQuemSegura) {
  const std::string nome = Nome("Rastreador.Fecha");
  EXPECT_FALSE(TCanalFecho::Sinalizar(nome));  // nobody holds it
  auto canal = TCanalFecho::Abrir(nome);
  ASSERT_TRUE(canal);
  EXPECT_FALSE(canal->Sinalizado());
  EXPECT_TRUE(TCanalFecho::Sinalizar(nome));
  EXPECT_TRUE(canal->Sinalizado());
  EXPECT_FALSE(canal->Sinalizado());  // auto-reset: one signal, one wake
}

TEST(ProcessoPet, VeOFimDeUmFilho) {
  teste::TProcessoFilho filho(FilhoCurto());
  TProcessoPet pet(static_cast<uint32_t>(filho.Pid()));
  ASSERT_TRUE(pet.Aberto());
  ASSERT_TRUE(filho.Esperar(20s));
  EXPECT_TRUE(pet.Terminou());
}

TEST(ProcessoPet, SemPidOuInexistenteNaoAbre) {
  TProcessoPet nenhum(0);
  EXPECT_FALSE(nenhum.Aberto());
  EXPECT_FALSE(nenhum.Terminou());
  TProcessoPet inexistente(0x7FFFFFF0u);
  EXPECT_FALSE(inexistente.Aberto());
  TProcessoPet eu(GetCurrentProcessId());
  EXPECT_TRUE(eu.Aberto());
  EXPECT_FALSE(eu.Terminou());
}

TEST(Pastas, AppDataComLetrasForaDoAnsi) {
  teste::TPastaTemp pasta;
  const std::string appdata = pasta / "João Łukasz/AppData/Roaming";
  std::wstring antes = _wgetenv(L"APPDATA") ? _wgetenv(L"APPDATA") : L"";
  _wputenv_s(L"APPDATA", CaminhoNativo(appdata).wstring().c_str());
  EXPECT_EQ(PastaDados(), appdata + "\\Vopel");
  EXPECT_EQ(PastaContas(), appdata + "\\Vopel\\Contas");
  EXPECT_EQ(PastaAtualizar(), appdata + "\\Vopel\\Atualizar");
  EXPECT_TRUE(CriarPastas(PastaContas()));
  EXPECT_TRUE(std::filesystem::is_directory(CaminhoNativo(appdata + "/Vopel/Contas")));
  ASSERT_TRUE(EscreverArquivoAtomico(PastaDados() + "\\conversa.ini", "[janela]\n"));
  EXPECT_EQ(LerArquivo(PastaDados() + "\\conversa.ini"), "[janela]\n");
  _wputenv_s(L"APPDATA", antes.c_str());
}

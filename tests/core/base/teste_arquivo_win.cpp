// The file layer on Windows: what a naive port gets wrong there. A rename
// does not replace an existing file, text mode would change the bytes, a
// file held open by another program cannot be replaced, and a user folder
// with letters outside the ANSI code page needs the wide API.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "Apoio.h"
#include "core/base/Arquivo.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

std::wstring Largo(const std::string& s) { return CaminhoNativo(s).wstring(); }

std::vector<std::string> Nomes(const std::string& pasta) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(CaminhoNativo(pasta))) {
    const std::u8string n = e.path().filename().u8string();
    r.emplace_back(n.begin(), n.end());
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(EscreverArquivoAtomico, SubstituiOArquivoQueJaExiste) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "conversa.ini";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, "primeira versão, mais comprida\n"));
  ASSERT_TRUE(EscreverArquivoAtomico(arq, "segunda\n"));
  EXPECT_EQ(LerArquivo(arq), "segunda\n");
  EXPECT_EQ(Nomes(pasta.Caminho()), (std::vector<std::string>{"conversa.ini"}));
}

TEST(EscreverArquivoAtomico, BytesGravadosELidosSemTraducao) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "rede.bin";
  // CR LF, a lone LF, Ctrl-Z (end of file in text mode) and a NUL.
  const std::string bytes(
      "a\r\nb\nc\x1a"
      "d\0e",
      9);
  ASSERT_TRUE(EscreverArquivoAtomico(arq, bytes));
  EXPECT_EQ(LerArquivo(arq), bytes);
  EXPECT_EQ(fs::file_size(CaminhoNativo(arq)), bytes.size());
}

TEST(EscreverArquivoAtomico, ArquivoEmUsoFalhaSemTocarNoAntigo) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "aprendidas.txt";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, "antigo"));
  // Another program holds it open and shares nothing.
  HANDLE h = CreateFileW(Largo(arq).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(EscreverArquivoAtomico(arq, "novo"));
  CloseHandle(h);
  EXPECT_EQ(LerArquivo(arq), "antigo");
  EXPECT_EQ(Nomes(pasta.Caminho()), (std::vector<std::string>{"aprendidas.txt"}));  // no temporary left
  // Once it is let go the same write goes through.
  EXPECT_TRUE(EscreverArquivoAtomico(arq, "novo"));
  EXPECT_EQ(LerArquivo(arq), "novo");
}

TEST(EscreverArquivoAtomico, PastaComLetrasForaDoAnsi) {
  teste::TPastaTemp pasta;
  // "João" fits the ANSI code page of a Brazilian machine; "Łukasz" and the
  // Greek letters do not fit any one code page with it.
  const std::string dados = pasta / "João Łukasz Δ/AppData/Roaming/Vopel";
  fs::create_directories(CaminhoNativo(dados));
  const std::string arq = dados + "/conversa.ini";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, "[janela]\nlargura=400\n"));
  EXPECT_EQ(LerArquivo(arq), "[janela]\nlargura=400\n");
  EXPECT_TRUE(fs::exists(CaminhoNativo(arq)));
  EXPECT_EQ(Nomes(dados), (std::vector<std::string>{"conversa.ini"}));
  // A leftover of a killed write there is found and removed.
  {
    HANDLE h = CreateFileW(Largo(dados + "/conversa.ini.tmpAb12Cd").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  EXPECT_EQ(RemoverTemporarios(dados, {"conversa.ini"}), 1);
  EXPECT_EQ(Nomes(dados), (std::vector<std::string>{"conversa.ini"}));
}

TEST(EscreverArquivoAtomico, PastaInexistenteFalha) {
  teste::TPastaTemp pasta;
  EXPECT_FALSE(EscreverArquivoAtomico(pasta / "nao/existe.ini", "a=1\n"));
  EXPECT_TRUE(Nomes(pasta.Caminho()).empty());
}

TEST(LerArquivo, PastaNaoEhArquivo) {
  teste::TPastaTemp pasta;
  EXPECT_EQ(AbrirArquivoRegular(pasta.Caminho()), -1);
  EXPECT_EQ(LerArquivo(pasta.Caminho()), std::nullopt);
  EXPECT_EQ(LerArquivo(pasta / "nao-existe"), std::nullopt);
}

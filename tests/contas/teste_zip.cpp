#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QString>
#include <filesystem>
#include <fstream>

#include "../apoio/Apoio.h"
#include "../apoio/ProgressoGravado.h"
#include "contas/ZeluContas.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

using teste::TProgressoGravado;
using teste::TRelato;

struct TItemZip {
  std::string nome, conteudo;
  bool link = false;
  mode_t modo = 0;
};

void CriarZip(const std::string& caminho, const std::vector<TItemZip>& itens) {
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  ASSERT_NE(z, nullptr);
  for (const auto& i : itens) {
    zip_source_t* s = zip_source_buffer(z, i.conteudo.data(), i.conteudo.size(), 0);
    const zip_int64_t idx = zip_file_add(z, i.nome.c_str(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(idx, 0) << i.nome;
    if (i.link || i.modo) {
      const mode_t modo = i.link ? (S_IFLNK | 0777) : (S_IFREG | i.modo);
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(modo) << 16);
    }
  }
  ASSERT_EQ(zip_close(z), 0);
}

std::string Ler(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Descompactar, ExtraiTudoEInformaOProgresso) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "FB504-embarcado.zip";
  CriarZip(zip, {{"leia.txt", "oi"},
                 {"plugins/libEngine.so", std::string(300000, 'x')},
                 {"bin/isql", "#!/bin/sh\n", false, 0755},
                 {"plugins/atalho.so", "libEngine.so", true}});
  auto prog = std::make_shared<TProgressoGravado>();
  const std::string destino = pasta / "motor";
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino), prog);
  EXPECT_EQ(Ler(fs::path(destino) / "leia.txt"), "oi");
  EXPECT_EQ(fs::file_size(fs::path(destino) / "plugins/libEngine.so"), 300000u);
  EXPECT_TRUE(fs::is_symlink(fs::path(destino) / "plugins/atalho.so"));
  EXPECT_EQ(fs::file_size(fs::path(destino) / "plugins/atalho.so"), 300000u);
  EXPECT_NE(fs::status(fs::path(destino) / "bin/isql").permissions() & fs::perms::owner_exec, fs::perms::none);

  ASSERT_FALSE(prog->relatos.empty());
  std::vector<std::string> entradas;
  int64_t anterior = 0;
  for (const auto& r : prog->relatos) {
    EXPECT_EQ(r.titulo, "Descompactando FB504-embarcado.zip...");
    EXPECT_EQ(r.total, 100);
    EXPECT_GE(r.posicao, anterior);
    anterior = r.posicao;
    if (entradas.empty() || entradas.back() != r.detalhe) entradas.push_back(r.detalhe);
  }
  EXPECT_EQ(entradas, (std::vector<std::string>{"leia.txt", "libEngine.so", "isql", "atalho.so"}));
  EXPECT_EQ(prog->relatos.front().posicao, 0);
  EXPECT_EQ(prog->relatos.back().posicao, 100);
  // Without a sink it just extracts.
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(pasta / "sem"), nullptr);
  EXPECT_EQ(Ler(pasta / "sem/leia.txt"), "oi");
}

TEST(Descompactar, SubstituiArquivoExistenteSemSeguirAtalho) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "a.zip";
  CriarZip(zip, {{"dados.txt", "novo"}});
  fs::create_directories(pasta / "d");
  std::ofstream(pasta / "alvo.txt") << "intocado";
  fs::create_symlink(pasta / "alvo.txt", pasta / "d/dados.txt");
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(pasta / "d"), nullptr);
  EXPECT_EQ(Ler(pasta / "d/dados.txt"), "novo");
  EXPECT_FALSE(fs::is_symlink(pasta / "d/dados.txt"));
  EXPECT_EQ(Ler(pasta / "alvo.txt"), "intocado");
}

TEST(Descompactar, RecusaArquivoQueSaiDaPastaSemGravarNada) {
  const std::vector<std::vector<TItemZip>> hostis = {
      {{"bom.txt", "1"}, {"../fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"sub/../../fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"/tmp/fora-absoluto.txt", "mal"}},
      {{"bom.txt", "1"}, {"..\\fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"escape", "../../", true}, {"escape/fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"raiz", "/etc", true}},
  };
  for (size_t i = 0; i < hostis.size(); ++i) {
    teste::TPastaTemp pasta;
    const std::string zip = pasta / "hostil.zip";
    CriarZip(zip, hostis[i]);
    const fs::path destino = fs::path(pasta.Caminho()) / "a" / "b";
    auto prog = std::make_shared<TProgressoGravado>();
    try {
      Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), prog);
      ADD_FAILURE() << "aceito: " << i;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("foi recusado"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(destino / "bom.txt")) << i;
    EXPECT_FALSE(fs::exists(pasta / "a/fora.txt")) << i;
    EXPECT_FALSE(fs::exists(pasta / "fora.txt")) << i;
    EXPECT_TRUE(prog->relatos.empty()) << i;
  }
  EXPECT_FALSE(fs::exists("/tmp/fora-absoluto.txt"));
}

TEST(Descompactar, ArquivoQueNaoEZip) {
  teste::TPastaTemp pasta;
  std::ofstream(pasta / "falso.zip") << "isto não é zip";
  EXPECT_THROW(
      Zelu().Descompactar(QString::fromStdString(pasta / "falso.zip"), QString::fromStdString(pasta / "d"), nullptr),
      std::runtime_error);
  EXPECT_THROW(
      Zelu().Descompactar(QString::fromStdString(pasta / "nada.zip"), QString::fromStdString(pasta / "d"), nullptr),
      std::runtime_error);
}

}  // namespace

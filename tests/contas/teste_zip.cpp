/*
 * Builds small archives with libzip, runs Zelu().Descompactar on them and compares the files left
 * on disk, the error thrown and the progress reported with what is expected. CriarZip turns a list
 * of TItemZip into an archive; Ler and Conteudo read the result back. Each test works in its own
 * TPastaTemp, and where the destination must already hold something, it is laid out before the
 * extraction. Refused or failed extractions must leave the destination as it was. Cases that need
 * links or a file size limit are compiled only outside Windows.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <zip.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <csignal>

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

// With `link` set, `conteudo` is the link's target instead of file data, and `modo` is ignored. A
// `modo` of 0 on a plain file leaves libzip's own attributes in place.
struct TItemZip {
  std::string nome, conteudo;
  bool link = false;
  uint32_t modo = 0;
};

// Entries are written in the order of `itens`, which several tests depend on. A failed ASSERT
// leaves only this function, not the test that called it.
void CriarZip(const std::string& caminho, const std::vector<TItemZip>& itens) {
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  ASSERT_NE(z, nullptr);
  for (const auto& i : itens) {
    // The last 0 leaves the buffer with the caller: libzip does not copy it and reads it only in
    // zip_close, so `itens` must stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, i.conteudo.data(), i.conteudo.size(), 0);
    const zip_int64_t idx = zip_file_add(z, i.nome.c_str(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(idx, 0) << i.nome;
    if (i.link || i.modo) {
      const uint32_t modo = i.link ? (0120000 | 0777) : (0100000 | i.modo);  // Unix link or file
      // The Unix mode sits in the upper 16 bits of the external attributes: 0755 becomes 0100755
      // and is then shifted by 16.
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(modo) << 16);
    }
  }
  // The archive is written to disk only here.
  ASSERT_EQ(zip_close(z), 0);
}

// A missing file gives an empty string, not an error, so comparing with a non-empty text also
// proves that the file exists.
std::string Ler(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Descompactar, ExtraiTudoEInformaOProgresso) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "FB504-embarcado.zip";
  std::vector<TItemZip> itens = {
      {"leia.txt", "oi"}, {"plugins/libEngine.so", std::string(300000, 'x')}, {"bin/isql", "#!/bin/sh\n", false, 0755}};
#ifndef _WIN32
  // The target is relative to the link's own folder, so it leads to plugins/libEngine.so.
  itens.push_back({"plugins/atalho.so", "libEngine.so", true});
#endif
  CriarZip(zip, itens);
  auto prog = std::make_shared<TProgressoGravado>();
  const std::string destino = pasta / "motor";
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino), prog);
  EXPECT_EQ(Ler(fs::path(destino) / "leia.txt"), "oi");
  EXPECT_EQ(fs::file_size(fs::path(destino) / "plugins/libEngine.so"), 300000u);
#ifndef _WIN32
  EXPECT_TRUE(fs::is_symlink(fs::path(destino) / "plugins/atalho.so"));
  // file_size follows the link, so this size shows that it reaches the library.
  EXPECT_EQ(fs::file_size(fs::path(destino) / "plugins/atalho.so"), 300000u);
  EXPECT_NE(fs::status(fs::path(destino) / "bin/isql").permissions() & fs::perms::owner_exec, fs::perms::none);
#endif

  // Must be an ASSERT: front() and back() below are undefined on an empty vector.
  ASSERT_FALSE(prog->relatos.empty());
  std::vector<std::string> entradas;
  int64_t anterior = 0;
  for (const auto& r : prog->relatos) {
    EXPECT_EQ(r.titulo, "Descompactando FB504-embarcado.zip...");
    EXPECT_EQ(r.total, 100);
    // Positions may repeat but not go back.
    EXPECT_GE(r.posicao, anterior);
    anterior = r.posicao;
    // Reports in a row for the same entry count once: "leia.txt", "libEngine.so", "libEngine.so"
    // gives two names. An entry that came back later would be listed again and fail the comparison
    // below.
    if (entradas.empty() || entradas.back() != r.detalhe) entradas.push_back(r.detalhe);
  }
  // The detail is the bare file name: plugins/libEngine.so is reported as libEngine.so.
  std::vector<std::string> esperadas{"leia.txt", "libEngine.so", "isql"};
#ifndef _WIN32
  esperadas.push_back("atalho.so");
#endif
  EXPECT_EQ(entradas, esperadas);
  EXPECT_EQ(prog->relatos.front().posicao, 0);
  EXPECT_EQ(prog->relatos.back().posicao, 100);
  // Without a sink it just extracts.
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(pasta / "sem"), nullptr);
  EXPECT_EQ(Ler(pasta / "sem/leia.txt"), "oi");
}

#ifndef _WIN32
// The destination already has dados.txt as a link to a file outside it. Writing through the link
// would change alvo.txt, so the link itself has to be replaced.
TEST(Descompactar, SubstituiArquivoExistenteSemSeguirAtalho) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "a.zip";
  CriarZip(zip, {{"dados.txt", "novo"}});
  fs::create_directories(pasta / "d");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // extraction starts.
  std::ofstream(pasta / "alvo.txt") << "intocado";
  fs::create_symlink(pasta / "alvo.txt", pasta / "d/dados.txt");
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(pasta / "d"), nullptr);
  EXPECT_EQ(Ler(pasta / "d/dados.txt"), "novo");
  EXPECT_FALSE(fs::is_symlink(pasta / "d/dados.txt"));
  EXPECT_EQ(Ler(pasta / "alvo.txt"), "intocado");
}
#endif

// Each archive starts with a harmless bom.txt, so refusing just the bad entry is not enough: the
// whole archive has to be turned down before the first write.
TEST(Descompactar, RecusaArquivoQueSaiDaPastaSemGravarNada) {
  std::vector<std::vector<TItemZip>> hostis = {
      {{"bom.txt", "1"}, {"../fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"sub/../../fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"/tmp/fora-absoluto.txt", "mal"}},
      {{"bom.txt", "1"}, {"..\\fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"escape", "../../", true}, {"escape/fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"raiz", "/etc", true}},
      {{"bom.txt", "1"}, {"sub/raiz", "/etc", true}},
      // Each link alone stays inside; chained, they lead out.
      {{"bom.txt", "1"}, {"sub/up", "..", true}, {"sub/up/esc", "..", true}, {"sub/up/esc/fora.txt", "mal"}},
      {{"bom.txt", "1"}, {"sub/up", "..", true}, {"sub/up/esc", "..", true}},
      // Made in the other order: only the whole tree shows where "a" goes.
      {{"bom.txt", "1"}, {"a", "x/..", true}, {"x", ".", true}},
      {{"bom.txt", "1"}, {"l1", "l2", true}, {"l2", "l1", true}, {"l1/f.txt", "laço"}},
      {{"bom.txt", "1"}, {"f", "arquivo"}, {"f/g.txt", "dentro de um arquivo"}},
  };
#ifdef _WIN32
  // What Windows reads as another place: drive letters, shares, streams of
  // another file, devices; and links, which it does not let a user make.
  for (const char* nome : {"C:\\fora.txt", "C:fora.txt", "c:/fora.txt", "\\\\servidor\\c$\\fora.txt",
                           "\\fora.txt", "sub\\..\\..\\fora.txt", "bom.txt:fluxo", "NUL", "sub/con.txt",
                           "COM1", "lpt9.log", "fora.txt.", "fora.txt ", "a<b", "a|b", "a?", "a*"})
    hostis.push_back({{"bom.txt", "1"}, {nome, "mal"}});
  // This link stays inside the destination, yet on Windows it is enough to have the archive
  // refused.
  hostis.push_back({{"bom.txt", "1"}, {"plugins/", ""}, {"lib", "plugins", true}});
#endif
  for (size_t i = 0; i < hostis.size(); ++i) {
    teste::TPastaTemp pasta;
    const std::string zip = pasta / "hostil.zip";
    CriarZip(zip, hostis[i]);
    // Two levels below the temporary folder, so that entries climbing out still land where the
    // checks look: "../fora.txt" would reach a/fora.txt, and "escape/fora.txt", through its
    // "../../" link, fora.txt in `pasta`.
    const fs::path destino = fs::path(pasta.Caminho()) / "a" / "b";
    auto prog = std::make_shared<TProgressoGravado>();
    try {
      Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), prog);
      ADD_FAILURE() << "aceito: " << i;
    } catch (const std::runtime_error& e) {
      // The text tells a refusal from other failures, which also arrive as std::runtime_error.
      EXPECT_NE(std::string(e.what()).find("foi recusado"), std::string::npos) << e.what();
    }
    // Nothing made: no file, no link, no leftover folder.
    EXPECT_TRUE(!fs::exists(destino) || fs::is_empty(destino)) << i;
    EXPECT_FALSE(fs::exists(pasta / "a/fora.txt")) << i;
    EXPECT_FALSE(fs::exists(pasta / "fora.txt")) << i;
    // The refusal comes before the first progress report.
    EXPECT_TRUE(prog->relatos.empty()) << i;
  }
  EXPECT_FALSE(fs::exists("/tmp/fora-absoluto.txt"));
}

// Relative paths of everything below `pasta`, folders and links included. The iterator does not
// enter linked folders, so a link shows up as a single name.
std::vector<std::string> Conteudo(const fs::path& pasta) {
  std::vector<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(pasta))
    r.push_back(e.path().lexically_relative(pasta).string());
  // Directory order is unspecified; the expected lists are written sorted.
  std::sort(r.begin(), r.end());
  return r;
}

// Limits hold on each side: the whole, how much an entry may expand, and how
// many entries there are. The sizes are read before anything is written.
TEST(Descompactar, LimitesDoConteudo) {
  teste::TPastaTemp pasta;
  const std::string zeros(2 << 20, '\0');  // 2 MiB that compress about a thousand times
  struct {
    std::vector<TItemZip> itens;
    // In order: total bytes, expansion ratio, number of entries. Each limit is inclusive: 5 + 5
    // bytes pass a total of 10 and 5 + 6 do not. The folder "c/" counts as an entry, so "d" is the
    // fourth and breaks a limit of 3.
    TLimitesZip limites;
    bool passa;
  } casos[] = {
      {{{"a.txt", "12345"}, {"b.txt", "67890"}}, {10, 100, 10}, true},
      {{{"a.txt", "12345"}, {"b.txt", "678901"}}, {10, 100, 10}, false},
      {{{"zeros.bin", zeros}}, {64 << 20, 2000, 10}, true},
      {{{"zeros.bin", zeros}}, {64 << 20, 100, 10}, false},
      {{{"a", ""}, {"b", ""}, {"c/", ""}}, {10, 100, 3}, true},
      {{{"a", ""}, {"b", ""}, {"c/", ""}, {"d", ""}}, {10, 100, 3}, false},
  };
  for (size_t i = 0; i < std::size(casos); ++i) {
    const std::string zip = pasta / ("l" + std::to_string(i) + ".zip");
    CriarZip(zip, casos[i].itens);
    // A folder for each case, so files from one that passes cannot be taken for leftovers of one
    // that fails.
    const fs::path destino = pasta / ("d" + std::to_string(i));
    std::string erro;
    try {
      Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr,
                          casos[i].limites);
    } catch (const std::runtime_error& e) {
      erro = e.what();
    }
    // An empty `erro` means nothing was thrown, so this catches both a wrong refusal and a wrong
    // acceptance.
    EXPECT_EQ(erro.empty(), casos[i].passa) << i << ": " << erro;
    if (!casos[i].passa) {
      EXPECT_NE(erro.find("foi recusado"), std::string::npos) << erro;
      EXPECT_TRUE(!fs::exists(destino) || fs::is_empty(destino)) << i;
    }
  }
  // The defaults refuse 20 MB of zeros in a 20 KB archive.
  const std::string bomba = pasta / "bomba.zip";
  {
    int e = 0;
    zip_t* z = zip_open(bomba.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    // The same 2 MiB, ten times.
    for (int k = 0; k < 10; ++k)
      zip_file_add(z, (std::to_string(k) + ".bin").c_str(), zip_source_buffer(z, zeros.data(), zeros.size(), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  // No limits are passed, so the defaults apply.
  EXPECT_THROW(Zelu().Descompactar(QString::fromStdString(bomba), QString::fromStdString(pasta / "bomba"), nullptr),
               std::runtime_error);
  EXPECT_TRUE(!fs::exists(pasta / "bomba") || fs::is_empty(pasta / "bomba"));
}

#ifndef _WIN32
// A full disk half-way: what was already written goes away, what the folder
// held before stays, and the same archive later comes out whole.
TEST(Descompactar, FalhaNoMeioNaoDeixaNada) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "FB504-embarcado.zip";
  // The small firebird.conf comes before the large library, so an entry that fits the limit
  // precedes the one that breaks it.
  CriarZip(zip, {{"firebird.conf", "conf"},
                 {"plugins/libEngine12.so", std::string(300000, 'e')},
                 {"plugins/atalho.so", "libEngine12.so", true},
                 {"firebird.msg", std::string(300000, 'm')}});
  const fs::path destino = pasta / "Contas";
  fs::create_directories(destino);
  // One file the archive does not have and one it would replace: both must survive the failure.
  std::ofstream(destino / "CONTAS.FDB") << "banco";
  std::ofstream(destino / "firebird.conf") << "antigo";
  {
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // Descompactar can handle.
    auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = antes;
    // Only the soft limit changes; lowering the hard one could not be undone without privileges.
    r.rlim_cur = 200000;  // the first large file stops two thirds in
    setrlimit(RLIMIT_FSIZE, &r);
    EXPECT_THROW(Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr),
                 std::runtime_error);
    // Limit and signal handler belong to the whole process, so both are put back before the second
    // extraction. EXPECT_THROW does not leave the test on failure, so this is reached either way.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
  }
  EXPECT_EQ(Conteudo(destino), (std::vector<std::string>{"CONTAS.FDB", "firebird.conf"}));
  EXPECT_EQ(Ler(destino / "firebird.conf"), "antigo");
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr);
  EXPECT_EQ(Conteudo(destino), (std::vector<std::string>{"CONTAS.FDB", "firebird.conf", "firebird.msg", "plugins",
                                                         "plugins/atalho.so", "plugins/libEngine12.so"}));
  EXPECT_EQ(Ler(destino / "firebird.conf"), "conf");
  EXPECT_EQ(Ler(destino / "CONTAS.FDB"), "banco");
  EXPECT_EQ(fs::file_size(destino / "plugins/atalho.so"), 300000u);
}

// Links that stay inside are kept, and entries through them land where the
// link leads, as the system would put them.
TEST(Descompactar, AtalhoQueFicaDentroESeguido) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "a.zip";
  // "lib/libEngine12.so" lands in plugins. "sub/volta" also leads to plugins, so
  // "sub/volta/../intl" is intl in the destination; shortening the text alone would give sub/intl.
  CriarZip(zip, {{"plugins/", ""},
                 {"lib", "plugins", true},
                 {"lib/libEngine12.so", "motor"},
                 {"sub/volta", "../plugins/./", true},
                 {"sub/volta/../intl/fbintl.conf", "intl"}});
  const fs::path d = pasta / "d";
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(d.string()), nullptr);
  EXPECT_EQ(Ler(d / "plugins/libEngine12.so"), "motor");
  EXPECT_TRUE(fs::is_symlink(d / "lib"));
  // "sub/volta/.." is the parent of plugins, as the system resolves it.
  EXPECT_EQ(Ler(d / "intl/fbintl.conf"), "intl");
  EXPECT_EQ(Conteudo(d), (std::vector<std::string>{"intl", "intl/fbintl.conf", "lib", "plugins",
                                                   "plugins/libEngine12.so", "sub", "sub/volta"}));
}

#endif

// Data that fails its check half-way (the second entry, stored as it is, has
// a byte changed): the folder keeps what it held, nothing of the archive is left.
TEST(Descompactar, EntradaCorrompidaNoMeioNaoDeixaNada) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "FB504-embarcado.zip";
  const std::string grande(300000, 'm');
  {
    int e = 0;
    zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    const std::string conf = "conf";
    zip_file_add(z, "firebird.conf", zip_source_buffer(z, conf.data(), conf.size(), 0), 0);
    const zip_int64_t i = zip_file_add(z, "firebird.msg", zip_source_buffer(z, grande.data(), grande.size(), 0), 0);
    ASSERT_GE(i, 0);
    // Stored without compression, the content appears in the archive byte for byte, so it can be
    // found and changed below.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  std::string bytes;
  {
    std::ifstream in(zip, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t meio = bytes.find(grande.substr(0, 1000));
  ASSERT_NE(meio, std::string::npos);
  // The data starts at `meio` and is 300000 bytes long, so the change falls inside it. Sizes and
  // headers stay valid; only the checksum no longer matches.
  bytes[meio + 200000] = 'X';
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;

  const fs::path destino = pasta / "Contas";
  fs::create_directories(destino);
  std::ofstream(destino / "CONTAS.FDB") << "banco";
  std::ofstream(destino / "firebird.conf") << "antigo";
  EXPECT_THROW(Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr),
               std::runtime_error);
  EXPECT_EQ(Conteudo(destino), (std::vector<std::string>{"CONTAS.FDB", "firebird.conf"}));
  // The archive's firebird.conf is intact and comes first, yet the old one must remain.
  EXPECT_EQ(Ler(destino / "firebird.conf"), "antigo");
}

// A move into place that fails half-way (a folder where the archive has a
// file; on Windows also a file in use) undoes the ones made: every file
// keeps its old content, and nothing of the archive stays behind.
TEST(Descompactar, FalhaAoPorNoLugarDesfazOQueJaFoiPosto) {
  teste::TPastaTemp pasta;
  const std::string zip = pasta / "FB504-embarcado.zip";
  std::vector<TItemZip> itens;
  for (char c = 'a'; c <= 'j'; ++c) itens.push_back({std::string(1, c) + ".txt", "novo"});
  itens.push_back({"k", "novo"});
  CriarZip(zip, itens);
  const fs::path destino = pasta / "Contas";
  // A folder with something in it cannot be replaced by the archive's file "k".
  fs::create_directories(destino / "k");
  std::ofstream(destino / "k" / "dentro.txt") << "antigo";
  for (char c = 'a'; c <= 'j'; ++c) std::ofstream(destino / (std::string(1, c) + ".txt")) << "antigo";
  const auto antes = Conteudo(destino);
  // Names alone would not show a replaced file, as archive and folder share them; the old text has
  // to be checked too.
  const auto conferir = [&](const std::string& caso) {
    EXPECT_EQ(Conteudo(destino), antes) << caso;
    for (char c = 'a'; c <= 'j'; ++c) EXPECT_EQ(Ler(destino / (std::string(1, c) + ".txt")), "antigo") << caso << c;
  };
  EXPECT_THROW(Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr),
               std::runtime_error);
  conferir("pasta no lugar");
#ifdef _WIN32
  // Turns "k" into a plain file, leaving the open f.txt as the only obstacle.
  fs::remove_all(destino / "k");
  std::ofstream(destino / "k") << "antigo";
  // Open without sharing, as a running engine holds its library.
  HANDLE emUso = CreateFileW((destino / "f.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(emUso, INVALID_HANDLE_VALUE);
  const auto antesEmUso = Conteudo(destino);
  EXPECT_THROW(Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr),
               std::runtime_error);
  // Closed before the contents are read, since a share mode of 0 keeps out readers too.
  CloseHandle(emUso);
  EXPECT_EQ(Conteudo(destino), antesEmUso);
  for (char c = 'a'; c <= 'j'; ++c) EXPECT_EQ(Ler(destino / (std::string(1, c) + ".txt")), "antigo") << c;
  EXPECT_EQ(Ler(destino / "k"), "antigo");
  Zelu().Descompactar(QString::fromStdString(zip), QString::fromStdString(destino.string()), nullptr);
  EXPECT_EQ(Ler(destino / "f.txt"), "novo");
  EXPECT_EQ(Ler(destino / "k"), "novo");
#endif
}

// A user folder with letters outside ASCII ("João"), for the archive and the
// destination alike (Windows needs its wide API for them).
TEST(Descompactar, PastaComAcentos) {
  teste::TPastaTemp pasta;
  const fs::path joao = fs::path(pasta.Caminho()) / fs::path(u8"João") / "Vopel";
  fs::create_directories(joao);
  // CriarZip hands libzip a narrow path, so the archive is made under a plain name and
  // std::filesystem copies it into the accented folder.
  const std::string zip = pasta / "m.zip";
  CriarZip(zip, {{"plugins/fbintl.conf", "intl"}, {"ação.txt", "sim"}});
  const fs::path noJoao = joao / "FB504-embarcado.zip";
  fs::copy_file(zip, noJoao);
  // u8string gives UTF-8 on every system, which is what fromUtf8 expects; string() on Windows
  // would go through the code page.
  const std::u8string z8 = noJoao.u8string(), d8 = (joao / "Contas").u8string();
  Zelu().Descompactar(QString::fromUtf8(reinterpret_cast<const char*>(z8.data()), static_cast<qsizetype>(z8.size())),
                      QString::fromUtf8(reinterpret_cast<const char*>(d8.data()), static_cast<qsizetype>(d8.size())),
                      nullptr);
  EXPECT_EQ(Ler(joao / "Contas" / "plugins" / "fbintl.conf"), "intl");
  EXPECT_EQ(Ler(joao / "Contas" / fs::path(u8"ação.txt")), "sim");
}

// Two cases: a file that is not an archive, and a path where there is no file.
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

/*
 * Runs TZeluApi against a test HTTPS server and checks downloads with their digest, short text and
 * JSON answers, size caps, deadlines, cancelling and certificate trust. A test publishes routes,
 * calls the client, then judges by the returned value, the text of the exception, the file left on
 * disk, the recorded progress or the server's request log. One server is shared by the whole
 * suite, while the client, the progress sink and the temporary folder are made anew for each test.
 * Process-wide settings that a test changes, such as the default locale and the accounts folder,
 * have to be put back before the next one runs.
 */
#include <gtest/gtest.h>
#include <zip.h>
#ifdef _WIN32
#include <windows.h>

#include <wincrypt.h>  // after windows.h, which it needs
#endif

#include <QFile>
#include <QLocale>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../apoio/ProgressoGravado.h"
#include "../apoio/ServidorTeste.h"
#include "contas/ZeluContas.h"
#include "contas/ZeluContasApi.h"

using namespace zelu;
namespace fs = std::filesystem;

namespace {

using teste::TProgressoGravado;
using teste::TRelato;

// Binary mode keeps the bytes as they are, so contents compare exactly on Windows too. A file that
// cannot be opened reads as an empty string, just like an empty file.
std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Turns the outcome of a call into text: the message of the exception, or a fixed marker when
// nothing was thrown. Tests compare with the marker both ways: equal means success, different
// means a failure whose wording is not pinned. Only std::exception is caught; anything else goes
// on to the test framework.
std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nada lançado)";
}

// GoogleTest builds a new fixture object for each test, so FPasta starts fresh every time, while
// the static FServidor lives from SetUpTestSuite to TearDownTestSuite. Tests that search its log
// for the absence of a request therefore need a route no other test asks for.
class ApiTeste : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FServidor = new teste::TServidorHttps; }
  static void TearDownTestSuite() {
    delete FServidor;
    FServidor = nullptr;
  }
  void SetUp() override {
    FApi = std::make_unique<TZeluApi>(FServidor->Configuracao());
    FProgresso = std::make_shared<TProgressoGravado>();
    // The fixture keeps its own reference, so the reports can still be read whatever a test does
    // to the client's pointer.
    FApi->FProgresso = FProgresso;
  }
  static teste::TServidorHttps* FServidor;
  std::unique_ptr<TZeluApi> FApi;
  std::shared_ptr<TProgressoGravado> FProgresso;
  teste::TPastaTemp FPasta;
};
teste::TServidorHttps* ApiTeste::FServidor = nullptr;

TEST_F(ApiTeste, BaixaArquivoBomConfereEInforma) {
  const std::string conteudo(300 * 1024, 'v');
  FServidor->Publicar("/api/download/Vopel-Setup.exe", conteudo);
  const std::string destino = FPasta / "Vopel-Setup.exe";
  // An older file is already at the destination, so the test also shows that a finished download
  // replaces it. The temporary stream closes at the end of this statement, before the client opens
  // the path.
  std::ofstream(destino) << "antigo";
  EXPECT_TRUE(FApi->BaixarInstalador(QString::fromStdString(destino)));
  EXPECT_EQ(Ler(destino), conteudo);
  // How many reports come in between depends on how the data arrives, so only the first and the
  // last are pinned: the check at 0 of 1, then the download at 307200 of 307200 bytes, which is
  // 300 KB.
  ASSERT_GE(FProgresso->relatos.size(), 2u);
  const TRelato& primeiro = FProgresso->relatos.front();
  EXPECT_EQ(primeiro.titulo, "Verificando arquivo...");
  EXPECT_EQ(primeiro.detalhe, "Vopel-Setup.exe");
  EXPECT_EQ(primeiro.total, 1);
  EXPECT_EQ(primeiro.posicao, 0);
  const TRelato& ultimo = FProgresso->relatos.back();
  EXPECT_EQ(ultimo.titulo, "Baixando Vopel-Setup.exe...");
  EXPECT_EQ(ultimo.total, 300 * 1024);
  EXPECT_EQ(ultimo.posicao, 300 * 1024);
  EXPECT_EQ(ultimo.detalhe, "300 KB de 300 KB");
  // The digest is asked as JSON first; no connection is kept alive.
  const std::string pedidos = FServidor->Pedidos();
  // The log entries searched for hold the path, the accepted type and the connection header,
  // separated by tabs.
  EXPECT_NE(pedidos.find("/api/download/hash/Vopel-Setup.exe\tapplication/json\tclose\n"), std::string::npos);
  EXPECT_NE(pedidos.find("/api/download/Vopel-Setup.exe\t*/*\tclose\n"), std::string::npos);
}

// The digest sent is the right one, only in upper case, and the download is still reported as
// tampered with: the comparison is exact about case.
TEST_F(ApiTeste, ResumoEmMaiusculasEAdulterado) {
  const std::string conteudo = "instalador";
  // Passing false leaves the digest route for the test to fill in by hand below.
  FServidor->Publicar("/api/download/maiusculo.bin", conteudo, false);
  std::string hash = teste::Sha1(conteudo);
  for (char& c : hash) c = static_cast<char>(std::toupper(c));
  FServidor->Escrever("/api/download/hash/maiusculo.bin", "{\"hash\":\"" + hash + "\"}");
  const std::string destino = FPasta / "maiusculo.bin";
  EXPECT_EQ(Erro([&] { FApi->Baixar("/api/download/maiusculo.bin", QString::fromStdString(destino), false); }),
            "Download concluído, mas o arquivo está adulterado: /api/download/maiusculo.bin");
  EXPECT_EQ(Ler(destino), conteudo);  // the file stays where it is
}

// An answer of nothing but white space has its own message. Valid JSON without a non-empty string
// under "hash" gets another, whether the key is absent, its value is empty or a number, or the
// root is an array. In all these cases the download ends with no file at the destination.
TEST_F(ApiTeste, RespostasDoResumoQueFalham) {
  struct {
    const char* resposta;
    const char* erro;
  } casos[] = {
      {"  \n\t ", "O servidor respondeu vazio. Rota: /api/download/hash/r.bin"},
      {"{\"outro\": \"abc\"}", "Servidor não devolveu o hash de r.bin!"},
      {"{\"hash\": \"\"}", "Servidor não devolveu o hash de r.bin!"},
      {"{\"hash\": 12}", "Servidor não devolveu o hash de r.bin!"},
      {"[\"hash\"]", "Servidor não devolveu o hash de r.bin!"},
  };
  FServidor->Publicar("/api/download/r.bin", "dados", false);
  for (const auto& c : casos) {
    FServidor->Escrever("/api/download/hash/r.bin", c.resposta);
    const std::string destino = FPasta / "r.bin";
    EXPECT_EQ(Erro([&] { FApi->Baixar("/api/download/r.bin", QString::fromStdString(destino), false); }), c.erro);
    EXPECT_FALSE(fs::exists(destino)) << c.resposta;
  }
  // For text that is not JSON only the fact that something is thrown is checked, not the wording.
  FServidor->Escrever("/api/download/hash/r.bin", "{nao e json");
  EXPECT_NE(Erro([&] { FApi->HashDoServidor("/api/download/hash/r.bin"); }), "(nada lançado)");
}

TEST_F(ApiTeste, StatusQueNaoE200) {
  // The digest has to exist here: it is asked for first, and without it the error would name the
  // digest route instead of the file's.
  FServidor->Escrever("/api/download/hash/sumiu.bin", "{\"hash\":\"" + teste::Sha1("x") + "\"}");
  EXPECT_EQ(Erro([&] { FApi->Baixar("/api/download/sumiu.bin", QString::fromStdString(FPasta / "s"), false); }),
            "Servidor retornou HTTP 404. Verifique a rota: /api/download/sumiu.bin!");
  EXPECT_EQ(Erro([&] { FApi->PegarTexto("/api/download/nada.txt"); }),
            "Servidor retornou HTTP 404. Verifique a rota: /api/download/nada.txt");
  EXPECT_EQ(Erro([&] { FApi->PegarJson("/api/download/nada.json"); }),
            "Servidor retornou HTTP 404. Verifique a rota: /api/download/nada.json");
  // VersaoServidor gives an empty string where PegarTexto would throw. This needs a shared server
  // without a Vopel-versao.txt, and the tests that write one to it come later in the file, so the
  // order of the tests matters.
  EXPECT_EQ(FApi->VersaoServidor(), "");
  TConfiguracao errada = FServidor->Configuracao();
  // The route is still missing, yet the answer is 401 and not 404: the credentials are judged
  // before the route.
  errada.senha = "outra";
  TZeluApi semAcesso(errada);
  EXPECT_EQ(Erro([&] { semAcesso.PegarTexto("/api/download/nada.txt"); }),
            "Servidor retornou HTTP 401. Verifique a rota: /api/download/nada.txt");
}

TEST_F(ApiTeste, VersaoAparadaERedirecionamento) {
  // The leading space and the CRLF must both be gone from the version returned.
  FServidor->Escrever("/api/download/Vopel-versao.txt", " 2026.07.21.2010\r\n");
  EXPECT_EQ(FApi->VersaoServidor(), "2026.07.21.2010");
  FServidor->Publicar("/api/download/longe.bin", "conteudo de longe");
  const std::string destino = FPasta / "longe.bin";
  EXPECT_TRUE(FApi->Baixar("/redir/api/download/longe.bin", QString::fromStdString(destino), false));
  EXPECT_EQ(Ler(destino), "conteudo de longe");
}

// Without an announced size there is no total to measure against, so the only report is the one
// from the checking step, though all 5000 bytes arrive.
TEST_F(ApiTeste, SemTamanhoAnunciadoNaoMostraTamanho) {
  FServidor->Publicar("/api/download/sem.bin", std::string(5000, 's'));
  const std::string destino = FPasta / "sem.bin";
  EXPECT_TRUE(FApi->Baixar("/semtamanho/api/download/sem.bin", QString::fromStdString(destino), false));
  EXPECT_EQ(fs::file_size(destino), 5000u);
  ASSERT_EQ(FProgresso->relatos.size(), 1u);
  EXPECT_EQ(FProgresso->relatos[0].titulo, "Verificando arquivo...");
}

// The unit changes at a total of 1048576 bytes. One byte less is still told in KB and rounds up to
// 1024; 1572864 of 30 * 1048576 gives 1.5 of 30.0 MB. The decimal sign follows the default locale,
// a comma in Brazilian Portuguese.
TEST_F(ApiTeste, TextoDoTamanhoEmKbOuMb) {
  struct {
    int64_t total, posicao;
    const char* c;
    const char* ptBr;
  } casos[] = {
      {1048575, 1048575, "1024 KB de 1024 KB", "1024 KB de 1024 KB"},
      {1048576, 1048576, "1.0 MB de 1.0 MB", "1,0 MB de 1,0 MB"},
      {30 * 1048576, 1572864, "1.5 MB de 30.0 MB", "1,5 MB de 30,0 MB"},
      {2048, 0, "0 KB de 2 KB", "0 KB de 2 KB"},
  };
  for (const auto& c : casos) {
    for (bool pt : {false, true}) {
      // The default locale belongs to the whole process, hence the reset to the C locale after the
      // loop.
      QLocale::setDefault(pt ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c());
      FProgresso->relatos.clear();
      FApi->AoReceberDados(c.total, c.posicao);
      ASSERT_EQ(FProgresso->relatos.size(), 1u);
      EXPECT_EQ(FProgresso->relatos[0].detalhe, pt ? c.ptBr : c.c);
      EXPECT_EQ(FProgresso->relatos[0].total, c.total);
    }
  }
  QLocale::setDefault(QLocale::c());
  FProgresso->relatos.clear();
  // A total of zero or below counts as unknown and produces no report.
  FApi->AoReceberDados(0, 10);
  FApi->AoReceberDados(-1, 10);
  EXPECT_TRUE(FProgresso->relatos.empty());
  FApi->FProgresso.reset();
  FApi->AoReceberDados(100, 10);  // no sink: nothing to do, nothing breaks
}

TEST_F(ApiTeste, MotorBaixadoEDescompactadoNaPastaDasContas) {
  const std::string zip = FPasta / "montar.zip";
  int erro = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  ASSERT_NE(z, nullptr);
  static const char kMotor[] = "motor";
  // With 0 as its last argument, zip_source_buffer leaves ownership of the buffer with the caller,
  // and libzip reads it only in zip_close, so kMotor must live until then. The length 5 leaves out
  // the terminating zero.
  zip_file_add(z, "plugins/libEngine12.so", zip_source_buffer(z, kMotor, 5, 0), 0);
  // The archive is written on closing; reading it to publish it has to wait until after this.
  ASSERT_EQ(zip_close(z), 0);
  FServidor->Publicar("/api/download/FB504-embarcado.zip", Ler(zip));
  // A user folder with letters outside ASCII, on the way down and in.
  const std::string contas = FPasta / "João/Vopel/Contas";
  // Going through u8string marks the bytes as UTF-8. A path built from a plain std::string on
  // Windows would read them in the ANSI code page and garble the "ã".
  fs::create_directories(fs::path(std::u8string(contas.begin(), contas.end())));
  TZelu::DefinirPastaContas(QString::fromStdString(contas));
  EXPECT_TRUE(FApi->BaixarMotor());
  // The folder is set through a static call, so it is undone right after the download, ahead of
  // checks that might end the test early.
  TZelu::DefinirPastaContas({});
  const fs::path pasta(std::u8string(contas.begin(), contas.end()));
  EXPECT_EQ(Ler(pasta / "plugins/libEngine12.so"), "motor");
  // The archive itself must not stay behind once it is unpacked.
  EXPECT_FALSE(fs::exists(pasta / "FB504-embarcado.zip"));
  EXPECT_EQ(FProgresso->relatos.back().titulo, "Descompactando FB504-embarcado.zip...");
  EXPECT_EQ(FProgresso->relatos.back().posicao, 100);
}

TEST_F(ApiTeste, ServidorComCertificadoNaoConfiavelERecusado) {
  teste::TServidorHttps outro;
  outro.Escrever("/api/download/Vopel-versao.txt", "2099.01.01");
  TConfiguracao c = outro.Configuracao();
  c.certificados = FServidor->Certificado();  // trusts the other server only
  TZeluApi api(c);
  // VersaoServidor hides the refusal behind an empty string, so PegarTexto is asked next to see
  // that an exception is really thrown.
  EXPECT_EQ(api.VersaoServidor(), "");
  EXPECT_NE(Erro([&] { api.PegarTexto("/api/download/Vopel-versao.txt"); }), "(nada lançado)");
  // With no extra file named, the certificate is still refused, since the system's own roots do
  // not include it.
  c.certificados.clear();
  EXPECT_EQ(TZeluApi(c).VersaoServidor(), "");
  // Trusted through the setting, the same server answers.
  EXPECT_EQ(TZeluApi(outro.Configuracao()).VersaoServidor(), "2099.01.01");
  EXPECT_TRUE(outro.Pedidos().find("Vopel-versao.txt") != std::string::npos);
}

// The extra CA file is read by its name as given, letters outside ASCII
// included (a user folder "João" on Windows); a file without certificates is
// an error before anything is asked of the server.
TEST_F(ApiTeste, ArquivoDeCertificadosPeloNome) {
  const fs::path joao = fs::path(FPasta.Caminho()) / fs::path(u8"João");
  fs::create_directories(joao);
  fs::copy_file(FServidor->Certificado(), joao / "ca.pem");
  std::ofstream(joao / "vazio.pem") << "sem certificado nenhum";
  FServidor->Escrever("/api/download/ca.txt", "2099.01.01.0000");
  TConfiguracao c = FServidor->Configuracao();
  const std::u8string ca = (joao / "ca.pem").u8string(), vazio = (joao / "vazio.pem").u8string();
  c.certificados.assign(ca.begin(), ca.end());
  EXPECT_EQ(TZeluApi(c).PegarTexto("/api/download/ca.txt"), "2099.01.01.0000");
  FServidor->Escrever("/api/download/vazio.txt", "x");
  c.certificados.assign(vazio.begin(), vazio.end());
  EXPECT_NE(Erro([&] { TZeluApi(c).PegarTexto("/api/download/vazio.txt"); }), "(nada lançado)");
  c.certificados = (FPasta / "nao-existe.pem");
  EXPECT_NE(Erro([&] { TZeluApi(c).PegarTexto("/api/download/vazio.txt"); }), "(nada lançado)");
  // One look at the log covers both failures, the file without certificates and the missing one:
  // neither got as far as sending a request.
  EXPECT_EQ(FServidor->Pedidos().find("/api/download/vazio.txt"), std::string::npos);
}

#ifdef _WIN32
// With the setting's file, the system's roots still count: a server whose
// root is in the user's store answers while the file names another CA.
TEST_F(ApiTeste, RaizesDoSistemaValemJuntoComOArquivo) {
  teste::TServidorHttps outro;
  outro.Escrever("/api/download/raiz.txt", "2099.01.01.0000");
  const std::string pem = Ler(outro.Certificado());
  DWORD n = 0;
  // The first call, with no buffer, only gives the size needed in n; the second decodes the PEM
  // text into DER, the form the certificate store takes.
  ASSERT_TRUE(CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &n, nullptr, nullptr));
  std::vector<BYTE> der(n);
  ASSERT_TRUE(CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &n, nullptr, nullptr));
  TConfiguracao c = outro.Configuracao();
  c.certificados = FServidor->Certificado();
  // Checked before the root is added, so that the success further down can only come from the
  // store.
  EXPECT_NE(Erro([&] { TZeluApi(c).PegarTexto("/api/download/raiz.txt"); }), "(nada lançado)");
  const auto abrirRaizes = [] {
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"ROOT");
  };
  HCERTSTORE loja = abrirRaizes();
  ASSERT_NE(loja, nullptr);
  ASSERT_TRUE(CertAddEncodedCertificateToStore(loja, X509_ASN_ENCODING, der.data(), n, CERT_STORE_ADD_REPLACE_EXISTING,
                                               nullptr));
  CertCloseStore(loja, 0);  // written through on closing
  EXPECT_EQ(Erro([&] { TZeluApi(c).PegarTexto("/api/download/raiz.txt"); }), "(nada lançado)");
  // The user's store outlives the test, so the certificate put there has to be taken out again.
  loja = abrirRaizes();
  PCCERT_CONTEXT posto = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), n);
  // CertDeleteCertificateFromStore always frees the context it is given, even when it fails, so
  // achado must not be freed again. posto is a separate context and gets its own release.
  if (PCCERT_CONTEXT achado =
          CertFindCertificateInStore(loja, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, posto, nullptr))
    CertDeleteCertificateFromStore(achado);
  CertFreeCertificateContext(posto);
  CertCloseStore(loja, 0);
}
#endif

// A client built without a configuration takes server, user, password and CA file from the
// environment; a version coming back shows that all of them were used.
TEST_F(ApiTeste, ConfiguracaoVemDoAmbiente) {
  setenv("ZELU_SERVIDOR", FServidor->Origem().c_str(), 1);
  setenv("ZELU_SERVIDOR_USUARIO", teste::TServidorHttps::kUsuario, 1);
  setenv("ZELU_SERVIDOR_SENHA", teste::TServidorHttps::kSenha, 1);
  setenv("ZELU_CERTIFICADOS", FServidor->Certificado().c_str(), 1);
  setenv("APPDATA", FPasta.Caminho().c_str(), 1);
  FServidor->Escrever("/api/download/Vopel-versao.txt", "2026.08.01.0900");
  EXPECT_EQ(TZeluApi().VersaoServidor(), "2026.08.01.0900");
  // Left set, these variables would point clients built by default later in the process at this
  // server.
  for (const char* v : {"ZELU_SERVIDOR", "ZELU_SERVIDOR_USUARIO", "ZELU_SERVIDOR_SENHA", "ZELU_CERTIFICADOS"})
    unsetenv(v);
}

}  // namespace

namespace {

using Relogio = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The steady clock does not jump when the system time is changed, so the time limits in the tests
// hold.
double Segundos(Relogio::time_point desde) { return std::chrono::duration<double>(Relogio::now() - desde).count(); }

// Endless answers end at the cap of what they carry, in both kinds of request.
TEST_F(ApiTeste, RespostaSemFimParaNoLimite) {
  FServidor->Publicar("/api/download/grande.bin", "x");  // only its digest matters
  const std::string destino = FPasta / "grande.bin";
  // This is 1048576, the number of bytes the expected message names.
  FApi->FLimites.download = 1 << 20;
  for (const char* rota : {"/semfim/api/download/grande.bin", "/enorme/api/download/grande.bin"}) {
    const auto inicio = Relogio::now();
    EXPECT_NE(Erro([&] {
                FApi->Baixar(rota, QString::fromStdString(destino), false);
              }).find("O servidor mandou mais do que se esperava (mais de 1048576 bytes)"),
              std::string::npos)
        << rota;
    EXPECT_FALSE(fs::exists(destino)) << rota;  // the partial file does not stay
    EXPECT_LT(Segundos(inicio), 10) << rota;
  }
  for (const char* rota : {"/semfim/v.txt", "/enorme/v.txt"}) {
    EXPECT_EQ(Erro([&] { FApi->PegarTexto(rota); }),
              std::string("O servidor mandou mais do que se esperava (mais de 8192 bytes): ") + rota);
    EXPECT_NE(Erro([&] { FApi->PegarJson(rota); }).find("mais de 8192 bytes"), std::string::npos) << rota;
  }
}

// A short answer may be a few KB; a download what the cap allows, announced
// or not. One byte over is refused.
TEST_F(ApiTeste, LimitesDeTamanhoNasDuasPontas) {
  // The cap is inclusive: 5000 bytes pass and 5001 do not. The file must exist exactly when the
  // download passed, so a refused one leaves nothing behind.
  FApi->FLimites.download = 5000;
  struct {
    size_t tamanho;
    const char* prefixo;
    bool passa;
  } casos[] = {{5000, "", true}, {5001, "", false}, {5000, "/semtamanho", true}, {5001, "/semtamanho", false}};
  for (const auto& c : casos) {
    FServidor->Publicar("/api/download/l.bin", std::string(c.tamanho, 'l'));
    const std::string destino = FPasta / "l.bin";
    const std::string erro =
        Erro([&] { FApi->Baixar(QString(c.prefixo) + "/api/download/l.bin", QString::fromStdString(destino), false); });
    EXPECT_EQ(erro == "(nada lançado)", c.passa) << c.tamanho << c.prefixo << ": " << erro;
    EXPECT_EQ(fs::exists(destino), c.passa) << c.tamanho << c.prefixo;
  }
  const std::string json = "{\"hash\": \"" + teste::Sha1("x") + "\"}";
  for (size_t tamanho : {8192u, 8193u}) {
    // Trailing spaces keep the JSON valid while bringing it to the exact size. The object takes 52
    // characters with a 40-digit digest, so 8140 spaces make 8192, the largest answer accepted,
    // and one more is refused.
    FServidor->Escrever("/api/download/hash/t.bin", json + std::string(tamanho - json.size(), ' '));
    EXPECT_EQ(Erro([&] { FApi->HashDoServidor("/api/download/hash/t.bin"); }) == "(nada lançado)", tamanho == 8192)
        << tamanho;
  }
}

// A server that trickles bytes or never answers is given up at the deadline;
// a slow download that keeps moving is not.
TEST_F(ApiTeste, PrazoDoPedidoEServidorQueGoteja) {
  FApi->FLimites.prazoTexto = 1s;
  FApi->FLimites.prazoJson = 1s;
  FApi->FLimites.parado = 1s;
  // The trickling route sends 10 bytes a second, above this minimum, so what ends the version
  // request is its total deadline of 1 s and not its slowness.
  FApi->FLimites.minimoPorSegundo = 5;
  FServidor->Escrever("/api/download/Vopel-versao.txt", "2026.07.21.2010\n");  // 1.6 s at 10 bytes a second
  FServidor->Escrever("/curto.txt", "ok");
  struct {
    std::function<void()> pedido;
    const char* rota;
  } lentos[] = {
      {[&] { FApi->PegarTexto("/gotejar/api/download/Vopel-versao.txt"); }, "/gotejar/api/download/Vopel-versao.txt"},
      {[&] { FApi->PegarJson("/parado/h.json"); }, "/parado/h.json"},
      {[&] { FApi->PegarTexto("/parado/v.txt"); }, "/parado/v.txt"},
  };
  for (const auto& c : lentos) {
    const auto inicio = Relogio::now();
    EXPECT_EQ(Erro(c.pedido), std::string("Tempo esgotado esperando o servidor: ") + c.rota);
    EXPECT_LT(Segundos(inicio), 5) << c.rota;
  }
  EXPECT_EQ(FApi->PegarTexto("/gotejar/curto.txt"), "ok");  // 0.2 s: within the deadline

  // A download has no deadline of its own, only the least it must bring.
  const std::string arquivo(15, 'g');  // 1.5 s at 10 bytes a second
  // At 1.5 s this takes longer than each of the 1 s limits set above, but 10 bytes a second is
  // over the minimum of 5, so it must finish.
  FServidor->Publicar("/api/download/lento.bin", arquivo);
  const std::string destino = FPasta / "lento.bin";
  EXPECT_TRUE(FApi->Baixar("/gotejar/api/download/lento.bin", QString::fromStdString(destino), false));
  EXPECT_EQ(Ler(destino), arquivo);
  // Raising the minimum above the 10 bytes a second of the route makes the very same download
  // fail.
  FApi->FLimites.minimoPorSegundo = 100;
  const auto inicio = Relogio::now();
  EXPECT_EQ(Erro([&] { FApi->Baixar("/gotejar/api/download/lento.bin", QString::fromStdString(destino), false); }),
            "Tempo esgotado esperando o servidor: /gotejar/api/download/lento.bin");
  EXPECT_LT(Segundos(inicio), 5);
  // The good copy from the download before was at this path, and it is gone as well after the
  // failed attempt.
  EXPECT_FALSE(fs::exists(destino));
}

// The waiting hook is called while nothing arrives, and can stop the request.
TEST_F(ApiTeste, EsperaChamadaECancelamento) {
  int chamadas = 0;
  const auto inicio = Relogio::now();
  // Half a second from the first call, whatever the connection took to set up
  // (under wine the trust store alone costs some 100 ms a request).
  std::optional<Relogio::time_point> primeira;
  // Returning true goes on waiting and false stops the request.
  FApi->FEspera = [&] {
    ++chamadas;
    if (!primeira) primeira = Relogio::now();
    return Segundos(*primeira) < 0.5;
  };
  FServidor->Publicar("/api/download/p.bin", "p");
  const std::string destino = FPasta / "p.bin";
  // Cancelling has its own exception type, which tells it apart from a timeout or a server error.
  EXPECT_THROW(FApi->Baixar("/parado/api/download/p.bin", QString::fromStdString(destino), false), TCancelado);
  EXPECT_LT(Segundos(inicio), 2);
  // Three calls within about half a second show that the hook is called again and again during the
  // wait, not just once.
  EXPECT_GE(chamadas, 3);
  EXPECT_FALSE(fs::exists(destino));
  // A hook that refuses at its first call stops a text request too.
  FApi->FEspera = [] { return false; };
  EXPECT_THROW(FApi->PegarTexto("/parado/v.txt"), TCancelado);
}

// The certificate is for 127.0.0.1 only: the same server reached by another
// name is refused even though the certificate itself is trusted.
TEST_F(ApiTeste, NomeQueOCertificadoNaoTemERecusado) {
  TConfiguracao c = FServidor->Configuracao();
  const std::string porta = c.servidor.substr(c.servidor.rfind(':'));
  c.servidor = "https://localhost" + porta;
  FServidor->Escrever("/api/download/nome.txt", "2099.01.01.0000");
  TZeluApi api(c);
  EXPECT_NE(Erro([&] { api.PegarTexto("/api/download/nome.txt"); }), "(nada lançado)");
  // The refusal comes before any request is sent. This has to be checked before the next request,
  // which puts the same route in the log.
  EXPECT_EQ(FServidor->Pedidos().find("/api/download/nome.txt"), std::string::npos);
  // By its own name the same server answers.
  EXPECT_EQ(TZeluApi(FServidor->Configuracao()).PegarTexto("/api/download/nome.txt"), "2099.01.01.0000");
}

// A failure of the connection itself is told in Portuguese, with the
// client's own words after it.
TEST_F(ApiTeste, ServidorQueNaoAtendeDitoEmPortugues) {
  TConfiguracao c = FServidor->Configuracao();
  // A free port has nobody listening on it, so the connection itself fails.
  c.servidor = "https://127.0.0.1:" + std::to_string(teste::PortaLivre());
  const std::string erro = Erro([&] { TZeluApi(c).PegarTexto("/api/download/nada.txt"); });
  // Searching backwards from position 0 can only match at the start, which makes this a test of
  // the prefix. What follows the parenthesis is left open.
  EXPECT_EQ(erro.rfind("Não foi possível conectar ao servidor. (", 0), 0u) << erro;
}

}  // namespace

// The bills mode start-up: the report template written afresh, the folder
// error, the real ZeluPet writing the month's report as PDF, and a second
// start raising the running window on a private X desktop.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <chrono>
#include <fstream>
#include <sstream>

#include "AreaX.h"
#include "BancoTemp.h"
#include "ServidorTeste.h"
#include "apoio_relatorio.h"
#include "contas/ZeluContas.h"
#include "contas/db/TBufDados.h"
#include "contas/db/ZeluContasDB.h"
#include "contas/janelas/ContasComum.h"
#include "contas/janelas/PartidaContas.h"
#include "platform/Instancia.h"
#include "platform/Recursos.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// Returns the raw bytes of the file. A missing or unreadable file gives an empty string, the same
// as an empty file, so callers that compare contents must know the expected text is not empty.
std::string Ler(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The value is in whole cents, so 15075 is the 150,75 that the PDF test looks for. The operation
// date is today whatever the due date is. A failed save is recorded by EXPECT_TRUE but does not
// stop the caller, which still gets whatever id holds, 0 if it was never filled.
int Inserir(const std::string& descr, int centavos, QDate vencimento) {
  PContaPagar c = NovaContaPagar();
  c->SetDescr(descr);
  c->SetValor(TMoeda::DeCentavos(centavos));
  c->SetVencimento(vencimento);
  c->SetOperacao(QDate::currentDate());
  int id = 0;
  EXPECT_TRUE(ContaPagarModel().modo(1).conta(c).salvar(id));
  return id;
}

// A status of -1 means the child did not finish within the wait, so a timeout can never pass for
// the 0 or 1 the tests expect.
struct TSaida {
  int status = -1;
  std::string texto;
};

// The real ZeluPet with the bills folder of this process (APPDATA) and its
// own lock folder; stdout and stderr in one file.
std::unique_ptr<teste::TProcessoFilho> Iniciar(const teste::TPastaTemp& pasta, const std::vector<std::string>& args,
                                               const std::vector<std::string>& ambiente = {},
                                               const std::string& saida = "saida.txt") {
  const std::string log = pasta / saida;
  // With sh -c, the argument after the script becomes $0 and the rest become $@, so the binary
  // path and each argument reach ZeluPet unsplit, spaces included. Folder and log travel in the
  // environment for the same reason. The exec replaces the shell, so the process waited for, and
  // its exit status, are ZeluPet's own. If the cd fails, ZeluPet is not started at all.
  std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$ZELU_DIR\" && exec \"$0\" \"$@\" >\"$ZELU_LOG\" 2>&1",
                                   teste::Binario("ZeluPet")};
  argv.insert(argv.end(), args.begin(), args.end());
  // Children started with the same pasta share one XDG_RUNTIME_DIR, and so compete for the same
  // locks. Tests about two instances depend on this.
  std::vector<std::string> amb = {"ZELU_LOG=" + log, "ZELU_DIR=" + pasta.Caminho(),
                                  "XDG_RUNTIME_DIR=" + pasta.Caminho(), "ZELU_CAIXA_AUTOMATICA=1"};
  amb.insert(amb.end(), ambiente.begin(), ambiente.end());
  // The database this process prepared stays loaded here for a while; the
  // child must be able to open it.
  TZeluDB::Soltar();
  return std::make_unique<teste::TProcessoFilho>(argv, amb);
}

// Starts the child and blocks until it ends or the wait runs out, then reads the log. The log has
// a fixed name, so a second run in the same folder replaces the text of the first. Overlapping
// runs must call Iniciar with different log names instead.
TSaida Rodar(const teste::TPastaTemp& pasta, const std::vector<std::string>& args,
             const std::vector<std::string>& ambiente = {}, std::chrono::milliseconds espera = 60s) {
  auto p = Iniciar(pasta, args, ambiente);
  TSaida s;
  auto st = p->Esperar(espera);
  s.status = st ? *st : -1;
  s.texto = Ler(pasta / "saida.txt");
  return s;
}

}  // namespace

TEST(PartidaContas, ModeloDoRelatorioReescritoACadaPartida) {
  teste::TBancoTemp banco;
  // PrepararContas moves the whole test process into the bills folder, so the old directory is
  // kept here and restored at the end. Otherwise later tests would run from a temporary folder.
  const QString dir = QDir::currentPath();
  const std::string modelo = banco.Pasta() + "/contas_pagar.lrf";
  const std::string original = Recurso(QStringLiteral("contas_pagar"))->toStdString();
  // Ler gives an empty string for a missing file, so an empty resource would make the comparisons
  // below pass with no template on disk.
  ASSERT_FALSE(original.empty());
  PrepararContas(banco.Pasta(), true, false);
  EXPECT_EQ(Ler(modelo), original);
  EXPECT_EQ(QDir::currentPath().toStdString(), banco.Pasta());  // the bills folder is the current one
  { std::ofstream(modelo) << "<relatorio>editado</relatorio>"; }
  PrepararContas(banco.Pasta(), true, false);
  EXPECT_EQ(Ler(modelo), original);  // an edited copy is overwritten
  QFile::remove(QString::fromStdString(modelo));
  PrepararContas(banco.Pasta(), true, false);
  EXPECT_EQ(Ler(modelo), original);  // a deleted one comes back
  QDir::setCurrent(dir);
}

TEST(PartidaContas, PastaQueNaoPodeSerCriada) {
  teste::TPastaTemp pasta;
  { std::ofstream(pasta / "arquivo") << "x"; }
  // The path runs through a regular file, so creating the folder fails whatever the permissions
  // are, even for root.
  const std::string contas = pasta / "arquivo/Vopel/Contas";
  try {
    PrepararContas(contas, false, false);
    // Reached only when no exception was thrown, which is itself the failure.
    ADD_FAILURE() << "preparou";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível criar a pasta " + contas + "!");
  }
}

TEST(PartidaContas, PdfDoMesPeloZeluPet) {
  teste::TBancoTemp banco;
  teste::TPastaTemp pasta;
  const QDate hoje = QDate::currentDate();
  // Bills are placed on the 1st and 2nd, days that every month has, and the third on the 1st of
  // the next month, the nearest date the report must leave out.
  const QDate inicio(hoje.year(), hoje.month(), 1);
  // 15075 + 8990 = 24065 cents, the total of 240,65 expected below. If the third bill slipped in,
  // its 100000 cents would change both the total and the count of two.
  Inserir("LUZ", 15075, inicio);
  Inserir("ÁGUA", 8990, inicio.addDays(1));
  Inserir("DO MÊS QUE VEM", 100000, inicio.addMonths(1));
  const std::string pdf = pasta / "contas.pdf";
  // A relative name is taken from where ZeluPet was started, not from the
  // bills folder it moves into.
  auto r = Rodar(pasta, {"--contas", "--pdf", "contas.pdf"});
  ASSERT_EQ(r.status, 0) << r.texto;
  EXPECT_EQ(teste::PaginasDoPdf(pdf), 1);
  const std::string texto = teste::TextoDoPdf(pdf);
  for (const char* t : {"Contas à Pagar", "LUZ", "ÁGUA", "150,75", "89,90", "Total das Contas R$ 240,65",
                        "2 contas encontradas", "Pag: 1/1"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  EXPECT_EQ(texto.find("DO MÊS QUE VEM"), std::string::npos);
  EXPECT_EQ(Ler(banco.Pasta() + "/contas_pagar.lrf"), Recurso(QStringLiteral("contas_pagar"))->toStdString());
}

TEST(PartidaContas, PdfComAJanelaAbertaFalhaSemEscrever) {
  teste::TBancoTemp banco;
  teste::TPastaTemp pasta;
  // The lock is taken while the variable points at the folder the child will receive, so both
  // processes look for it in the same place. The object must stay alive until Rodar returns, since
  // it stands in for the open window.
  setenv("XDG_RUNTIME_DIR", pasta.Caminho().c_str(), 1);
  auto trava = TInstanciaUnica::Tomar("Vopel.ContasPagar");
  unsetenv("XDG_RUNTIME_DIR");
  ASSERT_NE(trava, nullptr);
  const std::string pdf = pasta / "contas.pdf";
  auto r = Rodar(pasta, {"--contas", "--pdf", pdf});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.texto.find("feche a janela Contas à Pagar para gerar o PDF"), std::string::npos) << r.texto;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// A list the engine cannot read to the end (a bill-plus-details sum that
// overflows) is a failure: status 1 with the reason, and no report of the
// rows read before it.
TEST(PartidaContas, PdfDeUmaListaQueFalhaAoLerSaiComErro) {
  teste::TBancoTemp banco;
  teste::TPastaTemp pasta;
  const QDate inicio = Zelu().PrimeiroDiaDoMes(QDate::currentDate());
  Inserir("LUZ", 15075, inicio);
  // Saved with zero first because Inserir takes an int of cents, which cannot hold the amount
  // needed. The SQL below sets it.
  const int grande = Inserir("GRANDE", 0, inicio.addDays(1));
  {
    TZeluDB db;
    // Each amount is accepted by itself; only bill plus detail, 900000000000000 + 900000000000000,
    // goes out of range, so the failure comes when the list is read and not when the rows are
    // stored.
    db.ExecuteSQL("UPDATE CONTAS_PAGAR SET VALOR = 900000000000000 WHERE ID = " + QString::number(grande), true);
    db.ExecuteSQL("INSERT INTO CONTAS_PAGAR_DET(ID_CONTAS_PAGAR, DESCR, VALOR) VALUES(" + QString::number(grande) +
                      ", 'JUROS', 900000000000000)",
                  true);
  }
  const std::string pdf = pasta / "contas.pdf";
  auto r = Rodar(pasta, {"--contas", "--pdf", pdf});
  EXPECT_EQ(r.status, 1) << r.texto;
  EXPECT_NE(r.texto.find("Erro ao listar as contas à pagar!"), std::string::npos) << r.texto;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// Two reports started together take turns; neither is told to close a window
// that is not open.
TEST(PartidaContas, DoisPdfsAoMesmoTempoSaemOsDois) {
  teste::TBancoTemp banco;
  teste::TPastaTemp pasta;
  Inserir("LUZ", 15075, QDate::currentDate());
  // Both children are started before either is waited for, so they overlap. Each has its own log,
  // because the shell redirection truncates the file it opens.
  auto a = Iniciar(pasta, {"--contas", "--pdf", "a.pdf"}, {}, "a.txt");
  auto b = Iniciar(pasta, {"--contas", "--pdf", "b.pdf"}, {}, "b.txt");
  const auto sa = a->Esperar(90s), sb = b->Esperar(90s);
  // Esperar yields an empty optional on timeout, which differs from 0, so a report stuck waiting
  // its turn fails here just like one that ended with an error.
  EXPECT_EQ(sa, std::optional<int>(0)) << Ler(pasta / "a.txt");
  EXPECT_EQ(sb, std::optional<int>(0)) << Ler(pasta / "b.txt");
  for (const char* f : {"a.pdf", "b.pdf"}) EXPECT_NE(teste::TextoDoPdf(pasta / f).find("LUZ"), std::string::npos) << f;
}

namespace {

std::string NomeDaJanela(teste::TAreaX& x, xcb_window_t j) {
  xcb_ewmh_get_utf8_strings_reply_t nome;
  if (!xcb_ewmh_get_wm_name_reply(&x.Ewmh(), xcb_ewmh_get_wm_name(&x.Ewmh(), j), &nome, nullptr)) return {};
  // The reply text is not null-terminated, so it is copied by length, and before the wipe that
  // frees the memory it points into.
  std::string s(nome.strings, nome.strings_len);
  xcb_ewmh_get_utf8_strings_reply_wipe(&nome);
  return s;
}

// Searches the client list that the window manager publishes, which also holds minimised windows.
// The title must match exactly and the first match wins. Returns 0, never a valid window, when
// nothing matches or the request fails.
xcb_window_t JanelaPorNome(teste::TAreaX& x, const std::string& titulo) {
  xcb_ewmh_get_windows_reply_t lista;
  if (!xcb_ewmh_get_client_list_reply(&x.Ewmh(), xcb_ewmh_get_client_list(&x.Ewmh(), 0), &lista, nullptr)) return 0;
  xcb_window_t achada = 0;
  for (uint32_t i = 0; i < lista.windows_len && !achada; ++i)
    if (NomeDaJanela(x, lista.windows[i]) == titulo) achada = lista.windows[i];
  xcb_ewmh_get_windows_reply_wipe(&lista);
  return achada;
}

bool Escondida(teste::TAreaX& x, xcb_window_t j) {
  for (xcb_atom_t a : x.Estado(j))
    if (a == x.Ewmh()._NET_WM_STATE_HIDDEN) return true;
  return false;
}

// Viewable means that the window and all its ancestors are mapped. A failed request also gives
// false, so false alone does not prove the window is minimised; the test pairs it with Escondida.
bool Visivel(teste::TAreaX& x, xcb_window_t j) {
  xcb_get_window_attributes_reply_t* r =
      xcb_get_window_attributes_reply(x.Conexao(), xcb_get_window_attributes(x.Conexao(), j), nullptr);
  const bool visivel = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  free(r);
  return visivel;
}

}  // namespace

TEST(PartidaContas, SegundaPartidaTrazAJanelaAbertaEmVezDeAbrirOutra) {
  teste::TBancoTemp banco(false);  // the first window prepares the database itself
  teste::TPastaTemp pasta;
  teste::TAreaX x;
  const std::string tela = "DISPLAY=" + x.Tela();
  // This child does not go through Iniciar, so its variables are set by hand. XDG_RUNTIME_DIR must
  // be the folder Rodar gives the second start, or the two would not find each other.
  const std::vector<std::string> amb = {"XDG_RUNTIME_DIR=" + pasta.Caminho(), "ZELU_CAIXA_AUTOMATICA=1",
                                        "QT_QPA_PLATFORM=xcb", tela};
  teste::TProcessoFilho primeira({teste::Binario("ZeluPet"), "--contas"}, amb);
  xcb_window_t janela = 0;
  // The lambda also stores the window found, and the rest of the test follows that same id.
  ASSERT_TRUE(teste::EsperarAte([&] { return (janela = JanelaPorNome(x, "Contas à Pagar - Vopel")) != 0; }, 30s));
  x.Minimizar(janela);
  // Minimised for good: the window manager has also unmapped it (openbox
  // animates the iconify first).
  ASSERT_TRUE(teste::EsperarAte([&] { return Escondida(x, janela) && !Visivel(x, janela); }, 10s));

  // The second start has to end by itself with 0. If it opened a window of its own it would keep
  // running and the status would be -1 after 30 seconds.
  auto r = Rodar(pasta, {"--contas"}, {"QT_QPA_PLATFORM=xcb", tela}, 30s);
  EXPECT_EQ(r.status, 0) << r.texto;
  EXPECT_TRUE(teste::EsperarAte([&] { return !Escondida(x, janela) && Visivel(x, janela); }, 10s));
  EXPECT_TRUE(primeira.Rodando());
  // Still one bills window.
  int contas = 0;
  // contas stays 0 if the list cannot be read, so the check for exactly one window fails then too.
  xcb_ewmh_get_windows_reply_t lista;
  if (xcb_ewmh_get_client_list_reply(&x.Ewmh(), xcb_ewmh_get_client_list(&x.Ewmh(), 0), &lista, nullptr)) {
    for (uint32_t i = 0; i < lista.windows_len; ++i)
      contas += NomeDaJanela(x, lista.windows[i]) == "Contas à Pagar - Vopel";
    xcb_ewmh_get_windows_reply_wipe(&lista);
  }
  EXPECT_EQ(contas, 1);
  primeira.Terminar();
}

// ---- first opening: the engine downloaded from the server ------------------

namespace {

const std::string kLib = "/usr/lib/x86_64-linux-gnu";
const std::string kRaiz = kLib + "/firebird/3.0";

// The embedded engine as the download server hands it out: the system's own
// files, laid out as a folder engine.
std::string ZipDoMotor(const teste::TPastaTemp& pasta) {
  const std::string zip = pasta / "motor.zip";
  int erro = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  EXPECT_NE(z, nullptr);
  // Offset 0 and length -1 take the whole file. Once added, the source belongs to the archive and
  // is not freed here.
  auto arquivo = [&](const std::string& origem, const char* nome) {
    zip_source_t* s = zip_source_file(z, origem.c_str(), 0, -1);
    EXPECT_NE(s, nullptr) << origem;
    EXPECT_GE(zip_file_add(z, nome, s, ZIP_FL_OVERWRITE), 0) << nome;
  };
  // libzip keeps only the pointer and reads the buffer at zip_close, so these texts must outlive
  // the calls that add them; hence static. The sizes drop the final null byte: kConf occupies 22
  // bytes and 21 are stored.
  static const char kConf[] = "Providers = Engine12\n";
  static const char kPlugins[] = "Plugin = Engine12 {\n\tModule = $(dir_plugins)/libEngine12\n}\n";
  arquivo(kLib + "/libfbclient.so.2", "libfbclient.so.2");
  arquivo(kLib + "/libtommath.so.1", "libtommath.so.1");
  arquivo(kRaiz + "/plugins/libEngine12.so", "plugins/libEngine12.so");
  arquivo(kRaiz + "/intl/libfbintl.so", "intl/libfbintl.so");
  arquivo(kRaiz + "/intl/fbintl.conf", "intl/fbintl.conf");
  arquivo(kRaiz + "/firebird.msg", "firebird.msg");
  arquivo("/usr/bin/isql-fb", "isql-fb");
  zip_file_add(z, "firebird.conf", zip_source_buffer(z, kConf, sizeof kConf - 1, 0), 0);
  zip_file_add(z, "plugins.conf", zip_source_buffer(z, kPlugins, sizeof kPlugins - 1, 0), 0);
  // The archive is actually written here, so the file must not be read before this call.
  EXPECT_EQ(zip_close(z), 0);
  return Ler(zip);
}

std::vector<std::string> AmbienteDoServidor(const teste::TServidorHttps& s, const std::string& appdata) {
  return {"APPDATA=" + appdata,
          "ZELU_MOTOR_SISTEMA=0",
          "ZELU_SERVIDOR=" + s.Origem(),
          std::string("ZELU_SERVIDOR_USUARIO=") + teste::TServidorHttps::kUsuario,
          std::string("ZELU_SERVIDOR_SENHA=") + teste::TServidorHttps::kSenha,
          "ZELU_CERTIFICADOS=" + s.Certificado(),
          "QT_QPA_PLATFORM=offscreen"};
}

}  // namespace

TEST(PartidaContas, PrimeiraAberturaBaixaOMotorEAbreAJanela) {
  // pasta holds the zip and the lock, while dados becomes APPDATA and starts empty, so anything
  // found under it was put there by the child.
  teste::TPastaTemp pasta, dados;
  teste::TServidorHttps servidor;
  servidor.Publicar("/api/download/FB504-embarcado.zip", ZipDoMotor(pasta));
  const std::string contas = dados.Caminho() + "/Vopel/Contas";
  std::vector<std::string> amb = AmbienteDoServidor(servidor, dados.Caminho());
  amb.push_back("XDG_RUNTIME_DIR=" + pasta.Caminho());
  amb.push_back("ZELU_CAIXA_AUTOMATICA=1");
  teste::TProcessoFilho zelupet({teste::Binario("ZeluPet"), "--contas"}, amb);
  // The window's first reload writes the due-date file: the window is open.
  ASSERT_TRUE(
      teste::EsperarAte([&] { return QFile::exists(QString::fromStdString(contas + "/vencimentos.json")); }, 60s))
      << servidor.Pedidos();
  EXPECT_TRUE(zelupet.Rodando());
  for (const char* a :
       {"libfbclient.so.2", "plugins/libEngine12.so", "intl/fbintl.conf", "isql-fb", "CONTAS.FDB", "contas_pagar.lrf"})
    EXPECT_TRUE(QFile::exists(QString::fromStdString(contas + "/" + a))) << a;
  // The archive must not remain in the bills folder once its files are unpacked.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(contas + "/FB504-embarcado.zip")));
  EXPECT_NE(servidor.Pedidos().find("FB504-embarcado.zip"), std::string::npos);
  zelupet.Terminar();
}

// The first attach comes after the window has painted; a database the engine
// cannot open still ends the mode with the error and status 1.
TEST(PartidaContas, BancoIlegivelMostraOErroESai) {
  teste::TPastaTemp pasta, dados;
  const std::string contas = dados.Caminho() + "/Vopel/Contas";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(contas)));
  { std::ofstream(contas + "/CONTAS.FDB") << std::string(8192, 'x'); }
  auto r = Rodar(pasta, {"--contas"}, {"APPDATA=" + dados.Caminho(), "QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(r.status, 1) << r.texto;
  EXPECT_NE(r.texto.find("caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\r"), std::string::npos)
      << r.texto;
  // This file is written by the window's first reload, so its absence shows that the list was
  // never loaded.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(contas + "/vencimentos.json")));
}

TEST(PartidaContas, DownloadQueFalhaMostraOErroENaoAbreAJanela) {
  teste::TPastaTemp pasta, dados;
  teste::TServidorHttps servidor;  // nothing published
  auto r = Rodar(pasta, {"--contas"}, AmbienteDoServidor(servidor, dados.Caminho()));
  EXPECT_EQ(r.status, 1) << r.texto;
  EXPECT_NE(r.texto.find("caixa: Contas à Pagar: Não foi possível preparar o banco de dados.\r\r"), std::string::npos)
      << r.texto;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dados.Caminho() + "/Vopel/Contas/vencimentos.json")));
  // A failed download must not leave a database behind either.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dados.Caminho() + "/Vopel/Contas/CONTAS.FDB")));
}

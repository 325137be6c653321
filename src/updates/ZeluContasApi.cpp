/*
 * Fetches files and short answers from the configured server over HTTPS with libcurl. Baixar asks
 * for the file's published digest, streams the body to disk through Obter, then hashes what was
 * written and may unpack it; text and JSON go through PegarCorpo, which gathers the body in
 * memory. Both paths fill a TPedido, the state libcurl's callbacks share with Obter during one
 * transfer. FArquivo and FProgresso live on the object, so one object should run one download at a
 * time.
 */
#include "updates/ZeluContasApi.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "contas/ZeluContas.h"
#include "platform/Sinais.h"

namespace zelu {
namespace {

using Relogio = std::chrono::steady_clock;

// The silence clock already runs while connecting, so the connection limit has to stay below both
// read limits; otherwise a slow connection would be reported as a server that went quiet.
constexpr long kConexaoMs = 15000;
constexpr long kLeituraMs = 60000;
constexpr long kLeituraTextoMs = 30000;

[[noreturn]] void Falhar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// "/api/download/Vopel-Setup.exe" gives "Vopel-Setup.exe"; without a slash lastIndexOf returns -1
// and the whole text comes back.
QString UltimaParte(const QString& rota) { return rota.mid(rota.lastIndexOf(u'/') + 1); }

// Lives on the caller's stack and reaches the callbacks as a raw pointer, so it must outlast the
// transfer. The two flags remember which callback stopped it, since libcurl's result code does not
// tell a silent server from a requested stop.
struct TPedido {
  std::string certificados;
  long leituraMs = kLeituraMs;
  std::function<bool(const char*, size_t)> escrever;  // false stops the transfer
  std::function<void(CURL*, int64_t)> recebido;       // after each block
  Relogio::time_point ultimoDado;
  // Starts at -1 so that the first progress call, even at 0 bytes, counts as a change and restarts
  // the clock.
  curl_off_t ultimaPosicao = -1;
  bool esgotado = false;
  bool falhaEscrita = false;
};

// libcurl passes 1 as the element size, so n is already the byte count. Returning fewer bytes than
// were given makes it abort the transfer.
size_t Escrever(char* dados, size_t, size_t n, void* p) {
  auto* pedido = static_cast<TPedido*>(p);
  if (!pedido->escrever(dados, n)) {
    pedido->falhaEscrita = true;
    return 0;
  }
  return n;
}

// No data for the read time-out ends the transfer; libcurl itself only knows
// a time-out for the whole transfer, which a large file may rightly exceed.
int Progresso(void* p, curl_off_t, curl_off_t agora, curl_off_t, curl_off_t) {
  auto* pedido = static_cast<TPedido*>(p);
  if (FimPedido()) return 1;  // SIGTERM or SIGINT: the request gives up at once
  const auto instante = Relogio::now();
  if (agora != pedido->ultimaPosicao) {
    pedido->ultimaPosicao = agora;
    pedido->ultimoDado = instante;
    return 0;
  }
  if (instante - pedido->ultimoDado > std::chrono::milliseconds(pedido->leituraMs)) {
    pedido->esgotado = true;
    return 1;
  }
  return 0;
}

// The extra CA file is trusted besides the system's store (CURLOPT_CAINFO
// would replace the store).
CURLcode PrepararTls(CURL*, void* contexto, void* p) {
  auto* pedido = static_cast<TPedido*>(p);
  if (pedido->certificados.empty()) return CURLE_OK;
  // The store belongs to the SSL context and must not be freed here.
  X509_STORE* loja = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(contexto));
  std::unique_ptr<BIO, int (*)(BIO*)> bio(BIO_new_file(pedido->certificados.c_str(), "r"), &BIO_free);
  if (!bio) return CURLE_SSL_CACERT_BADFILE;
  int lidos = 0;
  while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    // The store takes its own reference, which is why the certificate is freed right after.
    X509_STORE_add_cert(loja, cert);  // a duplicate is harmless
    X509_free(cert);
    ++lidos;
  }
  // A configured file that yields no certificate fails the connection instead of quietly going on
  // with the system's store alone.
  return lidos ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// One GET on a fresh client; returns the final HTTP status.
long Obter(const TConfiguracao& cfg, const QString& rota, TPedido& pedido, const char* aceitar) {
  // Runs once per process, and its result is remembered: after a failure every later request
  // throws here.
  static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!iniciado) Falhar(QStringLiteral("Não foi possível iniciar o cliente HTTPS."));
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), &curl_easy_cleanup);
  if (!c) Falhar(QStringLiteral("Não foi possível iniciar o cliente HTTPS."));
  const std::string url = cfg.servidor + rota.toStdString();
  char erro[CURL_ERROR_SIZE] = {};
  curl_slist* cabecalhos = curl_slist_append(nullptr, "Connection: close");
  if (aceitar) cabecalhos = curl_slist_append(cabecalhos, aceitar);
  // libcurl keeps only the pointer to the header list, so the list has to live until the transfer
  // is over.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> guarda(cabecalhos, &curl_slist_free_all);
  CURL* h = c.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // HTTPS only, also after a redirect: the account goes with every request.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &PrepararTls);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &pedido);
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConexaoMs);
  curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl_easy_setopt(h, CURLOPT_USERNAME, cfg.usuario.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, cfg.senha.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "ZeluPet");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Escrever);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &pedido);
  // With progress left off, libcurl would not call Progresso, and both the silence limit and the
  // stop on a signal would be lost.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progresso);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &pedido);
  // The caller's writer is wrapped so that recebido runs only after a block was written and the
  // caller's position has moved. The wrapper refers to locals of this call, so a TPedido serves
  // one Obter and must not be reused.
  auto escrever = std::move(pedido.escrever);
  pedido.escrever = [&](const char* d, size_t n) {
    if (!escrever(d, n)) return false;
    if (pedido.recebido) {
      // Stays -1 when the server announces no length; AoReceberDados then reports nothing.
      curl_off_t total = -1;
      curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      pedido.recebido(h, total);
    }
    return true;
  };
  pedido.ultimoDado = Relogio::now();
  const CURLcode r = curl_easy_perform(h);
  if (r != CURLE_OK) {
    if (pedido.esgotado) Falhar(QStringLiteral("Tempo esgotado esperando o servidor: %1").arg(rota));
    if (pedido.falhaEscrita) Falhar(QStringLiteral("Não foi possível gravar o que o servidor mandou: %1").arg(rota));
    // A stop asked for by a signal also ends here, because it sets neither flag.
    Falhar(QString::fromUtf8(*erro ? erro : curl_easy_strerror(r)));
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Obter does not treat an HTTP error as a failure, so its callers must test the status with this.
// Other 2xx codes, such as 204, are refused.
bool StatusBom(long s) { return s == 200 || s == 206; }

// A short answer kept whole in memory; an HTTP error status fails.
std::string PegarCorpo(const TConfiguracao& cfg, const QString& rota, long leituraMs, const char* aceitar) {
  TPedido pedido;
  pedido.certificados = cfg.certificados;
  pedido.leituraMs = leituraMs;
  std::string corpo;
  pedido.escrever = [&](const char* d, size_t n) {
    corpo.append(d, n);
    return true;
  };
  const long status = Obter(cfg, rota, pedido, aceitar);
  if (!StatusBom(status))
    Falhar(QStringLiteral("Servidor retornou HTTP %1. Verifique a rota: %2").arg(status).arg(rota));
  return corpo;
}

}  // namespace

TZeluApi::TZeluApi() : TZeluApi(Zelu().Configuracao()) {}

TZeluApi::TZeluApi(TConfiguracao configuracao) : FConfig(std::move(configuracao)) {}

void TZeluApi::AoReceberDados(int64_t total, int64_t posicao) {
  // Without a known length there is no fraction to show.
  if (total <= 0 || !FProgresso) return;
  QLocale local;
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  QString tamanho;
  // The total picks the unit for both numbers: 1572864 of 5242880 bytes reads 1.5 MB of 5.0 MB,
  // and 51200 of 204800 reads 50 KB of 200 KB, with the locale's decimal sign.
  if (total >= 1048576)
    tamanho = QStringLiteral("%1 MB de %2 MB")
                  .arg(local.toString(static_cast<double>(posicao) / 1048576.0, 'f', 1),
                       local.toString(static_cast<double>(total) / 1048576.0, 'f', 1));
  else
    tamanho = QStringLiteral("%1 KB de %2 KB")
                  .arg(local.toString(static_cast<double>(posicao) / 1024.0, 'f', 0),
                       local.toString(static_cast<double>(total) / 1024.0, 'f', 0));
  FProgresso->Informar(("Baixando " + FArquivo + "...").toStdString(), tamanho.toStdString(), total, posicao);
}

// Returns true or throws. After a throw destino may hold a partial or mismatched file, so callers
// may use it only after a normal return.
bool TZeluApi::Baixar(const QString& rota, const QString& destino, bool descompactar) {
  FArquivo = UltimaParte(rota);
  if (FProgresso) FProgresso->Informar("Verificando arquivo...", FArquivo.toStdString(), 1, 0);
  // Asked for before destino is opened: if the digest cannot be had, a file already there is left
  // untouched.
  const QString esperado = HashDoServidor(QStringLiteral("/api/download/hash/") + FArquivo);

  QFile arquivo(destino);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
    Falhar(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino, arquivo.errorString()));
  TPedido pedido;
  pedido.certificados = FConfig.certificados;
  pedido.leituraMs = kLeituraMs;
  int64_t posicao = 0;
  pedido.escrever = [&](const char* d, size_t n) {
    posicao += static_cast<int64_t>(n);
    // A short write, as on a full disk, counts as a failure and stops the transfer.
    return arquivo.write(d, static_cast<qint64>(n)) == static_cast<qint64>(n);
  };
  pedido.recebido = [&](CURL*, int64_t total) { AoReceberDados(total, posicao); };
  long status = 0;
  try {
    status = Obter(FConfig, rota, pedido, nullptr);
  } catch (...) {
    arquivo.close();
    throw;
  }
  // Closing flushes QFile's buffer; hashing earlier could miss the last bytes.
  arquivo.close();
  if (!StatusBom(status))
    Falhar(QStringLiteral("Servidor retornou HTTP %1. Verifique a rota: %2!").arg(status).arg(rota));
  if (Zelu().ExtraiSha1(destino) != esperado)
    Falhar(QStringLiteral("Download concluído, mas o arquivo está adulterado: ") + rota);
  // Unpacks into the folder that holds the archive, and deletes the archive only if unpacking did
  // not throw.
  if (descompactar) {
    Zelu().Descompactar(destino, QFileInfo(destino).absolutePath(), FProgresso);
    QFile::remove(destino);
  }
  return true;
}

bool TZeluApi::BaixarMotor() {
  return Baixar(QStringLiteral("/api/download/FB504-embarcado.zip"), TZelu::PastaContas() + "/FB504-embarcado.zip",
                true);
}

bool TZeluApi::BaixarInstalador(const QString& destino) {
  return Baixar(QStringLiteral("/api/download/Vopel-Setup.exe"), destino, false);
}

QString TZeluApi::VersaoServidor() {
  try {
    // A blank answer and a failed request give the same empty result; a caller that needs the
    // reason must use PegarTexto itself.
    return PegarTexto(QStringLiteral("/api/download/Vopel-versao.txt")).trimmed();
  } catch (const std::exception&) {
    return {};
  }
}

QString TZeluApi::HashDoServidor(const QString& rota) {
  const nlohmann::ordered_json doc = PegarJson(rota);
  // An answer that is not an object is turned into end(), so it fails like a missing key. The type
  // is tested before the text is read, so {"hash": 5} also gets the message below.
  const auto m = doc.is_object() ? doc.find("hash") : doc.end();
  if (m == doc.end() || !m->is_string() || m->get<std::string>().empty())
    Falhar(QStringLiteral("Servidor não devolveu o hash de %1!").arg(UltimaParte(rota)));
  return QString::fromStdString(m->get<std::string>());
}

nlohmann::ordered_json TZeluApi::PegarJson(const QString& rota) {
  const std::string corpo = PegarCorpo(FConfig, rota, kLeituraMs, "Accept: application/json");
  // Tested before parsing so that a blank answer gives an error naming the route rather than a
  // parser message.
  if (QString::fromUtf8(corpo).trimmed().isEmpty()) Falhar(QStringLiteral("O servidor respondeu vazio. Rota: ") + rota);
  return nlohmann::ordered_json::parse(corpo);
}

QString TZeluApi::PegarTexto(const QString& rota) {
  return QString::fromUtf8(PegarCorpo(FConfig, rota, kLeituraTextoMs, nullptr));
}

}  // namespace zelu

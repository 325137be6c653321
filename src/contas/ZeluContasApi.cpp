#include "contas/ZeluContasApi.h"

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "contas/ConfiancaTls.h"
#include "contas/ZeluContas.h"
#include "core/contas/RespostasServidor.h"
#include "platform/Sinais.h"

namespace zelu {
namespace {

using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

[[noreturn]] void Falhar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

QString UltimaParte(const QString& rota) { return rota.mid(rota.lastIndexOf(u'/') + 1); }

// What one GET may take. prazo: the whole request (0: none); parado with
// minimoPorSegundo: the least a download must bring in that time.
struct TPedido {
  TConfiancaExtra confianca;
  milliseconds conexao{0}, prazo{0}, parado{0};
  int64_t minimoPorSegundo = 0;
  int64_t limite = 0;                                 // bytes, announced or received
  std::function<void()> espera;                       // about every 100 ms; throws to cancel
  std::function<bool(const char*, size_t)> escrever;  // false stops the transfer
  std::function<void(int64_t)> recebido;              // after each block, with the announced total
  int64_t recebidos = 0;
  int64_t anunciado = -1;
  bool grandeDemais = false;
  bool falhaEscrita = false;
  CURL* h = nullptr;
};

size_t Escrever(char* dados, size_t, size_t n, void* p) {
  auto* pedido = static_cast<TPedido*>(p);
  if (pedido->anunciado < 0) {
    curl_off_t total = -1;
    curl_easy_getinfo(pedido->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    pedido->anunciado = total;
  }
  if (pedido->anunciado > pedido->limite || pedido->recebidos + static_cast<int64_t>(n) > pedido->limite) {
    pedido->grandeDemais = true;
    return 0;
  }
  if (!pedido->escrever(dados, n)) {
    pedido->falhaEscrita = true;
    return 0;
  }
  pedido->recebidos += static_cast<int64_t>(n);
  if (pedido->recebido) pedido->recebido(pedido->anunciado);
  return n;
}

// One GET on a fresh client, driven by our own loop so that the deadline, the
// stall time and a cancel are checked every 100 ms whatever the server does;
// returns the final HTTP status.
long Obter(const TConfiguracao& cfg, const QString& rota, TPedido& pedido, const char* aceitar) {
  static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!iniciado) Falhar(QStringLiteral("Não foi possível iniciar o cliente HTTPS."));
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), &curl_easy_cleanup);
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!c || !multi) Falhar(QStringLiteral("Não foi possível iniciar o cliente HTTPS."));
  const std::string url = cfg.servidor + rota.toStdString();
  char erro[CURL_ERROR_SIZE] = {};
  curl_slist* cabecalhos = curl_slist_append(nullptr, "Connection: close");
  if (aceitar) cabecalhos = curl_slist_append(cabecalhos, aceitar);
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> guarda(cabecalhos, &curl_slist_free_all);
  CURL* h = c.get();
  pedido.h = h;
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
  if (std::string motivo; !ConfiarTambem(h, pedido.confianca, motivo)) Falhar(QString::fromStdString(motivo));
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(pedido.conexao.count()));
  curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl_easy_setopt(h, CURLOPT_USERNAME, cfg.usuario.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, cfg.senha.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "ZeluPet");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Escrever);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &pedido);
  if (curl_multi_add_handle(multi.get(), h) != CURLM_OK)
    Falhar(QStringLiteral("Não foi possível iniciar o cliente HTTPS."));
  struct TRetirar {
    CURLM* m;
    CURL* h;
    ~TRetirar() { curl_multi_remove_handle(m, h); }
  } retirar{multi.get(), h};

  const auto inicio = Relogio::now();
  auto marco = inicio;
  int64_t noMarco = 0;
  for (int ativos = 1;;) {
    if (curl_multi_perform(multi.get(), &ativos) != CURLM_OK)
      Falhar(QStringLiteral("Não foi possível falar com o servidor: %1").arg(rota));
    if (ativos == 0) break;
    const auto agora = Relogio::now();
    if (pedido.prazo.count() > 0 && agora - inicio >= pedido.prazo)
      Falhar(QStringLiteral("Tempo esgotado esperando o servidor: %1").arg(rota));
    if (pedido.parado.count() > 0 && agora - marco >= pedido.parado) {
      const int64_t minimo = pedido.minimoPorSegundo * pedido.parado.count() / 1000;
      if (pedido.recebidos - noMarco < std::max<int64_t>(minimo, 1))
        Falhar(QStringLiteral("Tempo esgotado esperando o servidor: %1").arg(rota));
      marco = agora;
      noMarco = pedido.recebidos;
    }
    if (FimPedido()) throw TCancelado();  // SIGTERM or SIGINT: the request gives up at once
    if (pedido.espera) pedido.espera();
    curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
  }
  CURLcode r = CURLE_OK;
  int restantes = 0;
  while (CURLMsg* m = curl_multi_info_read(multi.get(), &restantes))
    if (m->msg == CURLMSG_DONE) r = m->data.result;
  if (r != CURLE_OK) {
    if (pedido.grandeDemais)
      Falhar(QStringLiteral("O servidor mandou mais do que se esperava (mais de %1 bytes): %2")
                 .arg(pedido.limite)
                 .arg(rota));
    if (pedido.falhaEscrita) Falhar(QStringLiteral("Não foi possível gravar o que o servidor mandou: %1").arg(rota));
    Falhar(QString::fromUtf8(*erro ? erro : curl_easy_strerror(r)));
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

bool StatusBom(long s) { return s == 200 || s == 206; }

// A short answer kept whole in memory, within a few KB; an HTTP error status fails.
std::string PegarCorpo(const TConfiguracao& cfg, const TLimitesApi& limites, const std::function<void()>& espera,
                       const QString& rota, milliseconds prazo, const char* aceitar) {
  TPedido pedido;
  pedido.confianca.certificados = cfg.certificados;
  pedido.conexao = limites.conexao;
  pedido.prazo = prazo;
  pedido.limite = limites.resposta;
  pedido.espera = espera;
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

std::function<void()> TZeluApi::Espera() const {
  if (!FEspera) return {};
  return [f = FEspera] {
    if (!f()) throw TCancelado();
  };
}

void TZeluApi::AoReceberDados(int64_t total, int64_t posicao) {
  if (total <= 0 || !FProgresso) return;
  QLocale local;
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  QString tamanho;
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

bool TZeluApi::Baixar(const QString& rota, const QString& destino, bool descompactar) {
  FArquivo = UltimaParte(rota);
  FResumo.clear();
  if (FProgresso) FProgresso->Informar("Verificando arquivo...", FArquivo.toStdString(), 1, 0);
  const QString esperado = HashDoServidor(QStringLiteral("/api/download/hash/") + FArquivo);

  // Written as it arrives; what a failed transfer wrote does not stay on disk.
  QFile arquivo(destino);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
    Falhar(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino, arquivo.errorString()));
  TPedido pedido;
  pedido.confianca.certificados = FConfig.certificados;
  pedido.conexao = FLimites.conexao;
  pedido.parado = FLimites.parado;
  pedido.minimoPorSegundo = FLimites.minimoPorSegundo;
  pedido.limite = FLimites.download;
  pedido.espera = Espera();
  pedido.escrever = [&](const char* d, size_t n) {
    return arquivo.write(d, static_cast<qint64>(n)) == static_cast<qint64>(n);
  };
  pedido.recebido = [&](int64_t total) { AoReceberDados(total, pedido.recebidos); };
  long status = 0;
  try {
    status = Obter(FConfig, rota, pedido, nullptr);
    if (!StatusBom(status))
      Falhar(QStringLiteral("Servidor retornou HTTP %1. Verifique a rota: %2!").arg(status).arg(rota));
    if (!arquivo.flush())
      Falhar(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, arquivo.errorString()));
  } catch (...) {
    arquivo.close();
    arquivo.remove();
    throw;
  }
  arquivo.close();
  if (Zelu().ExtraiSha1(destino) != esperado)
    Falhar(QStringLiteral("Download concluído, mas o arquivo está adulterado: ") + rota);
  FResumo = esperado;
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
    return PegarTexto(QStringLiteral("/api/download/Vopel-versao.txt")).trimmed();
  } catch (const std::exception&) {
    return {};
  }
}

QString TZeluApi::HashDoServidor(const QString& rota) {
  return QString::fromStdString(ResumoDaResposta(PegarJson(rota), rota.toStdString()));
}

nlohmann::ordered_json TZeluApi::PegarJson(const QString& rota) {
  return JsonDaResposta(PegarCorpo(FConfig, FLimites, Espera(), rota, FLimites.prazoJson, "Accept: application/json"),
                        rota.toStdString());
}

QString TZeluApi::PegarTexto(const QString& rota) {
  return QString::fromUtf8(PegarCorpo(FConfig, FLimites, Espera(), rota, FLimites.prazoTexto, nullptr));
}

}  // namespace zelu

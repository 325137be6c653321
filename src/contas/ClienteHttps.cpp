// The download client's GET on libcurl, and the table of what needs libcurl,
// TLS and libzip (contas/Rede.h).
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "contas/ConfiancaTls.h"
#include "contas/Rede.h"

namespace zelu {
namespace {

using Relogio = std::chrono::steady_clock;

[[noreturn]] void Falhar(const std::string& texto) { throw std::runtime_error(texto); }

// What went wrong in the user's words; the client's own text stays after it
// for whoever helps the user.
std::string TextoDaFalha(CURLcode r, const char* detalhe) {
  // Obter zeroes the buffer beforehand, so an empty one means libcurl wrote no detail and its
  // generic text for the code is used.
  const std::string original = *detalhe ? detalhe : curl_easy_strerror(r);
  std::string motivo;
  switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: motivo = "Não foi possível encontrar o servidor: confira a internet."; break;
    case CURLE_COULDNT_CONNECT: motivo = "Não foi possível conectar ao servidor."; break;
    case CURLE_OPERATION_TIMEDOUT: motivo = "Tempo esgotado esperando o servidor."; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR: motivo = "A conexão segura com o servidor não pôde ser confirmada."; break;
    case CURLE_UNSUPPORTED_PROTOCOL: motivo = "O servidor não usa uma conexão segura (HTTPS)."; break;
    case CURLE_TOO_MANY_REDIRECTS: motivo = "O servidor redirecionou vezes demais."; break;
    default: return original;
  }
  return motivo + " (" + original + ")";
}

// What Obter shares with the write callback. libcurl reports any refused write with the same error
// code, so the two flags keep the real reason until the transfer has ended.
struct TTransferencia {
  TPedidoHttps& pedido;
  CURL* h;
  int64_t anunciado = -1;
  bool grandeDemais = false;
  bool falhaEscrita = false;
};

// libcurl's write callback: returning anything but n aborts the transfer. The limit is tested
// before the bytes are handed on, so nothing beyond it reaches pedido.escrever. With a limit of
// 1000 and 900 received, a block of 200 is refused whole and recebidos stays at 900.
size_t Escrever(char* dados, size_t, size_t n, void* p) {
  auto* t = static_cast<TTransferencia*>(p);
  TPedidoHttps& pedido = t->pedido;
  // libcurl gives -1 when the server announces no length; it is then asked again at each block,
  // and only the running count enforces the limit.
  if (t->anunciado < 0) {
    curl_off_t total = -1;
    curl_easy_getinfo(t->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    t->anunciado = total;
  }
  if (t->anunciado > pedido.limite || pedido.recebidos + static_cast<int64_t>(n) > pedido.limite) {
    t->grandeDemais = true;
    return 0;
  }
  if (!pedido.escrever(dados, n)) {
    t->falhaEscrita = true;
    return 0;
  }
  pedido.recebidos += static_cast<int64_t>(n);
  if (pedido.recebido) pedido.recebido(t->anunciado);
  return n;
}

// One GET on a fresh client, driven by our own loop so that the deadline, the
// stall time and a cancel are checked every 100 ms whatever the server does.
long Obter(TPedidoHttps& pedido) {
  // Done once per process; the outcome is remembered, so after a failure every later call fails
  // too.
  static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!iniciado) Falhar("Não foi possível iniciar o cliente HTTPS.");
  // Outlives the handle, which may point into it until cleaned up.
  TConfiancaExtra confianca{pedido.certificados, {}};
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), &curl_easy_cleanup);
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!c || !multi) Falhar("Não foi possível iniciar o cliente HTTPS.");
  char erro[CURL_ERROR_SIZE] = {};
  curl_slist* cabecalhos = curl_slist_append(nullptr, "Connection: close");
  if (pedido.aceitar) cabecalhos = curl_slist_append(cabecalhos, pedido.aceitar);
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> guarda(cabecalhos, &curl_slist_free_all);
  CURL* h = c.get();
  TTransferencia t{pedido, h};
  curl_easy_setopt(h, CURLOPT_URL, pedido.url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // HTTPS only, also after a redirect: the account goes with every request.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (std::string motivo; !ConfiarTambem(h, confianca, motivo)) Falhar(motivo);
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(pedido.conexao.count()));
  curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl_easy_setopt(h, CURLOPT_USERNAME, pedido.usuario.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, pedido.senha.c_str());
  // libcurl keeps the pointer and does not copy the list, so guarda must hold it until the
  // transfer is over.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "ZeluPet");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Escrever);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  if (curl_multi_add_handle(multi.get(), h) != CURLM_OK) Falhar("Não foi possível iniciar o cliente HTTPS.");
  // Declared last so that it is destroyed first, on a throw as well: the handle has to leave the
  // multi before either of them is cleaned up.
  struct TRetirar {
    CURLM* m;
    CURL* h;
    ~TRetirar() { curl_multi_remove_handle(m, h); }
  } retirar{multi.get(), h};

  // The deadline counts from inicio and never moves; marco and noMarco start a new stall window
  // each time enough data has come.
  const auto inicio = Relogio::now();
  auto marco = inicio;
  int64_t noMarco = 0;
  for (int ativos = 1;;) {
    if (curl_multi_perform(multi.get(), &ativos) != CURLM_OK)
      Falhar("Não foi possível falar com o servidor: " + pedido.rota);
    // Tested before the time limits, so a transfer that has just finished is not reported as timed
    // out.
    if (ativos == 0) break;
    const auto agora = Relogio::now();
    if (pedido.prazo.count() > 0 && agora - inicio >= pedido.prazo)
      Falhar("Tempo esgotado esperando o servidor: " + pedido.rota);
    // A window must bring minimoPorSegundo times its length in seconds: at 1000 bytes per second
    // and 30000 ms, 30000 bytes. The floor of 1 means that even a minimum of zero fails when
    // nothing at all arrives. A parado of zero turns the test off, as a prazo of zero does for the
    // deadline.
    if (pedido.parado.count() > 0 && agora - marco >= pedido.parado) {
      const int64_t minimo = pedido.minimoPorSegundo * pedido.parado.count() / 1000;
      if (pedido.recebidos - noMarco < std::max<int64_t>(minimo, 1))
        Falhar("Tempo esgotado esperando o servidor: " + pedido.rota);
      marco = agora;
      noMarco = pedido.recebidos;
    }
    // Called from this loop and not from inside a libcurl callback, so an exception thrown here
    // unwinds through the guards above and ends the request.
    if (pedido.espera) pedido.espera();
    // Returns early when the socket has activity; 100 ms is only the longest wait between two
    // rounds of checks.
    curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
  }
  CURLcode r = CURLE_OK;
  int restantes = 0;
  // curl_multi_perform reports only the state of the multi; how the transfer itself ended comes in
  // this message.
  while (CURLMsg* m = curl_multi_info_read(multi.get(), &restantes))
    if (m->msg == CURLMSG_DONE) r = m->data.result;
  if (r != CURLE_OK) {
    // Our own reasons go first, since libcurl's text would only speak of a failed write.
    if (t.grandeDemais)
      Falhar("O servidor mandou mais do que se esperava (mais de " + std::to_string(pedido.limite) +
             " bytes): " + pedido.rota);
    if (t.falhaEscrita) Falhar("Não foi possível gravar o que o servidor mandou: " + pedido.rota);
    Falhar(TextoDaFalha(r, erro));
  }
  // An HTTP error such as 404 is no failure here: its body has gone through pedido.escrever like
  // any other, and the caller must judge the status.
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace

// The table is static, so the reference stays valid for the whole run.
const TRede& RedeLigada() {
  static constexpr TRede rede{&Obter, &ExtrairZip};
  return rede;
}

}  // namespace zelu

// OpenSSL: the file's certificates go into the store of the connection's own
// context (CURLOPT_CAINFO would replace the system's bundle).
#include "contas/ConfiancaTls.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>

namespace zelu {
namespace {

CURLcode PrepararTls(CURL*, void* contexto, void* p) {
  auto* extra = static_cast<TConfiancaExtra*>(p);
  X509_STORE* loja = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(contexto));
  std::unique_ptr<BIO, int (*)(BIO*)> bio(BIO_new_file(extra->certificados.c_str(), "r"), &BIO_free);
  if (!bio) return CURLE_SSL_CACERT_BADFILE;
  int lidos = 0;
  while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(loja, cert);  // a duplicate is harmless
    X509_free(cert);
    ++lidos;
  }
  return lidos ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

bool ConfiarTambem(CURL* h, TConfiancaExtra& extra, std::string&) {
  if (extra.certificados.empty()) return true;
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &PrepararTls);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &extra);
  return true;
}

}  // namespace zelu

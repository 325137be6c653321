// Schannel: a CA file given to curl becomes the only root it trusts (an
// exclusive chain engine), so the request gets the system's roots and the
// file's certificates together, as one PEM in memory. Under wine, whose
// Schannel checks no server certificate at all (its own programs check them
// themselves), curl checks them so against the system's roots in any case.
#include <windows.h>
#include <wincrypt.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "contas/ConfiancaTls.h"

namespace zelu {
namespace {

std::string RaizesDoSistema() {
  // The roots only: an intermediate made an anchor would outlive its root.
  std::string pem;
  HCERTSTORE loja = CertOpenSystemStoreW(0, L"ROOT");
  if (!loja) return pem;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(loja, c)) != nullptr;) {
    const QByteArray der(reinterpret_cast<const char*>(c->pbCertEncoded), static_cast<qsizetype>(c->cbCertEncoded));
    pem += "-----BEGIN CERTIFICATE-----\n";
    pem += der.toBase64().toStdString();
    pem += "\n-----END CERTIFICATE-----\n";
  }
  CertCloseStore(loja, 0);
  return pem;
}

bool NoWine() {
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

}  // namespace

bool ConfiarTambem(CURL* h, TConfiancaExtra& extra, std::string& erro) {
  if (extra.certificados.empty() && !NoWine()) return true;  // Schannel's own check, with Windows' root updates
  QByteArray texto;
  if (!extra.certificados.empty()) {
    QFile arquivo(QString::fromStdString(extra.certificados));
    if (arquivo.open(QIODevice::ReadOnly)) texto = arquivo.readAll();
    if (!texto.contains("-----BEGIN CERTIFICATE-----")) {
      erro = "Não foi possível ler os certificados de " + extra.certificados + ".";
      return false;
    }
  }
  extra.lojaInteira = RaizesDoSistema() + texto.toStdString();
  curl_blob blob{extra.lojaInteira.data(), extra.lojaInteira.size(), CURL_BLOB_NOCOPY};
  return curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob) == CURLE_OK;
}

}  // namespace zelu

#pragma once

#include <curl/curl.h>

#include <string>

namespace zelu {

// The CA certificates of the setting, trusted besides the system's own store.
// Lives as long as the request it was applied to.
struct TConfiancaExtra {
  std::string certificados;  // a PEM file; empty: the system's store alone
  std::string lojaInteira;   // Windows: the system's roots and the file, as one PEM
};

// Applies the trust to the request; false, with the text to show in `erro`,
// when the file cannot be used.
bool ConfiarTambem(CURL* h, TConfiancaExtra& extra, std::string& erro);

}  // namespace zelu

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "contas/Descompactar.h"
#include "core/contas/IZeluProgresso.h"

namespace zelu {

// One GET of the download client. prazo: the whole request (0: none); parado
// with minimoPorSegundo: the least a download must bring in that time.
struct TPedidoHttps {
  std::string url;
  std::string rota;  // for the messages
  std::string usuario, senha;
  std::string certificados;        // a PEM file trusted besides the system's store; may be empty
  const char* aceitar = nullptr;   // an extra header line, or none
  std::chrono::milliseconds conexao{0}, prazo{0}, parado{0};
  int64_t minimoPorSegundo = 0;
  int64_t limite = 0;                                 // bytes, announced or received
  std::function<void()> espera;                       // about every 100 ms; throws to cancel
  std::function<bool(const char*, size_t)> escrever;  // false stops the transfer
  std::function<void(int64_t)> recebido;              // after each block, with the announced total
  int64_t recebidos = 0;
};

// What needs libcurl, TLS and libzip. On Linux it lives in ZeluPet-rede.so
// beside the program and is opened on first use: libcurl brings some thirty
// libraries (Kerberos, LDAP with its SASL plug-ins, GnuTLS, ...) whose loading
// took most of a bills window's start. Windows links it in.
struct TRede {
  // The final HTTP status; failures throw std::runtime_error with the text to
  // show, and whatever `espera` throws goes through.
  long (*obter)(TPedidoHttps& pedido);
  void (*extrair)(const std::string& zip, const std::string& destino, const TProgresso& progresso,
                  const TLimitesZip& limites);
};

// Throws std::runtime_error saying so when the module cannot be opened.
const TRede& Rede();

// The functions themselves (in the module on Linux).
const TRede& RedeLigada();

}  // namespace zelu

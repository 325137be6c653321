#pragma once

#include <memory>
#include <string>

#include "Apoio.h"
#include "core/contas/Configuracao.h"

namespace zelu::teste {

// A local HTTPS download server (tests/apoio/servidor_https.py, a Linux
// program also under wine) with a certificate it made now for 127.0.0.1.
// Files go under Raiz() by route.
class TServidorHttps {
 public:
  TServidorHttps();
  ~TServidorHttps();

  const std::string& Raiz() const { return FRaiz; }
  std::string Origem() const { return "https://127.0.0.1:" + std::to_string(FPorta); }
  const std::string& Certificado() const { return FCert; }  // trust this as the CA
  // Settings that reach this server and trust its certificate.
  TConfiguracao Configuracao() const;
  // Puts a file at the route and its digest answer at the hash route.
  void Publicar(const std::string& rota, const std::string& conteudo, bool comHash = true);
  void Escrever(const std::string& rota, const std::string& conteudo);
  std::string Pedidos() const;  // "route\tAccept\tConnection" lines

  static constexpr const char* kUsuario = "teste-usuario";
  static constexpr const char* kSenha = "teste-senha";

 private:
  TPastaTemp FPasta;
  std::string FRaiz, FCert;
  int FPorta = 0;
  std::unique_ptr<TProcessoFilho> FProcesso;
};

std::string Sha1(const std::string& conteudo);

}  // namespace zelu::teste

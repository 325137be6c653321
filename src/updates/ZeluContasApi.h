#pragma once

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "contas/Configuracao.h"
#include "contas/IZeluProgresso.h"

namespace zelu {

// The program's only network client: files and small answers from the
// download server over HTTPS, every file checked against the SHA-1 digest the
// server publishes for it. Failures are thrown as std::runtime_error.
class TZeluApi {
 public:
  TZeluApi();  // settings from Zelu().Configuracao()
  explicit TZeluApi(TConfiguracao configuracao);

  TProgresso FProgresso;  // set by the caller around an operation; may be empty

  bool Baixar(const QString& rota, const QString& destino, bool descompactar);
  bool BaixarMotor();  // the database engine, unpacked into the bills folder
  bool BaixarInstalador(const QString& destino);
  QString VersaoServidor();  // empty on any failure
  QString HashDoServidor(const QString& rota);
  nlohmann::ordered_json PegarJson(const QString& rota);
  QString PegarTexto(const QString& rota);

  // Data-received handler of Baixar: total is the announced length.
  void AoReceberDados(int64_t total, int64_t posicao);

 private:
  TConfiguracao FConfig;
  QString FArquivo;
};

}  // namespace zelu

#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/contas/Configuracao.h"
#include "core/contas/IZeluProgresso.h"

namespace zelu {

// How long a request may take and how much it may bring. A short answer (JSON
// or text) has a deadline for the whole request; a download has none, but
// ends when it brings less than `minimoPorSegundo` over `parado`.
struct TLimitesApi {
  std::chrono::milliseconds conexao{15000};
  std::chrono::milliseconds prazoJson{60000};
  std::chrono::milliseconds prazoTexto{30000};
  std::chrono::milliseconds parado{60000};
  int64_t minimoPorSegundo = 1024;
  int64_t resposta = 8192;                // a version or a digest
  int64_t download = int64_t{256} << 20;  // whatever the server announces
};

// Thrown when FEspera asked to stop.
class TCancelado : public std::runtime_error {
 public:
  TCancelado() : std::runtime_error("Cancelado.") {}
};

// The program's only network client: files and small answers from the
// download server over HTTPS, every file checked against the SHA-1 digest the
// server publishes for it. Failures are thrown as std::runtime_error.
class TZeluApi {
 public:
  TZeluApi();  // settings from Zelu().Configuracao()
  explicit TZeluApi(TConfiguracao configuracao);

  TProgresso FProgresso;  // set by the caller around an operation; may be empty
  // Called about every 100 ms while a request waits (a window keeps painting);
  // false cancels the request with TCancelado. May be empty.
  std::function<bool()> FEspera;
  TLimitesApi FLimites;

  bool Baixar(const QString& rota, const QString& destino, bool descompactar);
  bool BaixarMotor();  // the database engine, unpacked into the bills folder
  bool BaixarInstalador(const QString& destino);
  QString VersaoServidor();  // empty on any failure
  QString HashDoServidor(const QString& rota);
  nlohmann::ordered_json PegarJson(const QString& rota);
  QString PegarTexto(const QString& rota);

  // Data-received handler of Baixar: total is the announced length.
  void AoReceberDados(int64_t total, int64_t posicao);

  // The digest the last successful Baixar checked the file against.
  const QString& ResumoConferido() const { return FResumo; }

 private:
  std::function<void()> Espera() const;

  TConfiguracao FConfig;
  QString FArquivo;
  QString FResumo;
};

}  // namespace zelu

#pragma once

#include <QString>
#include <cstdint>

namespace zelu {

struct TOpcoesAtualizar {
  bool automatico = false;  // "--auto": the silent daily check
  uint32_t pid = 0;
  uint16_t portaPet = 0;
};

// The updater after the launcher's start-up: checks the server's version,
// downloads and verifies the installer, asks the pet to quit and starts the
// installer. `pasta` is the update folder. Returns the exit status.
int ModoAtualizar(const TOpcoesAtualizar& opcoes, const QString& pasta);

class TZeluApi;

// What the server says its version is: versao is valid or empty; erro says
// why it is empty (nothing when the server published nothing); invalida when
// the answer was not a version; cancelado when the user gave up waiting.
struct TVersaoServidor {
  QString versao;
  QString erro;
  bool invalida = false;
  bool cancelado = false;
};
// Asks the server for its version. Interactive: a waiting window with
// "Cancelar" shows while the answer takes more than a moment.
TVersaoServidor ConsultarVersao(TZeluApi& api, bool interativo);

// "versao.ini" beside the executable, section "pet", key "versao", trimmed.
QString VersaoInstalada();
QString LerConferencia(const QString& pasta);
void GravarConferencia(const QString& pasta, const QString& dia);
void AvisarPet(uint16_t portaPet, const QString& texto);
// Sends "SAIR" and waits up to 20 s for the pet's process to end; true also
// when there is no pet process to wait for.
bool FecharPet(uint32_t pid, uint16_t portaPet);

}  // namespace zelu

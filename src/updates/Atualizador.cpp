/*
 * Updates the installed program by running a downloaded installer, and holds the small helpers
 * that step uses. ModoAtualizar drives it: it reads the installed version and the day of the last
 * check, asks the server for the current version, downloads the installer, gets the pet to quit
 * and starts the installer. What to do before and after the query is decided by the core
 * functions, and Seguir turns each decision into a box or a datagram. The order matters: the pet
 * is asked to quit only once the download has succeeded.
 */
#include "updates/Atualizador.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>

#include "contas/TProgressoView.h"
#include "contas/ZeluContas.h"
#include "contas/ZeluContasApi.h"
#include "core/base/Ini.h"
#include "core/contas/Atualizacao.h"
#include "core/contas/RespostasServidor.h"
#include "core/contas/Versao.h"
#include "core/contrato/Mensagens.h"
#include "platform/LinkPet.h"
#include "platform/ProcessoPet.h"
#include "platform/Sinais.h"
#include "updates/Instalador.h"

namespace zelu {
namespace {

const QString kTitulo = QStringLiteral("Atualizar o Vopel");

std::string ArquivoConferencia(const QString& pasta) { return (pasta + "/atualizar.ini").toStdString(); }

// Boxes and windows keep painting while a request waits.
bool Pintar() {
  QCoreApplication::processEvents();
  // True lets the wait go on; this callback offers no way to cancel, unlike the one in
  // ConsultarVersao.
  return true;
}

// A program that outlives this one, with the end signals this process holds
// given back to it.
bool IniciarSolto(const QString& programa, const QStringList& args, const QString& pasta) {
  QProcess p;
  p.setProgram(programa);
  p.setArguments(args);
  p.setWorkingDirectory(pasta);
#ifndef _WIN32
  // Runs in the child between fork and exec, so this process keeps its own signal setup.
  p.setChildProcessModifier(DevolverSinaisAoFilho);
#endif
  return p.startDetached();
}

}  // namespace

// Failures come back in the result instead of being thrown: a cancel sets cancelado, an unreadable
// answer sets invalida and erro, and a failed request sets erro. An empty answer sets none of
// them. Without interativo there is no window, hence nothing to cancel.
TVersaoServidor ConsultarVersao(TZeluApi& api, bool interativo) {
  using namespace std::chrono;
  TVersaoServidor r;
  std::shared_ptr<TProgressoView> espera;
  const auto inicio = steady_clock::now();
  if (interativo)
    api.FEspera = [&] {
      // Shown only when the answer is slow, so a quick one does not flash a window.
      if (!espera && steady_clock::now() - inicio >= milliseconds(250)) {
        // Made at the first call past the limit: calls at 100 and 240 ms only pump events, one at
        // 260 ms opens the window.
        espera = TProgressoView::Criar(kTitulo, true);
        espera->Informar("Conferindo a versão no servidor...", "", 0, 0);
      }
      QCoreApplication::processEvents();
      return !(espera && espera->Cancelado());
    };
  try {
    const TVersaoLida lida = LerVersao(api.PegarTexto(QStringLiteral("/api/download/Vopel-versao.txt")).toStdString());
    if (lida.valida) {
      r.versao = QString::fromStdString(lida.texto);
    } else if (!lida.texto.empty()) {
      r.invalida = true;
      r.erro = QStringLiteral("resposta inválida do servidor");
    }
  } catch (const TCancelado&) {
    r.cancelado = true;
  } catch (const std::exception& e) {
    r.erro = QString::fromUtf8(e.what());
  }
  // The callback holds references to this function's locals while api outlives the call, so it
  // must be removed before returning.
  api.FEspera = {};
  return r;
}

// Empty when versao.ini is missing or has no version in it; ModoAtualizar takes that as nothing
// known to be installed.
QString VersaoInstalada() {
  const QString caminho = QCoreApplication::applicationDirPath() + "/versao.ini";
  if (!QFileInfo::exists(caminho)) return {};
  return QString::fromStdString(TIni(caminho.toStdString()).LerTexto("pet", "versao", "")).trimmed();
}

QString LerConferencia(const QString& pasta) {
  return QString::fromStdString(TIni(ArquivoConferencia(pasta)).LerTexto("conferencia", "dia", ""));
}

void GravarConferencia(const QString& pasta, const QString& dia) {
  TIni ini(ArquivoConferencia(pasta));
  ini.EscreverTexto("conferencia", "dia", dia.toStdString());
  ini.Salvar();
}

void AvisarPet(uint16_t portaPet, const QString& texto) { EnviarUmaVez(portaPet, texto.toStdString()); }

// True also when there is nothing to wait for: no pid given, or a process that cannot be opened.
// On false the caller only warns and goes on.
bool FecharPet(uint32_t pid, uint16_t portaPet) {
  if (pid == 0) return true;
  TProcessoPet pet(pid);
  if (!pet.Aberto()) return true;
  EnviarUmaVez(portaPet, msg::SAIR);
  return pet.EsperarFim(20000);
}

namespace {

// Shows a decision's box or sends its datagram; false when the updater ends there.
bool Seguir(const TDecisaoAtualizar& d, uint16_t portaPet) {
  const QString texto = QString::fromStdString(d.texto);
  switch (d.passo) {
    case TPassoAtualizar::Nada: return false;
    case TPassoAtualizar::Avisar: Zelu().Aviso(kTitulo, texto); return false;
    case TPassoAtualizar::Erro: Zelu().Erro(kTitulo, texto); return false;
    case TPassoAtualizar::AvisarPet: AvisarPet(portaPet, QString::fromStdString(d.datagrama)); return false;
    // The one step that can let the updater continue, and only if the user agrees.
    case TPassoAtualizar::Perguntar: return Zelu().Confirmar(QStringLiteral("Versão nova do Vopel"), texto);
  }
  return false;
}

}  // namespace

int ModoAtualizar(const TOpcoesAtualizar& o, const QString& pasta) {
  const bool interativo = !o.automatico;
  const std::string instalada = VersaoInstalada().toStdString();
  // Compared as text with the stored day, so changing this format would make an earlier check of
  // the same day go unrecognised.
  const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
#ifdef _WIN32
  const std::string programa = "ZeluPet.exe";
#else
  const std::string programa = "ZeluPet";
#endif
  const TDecisaoAtualizar antes =
      DecidirAntesDaConsulta(instalada, o.automatico, !instalada.empty() && LerConferencia(pasta) == hoje, programa);
  if (!antes.consultar) {
    Seguir(antes, o.portaPet);
    return 0;
  }
  QDir().mkpath(pasta);
  const QString instalador = QDir::toNativeSeparators(pasta + "/Vopel-Setup.exe");
  // A leftover installer is removed before the query, so it is gone even if this run downloads
  // nothing.
  QFile::remove(instalador);
  // The TLS library is the system's: nothing to write out beside the installer.

  std::unique_ptr<TInstalador> conferido;
  {
    TZeluApi api;
    const TVersaoServidor v = ConsultarVersao(api, interativo);
    const TDecisaoAtualizar depois = DecidirDepoisDaConsulta(
        instalada, o.automatico, {v.versao.toStdString(), v.erro.toStdString(), v.invalida, v.cancelado});
    // Saved before the question is shown, so the check counts for today even if the user declines.
    if (depois.gravarConferencia) GravarConferencia(pasta, hoje);
    if (!Seguir(depois, o.portaPet)) return 0;

    try {
      auto progresso = TProgressoView::Criar(kTitulo);
      api.FProgresso = progresso;
      api.FEspera = &Pintar;  // the window stays alive while the server is slow
      api.BaixarInstalador(instalador);
      api.FProgresso.reset();
      // From here on only these checked bytes can start, whatever happens to the file.
      conferido = std::make_unique<TInstalador>(instalador, api.ResumoConferido());
    } catch (const std::exception& e) {
      // Unwinding has already dropped the local progresso; this releases what api holds before the
      // error box opens.
      api.FProgresso.reset();
      Zelu().Erro(kTitulo, QStringLiteral("Não consegui baixar a versão nova.\n\n") + QString::fromUtf8(e.what()));
      return 0;
    }
  }
  // Only now, with the installer on disk and verified, is the pet asked to quit.
  if (!FecharPet(o.pid, o.portaPet))
    Zelu().Aviso(kTitulo, QStringLiteral("O pet demorou para fechar; o instalador vai fechá-lo."));

  if (conferido->Iniciar(
          {QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART")}, pasta))
    return 0;
  Zelu().Erro(kTitulo, QStringLiteral("Não consegui abrir o instalador baixado:\n") + instalador);
  // So the pet comes back.
#ifdef _WIN32
  const QString pet = QCoreApplication::applicationDirPath() + "/Vopel.exe";
#else
  const QString pet = QCoreApplication::applicationDirPath() + "/Vopel";
#endif
  // Started without arguments and detached, so it lives on after this process returns.
  IniciarSolto(QDir::toNativeSeparators(pet), {}, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
  return 0;
}

}  // namespace zelu

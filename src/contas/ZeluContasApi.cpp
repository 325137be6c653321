/*
 * Fetches files and short answers from the configured server. Baixar asks for the expected SHA-1
 * first, streams the body to disk while reporting progress, compares the digests and, if asked,
 * unpacks the archive beside it. JSON and text answers share one path that collects the body in
 * memory under a size limit and a deadline. Each request carries a wait callback, and stopping
 * works by throwing TCancelado from it.
 */
#include "contas/ZeluContasApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "contas/Rede.h"
#include "contas/ZeluContas.h"
#include "core/contas/RespostasServidor.h"
#include "platform/Sinais.h"

namespace zelu {
namespace {

using std::chrono::milliseconds;

[[noreturn]] void Falhar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// "/api/download/Vopel-Setup.exe" gives "Vopel-Setup.exe". Without a slash lastIndexOf is -1, so
// mid(0) returns the whole text.
QString UltimaParte(const QString& rota) { return rota.mid(rota.lastIndexOf(u'/') + 1); }

TPedidoHttps NovoPedido(const TConfiguracao& cfg, const QString& rota, const std::function<void()>& espera) {
  TPedidoHttps pedido;
  pedido.url = cfg.servidor + rota.toStdString();
  pedido.rota = rota.toStdString();
  pedido.usuario = cfg.usuario;
  pedido.senha = cfg.senha;
  pedido.certificados = cfg.certificados;
  // SIGTERM or SIGINT: the request gives up at once.
  pedido.espera = [espera] {
    // The stop signal is tested before the caller's own callback, so it works when there is none.
    if (FimPedido()) throw TCancelado();
    if (espera) espera();
  };
  return pedido;
}

bool StatusBom(long s) { return s == 200 || s == 206; }

// A short answer kept whole in memory, within a few KB; an HTTP error status fails.
std::string PegarCorpo(const TConfiguracao& cfg, const TLimitesApi& limites, const std::function<void()>& espera,
                       const QString& rota, milliseconds prazo, const char* aceitar) {
  TPedidoHttps pedido = NovoPedido(cfg, rota, espera);
  pedido.aceitar = aceitar;
  pedido.conexao = limites.conexao;
  pedido.prazo = prazo;
  pedido.limite = limites.resposta;
  std::string corpo;
  // Captures corpo by reference, which holds because the request is used only within this
  // function.
  pedido.escrever = [&](const char* d, size_t n) {
    corpo.append(d, n);
    return true;
  };
  const long status = Rede().obter(pedido);
  if (!StatusBom(status))
    Falhar(QStringLiteral("Servidor retornou HTTP %1. Verifique a rota: %2").arg(status).arg(rota));
  return corpo;
}

}  // namespace

// The settings are read once, at construction; a later change needs a new object.
TZeluApi::TZeluApi() : TZeluApi(Zelu().Configuracao()) {}

TZeluApi::TZeluApi(TConfiguracao configuracao) : FConfig(std::move(configuracao)) {}

std::function<void()> TZeluApi::Espera() const {
  if (!FEspera) return {};
  // Captures a copy of the callback, so replacing FEspera does not affect a request under way. A
  // false answer from it means stop.
  return [f = FEspera] {
    if (!f()) throw TCancelado();
  };
}

void TZeluApi::AoReceberDados(int64_t total, int64_t posicao) {
  // Without a known total there is no proportion to show, so nothing is reported.
  if (total <= 0 || !FProgresso) return;
  QLocale local;
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  QString tamanho;
  // The total alone picks the unit, so both figures share it: 1572864 of 5242880 bytes reads 1.5
  // MB of 5.0 MB, with the locale's decimal sign.
  if (total >= 1048576)
    tamanho = QStringLiteral("%1 MB de %2 MB")
                  .arg(local.toString(static_cast<double>(posicao) / 1048576.0, 'f', 1),
                       local.toString(static_cast<double>(total) / 1048576.0, 'f', 1));
  else
    tamanho = QStringLiteral("%1 KB de %2 KB")
                  .arg(local.toString(static_cast<double>(posicao) / 1024.0, 'f', 0),
                       local.toString(static_cast<double>(total) / 1024.0, 'f', 0));
  FProgresso->Informar(("Baixando " + FArquivo + "...").toStdString(), tamanho.toStdString(), total, posicao);
}

bool TZeluApi::Baixar(const QString& rota, const QString& destino, bool descompactar) {
  FArquivo = UltimaParte(rota);
  FResumo.clear();
  if (FProgresso) FProgresso->Informar("Verificando arquivo...", FArquivo.toStdString(), 1, 0);
  // Asked for before the destination is opened, since opening truncates it: if this request fails,
  // a file already there is untouched.
  const QString esperado = HashDoServidor(QStringLiteral("/api/download/hash/") + FArquivo);

  // Written as it arrives; what a failed transfer wrote does not stay on disk.
  QFile arquivo(destino);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
    Falhar(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino, arquivo.errorString()));
  TPedidoHttps pedido = NovoPedido(FConfig, rota, Espera());
  pedido.conexao = FLimites.conexao;
  pedido.parado = FLimites.parado;
  pedido.minimoPorSegundo = FLimites.minimoPorSegundo;
  pedido.limite = FLimites.download;
  pedido.escrever = [&](const char* d, size_t n) {
    // A short write, as on a full disk, returns false.
    return arquivo.write(d, static_cast<qint64>(n)) == static_cast<qint64>(n);
  };
  // Reads the running count from the request itself, so this lambda is valid only while pedido
  // lives.
  pedido.recebido = [&](int64_t total) { AoReceberDados(total, pedido.recebidos); };
  long status = 0;
  try {
    status = Rede().obter(pedido);
    if (!StatusBom(status))
      Falhar(QStringLiteral("Servidor retornou HTTP %1. Verifique a rota: %2!").arg(status).arg(rota));
    // QFile buffers its writes, so a disk error may show up only here. Inside the try block it
    // also removes the file.
    if (!arquivo.flush())
      Falhar(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, arquivo.errorString()));
  } catch (...) {
    arquivo.close();
    arquivo.remove();
    // Rethrown unchanged, so a cancellation reaches the caller as what it is.
    throw;
  }
  arquivo.close();
  // Read back from disk after closing, so the check covers what was really stored. The comparison
  // is exact and ExtraiSha1 gives lower-case hex, so the expected digest must be lower case too.
  if (Zelu().ExtraiSha1(destino) != esperado)
    Falhar(QStringLiteral("Download concluído, mas o arquivo está adulterado: ") + rota);
  // Cleared at the start and set only after the digests match, so a failed download leaves it
  // empty.
  FResumo = esperado;
  if (descompactar) {
    Zelu().Descompactar(destino, QFileInfo(destino).absolutePath(), FProgresso);
    // Reached only when extraction did not throw.
    QFile::remove(destino);
  }
  // Failures leave by exception; false is never returned.
  return true;
}

bool TZeluApi::BaixarMotor() {
  return Baixar(QStringLiteral("/api/download/FB504-embarcado.zip"), TZelu::PastaContas() + "/FB504-embarcado.zip",
                true);
}

bool TZeluApi::BaixarInstalador(const QString& destino) {
  return Baixar(QStringLiteral("/api/download/Vopel-Setup.exe"), destino, false);
}

QString TZeluApi::VersaoServidor() {
  try {
    return PegarTexto(QStringLiteral("/api/download/Vopel-versao.txt")).trimmed();
  } catch (const std::exception&) {
    // An empty text tells the caller that the version could not be obtained.
    return {};
  }
}

QString TZeluApi::HashDoServidor(const QString& rota) {
  return QString::fromStdString(ResumoDaResposta(PegarJson(rota), rota.toStdString()));
}

nlohmann::ordered_json TZeluApi::PegarJson(const QString& rota) {
  return JsonDaResposta(PegarCorpo(FConfig, FLimites, Espera(), rota, FLimites.prazoJson, "Accept: application/json"),
                        rota.toStdString());
}

QString TZeluApi::PegarTexto(const QString& rota) {
  return QString::fromUtf8(PegarCorpo(FConfig, FLimites, Espera(), rota, FLimites.prazoTexto, nullptr));
}

}  // namespace zelu

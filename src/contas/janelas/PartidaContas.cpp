#include "contas/janelas/PartidaContas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <stdexcept>

#include "contas/TProgressoView.h"
#include "contas/ZeluContas.h"
#include "contas/ZeluContasApi.h"
#include "contas/db/TBufDados.h"
#include "contas/db/ZeluContasDB.h"
#include "contas/janelas/ContasComum.h"
#include "contas/janelas/TContasPagarView.h"
#include "contas/janelas/TDadosDoBuf.h"
#include "platform/Sinais.h"

namespace zelu {

void PrepararContas(const std::string& pasta, bool pastaPronta, bool comJanelas, bool abrirBanco) {
  const QString qpasta = QString::fromStdString(pasta);
  if (!pastaPronta || !QDir().mkpath(qpasta)) throw std::runtime_error("Não foi possível criar a pasta " + pasta + "!");
  Zelu().DefinirPastaContas(qpasta);
  QDir::setCurrent(qpasta);
  QCoreApplication::addLibraryPath(qpasta);
  // TLS comes from the system's libraries here, and the engine's SQL tool is
  // the system one: only the report template is written out.
  const QString modelo = qpasta + QStringLiteral("/contas_pagar.lrf");
  if (QFile::exists(modelo) && !QFile::remove(modelo))
    throw std::runtime_error("Não foi possível substituir o arquivo " + modelo.toStdString() + "!");
  Zelu().ExtrairResource(modelo);
  TZeluDB::PrepararMotor([comJanelas] {
    TZeluApi api;
    std::shared_ptr<TProgressoView> progresso;
    if (comJanelas) {
      progresso = TProgressoView::Criar(QStringLiteral("Contas à Pagar - primeira abertura"));
      api.FProgresso = progresso;
      // The progress window keeps painting while the server is slow.
      api.FEspera = [] {
        QCoreApplication::processEvents();
        return true;
      };
    }
    const bool ok = api.BaixarMotor();
    api.FProgresso.reset();  // the window closes with its last reference
    progresso.reset();
    if (!ok) throw std::runtime_error("Não foi possível baixar o motor do banco de dados.");
  });
  if (abrirBanco) TZeluDB::AbrirBanco();
}

namespace {

void ErroAoPreparar(const std::exception& e) {
  Zelu().Erro(QStringLiteral("Contas à Pagar"),
              QStringLiteral("Não foi possível preparar o banco de dados.\r\r") + QString::fromUtf8(e.what()));
}

}  // namespace

int PartidaContas(const std::string& pasta, bool pastaPronta) {
  try {
    PrepararContas(pasta, pastaPronta, true, false);
  } catch (const std::exception& e) {
    ErroAoPreparar(e);
    return 1;
  }
  TContasPagarView janela;
  // The engine's first attach (its character-set library search above all)
  // comes after the window has painted, just before the list.
  janela.DefinirAntesDaLista([] {
    try {
      TZeluDB::AbrirBanco();
      return true;
    } catch (const std::exception& e) {
      ErroAoPreparar(e);
      QCoreApplication::exit(1);
      return false;
    }
  });
  janela.show();
  return QCoreApplication::exec();
}

void GerarPdfDoMes(const QString& pdf) {
  TBufDados dados;
  const QDate hoje = Hoje();
  ContaPagarModel().get(dados, std::string(), Zelu().PrimeiroDiaDoMes(hoje), Zelu().UltimoDiaDoMes(hoje), false);
  TDadosDoBuf relatorioDados(QStringLiteral("frDBDataSetContasPagar"), &dados);
  TRelatorio relatorio;
  relatorio.CarregarDoArquivo(Zelu().PastaContas() + QStringLiteral("/contas_pagar.lrf"));
  relatorio.DefinirDados(&relatorioDados);
  bool zebra = false;
  relatorio.DefinirAntesDeDesenhar(GanchoZebra(zebra));
  relatorio.SalvarPdf(pdf);
}

int PartidaContasPdf(const std::string& pasta, bool pastaPronta, const QString& pdf) {
  try {
    PrepararContas(pasta, pastaPronta, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ZeluPet: Não foi possível preparar o banco de dados. %s\n", e.what());
    return 1;
  }
  // Asked to end (SIGTERM, SIGINT) while the database was being prepared.
  if (FimPedido()) {
    std::fprintf(stderr, "ZeluPet: interrompido antes de gerar o PDF.\n");
    return 1;
  }
  try {
    GerarPdfDoMes(pdf);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ZeluPet: não foi possível gerar o PDF: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zelu

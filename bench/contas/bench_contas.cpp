// The two bills queries the window runs on every reload, on a real embedded
// database: the list of one month out of 20,000 bills, and the due-date file
// with 2,000 bills from today on.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "contas/db/TBufDados.h"
#include "contas/db/TContaPagarModel.h"
#include "contas/db/ZeluContasDB.h"
#include "platform/Pastas.h"

namespace {

namespace fs = std::filesystem;
const QDate kHoje(2026, 6, 15);

std::string Raiz(const std::string& nome) {
  return (fs::temp_directory_path() / ("zelu-bench-" + nome + "-" + std::to_string(getpid()))).string();
}

// ZELU_BENCH_MANTER=1 keeps the databases for a look with isql-fb.
void Remover(const std::string& raiz) {
  if (!std::getenv("ZELU_BENCH_MANTER")) fs::remove_all(raiz);
}

// A bills folder under a temporary APPDATA, filled with `total` bills spread
// one a day backwards and forwards from `primeiro`, every fifth with a detail.
std::string Preparar(const std::string& nome, int total, const QDate& primeiro, int porDia) {
  const std::string raiz = Raiz(nome);
  setenv("APPDATA", raiz.c_str(), 1);
  zelu::CriarPastas(zelu::PastaContas());
  zelu::TZeluDB::PrepararBanco({});
  zelu::TZeluDB db;
  for (int i = 0; i < total; ++i) {
    const QDate venc = primeiro.addDays(i / porDia);
    db.Rodar("INSERT INTO CONTAS_PAGAR(DESCR, VALOR, VENCIMENTO, OPERACAO) VALUES(:D, :V, :VE, :O) RETURNING(ID)",
             {{":D", QString("CONTA %1 DE LUZ").arg(i)},
              {":V", QString("%1.2500").arg(i % 900)},
              {":VE", venc},
              {":O", venc}});
    db.Consulta().next();
    const int id = db.Consulta().value(0).toInt();
    if (i % 5 == 0)
      db.Rodar("INSERT INTO CONTAS_PAGAR_DET(ID_CONTAS_PAGAR, DESCR, VALOR, OPERACAO) VALUES(:I, 'JUROS', 1.5, :O)",
               {{":I", id}, {":O", venc}});
  }
  db.Confirmar();
  return raiz;
}

// Benchmark functions run more than once; each database is filled once.
const std::string& Banco(const std::string& nome, int total, const QDate& primeiro, int porDia) {
  static std::map<std::string, std::string> feitos;
  auto& raiz = feitos[nome];
  if (raiz.empty()) raiz = Preparar(nome, total, primeiro, porDia);
  setenv("APPDATA", raiz.c_str(), 1);
  return raiz;
}

void BM_GetUmMesDe20000(benchmark::State& estado) {
  // 20,000 bills over about five years: some 330 in the month listed.
  Banco("get", 20000, QDate(2024, 1, 1), 11);
  zelu::TContaPagarModel modelo;
  modelo.DefinirRelogio([] { return QDateTime(kHoje, QTime(12, 0)); });
  zelu::TBufDados dados;
  for (auto _ : estado) {
    modelo.get(dados, "", QDate(2026, 6, 1), QDate(2026, 6, 30), false);
    benchmark::DoNotOptimize(dados.Quantidade());
  }
  estado.counters["linhas"] = dados.Quantidade();
}
BENCHMARK(BM_GetUmMesDe20000)->Unit(benchmark::kMillisecond);

void BM_GerarVencimentos2000(benchmark::State& estado) {
  // 500 overdue bills and 2,000 from today on.
  Banco("venc", 2500, kHoje.addDays(-50), 10);
  zelu::TContaPagarModel modelo;
  modelo.DefinirRelogio([] { return QDateTime(kHoje, QTime(12, 0)); });
  for (auto _ : estado) modelo.gerarVencimentos();
  estado.counters["bytes"] = static_cast<double>(fs::file_size(zelu::PastaContas() + "/vencimentos.json"));
}
BENCHMARK(BM_GerarVencimentos2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const char* nome : {"get", "venc"}) {
    Remover(Raiz(nome));
  }
  benchmark::Shutdown();
  return 0;
}

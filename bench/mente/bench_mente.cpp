// The mind's speed: one answer with a ready network, and the start-up that
// loads a valid network file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/base/Arquivo.h"
#include "core/mente/Textos.h"
#include "core/mente/ZeluMente.h"

using namespace zelu;

namespace {

// A file that can't be read becomes an empty string, so callers handle missing and empty files the
// same way.
std::string Ler(const std::string& caminho) {
  auto t = LerArquivo(caminho);
  return t ? *t : std::string();
}

// The shipped texts, or the tests' small ones while the shipped are empty.
struct TTextos {
  std::string intencoes, respostas;
  TTextos() {
    const std::string fonte = ZELU_FONTE_DIR;
    intencoes = Ler(fonte + "/resources/intencoes.txt");
    respostas = Ler(fonte + "/resources/respostas.txt");
    // The test is on parsed sections, not on file size: a missing file and one without any section
    // both lead to the small text. Each of the two texts falls back on its own.
    if (LerSecoes(intencoes).empty()) intencoes = Ler(fonte + "/tests/core/mente/intencoes_teste.txt");
    if (LerSecoes(respostas).empty()) respostas = Ler(fonte + "/tests/core/mente/respostas_teste.txt");
  }
};

// Read on first use and then shared, so no benchmark loop pays for the disk.
const TTextos& Textos() {
  static const TTextos t;
  return t;
}

// The stock uses the ids of kCatalogue's entries below; keep the two in step when changing either.
// The adjacent literals join into one JSON text.
const char* const kEstado =
    R"({"dinheiro":80,"barras":{"saude":90,"banho":40,"energia":30,"humor":70,"comida":20,"sede":60,)"
    R"("banheiro":50,"experiencia":12},"fazendo":"à toa","roupa":"uniforme","pode_trabalhar":"",)"
    R"("estoque":{"sopa":2,"agua":-1,"remedio_azul":1}})";
const char* const kCatalogo =
    R"({"alimentos":[{"id":"sopa","nome":"Sopa","tipo":"comida","preco":12,"comida":35},)"
    R"({"id":"agua","nome":"Água","tipo":"copo","preco":0,"sede":30}],)"
    R"("remedios":[{"id":"remedio_azul","nome":"Remédio azul","preco":15,"palavra":"azul"}],)"
    R"("atividades":[{"id":"bola_futebol","nome":"Bola de futebol","tipo":"atividade","preco":120,"acao":"futebol"}]})";

const char* const kFrases[] = {
    "oi, tudo bem?",  "vc ta com fome?",     "come alguma coisa", "senta aí um pouquinho e depois dorme",
    "que horas são?", "eu gosto de pizza",   "to triste hoje",    "me conta uma piada",
    "abre a loja",    "toma o remédio azul", "e você?",           "kkkkkkk",
    "obrigado, flor", "compra uma sopa",     "você tá cansada?",  "blublu xpto",
};

// Owns a temporary folder for as long as the object lives; anything that uses the path must be
// gone before it.
class TPasta {
 public:
  TPasta() {
    // mkdtemp writes the final name over the XXXXXX, so it needs a writable string. If it fails,
    // FCaminho stays empty and the destructor removes nothing.
    std::string modelo = (std::filesystem::temp_directory_path() / "bench-mente-XXXXXX").string();
    if (mkdtemp(modelo.data())) FCaminho = modelo;
  }
  ~TPasta() {
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::error_code e;
    if (!FCaminho.empty()) std::filesystem::remove_all(FCaminho, e);
  }
  const std::string& Caminho() const { return FCaminho; }

 private:
  std::string FCaminho;
};

void BM_Responder(benchmark::State& state) {
  TMente mente(Textos().intencoes, Textos().respostas);
  // A fixed seed makes the mind's random choices repeat from run to run, so two runs can be
  // compared.
  mente.DefinirSemente(1);
  mente.Preparar();
  mente.AtualizarEstado(kEstado);
  mente.AtualizarCatalogo(kCatalogo);
  size_t i = 0;
  for (auto _ : state) {
    // The phrases are taken in turn, the seventeenth call starting again at the first. The time
    // shown is therefore a mean over short and long paths, and one mind answers them all.
    TResposta r = mente.Responder(kFrases[i % std::size(kFrases)]);
    benchmark::DoNotOptimize(r);
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Responder)->Unit(benchmark::kMicrosecond);

// The network's reading of one phrase as the mind asks for it: features of the
// words with typos read as the known word, then the forward pass.
void BM_PreverFrase(benchmark::State& state) {
  static const char* const frases[] = {
      "vc ta com fmoe?",  "vai dromir agroa",    "to estudnado pra prova", "bomdia flor",
      "huashuashuas",     "qnts moedas vc tem",  "toma um banhoo, tá?",    "senta aí um pouquinho",
      "qual o seu nmoe?", "me conta uma piadda", "blublu xpto zumzum",     "abre a lojja pfv",
  };
  // No state or catalogue is given here, since only the network's reading is timed and not the
  // making of an answer.
  TMente mente(Textos().intencoes, Textos().respostas);
  mente.Preparar();
  size_t i = 0;
  for (auto _ : state) {
    float melhor, segunda;
    int32_t indiceSegunda;
    int32_t k = mente.PreverFrase(frases[i % std::size(frases)], melhor, segunda, indiceSegunda);
    benchmark::DoNotOptimize(k);
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PreverFrase)->Unit(benchmark::kMicrosecond);

void BM_PrepararComArquivo(benchmark::State& state) {
  TPasta pasta;
  {
    // The inner block destroys this first mind before the loop starts, while pasta keeps the file
    // it wrote for the minds that follow.
    TMente primeira(Textos().intencoes, Textos().respostas, pasta.Caminho());
    primeira.Preparar();  // trains and writes rede.bin
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Each round needs a new mind, because one that is already prepared would have nothing left to
    // load. Building it is off the clock, so only Preparar is timed.
    auto mente = std::make_unique<TMente>(Textos().intencoes, Textos().respostas, pasta.Caminho());
    state.ResumeTiming();
    mente->Preparar();
    // Without this check a refused file would go unnoticed and the figure would no longer be that
    // of loading a network.
    if (mente->PrecisaTreinar() || !mente->Treinada()) state.SkipWithError("the network file was not accepted");
    state.PauseTiming();
    mente.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrepararComArquivo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Trains the intent network on part of a training text and reports its top-1
// accuracy on the rest, so phrase lists can be tuned against held-out data.
// With --avaliacao it trains on the whole text and measures, on phrases
// written apart from it, both the network and the mind's classification.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TextoTreino.h"
#include "core/base/Arquivo.h"
#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/mente/ZeluMente.h"
#include "core/rede/ZeluRede.h"

namespace {

using namespace zelu;
using namespace zelu::bancada;

// Rotulo is an index into the Nomes list of the TDivisao that holds the example.
struct TExemplo {
  std::string Frase;
  int32_t Rotulo;
};

// Both lists share the numbering of Nomes, whose size also sets how many intents the network is
// created with.
struct TDivisao {
  TStringArray Nomes;
  std::vector<TExemplo> Treino;
  std::vector<TExemplo> Teste;
};

void Uso() {
  std::fprintf(stderr,
               "uso: precisao_rede [--epocas N] [--detalhes] [--exportar PASTA] INTENCOES.txt\n"
               "     precisao_rede [--epocas N] [--detalhes] [--exportar PASTA] --gerado\n"
               "     precisao_rede [--epocas N] [--detalhes] [--pesos ARQ] --treino ARQ --teste ARQ\n"
               "     precisao_rede [--detalhes] [--exportar PASTA] --avaliacao FRASES.txt [INTENCOES.txt]\n"
               "\n"
               "  INTENCOES.txt     texto de treino ([intencao] e uma frase por linha); 15%% das\n"
               "                    frases de cada intencao ficam de fora para o teste\n"
               "  --gerado          usa o conjunto gerado da bancada (2250 frases, 97 intencoes)\n"
               "  --treino/--teste  arquivos no formato do fastText (\"__label__x frase\")\n"
               "  --pesos ARQ       grava os pesos treinados em ARQ (para comparar duas compilacoes\n"
               "                    byte a byte)\n"
               "  --avaliacao ARQ   treina no texto inteiro (padrao resources/intencoes.txt, com o\n"
               "                    resources/respostas.txt ao lado) e mede nas frases de ARQ\n"
               "                    (\"intencao<TAB>frase\"): acerto da rede e da mente, parcela que\n"
               "                    vira nao_entendi, piores intencoes e confusoes mais frequentes\n"
               "  --epocas N        epocas de treino (padrao 25)\n"
               "  --detalhes        lista cada frase de teste errada, com a intencao certa e a prevista\n"
               "  --exportar PASTA  grava a divisao em PASTA/treino.txt e PASTA/teste.txt no formato\n"
               "                    do fastText (frases ja normalizadas, em minusculas)\n");
}

// Retida sees only the position inside the intent, so the same text gives the same split on every
// run. Inserting a phrase shifts the ones after it and can change which of them are held out.
TDivisao DividirTexto(const TConjunto& c) {
  TDivisao d;
  d.Nomes = c.Nomes;
  for (size_t k = 0; k < c.Frases.size(); ++k) {
    for (size_t i = 0; i < c.Frases[k].size(); ++i) {
      TExemplo e{c.Frases[k][i], static_cast<int32_t>(k)};
      (Retida(i) ? d.Teste : d.Treino).push_back(std::move(e));
    }
  }
  return d;
}

// fastText lines: "__label__name phrase"; labels are numbered in order of
// first appearance across both files.
bool LerFastText(const std::string& caminho, std::map<std::string, int32_t>& rotulos, TStringArray& nomes,
                 std::vector<TExemplo>& saida) {
  // Appends to saida and may add to rotulos and nomes, so calls for a training and a test file
  // must pass the same map and name list for their labels to agree.
  auto texto = LerArquivo(caminho);
  if (!texto) {
    std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", caminho.c_str());
    return false;
  }
  const std::string prefixo = "__label__";
  size_t inicio = 0;
  while (inicio < texto->size()) {
    size_t fim = texto->find('\n', inicio);
    // A last line without a newline ends at the text's size; inicio then becomes size + 1 and the
    // loop stops.
    if (fim == std::string::npos) fim = texto->size();
    std::string_view linha = Aparar(std::string_view(*texto).substr(inicio, fim - inicio));
    inicio = fim + 1;
    // Lines without the prefix, blank ones included, are passed over without a message.
    if (linha.substr(0, prefixo.size()) != prefixo) continue;
    size_t espaco = linha.find(' ');
    // In "__label__oi tudo bem" the prefix takes 9 characters and the space is at 11, so the name
    // is 11 - 9 = 2 characters, "oi", and the phrase is "tudo bem". With no space the name runs to
    // the end of the line and the phrase is stored empty.
    std::string nome(linha.substr(prefixo.size(),
                                  espaco == std::string_view::npos ? std::string_view::npos : espaco - prefixo.size()));
    std::string frase(espaco == std::string_view::npos ? "" : Aparar(linha.substr(espaco + 1)));
    // emplace leaves a known label alone and returns its old number. A new one gets the current
    // size of nomes, so the push_back must follow at once to keep number and position equal.
    auto [it, novo] = rotulos.emplace(nome, static_cast<int32_t>(nomes.size()));
    if (novo) nomes.push_back(nome);
    saida.push_back({frase, it->second});
  }
  return true;
}

// The folder must already exist, since opening an ofstream does not create one. Files of the same
// name are overwritten.
bool Exportar(const TDivisao& d, const std::string& pasta) {
  for (const auto& [nome, lista] : {std::pair{"treino.txt", &d.Treino}, std::pair{"teste.txt", &d.Teste}}) {
    std::string caminho = pasta + "/" + nome;
    std::ofstream f(caminho, std::ios::binary);
    for (const TExemplo& e : *lista)
      f << "__label__" << d.Nomes[static_cast<size_t>(e.Rotulo)] << ' ' << MinusculasUnicode(Normalizar(e.Frase))
        << '\n';
    // A failed open or write leaves the stream in a failed state, so one test after the loop
    // covers both.
    if (!f) {
      std::fprintf(stderr, "precisao_rede: nao consegui gravar %s\n", caminho.c_str());
      return false;
    }
  }
  return true;
}

// Trains on d.Treino, then counts how often the network's first choice matches the label in
// d.Teste. The result is an exit code: 0 however low the accuracy is, 1 when a list is empty or
// the weights cannot be written.
int Avaliar(const TDivisao& d, int32_t epocas, bool detalhes, const std::string& pesos) {
  // A non-empty Teste also keeps the accuracy division at the end from dividing by zero.
  if (d.Nomes.empty() || d.Treino.empty() || d.Teste.empty()) {
    std::fprintf(stderr, "precisao_rede: nada para treinar ou testar\n");
    return 1;
  }
  std::vector<TTracos> amostras;
  std::vector<int32_t> rotulos;
  // Features and labels are filled in the same pass because Treinar receives them as two lists
  // matched by position.
  for (const TExemplo& e : d.Treino) {
    amostras.push_back(Tracos(e.Frase));
    rotulos.push_back(e.Rotulo);
  }
  // The clock starts after feature extraction, so the reported time covers creating and training
  // the network only.
  const auto t0 = std::chrono::steady_clock::now();
  TRede rede(static_cast<int32_t>(d.Nomes.size()));
  rede.Treinar(amostras, rotulos, epocas);
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Weights are written before testing; if that fails, the run ends without printing an accuracy.
  if (!pesos.empty() && !rede.Salvar(pesos, 0)) {
    std::fprintf(stderr, "precisao_rede: nao consegui gravar %s\n", pesos.c_str());
    return 1;
  }

  size_t certas = 0;
  for (const TExemplo& e : d.Teste) {
    float melhor = 0, segunda = 0;
    int32_t indiceSegunda = -1;
    int32_t previsto = rede.Prever(Tracos(e.Frase), melhor, segunda, indiceSegunda);
    // Only the index decides. A right answer counts however low its confidence is, and melhor
    // serves just the detailed listing.
    if (previsto == e.Rotulo) {
      ++certas;
    } else if (detalhes) {
      std::printf("errou: \"%s\"  certa: %s  prevista: %s (%.3f)\n", e.Frase.c_str(),
                  d.Nomes[static_cast<size_t>(e.Rotulo)].c_str(), d.Nomes[static_cast<size_t>(previsto)].c_str(),
                  static_cast<double>(melhor));
    }
  }
  std::printf("intencoes: %zu  treino: %zu  teste: %zu  epocas: %d\n", d.Nomes.size(), d.Treino.size(), d.Teste.size(),
              epocas);
  std::printf("tempo de treino: %.3f s\n", segundos);
  std::printf("precisao: %.4f (%zu/%zu)\n", static_cast<double>(certas) / static_cast<double>(d.Teste.size()), certas,
              d.Teste.size());
  return 0;
}

// ---- Phrases written apart from the training text ----

struct TFraseAvaliada {
  std::string Intencao;  // the right intent
  std::string Frase;
};

// "intent<TAB>phrase" lines; "#" comments and blank lines are skipped.
bool LerAvaliacao(const std::string& caminho, std::vector<TFraseAvaliada>& saida) {
  auto texto = LerArquivo(caminho);
  if (!texto) {
    std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", caminho.c_str());
    return false;
  }
  size_t inicio = 0;
  int numero = 0;
  while (inicio < texto->size()) {
    size_t fim = texto->find('\n', inicio);
    if (fim == std::string::npos) fim = texto->size();
    std::string_view linha = std::string_view(*texto).substr(inicio, fim - inicio);
    inicio = fim + 1;
    // Counted before comments and blank lines are skipped, so the number in the warning matches
    // the line in the file.
    ++numero;
    std::string_view aparada = Aparar(linha);
    if (aparada.empty() || aparada[0] == '#') continue;
    const size_t tab = aparada.find('\t');
    if (tab == std::string_view::npos) {
      std::fprintf(stderr, "precisao_rede: %s:%d sem tabulacao, ignorada\n", caminho.c_str(), numero);
      continue;
    }
    // Only the first tab separates; later ones stay in the phrase. Both halves are trimmed, so
    // spaces around the tab do not become part of the intent name.
    saida.push_back({std::string(Aparar(aparada.substr(0, tab))), std::string(Aparar(aparada.substr(tab + 1)))});
  }
  return true;
}

// Tallies of one reader (the network alone, or the whole classification).
struct TPlacar {
  size_t Certas = 0;
  // Independent of Certas: a phrase can be counted in both when the right intent came with too
  // little confidence.
  size_t NaoEntendidas = 0;
  size_t CertasFirmes = 0;  // right and not turned into nao_entendi
  // The key is the right intent followed by the predicted one, so A taken for B and B taken for A
  // are separate entries.
  std::map<std::pair<std::string, std::string>, int> Confusoes;
  std::map<std::string, std::pair<int, int>> PorIntencao;  // right, total

  // Call once for each phrase. A right prediction flagged naoEntendida adds to Certas and
  // NaoEntendidas but not to CertasFirmes; a wrong one adds to Confusoes, flagged or not, so the
  // mind's misses can show up as "x -> nao_entendi".
  void Contar(const std::string& certa, const std::string& prevista, bool naoEntendida) {
    // The first phrase of an intent creates its entry at 0, 0. The names are references into the
    // map, so the increments change the stored pair.
    auto& [acertos, total] = PorIntencao[certa];
    ++total;
    if (naoEntendida) ++NaoEntendidas;
    if (prevista == certa) {
      ++Certas;
      ++acertos;
      if (!naoEntendida) ++CertasFirmes;
    } else {
      ++Confusoes[{certa, prevista}];
    }
  }
};

// Gives 0 for an empty total instead of dividing by zero.
double Parte(size_t n, size_t total) { return total ? static_cast<double>(n) / static_cast<double>(total) : 0.0; }

// All three shares use the same total, which must be the number of Contar calls. With 100 phrases,
// 80 right and 5 of those below the threshold, it prints top-1 0.8000 and 0.7500 in the last
// column.
void MostrarPlacar(const char* titulo, const TPlacar& p, size_t total) {
  std::printf("%-6s top-1 %.4f (%zu/%zu)  nao_entendi %.2f%% (%zu)  certas e acima do limiar %.4f\n", titulo,
              Parte(p.Certas, total), p.Certas, total, 100.0 * Parte(p.NaoEntendidas, total), p.NaoEntendidas,
              Parte(p.CertasFirmes, total));
}

void MostrarConfusoes(const char* titulo, const TPlacar& p) {
  std::vector<std::pair<int, std::pair<std::string, std::string>>> lista;
  for (const auto& [par, n] : p.Confusoes) lista.push_back({n, par});
  // The map hands the pairs over in name order and the stable sort keeps that order among equal
  // counts, so equal tallies print the same list. At most ten are shown.
  std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("confusoes mais frequentes (%s):\n", titulo);
  for (size_t i = 0; i < lista.size() && i < 10; ++i)
    std::printf("  %3d  %s -> %s\n", lista[i].first, lista[i].second.first.c_str(), lista[i].second.second.c_str());
}

void MostrarPiores(const char* titulo, const TPlacar& p) {
  std::vector<std::pair<double, std::string>> lista;
  for (const auto& [nome, contagem] : p.PorIntencao)
    lista.push_back({Parte(static_cast<size_t>(contagem.first), static_cast<size_t>(contagem.second)), nome});
  // Sorts by share, not by number of errors: 1 right of 2 (0.5) comes before 6 of 10 (0.6). The
  // raw counts are printed beside each name so that tiny intents can be recognised.
  std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::printf("piores intencoes (%s):", titulo);
  for (size_t i = 0; i < lista.size() && i < 10; ++i) {
    const auto& c = p.PorIntencao.at(lista[i].second);
    std::printf("%s %s %d/%d", i ? "," : "", lista[i].second.c_str(), c.first, c.second);
  }
  std::printf("\n");
}

// Reads its three input files before any training, writes the export if asked, then prepares one
// mind and runs each phrase through it twice: the network alone, then the whole classification.
// Returns 1 for an unreadable file, a failed export or no phrase with a known intent.
int AvaliarSeparadas(const std::string& arquivoAvaliacao, const std::string& arquivoIntencoes,
                     const std::string& exportar, bool detalhes) {
  std::vector<TFraseAvaliada> frases;
  if (!LerAvaliacao(arquivoAvaliacao, frases)) return 1;
  auto intencoes = LerArquivo(arquivoIntencoes);
  if (!intencoes) {
    std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", arquivoIntencoes.c_str());
    return 1;
  }
  const std::string pasta = std::filesystem::path(arquivoIntencoes).parent_path().string();
  // A bare file name has an empty parent path; without the "." the answers would be looked for in
  // the root folder.
  const std::string arquivoRespostas = (pasta.empty() ? std::string(".") : pasta) + "/respostas.txt";
  auto respostas = LerArquivo(arquivoRespostas);
  if (!respostas) {
    std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", arquivoRespostas.c_str());
    return 1;
  }

  // Used only for the export. The mind below receives the raw text, not this parsed set.
  const TConjunto conjunto = LerTextoTreino(*intencoes);
  if (!exportar.empty()) {
    // The whole text for training, the phrases written apart for the test.
    TDivisao d;
    d.Nomes = conjunto.Nomes;
    for (size_t k = 0; k < conjunto.Frases.size(); ++k)
      for (const std::string& f : conjunto.Frases[k]) d.Treino.push_back({f, static_cast<int32_t>(k)});
    std::map<std::string, int32_t> indices;
    for (size_t k = 0; k < d.Nomes.size(); ++k) indices.emplace(d.Nomes[k], static_cast<int32_t>(k));
    for (const TFraseAvaliada& f : frases) {
      auto it = indices.find(f.Intencao);
      // Phrases whose intent is not in the training text have no label number, so they are left
      // out of the exported test file.
      if (it != indices.end()) d.Teste.push_back({f.Frase, it->second});
    }
    if (!Exportar(d, exportar)) return 1;
  }

  // A fixed clock and seed: the rules that read times see the same "now".
  TMente mente(*intencoes, *respostas);
  mente.DefinirSemente(1);
  mente.DefinirRelogio([] { return CriarDataHora(2026, 12, 20, 15); });
  const auto t0 = std::chrono::steady_clock::now();
  mente.Preparar();
  // This spans the whole of Preparar, not just the epochs.
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  const TStringArray& nomes = mente.Intencoes();
  TPlacar rede, classificacao;
  size_t total = 0, desconhecidas = 0;
  for (const TFraseAvaliada& f : frases) {
    // Unknown intents are dropped before total grows, so total stays equal to the number of Contar
    // calls on each tally.
    if (std::find(nomes.begin(), nomes.end(), f.Intencao) == nomes.end()) {
      ++desconhecidas;
      std::fprintf(stderr, "precisao_rede: intencao desconhecida \"%s\": %s\n", f.Intencao.c_str(), f.Frase.c_str());
      continue;
    }
    ++total;
    float melhor = 0, segunda = 0;
    int32_t indiceSegunda = -1;
    const int32_t k = mente.PreverFrase(f.Frase, melhor, segunda, indiceSegunda);
    const std::string& prevista = nomes[static_cast<size_t>(k)];
    // Strictly below: a confidence of exactly 0.4f still counts as understood. The explanation
    // printed at the end repeats this limit as plain text, so the two must change together.
    const bool baixa = melhor < 0.4f;
    rede.Contar(f.Intencao, prevista, baixa);

    const TClassificacao c = mente.Classificar(f.Frase);
    classificacao.Contar(f.Intencao, c.intencao, c.intencao == "nao_entendi");

    if (detalhes) {
      const TStringArray lidas = mente.PalavrasParaPrever(f.Frase);
      const TStringArray escritas = Separar(f.Frase);
      std::string trocas;
      // Words can be paired by position only when both lists have the same length. Otherwise the
      // whole reading is shown; with equal lengths only the differing words are, as in
      // "kero->quero".
      if (lidas.size() != escritas.size()) {
        trocas = "  lida:";
        for (const std::string& w : lidas) trocas += " " + w;
      } else {
        for (size_t i = 0; i < lidas.size(); ++i)
          if (lidas[i] != escritas[i]) trocas += "  " + escritas[i] + "->" + lidas[i];
      }
      // One failure of the three is enough, so a phrase the network got wrong is listed even when
      // the mind got it right. Printing both answers shows which stage missed.
      if (prevista != f.Intencao || baixa || c.intencao != f.Intencao)
        std::printf("errou: \"%s\"  certa: %s  rede: %s (%.3f)  mente: %s%s\n", f.Frase.c_str(), f.Intencao.c_str(),
                    prevista.c_str(), static_cast<double>(melhor), c.intencao.c_str(), trocas.c_str());
      else if (!trocas.empty())
        std::printf("certa, lida com trocas: \"%s\"%s\n", f.Frase.c_str(), trocas.c_str());
    }
  }
  if (total == 0) {
    std::fprintf(stderr, "precisao_rede: nenhuma frase de avaliacao com intencao conhecida\n");
    return 1;
  }

  // The intent count is the number of distinct right intents among the counted phrases, not the
  // number trained.
  std::printf("avaliacao: %s  frases: %zu  intencoes: %zu", arquivoAvaliacao.c_str(), total,
              classificacao.PorIntencao.size());
  if (desconhecidas) std::printf("  (%zu com intencao desconhecida, fora da conta)", desconhecidas);
  // The epoch count is the constant, because main does not hand the --epocas value to this mode.
  std::printf("\ntreino: %zu frases de %s, %d epocas, %.3f s\n", mente.Frases().size(), arquivoIntencoes.c_str(),
              kEpocasDeTreino, segundos);
  MostrarPlacar("rede:", rede, total);
  MostrarPlacar("mente:", classificacao, total);
  std::printf(
      "(rede: a intencao mais provavel; nao_entendi = confianca abaixo de 0.4.\n"
      " mente: Classificar inteiro, com as regras e a troca de pedido por pergunta)\n");
  MostrarPiores("rede", rede);
  MostrarPiores("mente", classificacao);
  MostrarConfusoes("rede", rede);
  MostrarConfusoes("mente", classificacao);
  return 0;
}

}  // namespace

// Parses all arguments first, then picks one mode in this order: separate evaluation, generated
// set, training text, fastText pair. Exit code 2 means wrong usage, 1 a failed run, 0 a finished
// one.
int main(int argc, char** argv) {
  int32_t epocas = 25;
  bool detalhes = false;
  bool gerado = false;
  std::string texto, treino, teste, exportar, avaliacao, pesos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and advances i, so the loop does not read that
    // value as an argument of its own. False means there was none left.
    auto valor = [&](std::string& destino) {
      if (i + 1 >= argc) return false;
      destino = argv[++i];
      return true;
    };
    if (a == "--detalhes") {
      detalhes = true;
    } else if (a == "--gerado") {
      gerado = true;
    } else if (a == "--epocas") {
      std::string v;
      if (!valor(v)) return Uso(), 2;
      char* fim = nullptr;
      long n = std::strtol(v.c_str(), &fim, 10);
      // "abc" and an empty value leave fim at the start, "25x" leaves it on the x, and 0 or 10001
      // miss the range. strtol clamps a number too big for long, so the range test refuses that
      // too.
      if (fim == v.c_str() || *fim != '\0' || n < 1 || n > 10000) return Uso(), 2;
      epocas = static_cast<int32_t>(n);
    } else if (a == "--treino") {
      if (!valor(treino)) return Uso(), 2;
    } else if (a == "--teste") {
      if (!valor(teste)) return Uso(), 2;
    } else if (a == "--avaliacao") {
      if (!valor(avaliacao)) return Uso(), 2;
    } else if (a == "--exportar") {
      if (!valor(exportar)) return Uso(), 2;
    } else if (a == "--pesos") {
      if (!valor(pesos)) return Uso(), 2;
    } else if (a == "-h" || a == "--help" || (a.size() > 1 && a[0] == '-') || !texto.empty()) {
      // Reached by the help options, unknown options and a second file name. A lone "-" is not an
      // option here and is kept as the file name.
      return Uso(), 2;
    } else {
      texto = a;
    }
  }

  if (!avaliacao.empty()) {
    // This mode prepares its own mind, so other sources and --pesos are refused rather than
    // silently ignored.
    if (gerado || !treino.empty() || !teste.empty() || !pesos.empty()) return Uso(), 2;
    if (texto.empty()) texto = std::string(ZELU_FONTE_DIR) + "/resources/intencoes.txt";
    return AvaliarSeparadas(avaliacao, texto, exportar, detalhes);
  }

  TDivisao d;
  if (gerado) {
    if (!texto.empty() || !treino.empty() || !teste.empty()) return Uso(), 2;
    d = DividirTexto(GerarConjunto(97, 2250));
    // Exporting does not replace the measurement: after a successful write the run goes on to
    // train and test on the same split.
    if (!exportar.empty() && !Exportar(d, exportar)) return 1;
  } else if (!texto.empty()) {
    if (!treino.empty() || !teste.empty()) return Uso(), 2;
    auto conteudo = LerArquivo(texto);
    if (!conteudo) {
      std::fprintf(stderr, "precisao_rede: nao consegui ler %s\n", texto.c_str());
      return 1;
    }
    d = DividirTexto(LerTextoTreino(*conteudo));
    if (!exportar.empty() && !Exportar(d, exportar)) return 1;
  } else {
    // Both files are required, and --exportar is refused here because the input already has the
    // exported format.
    if (treino.empty() || teste.empty() || !exportar.empty()) return Uso(), 2;
    std::map<std::string, int32_t> rotulos;
    // The training file is read first, so its labels get the lowest numbers; a label found only in
    // the test file is added after them.
    if (!LerFastText(treino, rotulos, d.Nomes, d.Treino)) return 1;
    if (!LerFastText(teste, rotulos, d.Nomes, d.Teste)) return 1;
  }
  return Avaliar(d, epocas, detalhes, pesos);
}

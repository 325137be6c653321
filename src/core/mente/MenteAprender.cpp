// What the pet learns in the chat: the learned file, the training key and the
// network's life cycle, and the log of phrases it did not understand.
#include <filesystem>

#include "core/base/Arquivo.h"
#include "core/base/Log.h"
#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/mente/Comum.h"
#include "core/mente/ZeluMente.h"

namespace zelu {

using namespace mente;

namespace {

// Written at the top on every save. The leading '#' makes CarregarAprendidas drop these lines
// again, so they do not pile up.
const char* const kCabecalhoAprendidas[] = {
    "# O que ela aprendeu na conversa (o ZeluPet grava; \"Aprendeu\", na conversa, mostra e esquece).",
    "# intenção<TAB>frase, ou =<TAB>frase<TAB>resposta. O editor da conversa leva para a versão de fábrica."};

// Compared with lower-cased text, so entries must be lower-case. The blank at the end keeps a
// match to whole words.
const char* const kPrefixosDeEnsino[] = {"quando eu disser ",   "quando eu falar ",    "quando eu te disser ",
                                         "quando eu te falar ", "quando eu escrever ", "quando eu digitar ",
                                         "quando eu mandar ",   "se eu disser ",       "se eu falar ",
                                         "se eu te disser ",    "se eu te falar ",     "se eu mandar "};

const char* const kSeparadoresDeEnsino[] = {", você responde ", ", voce responde ", ", vc responde ", ", responde ",
                                            ", responda ",      ", você diz ",      ", voce diz ",    ", diz ",
                                            ", diga ",          ", fala ",          ", fale ",        " você responde ",
                                            " voce responde ",  " vc responde ",    " responde ",     " responda ",
                                            " você diz ",       " voce diz ",       " diga "};

// Lines of a text file, without their line ends; an empty last line is no line.
TStringArray LinhasDoTexto(std::string_view texto) {
  // A byte order mark left in place would hide the '#' or '=' that the first line is recognised
  // by.
  if (ComecaCom(texto, "\xEF\xBB\xBF")) texto.remove_prefix(3);
  TStringArray linhas;
  size_t pos = 0;
  while (pos < texto.size()) {
    size_t fim = texto.find('\n', pos);
    if (fim == std::string_view::npos) fim = texto.size();
    std::string_view l = texto.substr(pos, fim - pos);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    linhas.emplace_back(l);
    pos = fim + 1;
  }
  return linhas;
}

// The last line gets its line end too. LinhasDoTexto takes the same line ends off again, so lines
// survive being written and read back.
std::string TextoDasLinhas(const TStringArray& linhas) {
  std::string s;
  for (const std::string& l : linhas) {
    s += l;
    s += "\r\n";
  }
  return s;
}

// A tab or a line break inside a phrase would break the line structure of the files.
std::string UmaLinha(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return r;
}

// The overload with an error code does not throw; a check that fails counts as a missing file.
bool ArquivoExiste(const std::string& caminho) {
  std::error_code erro;
  return std::filesystem::exists(CaminhoNativo(caminho), erro);
}

// The FNV-1a step over bytes. The running hash comes in as h, so calls can be chained over several
// pieces.
uint32_t Fnv(uint32_t h, std::string_view bytes) {
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

// Gives at least one part even for an empty line, which lets EsquecerLinha read partes[0]
// unchecked. Empty fields are kept: "=\toi\t" gives three parts, the last one empty.
TStringArray TMente::PartesDaLinha(std::string_view linha) {
  TStringArray partes;
  size_t pos = 0;
  while (true) {
    size_t tab = linha.find('\t', pos);
    if (tab == std::string_view::npos) {
      partes.emplace_back(linha.substr(pos));
      return partes;
    }
    partes.emplace_back(linha.substr(pos, tab - pos));
    pos = tab + 1;
  }
}

void TMente::CarregarAprendidas(const std::string& caminho) {
  FArquivoAprendidas = caminho;
  FAprendidas.clear();
  FAprendidasIlegivel = false;
  if (!caminho.empty() && ArquivoExiste(caminho)) {
    if (auto texto = LerArquivo(caminho)) {
      FAprendidas = LinhasDoTexto(*texto);
    } else {
      // Never replace lessons we could not read with an empty file.
      FAprendidasIlegivel = true;
    }
  }
  // Runs backwards so that an erase does not shift the indices still to come. Blank lines, '#'
  // lines and lines without a tab go, and the next save writes the file without them.
  for (size_t i = FAprendidas.size(); i-- > 0;) {
    const std::string& l = FAprendidas[i];
    if (Aparar(l).empty() || l.front() == '#' || l.find('\t') == std::string::npos)
      FAprendidas.erase(FAprendidas.begin() + static_cast<std::ptrdiff_t>(i));
  }
  RefazerAprendidas();
}

bool TMente::SalvarAprendidas() {
  // With no path set the lessons live in memory only, and that counts as success.
  if (FArquivoAprendidas.empty()) return true;
  if (FAprendidasIlegivel) {
    // The lessons of this session stay in memory; the unreadable file is kept.
    FAprendidasPendentes = true;
    return false;
  }
  TStringArray linhas(std::begin(kCabecalhoAprendidas), std::end(kCabecalhoAprendidas));
  linhas.insert(linhas.end(), FAprendidas.begin(), FAprendidas.end());
  const bool ok = EscreverArquivoAtomico(FArquivoAprendidas, TextoDasLinhas(linhas));
  // Logged only if no earlier save is still owed, so retries through SalvarPendentes do not repeat
  // the message.
  if (!ok && !FAprendidasPendentes) Logar("não foi possível gravar " + FArquivoAprendidas + "; fica na memória");
  FAprendidasPendentes = !ok;
  return ok;
}

// Writes only while an earlier save is still owed, so repeated calls cost little.
bool TMente::SalvarPendentes() { return !FAprendidasPendentes || SalvarAprendidas(); }

// Rebuilds what is derived from FAprendidas and must run after each change to it. FFrases holds
// the FFrasesDeFabrica factory phrases first and the learned ones behind them; the learned tail is
// cut off here and appended anew, or each call would add the lessons a second time.
void TMente::RefazerAprendidas() {
  FFrasesAprendidas.clear();
  FRespostasEnsinadas.clear();
  if (FFrases.size() > static_cast<size_t>(FFrasesDeFabrica)) FFrases.resize(static_cast<size_t>(FFrasesDeFabrica));
  // Only the newest lessons are trained; the count of phrase lessons tells
  // how many of the oldest are left out.
  int32_t frasesAprendidas = 0;
  for (const std::string& linha : FAprendidas)
    if (!ComecaCom(linha, "=\t")) ++frasesAprendidas;
  // New lessons are appended at the end of FAprendidas, so skipping from the front leaves out the
  // oldest. At or below the limit this is 0.
  FForaDoTreino = std::max(0, frasesAprendidas - kMaxAprendidasNoTreino);
  int32_t puladas = 0;
  for (const std::string& linha : FAprendidas) {
    const TStringArray partes = PartesDaLinha(linha);
    if (partes.size() >= 3 && partes[0] == "=") {
      const std::string chave = Normalizar(partes[1]);
      if (chave.empty()) continue;
      // Lines apply in order and a later one wins: "=\toi\tolá" followed by "=\toi\t" leaves no
      // answer for "oi".
      if (partes[2].empty())
        FRespostasEnsinadas.erase(chave);
      else
        FRespostasEnsinadas[chave] = partes[2];
    } else if (partes.size() >= 2) {
      const int k = IndiceDaIntencao(partes[0]);
      // A lesson whose intent is not known now has no effect, but it stays in FAprendidas and so
      // in the file.
      if (k < 0) continue;
      // The limit is on training only: a lesson skipped here still enters FFrasesAprendidas below.
      if (puladas < FForaDoTreino)
        ++puladas;
      else
        FFrases.push_back({partes[1], k});
      const std::string chave = Normalizar(partes[1]);
      // The intent's own name: a hand-edited "SENTAR" must still find the section "sentar".
      if (!chave.empty()) FFrasesAprendidas[chave] = FIntencoes[k];
    }
  }
  RefazerVocabulario();
}

// Keeps one intent per phrase: lessons that normalize to the same text are removed first, and the
// new one goes to the end as the newest. The network is not trained here; FPrecisaTreinar only
// records that it is behind.
void TMente::AprenderFrase(std::string_view frase, const std::string& intencao) {
  const std::string canonica = Normalizar(frase);
  for (size_t i = FAprendidas.size(); i-- > 0;) {
    const std::string& l = FAprendidas[i];
    // Taught answers are a separate kind of lesson, so teaching an intent does not remove the
    // answer to the same phrase.
    if (ComecaCom(l, "=\t")) continue;
    const size_t tab = l.find('\t');
    const std::string_view depois =
        tab == std::string::npos ? std::string_view(l) : std::string_view(l).substr(tab + 1);
    if (Normalizar(depois) == canonica) FAprendidas.erase(FAprendidas.begin() + static_cast<std::ptrdiff_t>(i));
  }
  FAprendidas.push_back(UmaLinha(intencao) + "\t" + UmaLinha(Aparar(frase)));
  RefazerAprendidas();
  SalvarAprendidas();
  FPrecisaTreinar = true;
}

// Replaces an earlier answer to the same phrase. Unlike AprenderFrase it does not ask for
// training, because an answer line adds nothing to FFrases.
void TMente::AprenderResposta(std::string_view frase, std::string_view resposta) {
  const std::string canonica = Normalizar(frase);
  for (size_t i = FAprendidas.size(); i-- > 0;) {
    const TStringArray partes = PartesDaLinha(FAprendidas[i]);
    if (partes.size() >= 3 && partes[0] == "=" && Normalizar(partes[1]) == canonica)
      FAprendidas.erase(FAprendidas.begin() + static_cast<std::ptrdiff_t>(i));
  }
  FAprendidas.push_back("=\t" + UmaLinha(Aparar(frase)) + "\t" + UmaLinha(Aparar(resposta)));
  RefazerAprendidas();
  SalvarAprendidas();
}

// The index refers to FAprendidas as it stands now; learning or forgetting shifts the lines, so an
// older index may name another lesson. Gives back the forgotten phrase, or empty text when the
// index is out of range.
std::string TMente::EsquecerLinha(int indice) {
  if (indice < 0 || indice >= static_cast<int>(FAprendidas.size())) return {};
  const TStringArray partes = PartesDaLinha(FAprendidas[indice]);
  std::string frase = partes.size() > 1 ? partes[1] : std::string();
  // Only a phrase lesson is part of the training set, so forgetting an answer leaves the network
  // up to date.
  if (partes[0] != "=") FPrecisaTreinar = true;
  FAprendidas.erase(FAprendidas.begin() + indice);
  RefazerAprendidas();
  SalvarAprendidas();
  return frase;
}

std::string TMente::DescreverAprendida(int indice) const {
  if (indice < 0 || indice >= static_cast<int>(FAprendidas.size())) return {};
  const TStringArray partes = PartesDaLinha(FAprendidas[indice]);
  if (partes.size() >= 3 && partes[0] == "=") return "\"" + partes[1] + "\"  \xE2\x86\x92  ela responde: " + partes[2];
  if (partes.size() >= 2) {
    std::string palavras = Significado(partes[0]);
    // An intent without a description is shown by its own name in brackets.
    if (palavras.empty()) palavras = "[" + partes[0] + "]";
    return "\"" + partes[1] + "\"  \xE2\x86\x92  você quer " + palavras;
  }
  return {};
}

std::string TMente::ConfirmarAprendida(std::string_view frase, const std::string& intencao) {
  // A phrase that normalizes to nothing would give an empty key, which RefazerAprendidas skips, so
  // it is turned down before it is stored.
  if (Normalizar(frase).empty()) return {};
  AprenderFrase(frase, intencao);
  FAprendida = Aparado(frase);
  FOpcao = Significado(intencao);
  return TextoEmRascunho("aprendi");
}

// Curly quotes go wherever they stand, while straight quotes, apostrophes and commas go only from
// the ends, and a colon only from the front. Blanks are trimmed again after each one, so `: "oi",`
// ends as `oi`.
std::string TMente::LimparAspas(std::string_view t) {
  std::string s = TrocarTodos(TrocarTodos(t, "\xE2\x80\x9C", ""), "\xE2\x80\x9D", "");
  s = Aparado(s);
  while (!s.empty() && (s.front() == '"' || s.front() == '\'' || s.front() == ',' || s.front() == ':'))
    s = Aparado(std::string_view(s).substr(1));
  while (!s.empty() && (s.back() == '"' || s.back() == '\'' || s.back() == ','))
    s = Aparado(std::string_view(s).substr(0, s.size() - 1));
  return s;
}

// Finds a teaching prefix, then the earliest separator after it, and cleans the text on both
// sides. Callers must go by the result, since x may already be filled when it is false, as with an
// empty answer.
bool TMente::EnsinoNaFrase(std::string_view frase, std::string& x, std::string& y) const {
  x.clear();
  y.clear();
  const std::string s = Aparado(frase);
  std::string l = MinusculasUnicode(s);
  // Positions found in the lower-cased text are used on the typed one.
  if (l.size() != s.size()) l = MinusculasAscii(s);

  size_t tamanhoPrefixo = 0;
  for (const char* p : kPrefixosDeEnsino) {
    if (ComecaCom(l, p)) {
      tamanhoPrefixo = std::string_view(p).size();
      break;
    }
  }
  if (tamanhoPrefixo == 0) return false;

  const std::string resto = s.substr(tamanhoPrefixo);
  const std::string_view lr = std::string_view(l).substr(tamanhoPrefixo);
  size_t onde = std::string::npos, tamanho = 0;
  for (const char* sep : kSeparadoresDeEnsino) {
    const size_t p = lr.find(sep);
    // The earliest match wins, which is also the fullest. In "oi, você responde olá" the entry
    // with the comma matches at 2, " você responde " at 3 and " responde " at 9; taking 2 keeps
    // "você" out of the phrase, and 2 + 17 is where "olá" starts.
    if (p != std::string_view::npos && (onde == std::string::npos || p < onde)) {
      onde = p;
      tamanho = std::string_view(sep).size();
    }
  }
  if (onde == std::string::npos) return false;
  x = LimparAspas(std::string_view(resto).substr(0, onde));
  y = LimparAspas(std::string_view(resto).substr(onde + tamanho));
  return !Normalizar(x).empty() && !y.empty();
}

// Covers the intents, the phrases, the number of epochs and each phrase's intent, in order, so
// moving a phrase changes the key too. The separators keep {"ab", "c"} apart from {"a", "bc"}.
// AdotarRede saves the network under this key and Preparar loads with it.
uint32_t TMente::ChaveDeTreino() const {
  uint32_t h = 2166136261u;
  for (const std::string& i : FIntencoes) h = Fnv(Fnv(h, i), "\r\n");
  h = Fnv(h, "|");
  for (const TFrase& f : FFrases) h = Fnv(Fnv(h, f.texto), "\r\n");
  h = Fnv(Fnv(Fnv(h, "|"), std::to_string(kEpocasDeTreino)), "|2");
  for (const TFrase& f : FFrases) h = Fnv(Fnv(h, std::to_string(f.intencao)), ",");
  return h;
}

// Uses only the samples and labels copied by NovoTreino and the shared stop flag, so lessons
// learned meanwhile do not alter a training under way.
void TTreinoRede::Treinar() {
  FRedeNova = std::make_unique<TRede>(FSaidas);
  // A stopped training leaves nothing to adopt: half-trained weights would
  // answer badly and be cached as if they were good.
  if (!FRedeNova->Treinar(FAmostras, FRotulos, kEpocasDeTreino, FParar.get())) FRedeNova.reset();
}

// Takes the phrases together with their key, by which AdotarRede later sees whether they have
// changed. FAmostras and FRotulos run in parallel, one entry of each per phrase, and must stay the
// same length.
std::unique_ptr<TTreinoRede> TMente::NovoTreino() const {
  auto t = std::make_unique<TTreinoRede>();
  t->FSaidas = static_cast<int32_t>(FIntencoes.size());
  t->FChave = ChaveDeTreino();
  t->FParar = FParar;
  t->FAmostras.reserve(FFrases.size());
  t->FRotulos.reserve(FFrases.size());
  for (const TFrase& f : FFrases) {
    t->FAmostras.push_back(Tracos(f.texto));
    t->FRotulos.push_back(f.intencao);
  }
  return t;
}

void TMente::AdotarRede(TTreinoRede& treino) {
  // A snapshot that was never trained has nothing to hand over.
  if (!treino.FRedeNova) return;
  // The network is moved out, so a second call with the same training returns at the check above.
  FRede = std::move(treino.FRedeNova);
  // Without its cache the network is trained again at the next start.
  if (!FArquivoRede.empty() && !FRede->Salvar(FArquivoRede, treino.FChave))
    Logar("não foi possível gravar " + FArquivoRede);
  // A lesson learned while this network was training has changed the key. The network is used all
  // the same, and the flag stays set for another round.
  FPrecisaTreinar = ChaveDeTreino() != treino.FChave;
  FTreinada = true;
}

// Tries the stored network first and otherwise trains right here, holding the caller until it is
// done. Intents and phrases must be loaded before, since the key is made from them.
void TMente::Preparar() {
  if (!FArquivoRede.empty() && FRede->Carregar(FArquivoRede, ChaveDeTreino())) {
    FTreinada = true;
    FPrecisaTreinar = false;
    return;
  }
  // If a stop has already been asked for, no training starts and FTreinada stays as it was.
  if (FParar->load()) return;
  std::unique_ptr<TTreinoRede> treino = NovoTreino();
  treino->Treinar();
  AdotarRede(*treino);
}

// ---- The log of phrases not understood ----

std::string LinhaNaoEntendida(std::string_view frase, std::string_view opcao, float confianca) {
  // The share is logged as a whole percentage: 0.87 becomes 87, the fourth field of the line.
  const double pct = ArredondarPar(static_cast<double>(confianca) * 100.0);
  return "?\t" + UmaLinha(frase) + "\t" + UmaLinha(opcao) + "\t" + TextoInteiro(pct);
}

bool AcrescentarNaoEntendida(TStringArray& linhas, const std::string& linha) {
  // The whole line is compared, so the same phrase with another guess or percentage is a new
  // entry.
  for (const std::string& l : linhas)
    if (IguaisSemCaixa(l, linha)) return false;
  // Appending before trimming from the front makes the oldest entries go. A log that was already
  // over the limit is brought down to it as well.
  linhas.push_back(linha);
  while (linhas.size() > static_cast<size_t>(kMaxNaoEntendidas)) linhas.erase(linhas.begin());
  return true;
}

bool RetirarNaoEntendidaDe(TStringArray& linhas, std::string_view frase) {
  // The phrase must pass through UmaLinha as it did when written, or it would not match. The
  // closing tab keeps "oi" from also removing "oi tudo bem".
  const std::string inicio = "?\t" + UmaLinha(frase) + "\t";
  const size_t antes = linhas.size();
  std::erase_if(linhas, [&](const std::string& l) { return ComecaCom(l, inicio); });
  return linhas.size() != antes;
}

namespace {
// ok tells a missing file (true, no lines) from one that exists but cannot be read (false), which
// the callers must not overwrite.
TStringArray LerLog(const std::string& arquivo, bool& ok) {
  ok = true;
  TStringArray linhas;
  if (!ArquivoExiste(arquivo)) return linhas;
  auto texto = LerArquivo(arquivo);
  if (!texto) {
    ok = false;
    return linhas;
  }
  for (std::string& l : LinhasDoTexto(*texto))
    if (!l.empty()) linhas.push_back(std::move(l));
  return linhas;
}
}  // namespace

bool RegistrarNaoEntendida(const std::string& arquivo, const std::string& linha) {
  bool ok = false;
  TStringArray linhas = LerLog(arquivo, ok);
  if (!ok) return false;  // never replace a log we could not read
  // A duplicate leaves the lines unchanged, so nothing is written and the call still succeeds.
  return !AcrescentarNaoEntendida(linhas, linha) || EscreverArquivoAtomico(arquivo, TextoDasLinhas(linhas));
}

bool RetirarNaoEntendida(const std::string& arquivo, std::string_view frase) {
  if (!ArquivoExiste(arquivo)) return true;
  bool ok = false;
  TStringArray linhas = LerLog(arquivo, ok);
  if (!ok) return false;
  // The file is rewritten only if a line was removed; finding none counts as success.
  return !RetirarNaoEntendidaDe(linhas, frase) || EscreverArquivoAtomico(arquivo, TextoDasLinhas(linhas));
}

}  // namespace zelu

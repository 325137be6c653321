/*
 * Text helpers that keep no state between calls: some rewrite strings, others judge a message
 * already split into words. The string helpers work on UTF-8 bytes and use the lead byte to find
 * where the first character ends before changing its case. NaVozDela builds on them to swap first
 * and second person word by word. The judging functions compare with upper-case tables without
 * accents, so the words passed in must already have that form.
 */
#include "core/mente/Comum.h"

#include <algorithm>

#include "core/base/Unicode.h"
#include "core/mente/Textos.h"

namespace zelu::mente {

std::string TrocarTodos(std::string_view s, std::string_view de, std::string_view para) {
  // An empty pattern would be found at pos itself and pos would never advance, so the loop would
  // not end.
  if (de.empty()) return std::string(s);
  std::string r;
  r.reserve(s.size());
  size_t pos = 0;
  while (true) {
    size_t onde = s.find(de, pos);
    if (onde == std::string_view::npos) break;
    r.append(s.substr(pos, onde - pos));
    r.append(para);
    pos = onde + de.size();
  }
  r.append(s.substr(pos));
  return r;
}

// Looks at the lead byte only: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. A continuation byte such
// as 0xA9 gives 1, so a scan that adds this result still moves forward.
size_t TamanhoUtf8(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF7) return 4;
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

namespace {
// Needs a non-empty s, since it reads s[0]. A sequence cut off by the end of the text is clamped
// to the bytes that are there.
size_t TamanhoPrimeiro(std::string_view s) {
  size_t n = TamanhoUtf8(static_cast<unsigned char>(s[0]));
  return n > s.size() ? s.size() : n;
}
}  // namespace

std::string PrimeiraMinuscula(std::string_view s) {
  if (s.empty()) return {};
  size_t n = TamanhoPrimeiro(s);
  return MinusculasUnicode(s.substr(0, n)) + std::string(s.substr(n));
}

std::string Capitalizar(std::string_view s) {
  if (s.empty()) return {};
  size_t n = TamanhoPrimeiro(s);
  return MaiusculasUnicode(s.substr(0, n)) + MinusculasUnicode(s.substr(n));
}

std::string PrimeiraMaiuscula(std::string_view s) {
  if (s.empty()) return {};
  size_t n = TamanhoPrimeiro(s);
  return MaiusculasUnicode(s.substr(0, n)) + std::string(s.substr(n));
}

namespace {
struct TTroca {
  const char* de;
  const char* para;
};
// Only unambiguous forms: "você" and "seu" stay, they may be anybody.
constexpr TTroca kTrocasDePessoa[] = {
    {"eu", "você"},   {"meu", "seu"},         {"minha", "sua"},   {"meus", "seus"},     {"minhas", "suas"},
    {"mim", "você"},  {"comigo", "com você"}, {"me", "te"},       {"te", "me"},         {"teu", "meu"},
    {"tua", "minha"}, {"teus", "meus"},       {"tuas", "minhas"}, {"contigo", "comigo"}};

// The verb after "eu" follows it to "você": "eu te amo" is said "você me ama".
constexpr TTroca kVerbos[] = {
    {"sou", "é"},         {"estou", "está"}, {"tô", "tá"},           {"to", "tá"},       {"vou", "vai"},
    {"tenho", "tem"},     {"fui", "foi"},    {"posso", "pode"},      {"quero", "quer"},  {"faço", "faz"},
    {"sei", "sabe"},      {"digo", "diz"},   {"amo", "ama"},         {"gosto", "gosta"}, {"adoro", "adora"},
    {"odeio", "odeia"},   {"acho", "acha"},  {"preciso", "precisa"}, {"moro", "mora"},   {"trabalho", "trabalha"},
    {"estudo", "estuda"}, {"falo", "fala"},  {"chamo", "chama"},     {"fiz", "fez"},     {"tive", "teve"},
    {"estava", "estava"}, {"amei", "amou"},  {"gostei", "gostou"}};
const char* const kCliticos[] = {"te", "me", "se", "lhe", "não", "nao", "também", "tambem", "já", "ja"};

// Bytes from 128 up count as letters, so an accented word such as "você" stays in one piece.
bool LetraDePalavra(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 128;
}
}  // namespace

// Copies separators as they are and looks each word up in lower case. Words are read from s and
// written to r, so a swapped "te" is not swapped back. In "eu te amo", "eu" becomes "você" and
// sets depoisDeEu, "te" becomes "me" and leaves it set, and "amo" becomes "ama" and clears it.
std::string NaVozDela(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 8);
  size_t i = 0;
  bool depoisDeEu = false;
  while (i < s.size()) {
    if (!LetraDePalavra(static_cast<unsigned char>(s[i]))) {
      r += s[i++];
      continue;
    }
    size_t fim = i;
    while (fim < s.size() && LetraDePalavra(static_cast<unsigned char>(s[fim]))) ++fim;
    const std::string_view palavra = s.substr(i, fim - i);
    const std::string minuscula = MinusculasUnicode(palavra);
    // An ASCII test is enough here, because no word to be replaced in either table starts with an
    // accented letter.
    const bool maiuscula = palavra[0] >= 'A' && palavra[0] <= 'Z';
    std::string saida(palavra);
    bool trocou = false;
    // Verbs are looked up only after "eu": in "meu trabalho" the word is a noun and must stay.
    if (depoisDeEu) {
      for (const TTroca& t : kVerbos)
        if (minuscula == t.de) {
          saida = maiuscula ? PrimeiraMaiuscula(t.para) : std::string(t.para);
          trocou = true;
          break;
        }
    }
    if (!trocou)
      for (const TTroca& t : kTrocasDePessoa)
        if (minuscula == t.de) {
          saida = maiuscula ? PrimeiraMaiuscula(t.para) : std::string(t.para);
          break;
        }
    // "eu", then maybe a pronoun or "não", then the verb.
    if (minuscula == "eu") {
      depoisDeEu = true;
    } else if (depoisDeEu) {
      bool clitico = false;
      for (const char* c : kCliticos) clitico = clitico || minuscula == c;
      // A pronoun or a negation keeps the flag for the next word. Any other word ends it, so in
      // "eu hoje amo" the verb stays as typed.
      if (!clitico || trocou) depoisDeEu = false;
    }
    r += saida;
    i = fim;
  }
  return r;
}

std::string EntreBrancos(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 2);
  r += ' ';
  r.append(s);
  r += ' ';
  return r;
}

std::string JuntarComE(const TStringArray& itens) {
  std::string r;
  for (size_t i = 0; i < itens.size(); ++i) {
    if (i > 0) r += (i + 1 == itens.size()) ? " e " : ", ";
    r += itens[i];
  }
  return r;
}

int64_t Inteiro64(double v) {
  // NaN is the one value that differs from itself. It has to leave before the cast, which is
  // undefined for NaN and for values out of range.
  if (!(v == v)) return 0;
  // The largest int64 has no exact double, so the bounds sit a little inside the limits and
  // whatever lies beyond them saturates.
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

std::string TextoInteiro(double v) { return std::to_string(Inteiro64(v)); }

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
  // The cheap ASCII comparison can only say yes. On a mismatch the Unicode one decides, without a
  // size check, since a change of case may change the byte length.
  if (a.size() == b.size() && MinusculasAscii(a) == MinusculasAscii(b)) return true;
  return MinusculasUnicode(a) == MinusculasUnicode(b);
}

// A phrase quoted in her bubble: a short one, or its start and "…".
std::string Citacao(const std::string& frase, size_t maxPalavras, size_t maxBytes) {
  const TStringArray palavras = DividirEmBrancos(frase);
  if (palavras.size() <= maxPalavras && frase.size() <= maxBytes) return frase;
  std::string r;
  for (const std::string& w : palavras) {
    // The 8 bytes held back leave room for the "…", which takes 3. With maxBytes = 40, words are
    // added while the text stays within 32. maxBytes must be at least 8, or the unsigned
    // subtraction wraps.
    if (r.size() + w.size() + 1 > maxBytes - 8) break;
    if (!r.empty()) r += ' ';
    r += w;
  }
  if (r.empty()) {  // one huge word: cut at a character boundary
    size_t i = 0;
    while (i < frase.size() && i < maxBytes - 8) i += TamanhoUtf8(static_cast<unsigned char>(frase[i]));
    // The last step may carry i up to 3 bytes past the limit, which the reserve still covers, or
    // past the end of the text, where substr clamps it.
    r = frase.substr(0, i);
  }
  return r + "…";
}

// "tchau, vou trabalhar", "vou tomar banho e já volto": the user telling his
// own plan. Whatever action it names is his, not a request to her.
bool FalaDoPlanoDele(const TStringArray& p) {
  static const TStringArray kParaEla = {"VOCE", "TE", "VAI", "VA", "VAMOS", "BORA", "VAMO", "GENTE", "NOS", "TU"};
  bool vou = false;
  for (size_t i = 0; i < p.size(); ++i) {
    // One such word anywhere overrides the first-person verbs, which is why the loop goes on after
    // vou is set.
    if (EstaEm(kParaEla, p[i])) return false;
    const bool seguido = i + 1 < p.size();
    // "QUERO DORMIR" is his plan, but "QUERO QUE" asks something of somebody else, so it does not
    // count; "TENHO" counts only with "QUE".
    if (p[i] == "VOU" || p[i] == "IREI" || p[i] == "CONSIGO" || (p[i] == "ESTOU" && seguido && p[i + 1] == "INDO") ||
        (i == 0 && (p[i] == "SAINDO" || p[i] == "INDO") && seguido) || (p[i] == "PRECISO" && seguido) ||
        (p[i] == "TENHO" && seguido && p[i + 1] == "QUE") || (p[i] == "QUERO" && seguido && p[i + 1] != "QUE"))
      vou = true;
  }
  return vou;
}

// Talk words that may come before the phrase proper.
static size_t PularConversa(const TStringArray& p) {
  // Two words are skipped at the most, and a comma counts as one: {"AI", ",", "DESCULPA"} gives 2,
  // the index of the apology.
  static const TStringArray kConversa = {"AI", "AH", "POXA", "NOSSA", "OI", "EI", "E", "OLHA", "CARA", "MANO", ","};
  size_t i = 0;
  while (i < p.size() && i < 2 && EstaEm(kConversa, p[i])) ++i;
  return i;
}

bool PedidoDeDesculpas(const TStringArray& p) {
  static const TStringArray kDesculpa = {"DESCULPA", "DESCULPE", "DESCULPAS", "DESCULPINHA", "PERDAO", "SORRY", "MALS"};
  // The apology must stand right after the talk words; one further on in the message does not
  // count.
  const size_t i = PularConversa(p);
  if (i >= p.size()) return false;
  const bool desculpa =
      EstaEm(kDesculpa, p[i]) || (p[i] == "FOI" && i + 1 < p.size() && p[i + 1] == "MAL") ||
      (p[i] == "ME" && i + 1 < p.size() && (p[i + 1] == "DESCULPA" || p[i + 1] == "PERDOA" || p[i + 1] == "DESCULPE"));
  // "desculpa, mas vai dormir agora": the request after "mas" still stands.
  return desculpa && !EstaEm(p, "MAS") && !EstaEm(p, "PORQUE");
}

bool Convite(const TStringArray& p) {
  static const TStringArray kJuntos = {"COMIGO", "CMG", "JUNTOS", "JUNTAS", "JUNTINHOS", "JUNTINHAS"};
  static const TStringArray kChama = {"QUER", "BORA", "VAMOS", "VAMO", "TOPA", "PARTIU", "SIMBORA", "BORAA"};
  const size_t i = PularConversa(p);
  if (i >= p.size()) return false;
  const bool chama = EstaEm(kChama, p[i]) || (p[i] == "QUE" && i + 1 < p.size() && p[i + 1] == "TAL") ||
                     (p[i] == "VOCE" && i + 1 < p.size() && (p[i + 1] == "QUER" || p[i + 1] == "TOPA"));
  // "bora almoçar comigo?": a meal together is her meal too.
  static const TStringArray kRefeicao = {"ALMOCAR", "JANTAR", "COMER", "LANCHAR", "BEBER", "CAFE", "MERENDAR"};
  if (std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kRefeicao, w); })) return false;
  // The inviting word must open the phrase, while the word for togetherness may stand anywhere:
  // {"BORA", "JOGAR", "COMIGO"} is an invitation, and with "JANTAR" it has already been turned
  // down above.
  return chama && std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kJuntos, w); });
}

}  // namespace zelu::mente

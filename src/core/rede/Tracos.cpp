/*
 * Turns a typed phrase into the bucket numbers that index the network's input weights. Normalizar
 * reduces the text to canonical words, Separar splits them, and TracosDasPalavras builds tagged
 * feature strings from each word, its stem, its predecessor and its letters. The strings are
 * sorted, stripped of duplicates and hashed by Balde. Trained weights depend on the exact strings
 * and hash, so a change at one of these steps makes existing weights answer for different
 * features.
 */
#include "core/rede/Tracos.h"

#include <algorithm>
#include <cstring>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {

namespace {

// Must stay a power of two, because Balde masks with kBaldes - 1 instead of dividing.
constexpr int32_t kBaldes = 8192;
struct TAbreviacao {
  std::string_view de;
  std::string_view para;
};

// Keys are compared with whole words after accents, case and long letter runs are gone, so they
// must be written in that form. The first match wins and its replacement is not looked up again.
constexpr TAbreviacao kAbreviacoes[] = {
    {"VC", "VOCE"},
    {"VCS", "VOCES"},
    {"CE", "VOCE"},
    {"OCE", "VOCE"},
    {"VOCEH", "VOCE"},
    {"TA", "ESTA"},
    {"TAH", "ESTA"},
    {"TAS", "ESTA"},
    {"TO", "ESTOU"},
    {"TOU", "ESTOU"},
    {"TAVA", "ESTAVA"},
    {"Q", "QUE"},
    {"OQ", "O QUE"},
    {"OQUE", "O QUE"},
    {"PQ", "PORQUE"},
    {"PORQ", "PORQUE"},
    {"PRA", "PARA"},
    {"PRO", "PARA O"},
    {"PROS", "PARA OS"},
    {"N", "NAO"},
    {"NAUM", "NAO"},
    {"NN", "NAO"},
    {"S", "SIM"},
    {"SS", "SIM"},
    {"BLZ", "BELEZA"},
    {"OBG", "OBRIGADO"},
    {"OBRIGADA", "OBRIGADO"},
    {"VLW", "VALEU"},
    {"TBM", "TAMBEM"},
    {"TB", "TAMBEM"},
    {"MSM", "MESMO"},
    {"MT", "MUITO"},
    {"MTO", "MUITO"},
    {"HJ", "HOJE"},
    {"AGR", "AGORA"},
    {"DPS", "DEPOIS"},
    {"CMG", "COMIGO"},
    {"CTG", "CONTIGO"},
    {"FDS", "FIM DE SEMANA"},
    // Chat forms seen from real users, each plainly the words it stands for.
    // (Doubled endings such as SDD or VDD are cut to SD and VD before this.)
    {"SDDS", "SAUDADES"},
    {"PFV", "POR FAVOR"},
    {"PFVR", "POR FAVOR"},
    {"QNT", "QUANTO"},
    {"QNTO", "QUANTO"},
    {"QTO", "QUANTO"},
    {"QNTA", "QUANTA"},
    {"QTA", "QUANTA"},
    {"QNTS", "QUANTOS"},
    {"QNTOS", "QUANTOS"},
    {"QTS", "QUANTOS"},
    {"QTOS", "QUANTOS"},
    {"QNTAS", "QUANTAS"},
    {"QTAS", "QUANTAS"},
    {"QM", "QUEM"},
    {"DNV", "DE NOVO"},
    {"TD", "TUDO"},
    {"NGM", "NINGUEM"},
    {"KD", "CADE"},
    {"CM", "COMO"},
    {"HR", "HORA"},
    {"HRS", "HORAS"},
    {"BJ", "BEIJO"},
    {"BJO", "BEIJO"},
    {"BJS", "BEIJOS"},
    {"BJOS", "BEIJOS"},
    {"FLW", "FALOU"},
    {"OBGD", "OBRIGADO"},
    {"OBGDA", "OBRIGADO"},
    {"TMB", "TAMBEM"},
    {"LOL", "RISO"},
    // Greetings typed as one word.
    {"BOMDIA", "BOM DIA"},
    {"BDIA", "BOM DIA"},
    {"BOATARDE", "BOA TARDE"},
    {"BOANOITE", "BOA NOITE"},
    {"BNOITE", "BOA NOITE"},
    {"TUDOBEM", "TUDO BEM"},
};

// Laughter spelled any way ("HUASHUASHUAS", "AHAHAH", "HIHIHI"): four letters
// or more, only H, S and vowels, at least two H and a vowel. No Portuguese
// word is made so.
bool EhRisada(std::string_view w) {
  if (w.size() < 4) return false;
  int agas = 0, vogais = 0;
  for (char c : w) {
    if (c == 'H')
      ++agas;
    else if (c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U')
      ++vogais;
    else if (c != 'S')
      return false;
  }
  // "HAUS" has a single H and stays a word; "HSHS" has two but no vowel.
  return agas >= 2 && vogais >= 1;
}

// Second byte of the UTF-8 capitals (all C3 xx) that lose their accent.
char SemAcento(unsigned char segundo) {
  switch (segundo) {
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83: return 'A';  // À Á Â Ã
    case 0x89:
    case 0x8A: return 'E';  // É Ê
    case 0x8D: return 'I';  // Í
    case 0x93:
    case 0x94:
    case 0x95: return 'O';  // Ó Ô Õ
    case 0x9A:
    case 0x9C: return 'U';  // Ú Ü
    case 0x87: return 'C';  // Ç
    case 0x91: return 'N';  // Ñ
    // Zero makes Normalizar keep both bytes, which Passa then rejects, so such a letter ends up as
    // a word break.
    default: return 0;
  }
}

bool Passa(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '?'; }

}  // namespace

std::string Normalizar(std::string_view frase) {
  // Upper case comes first: SemAcento knows only the capitals, and Passa rejects lower-case
  // letters.
  std::string maiusculas = MaiusculasUnicode(Aparar(frase));

  std::string plano;
  plano.reserve(maiusculas.size());
  for (size_t i = 0; i < maiusculas.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(maiusculas[i]);
    if (c == 0xC3 && i + 1 < maiusculas.size()) {
      char letra = SemAcento(static_cast<unsigned char>(maiusculas[i + 1]));
      if (letra != 0) {
        plano.push_back(letra);
        ++i;
        continue;
      }
    }
    // Laughing faces say RISO as plainly as "kkk" (😂 🤣 😹).
    if (c == 0xF0 && i + 3 < maiusculas.size()) {
      const std::string_view quatro = std::string_view(maiusculas).substr(i, 4);
      if (quatro == "\xF0\x9F\x98\x82" || quatro == "\xF0\x9F\xA4\xA3" || quatro == "\xF0\x9F\x98\xB9") {
        // The blanks keep the face apart from text it touches, so a face typed right after "OI"
        // gives "OI RISO".
        plano += " RISO ";
        i += 3;
        continue;
      }
    }
    plano.push_back(static_cast<char>(c));
  }

  std::string filtrado;
  filtrado.reserve(plano.size() * 2);
  int repeticoes = 0;
  for (char ch : plano) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!Passa(c)) {
      // A run of rejected bytes, such as a multi-byte character or several punctuation marks,
      // leaves one blank, and none at the start.
      if (!filtrado.empty() && filtrado.back() != ' ') filtrado.push_back(' ');
      repeticoes = 0;
      continue;
    }
    if (!filtrado.empty() && filtrado.back() == ch)
      ++repeticoes;
    else
      repeticoes = 0;
    // Keeps at most two equal characters in a row: "VOCEEEE" becomes "VOCEE" here, and the word
    // loop below trims the ending further. Question marks are not limited, since each is followed
    // by a blank and never meets its twin.
    if (repeticoes >= 2) continue;
    if (ch == '?') {
      if (!filtrado.empty() && filtrado.back() != ' ') filtrado.push_back(' ');
      filtrado += "? ";
    } else {
      filtrado.push_back(ch);
    }
  }

  TStringArray palavras;
  DividirEmBrancos(filtrado, palavras);

  std::string resultado;
  resultado.reserve(filtrado.size() + 16);
  for (std::string& w : palavras) {
    while (w.size() >= 3 && w[w.size() - 1] == w[w.size() - 2] && w.back() != 'R' && w.back() != 'S') w.pop_back();
    std::string_view v = w;
    // The prefixes catch what EhRisada refuses: "RSRS" has an R, and "HAHAK" ends in a letter
    // outside its set.
    if (v.substr(0, 4) == "HAHA" || v.substr(0, 4) == "HEHE" || v.substr(0, 4) == "RSRS" || v.substr(0, 4) == "HUHU" ||
        EhRisada(v))
      v = "RISO";
    for (const TAbreviacao& a : kAbreviacoes) {
      if (a.de == v) {
        v = a.para;
        break;
      }
    }
    if (!resultado.empty()) resultado.push_back(' ');
    resultado += v;
  }
  return resultado;
}

TStringArray Separar(std::string_view frase) {
  TStringArray palavras;
  // Split again after normalizing, because one typed word can expand to several: "OQ" gives "O"
  // and "QUE".
  DividirEmBrancos(Normalizar(frase), palavras);
  return palavras;
}

std::string Radical(std::string_view palavra) {
  std::string_view w = palavra;
  if (w.size() > 4 && w.back() == 'S') w.remove_suffix(1);
  // The longer endings come first, so "FLORZINHA" gives "FLOR" and not "FLORZ". The length test
  // leaves at least three letters: "LINHA" is too short to lose "INHA".
  for (std::string_view sufixo : {"ZINHA", "ZINHO", "INHA", "INHO"}) {
    if (w.size() > sufixo.size() + 2 && TerminaCom(w, sufixo)) {
      w.remove_suffix(sufixo.size());
      break;
    }
  }
  // Brings related forms together: "GATO", "GATOS" and "GATINHOS" all end as "GAT".
  if (w.size() > 3 && (w.back() == 'A' || w.back() == 'E' || w.back() == 'O')) w.remove_suffix(1);
  if (w.size() < 3) return {};
  return std::string(w);
}

TTracos Tracos(std::string_view frase) { return TracosDasPalavras(Separar(frase)); }

// "GATO" alone yields P:GATO, D:^_GATO, R:GAT, L:#GA, L:GAT, L:ATO and L:TO#. The tag before the
// colon keeps a word, a stem and a trigram with the same letters distinct.
TTracos TracosDasPalavras(const TStringArray& palavras) {
  // The feature strings go one after another into one buffer and are sorted
  // as views into it.
  std::string texto;
  // Offsets rather than views, because texto may reallocate while it grows. Views are taken only
  // once it is complete.
  std::vector<std::pair<uint32_t, uint32_t>> partes;  // start, length
  size_t letras = 0;
  for (const std::string& w : palavras) letras += w.size();
  texto.reserve(letras * 24 + palavras.size() * 8 + 16);
  partes.reserve(letras + palavras.size() * 4);
  auto juntar = [&](std::initializer_list<std::string_view> pedacos) {
    const size_t inicio = texto.size();
    for (std::string_view p : pedacos) texto += p;
    partes.emplace_back(static_cast<uint32_t>(inicio), static_cast<uint32_t>(texto.size() - inicio));
  };
  std::string_view anterior = "^";
  for (const std::string& w : palavras) {
    if (w == "?") {
      juntar({"?"});
      // Skips the update of anterior, so in "OI ? TUDO" the pair feature still joins OI and TUDO.
      continue;
    }
    juntar({"P:", w});
    juntar({"D:", anterior, "_", w});
    const std::string r = Radical(w);
    if (!r.empty()) juntar({"R:", r});
    anterior = w;
    // Trigrams of "#" + w + "#".
    const std::string_view sw = w;
    // A single character is one trigram by itself, and size() - 2 below would wrap around for it.
    if (sw.size() == 1) {
      juntar({"L:#", sw, "#"});
      continue;
    }
    juntar({"L:#", sw.substr(0, 2)});
    for (size_t i = 0; i + 3 <= sw.size(); ++i) juntar({"L:", sw.substr(i, 3)});
    juntar({"L:", sw.substr(sw.size() - 2), "#"});
  }
  // Byte order of the strings, compared first by their first eight bytes as
  // one number (features hold no NUL, so the zero padding sorts first).
  struct TChave {
    uint64_t prefixo;
    std::string_view texto;
    bool operator<(const TChave& o) const {
      if (prefixo != o.prefixo) return prefixo < o.prefixo;
      // Equal prefixes mean the first eight bytes agree, so only the rest is compared. The min
      // keeps substr within bounds for shorter strings.
      return texto.substr(std::min<size_t>(8, texto.size())) < o.texto.substr(std::min<size_t>(8, o.texto.size()));
    }
    bool operator==(const TChave& o) const { return prefixo == o.prefixo && texto == o.texto; }
  };
  std::vector<TChave> chaves;
  chaves.reserve(partes.size());
  for (const auto& [inicio, tamanho] : partes) {
    std::string_view v(texto.data() + inicio, tamanho);
    uint64_t prefixo = 0;
    // The first byte lands in the highest position, so comparing numbers matches comparing bytes:
    // "P:OI" becomes 0x503A4F4900000000.
    for (size_t i = 0; i < 8; ++i) prefixo = (prefixo << 8) | (i < v.size() ? static_cast<unsigned char>(v[i]) : 0u);
    chaves.push_back({prefixo, v});
  }
  // The order matters beyond finding duplicates: the network adds weight rows in this sequence,
  // and float sums can change in their last bits when reordered.
  std::sort(chaves.begin(), chaves.end());
  chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
  TTracos tracos;
  tracos.reserve(chaves.size());
  for (const TChave& c : chaves) tracos.push_back(Balde(c.texto));
  return tracos;
}

int32_t Balde(std::string_view traco) {
  uint32_t v = 2166136261u;
  for (char c : traco) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and hash
    // differently there.
    v ^= static_cast<unsigned char>(c);
    v *= 16777619u;
  }
  return static_cast<int32_t>(v & (kBaldes - 1));
}

}  // namespace zelu

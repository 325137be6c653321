/*
 * Turns a Portuguese phrase into a request: an action name with an optional detail, windows to
 * open or close, or a wish to clear the conversation. Functions that take the raw phrase fold it
 * to plain capitals and cut it into words, then match those words against fixed tables, so table
 * entries must be capitals without accents. AcaoPedida first drops questions, then tries the
 * whole-phrase rules, then goes word by word through verbs and context rules. The first match ends
 * its search, so the order of rules matters. No state is kept between calls.
 */
#include "core/comandos/ZeluComandos.h"

#include <algorithm>
#include <initializer_list>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {

namespace {

using TLista = std::initializer_list<std::string_view>;

// The accented capitals folded to their plain letters (UTF-8).
constexpr std::pair<std::string_view, char> kAcentos[] = {
    {"\xC3\x81", 'A'}, {"\xC3\x80", 'A'}, {"\xC3\x82", 'A'}, {"\xC3\x83", 'A'},  // Á À Â Ã
    {"\xC3\x89", 'E'}, {"\xC3\x8A", 'E'},                                        // É Ê
    {"\xC3\x8D", 'I'},                                                           // Í
    {"\xC3\x93", 'O'}, {"\xC3\x94", 'O'}, {"\xC3\x95", 'O'},                     // Ó Ô Õ
    {"\xC3\x9A", 'U'},                                                           // Ú
    {"\xC3\x87", 'C'},                                                           // Ç
};

// EhPedidoDoNormal searches for these inside the phrase text, not among the cut words, which is
// why entries of several words work here.
const TLista kPedido = {"PODE", "PODERIA", "CONSEGUE",    "QUER",   "QUERIA",    "VAMOS",
                        "BORA", "QUE TAL", "POR QUE NAO", "PQ NAO", "PORQUE NAO"};
// One of these in a phrase ending in "?" makes it a plain question, even beside a word from
// kPedido.
const TLista kPergunta = {"QUANTO", "QUANTA", "QUANTOS", "QUANTAS", "QTO", "QTA", "QUANDO", "QUAL", "QUAIS", "ONDE"};
// Looked up as the single word right before an infinitive, so each entry must be one word.
const TLista kAuxiliar = {"VAI",  "VA",    "PODE",    "PODERIA", "CONSEGUE", "QUER", "VAMOS",
                          "BORA", "TENTA", "PRECISA", "DEVE",    "HORA",     "TAL"};
// Any of these marks the phrase as shopping, which switches off the rules with foraDaLoja and the
// verbs for eating and drinking: "COMPRA UM SOFA" is no order to relax.
const TLista kLoja = {"COMPRA", "COMPRE", "COMPRAR", "PEDE", "PECA", "PEDIR", "ENCOMENDA", "CELULAR"};
const TLista kAbrir = {"ABRE", "ABRA",  "ABRIR", "ABRI",   "MOSTRA",   "MOSTRE",  "MOSTRAR", "VER",
                       "VEJA", "EXIBE", "EXIBA", "EXIBIR", "APARECER", "MOSTRAS", "ABRIRIA"};
const TLista kFechar = {"FECHA", "FECHE", "FECHAR", "ESCONDE", "ESCONDA", "ESCONDER", "SUMIR", "SOME", "TIRA"};

// A true flag makes VerboPedido accept the word only when it opens the phrase or follows a
// kAuxiliar word. VIDEOGAME is a noun but carries the flag for that same treatment: "BORA
// VIDEOGAME" gives "jogar", "COMPREI VIDEOGAME" gives nothing.
constexpr TVerbo kVerbos[] = {
    {"DORME", "dormir", false},       {"DURMA", "dormir", false},       {"DEITA", "dormir", false},
    {"DEITE", "dormir", false},       {"DORMIR", "dormir", true},       {"DEITAR", "dormir", true},
    {"ACORDA", "acordar", false},     {"ACORDE", "acordar", false},     {"LEVANTA", "acordar", false},
    {"LEVANTE", "acordar", false},    {"ACORDAR", "acordar", true},     {"LEVANTAR", "acordar", true},
    {"SENTA", "sentar", false},       {"SENTAR", "sentar", true},       {"ESTUDA", "estudar", false},
    {"ESTUDE", "estudar", false},     {"ESTUDAR", "estudar", true},     {"TRABALHA", "trabalhar", false},
    {"TRABALHE", "trabalhar", false}, {"TRABALHAR", "trabalhar", true}, {"JOGA", "jogar", false},
    {"JOGUE", "jogar", false},        {"JOGAR", "jogar", true},         {"VIDEOGAME", "jogar", true},
    {"COME", "comer", false},         {"COMA", "comer", false},         {"COMER", "comer", true},
    {"BEBE", "beber", false},         {"BEBA", "beber", false},         {"BEBER", "beber", true},
};

struct TGrupoJanela {
  std::string_view nome;
  TLista palavras;
};

// JanelaPedida lists the windows it finds in this order, whatever their order in the phrase, and
// builds "abrir_" action names from the first field.
const TGrupoJanela kJanelas[] = {
    {"barras",
     {"BARRAS", "BARRA", "STATUS", "ESTATUS", "NIVEIS", "NIVEL", "CARTAO", "ATRIBUTOS", "NECESSIDADES", "INDICADORES",
      "STATS", "ESTADO"}},
    {"lembretes",
     {"LEMBRETE", "LEMBRETES", "TIMER", "TIMERS", "TEMPORIZADOR", "CRONOMETRO", "ALARME", "ALARMES", "DESPERTADOR",
      "AGENDA", "ALERTAS", "TAIMER"}},
    {"contas",
     {"CONTAS", "BOLETO", "BOLETOS", "PAGAR", "PAGAMENTO", "PAGAMENTOS", "DESPESAS", "VENCIMENTOS", "FINANCEIRO"}},
    {"loja", {"LOJA", "GELADEIRA", "MERCADO", "LOJINHA"}},
    {"pedidos", {"PEDIDOS", "FILA", "TAREFAS", "LISTINHA"}},
};

bool Em(std::string_view palavra, TLista lista) {
  return std::find(lista.begin(), lista.end(), palavra) != lista.end();
}

bool Tem(const TStringArray& palavras, std::string_view palavra) {
  return std::find(palavras.begin(), palavras.end(), palavra) != palavras.end();
}

bool TemAlguma(const TStringArray& palavras, TLista lista) {
  for (const std::string& p : palavras)
    if (Em(p, lista)) return true;
  return false;
}

// Expects text from Normaliza: every byte outside 0-9 and A-Z ends a word, so lower-case letters
// would be lost. "PULA-PULA, TA?" gives PULA, PULA, TA.
TStringArray PalavrasDoNormal(std::string_view s) {
  TStringArray r;
  std::string atual;
  for (char c : s) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      atual += c;
    } else if (!atual.empty()) {
      r.push_back(std::move(atual));
      // A moved-from string has no specified content, so it is emptied before the next word
      // starts.
      atual.clear();
    }
  }
  if (!atual.empty()) r.push_back(std::move(atual));
  return r;
}

// "vai dormir, tá?": an order closed by a tag asking for agreement. The
// question mark belongs to the tag, so the order is what counts. Only after a
// comma, and never "né?", which closes questions as often as orders.
bool TerminaEmEtiquetaDeOrdem(std::string_view s) {
  // Worked on "DORME, TA?": the end marks go, the last comma splits the rest into "DORME" and
  // "TA", and "TA" is in the list, so the answer is true.
  size_t fim = s.size();
  while (fim > 0 && (s[fim - 1] == '?' || s[fim - 1] == '!' || s[fim - 1] == ' ')) --fim;
  const size_t virgula = s.substr(0, fim).rfind(',');
  if (virgula == std::string_view::npos) return false;
  std::string_view antes = s.substr(0, virgula);
  while (!antes.empty() && antes.back() == ' ') antes.remove_suffix(1);
  // With nothing before the comma there is no order to close, and a "?" there means the question
  // was already asked.
  if (antes.empty() || antes.back() == '?') return false;
  std::string_view etiqueta = s.substr(virgula + 1, fim - virgula - 1);
  while (!etiqueta.empty() && etiqueta.front() == ' ') etiqueta.remove_prefix(1);
  // The whole text after the comma must equal an entry, so "TA BOM" counts but "TA COM FOME" does
  // not.
  return Em(etiqueta, {"TA", "TAH", "TA BOM", "OK", "OKAY", "VIU", "CERTO", "BELEZA", "BLZ", "COMBINADO"});
}

// The order of the tests decides: phrases such as "QUERO SABER" are questions even without a mark,
// then a missing "?" or an agreement tag makes an order, then question words refuse, and only then
// can a kPedido entry turn a "?" phrase into a request.
bool EhPedidoDoNormal(const std::string& s, const TStringArray& palavras) {
  for (std::string_view t : {"QUERO SABER", "QUERIA SABER", "GOSTARIA DE SABER", "ME DIZ SE", "ME FALA SE"})
    if (s.find(t) != std::string::npos) return false;
  // A phrase without a final "?" counts as a request, the empty one included; callers still have
  // to find a known word in it.
  if (s.empty() || s.back() != '?') return true;
  if (TerminaEmEtiquetaDeOrdem(s)) return true;
  // Comes before the kPedido search, so "QUANDO VAMOS DORMIR?" is refused in spite of VAMOS.
  if (TemAlguma(palavras, kPergunta)) return false;
  if (!palavras.empty() && palavras.front() == "COMO") return false;
  // The added blank lets an entry match at the very start of the phrase as it does after any other
  // word.
  std::string b(1, ' ');
  b += s;
  for (std::string_view w : kPedido) {
    std::string alvo(1, ' ');
    alvo += w;
    alvo += ' ';
    // The last character of alvo is swapped for each allowed ending, so whole words match: "PODE,"
    // and "PODE?" are found, "PODEROSO" is not.
    for (char depois : {' ', '?', ','}) {
      alvo.back() = depois;
      if (b.find(alvo) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

// Upper-cases first, so the accent table needs only capitals: "Amanhã" becomes "AMANHÃ" and then
// "AMANHA".
std::string Normaliza(std::string_view frase) {
  std::string s = MaiusculasUnicode(Aparar(frase));
  if (s.find('\xC3') == std::string::npos) return s;  // every accented capital starts with C3
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    bool trocou = false;
    if (s[i] == '\xC3' && i + 1 < s.size()) {
      for (const auto& [acento, letra] : kAcentos) {
        // The first byte is already known to be C3, so the second one identifies the letter. An
        // entry with another first byte would need this test and the early return above changed as
        // well.
        if (s[i + 1] == acento[1]) {
          r += letra;
          ++i;
          trocou = true;
          break;
        }
      }
    }
    // An accented capital without an entry keeps its two bytes, and PalavrasDoNormal later splits
    // the word there: "SAGÜI" gives SAG and I.
    if (!trocou) r += s[i];
  }
  return r;
}

TStringArray Palavras(std::string_view frase) { return PalavrasDoNormal(Normaliza(frase)); }

bool EhPedido(std::string_view frase) {
  const std::string s = Normaliza(frase);
  return EhPedidoDoNormal(s, PalavrasDoNormal(s));
}

bool TemNegacao(std::string_view frase) {
  const TStringArray p = Palavras(frase);
  return Tem(p, "NAO") || Tem(p, "NEM");
}

// Takes words already normalised and returns the outfit's name, or an empty string when there is
// no dressing word or no known outfit. The tests run in order, so the first outfit matched wins.
std::string RoupaPedida(const TStringArray& p) {
  if (!TemAlguma(p, {"ROUPA", "VESTE", "VISTA", "VESTIR", "TROCA", "TROCAR", "POE", "COLOCA", "COLOCAR", "USA", "USAR",
                     "BOTA", "BOTAR"}))
    return {};
  // Words with other everyday uses count only beside ROUPA: "COLOCA ROUPA DE BANHO" gives "banho",
  // "USA O BANHO" gives nothing.
  const bool roupa = Tem(p, "ROUPA");
  if (Tem(p, "PIJAMA")) return "pijama";
  if (Tem(p, "FUTEBOL")) return "futebol";
  if (TemAlguma(p, {"ESPORTE", "ESPORTIVA"})) return "esporte";
  if (TemAlguma(p, {"UNIFORME", "ESTUDANTE", "COLEGIAL"})) return "uniforme";
  if (roupa && TemAlguma(p, {"ESTUDO", "ESCOLA", "ESTUDAR"})) return "uniforme";
  if (Tem(p, "BIQUINI") || (roupa && Tem(p, "BANHO"))) return "banho";
  if (roupa && Tem(p, "TRABALHO")) return "trabalho";
  if (roupa && Tem(p, "DIVERSAO")) return "diversao";
  if (roupa && TemAlguma(p, {"IOGA", "YOGA"})) return "ioga";
  return {};
}

bool PulaPulaPedido(const TStringArray& p) {
  if (Tem(p, "PULAPULA") || Tem(p, "TRAMPOLIM")) return true;
  if (Tem(p, "CAMA") && Tem(p, "ELASTICA")) return true;
  // Starts at 1 so that p[i - 1] exists. A hyphen splits words, so "PULA-PULA" arrives here as two
  // neighbours.
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i] == "PULA" && p[i - 1] == "PULA") return true;
  return false;
}

namespace {

// A rule on the whole phrase: when it holds, the phrase asks for `acao` (with
// the detail it found), or for nothing when `acao` is empty.
struct TRegraFrase {
  std::string_view acao;
  bool foraDaLoja;  // only when nothing is being bought
  // All rules share one detalhe, and AcaoPedida does not clear it between them, so a rule that
  // fails must leave it empty.
  bool (*vale)(const TStringArray& p, std::string& detalhe);
};

// The phrase rules in their order: the first that holds decides.
const TRegraFrase kRegrasDaFrase[] = {
    {"", false, [](const TStringArray& p, std::string&) { return Tem(p, "NAO") || Tem(p, "NEM"); }},
    // Good-night wishes are no order to sleep, unless told to go.
    {"", false,
     [](const TStringArray& p, std::string&) {
       return TemAlguma(p, {"DURMA", "DORME"}) && TemAlguma(p, {"BEM", "ANJOS", "ANJINHOS"}) && !Tem(p, "VAI");
     }},
    {"roupa", false,
     [](const TStringArray& p, std::string& detalhe) {
       detalhe = RoupaPedida(p);
       return !detalhe.empty();
     }},
    {"remedio", false,
     [](const TStringArray& p, std::string& detalhe) {
       if (!TemAlguma(p, {"INJECAO", "REMEDIO", "VACINA"}) ||
           !TemAlguma(p, {"TOMA", "TOMAR", "TOME", "USA", "APLICA", "PODE"}))
         return false;
       if (Tem(p, "AZUL"))
         detalhe = "azul";
       else if (Tem(p, "VERDE"))
         detalhe = "verde";
       else if (TemAlguma(p, {"VERMELHA", "VERMELHO"}))
         detalhe = "vermelha";
       // With no colour named the rule still holds, and detalhe stays empty.
       return true;
     }},
    {"renascer", false,
     [](const TStringArray& p, std::string&) {
       return TemAlguma(p, {"RENASCE", "RENASCER", "RENASCA", "REVIVE", "RESSUSCITA"}) ||
              (Tem(p, "VOLTA") && Tem(p, "VIVER"));
     }},
    // "bora tomar café da manhã?", "vamos jantar": a meal together is her eating.
    {"comer", false,
     [](const TStringArray& p, std::string&) {
       // "tem banana aí?" asks what there is; "vou almoçar" is his own meal.
       if (TemAlguma(p, {"TEM", "VOU", "TOMEI", "ALMOCEI", "JANTEI"})) return false;
       // CAFE needs MANHA to be a meal; "BORA TOMAR CAFE" fails here and is taken by the "beber"
       // rule that follows.
       return TemAlguma(p, {"BORA", "VAMOS", "VAMO", "HORA"}) &&
              (TemAlguma(p, {"ALMOCAR", "ALMOCO", "JANTAR", "JANTA", "LANCHAR", "LANCHE", "LANCHINHO"}) ||
               (Tem(p, "CAFE") && Tem(p, "MANHA")));
     }},
    {"beber", false,
     [](const TStringArray& p, std::string&) {
       // The empty test guards p[0]. TOMA and TOME count only as the first word, while BORA and
       // VAMOS count anywhere.
       return !p.empty() && (TemAlguma(p, {"BORA", "VAMOS", "VAMO"}) || Em(p[0], {"TOMA", "TOME"})) &&
              !TemAlguma(p, {"VOU", "TEM"}) && TemAlguma(p, {"CAFE", "CAFEZINHO"}) && !Tem(p, "MANHA");
     }},
    {"futebol", true,
     [](const TStringArray& p, std::string&) {
       // Runs before the verb table, so "JOGA BOLA" gives "futebol" and not "jogar".
       return TemAlguma(p, {"FUTEBOL", "BOLA", "BOLINHA", "FUTEBOLZINHO"}) &&
              TemAlguma(p, {"JOGA", "JOGAR", "JOGUE", "CHUTA", "CHUTAR", "CHUTE", "BATE", "BATER", "BORA", "VAMOS",
                            "BRINCA", "BRINCAR"});
     }},
    {"relaxar", true,
     [](const TStringArray& p, std::string&) {
       // No verb is asked for: naming the place is enough.
       return TemAlguma(p, {"SOFA", "SOFAZINHO", "POLTRONA"});
     }},
    {"esteira", true,
     [](const TStringArray& p, std::string&) {
       return TemAlguma(p, {"ESTEIRA", "ESTEIRINHA"});
     }},
    {"pula_pula", true, [](const TStringArray& p, std::string&) { return PulaPulaPedido(p); }},
};

// A word that asks for `acao` when one of `antes` comes right before it, one
// of `depois` right after it, or (with `abre`) it opens the phrase.
struct TRegraPalavra {
  // The table names its fields in the order declared here, as C++ demands of designated
  // initialisers; moving a field means reordering the entries too.
  TLista palavras;
  std::string_view acao;
  TLista antes;
  bool abre = false;
  bool foraDaLoja = false;  // only when nothing is being bought
  TLista depois = {};
};

// After the verbs, in their order, at each word of the phrase.
const TRegraPalavra kRegrasDaPalavra[] = {
    {.palavras = {"BANHO"}, .acao = "banho", .antes = {"TOMA", "TOMAR", "TOME", "PRO", "AO", "UM"}},
    {.palavras = {"BANHEIRO"}, .acao = "banheiro", .antes = {"VAI", "VA", "PRO", "AO", "IR", "USA", "USAR"}},
    {.palavras = {"XIXI"}, .acao = "banheiro", .antes = {"FAZ", "FAZER", "FACA"}},
    {.palavras = {"IOGA", "YOGA"},
     .acao = "ioga",
     .antes = {"FAZ", "FAZER", "FACA", "UMA", "UM", "PRATICA", "PRATICAR", "PRATIQUE", "PRA", "PRO", "TAL", "BORA",
               "VAMOS", "VAI"},
     .abre = true},
    {.palavras = {"BARRA", "BARRAS", "BARRINHA"},
     .acao = "barra",
     .antes = {"FAZ", "FAZER", "FACA", "UMA", "UMAS", "UNS", "BORA", "VAMOS", "PRATICA", "TREINA", "TREINAR"},
     .foraDaLoja = true,
     .depois = {"FIXA"}},
    {.palavras = {"RELAXA", "RELAXAR", "RELAXE"},
     .acao = "relaxar",
     .antes = {"VAI", "VA", "PODE", "QUER", "BORA", "VAMOS", "IR", "TENTA", "AGORA"},
     .abre = true},
};

// A verb, as an order ("dorme") or after a word that asks ("vai dormir").
bool VerboPedido(const TVerbo& v, std::string_view antes, bool inicio, bool comprando) {
  // "VAI DORMIR" passes because VAI is in kAuxiliar; "GOSTO DE DORMIR" fails because DE is not.
  if (v.infinitivo && !inicio && !Em(antes, kAuxiliar)) return false;
  // "teve um bebê", "o meu bebê": after an article or a possessive it is a noun.
  if (!v.infinitivo && Em(antes, {"UM", "UMA", "MEU", "MINHA", "SEU", "SUA", "TEU", "TUA", "DO", "DA", "NOSSO"}))
    return false;
  // While shopping, food verbs describe the goods, so the COME in "COMPRA PAO E COME" is ignored.
  const std::string_view a = v.acao;
  return !(comprando && (a == "comer" || a == "beber"));
}

}  // namespace

// Both outputs are cleared first and are still empty whenever the answer is false. On true, acao
// is set, and detalhe is filled only by the "roupa" and "remedio" rules.
bool AcaoPedida(std::string_view frase, std::string& acao, std::string& detalhe) {
  acao.clear();
  detalhe.clear();
  const std::string s = Normaliza(frase);
  const TStringArray p = PalavrasDoNormal(s);
  if (!EhPedidoDoNormal(s, p)) return false;

  const bool comprando = TemAlguma(p, kLoja);
  for (const TRegraFrase& regra : kRegrasDaFrase) {
    if (regra.foraDaLoja && comprando) continue;
    if (!regra.vale(p, detalhe)) continue;
    // A matching rule with no action stops the whole search, so "NAO VAI DORMIR" never reaches the
    // verbs.
    if (regra.acao.empty()) return false;
    acao = regra.acao;
    return true;
  }

  // antes is a reference, so the first word needs a lasting empty string to refer to. No list
  // holds an empty entry, so it matches none of them.
  static const std::string kVazio;
  // The leftmost matching word wins, and at each word verbs are tried before context rules: "SENTA
  // E COME" gives "sentar".
  for (size_t i = 0; i < p.size(); ++i) {
    const std::string& w = p[i];
    const std::string& antes = i == 0 ? kVazio : p[i - 1];
    for (const TVerbo& v : kVerbos) {
      if (w != v.palavra || !VerboPedido(v, antes, i == 0, comprando)) continue;
      acao = v.acao;
      return true;
    }
    for (const TRegraPalavra& regra : kRegrasDaPalavra) {
      if (!Em(w, regra.palavras) || (regra.foraDaLoja && comprando)) continue;
      // Lets the next word decide as well: "QUERO BARRA FIXA" gives "barra" though QUERO is not
      // among the words allowed before it. The size test keeps p[i + 1] in range.
      const bool seguinte = i + 1 < p.size() && Em(p[i + 1], regra.depois);
      if ((regra.abre && i == 0) || Em(antes, regra.antes) || seguinte) {
        acao = regra.acao;
        return true;
      }
    }
  }
  return false;
}

// Works on the words alone without calling EhPedido, so a question such as "LIMPA A CONVERSA?"
// counts as a request too.
bool LimpezaPedida(std::string_view frase) {
  const TStringArray p = Palavras(frase);
  if (p.empty()) return false;
  if (Tem(p, "NAO") || Tem(p, "NEM")) return false;
  if (TemAlguma(p, {"ENSINEI", "APRENDEU", "ENSINOU"})) return false;
  // The two verb groups differ in strength: the cleaning ones are enough in a phrase of one or two
  // words or beside TUDO, while APAGA and its kin need a word for the chat. "LIMPA" is accepted,
  // "APAGA A LUZ" and "LIMPA A MESA" are not.
  const bool limpar = TemAlguma(p, {"LIMPA", "LIMPAR", "LIMPE", "ZERA", "ZERAR", "RESETA", "RESETAR"});
  const bool recomecar = TemAlguma(p, {"APAGA", "APAGAR", "APAGUE", "RECOMECA", "RECOMECAR", "REINICIA"});
  if (p.size() <= 2 && limpar) return true;
  if ((limpar || recomecar) &&
      TemAlguma(p, {"CONVERSA", "CHAT", "MENSAGENS", "HISTORICO", "PAPO", "TELA", "CONVERSINHA"}))
    return true;
  if (limpar && Tem(p, "TUDO")) return true;
  // The limit of four words lets "COMECA UMA NOVA CONVERSA" in and keeps longer sentences that
  // merely mention a new conversation out.
  if (Tem(p, "NOVA") && Tem(p, "CONVERSA") && p.size() <= 4) return true;
  return false;
}

// Needs an opening or closing verb and at least one window word; otherwise it returns false with
// both outputs empty. janelas receives the names separated by blanks.
bool JanelaPedida(std::string_view frase, std::string& janelas, std::string& acao) {
  janelas.clear();
  acao.clear();
  const TStringArray p = Palavras(frase);
  if (Tem(p, "NAO") || Tem(p, "NEM")) return false;
  const bool abrir = TemAlguma(p, kAbrir);
  const bool fechar = TemAlguma(p, kFechar);
  if (!abrir && !fechar) return false;
  int contadas = 0;
  std::string_view unica;
  for (const TGrupoJanela& g : kJanelas) {
    if (!TemAlguma(p, g.palavras)) continue;
    if (!janelas.empty()) janelas += ' ';
    janelas += g.nome;
    unica = g.nome;
    ++contadas;
  }
  if (contadas == 0) return false;
  // Opening wins when both kinds of verb appear. "MOSTRA AS CONTAS E A LOJA" gives "abrir_varias"
  // with janelas "contas loja". Closing has its own action only for "barras" alone; otherwise
  // janelas tells which windows are meant.
  if (fechar && !abrir)
    acao = janelas == "barras" ? "fechar_barras" : "fechar_janela";
  else if (contadas == 1)
    acao = "abrir_" + std::string(unica);
  else
    acao = "abrir_varias";
  return true;
}

}  // namespace zelu

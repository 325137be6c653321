#include "core/mente/ZeluMente.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/comandos/ZeluComandos.h"
#include "core/comandos/ZeluTempo.h"
#include "core/mente/Comum.h"

namespace zelu {

using namespace mente;

namespace {

std::vector<TStringArray> Prefixos(std::initializer_list<const char*> frases) {
  std::vector<TStringArray> r;
  for (const char* f : frases) r.push_back(DividirEmBrancos(f));
  return r;
}

}  // namespace

const std::vector<TStringArray> PrefixosNomeDoPet =
    Prefixos({"SEU NOME VAI SER", "SEU NOME AGORA E", "SEU NOME SERA", "SEU NOME E", "VOU TE CHAMAR DE", "TE CHAMO DE",
              "VOCE VAI SE CHAMAR", "QUERO TE CHAMAR DE", "A PARTIR DE AGORA VOCE E"});

const std::vector<TStringArray> PrefixosNomeDoUsuario =
    Prefixos({"MEU NOME E", "EU ME CHAMO", "ME CHAMO", "PODE ME CHAMAR DE", "ME CHAMA DE", "EU SOU", "SOU O", "SOU A"});

namespace {

const TStringArray kNaoSaoNome = {
    "SEU",    "SUA",     "TEU",     "TUA",      "UM",       "UMA",    "MUITO",  "MUITA",   "TAO",     "BEM",   "MAL",
    "DE",     "DA",      "DO",      "NAO",      "SO",       "FELIZ",  "TRISTE", "CANSADO", "CANSADA", "LEGAL", "SEMPRE",
    "TAMBEM", "MESMO",   "ASSIM",   "MEIO",     "BEM",      "QUEM",   "FAVOR",  "FIM",     "MELHOR",  "PIOR",  "UNICO",
    "UNICA",  "CULPADO", "CULPADA", "PRIMEIRO", "PRIMEIRA", "ULTIMO", "ULTIMA", "MAIS",    "MENOS"};
// Said after a name, never a surname.
const TStringArray kNaoSaoSobrenome = {"PRAZER", "BLZ",   "BELEZA", "TUDO",  "OBRIGADO", "OBRIGADA", "VIU",
                                       "AQUI",   "TCHAU", "OI",     "OLA",   "KKK",      "KKKK",     "BEIJO",
                                       "BJS",    "BJO",   "AMIGA",  "AMIGO", "MUITO",    "MESMO",    "SIM"};
// "me chama de novo às 7", "me chama de manhã": an adverb or a time, not a name.
const TStringArray kTempoNaoENome = {"NOVO",  "NOVAMENTE", "VOLTA", "MANHA",   "MANHAZINHA", "TARDE", "TARDINHA",
                                     "NOITE", "MADRUGADA", "CEDO",  "CEDINHO", "AMANHA",     "HOJE",  "DEPOIS",
                                     "LOGO",  "AGORA",     "MAIS",  "AS",      "PRA",        "PARA",  "QUANDO",
                                     "SE",    "LA",        "AQUI",  "MEIA",    "MEIO",       "NOVE",  "DAQUI"};
// "eu sou professor", "eu sou casado": what he is, not what he is called.
const TStringArray kOQueEleE = {
    "PROFESSOR", "PROFESSORA", "MEDICO",     "MEDICA",    "ESTUDANTE",  "ENGENHEIRO", "ENGENHEIRA",  "ADVOGADO",
    "ADVOGADA",  "ENFERMEIRO", "ENFERMEIRA", "MOTORISTA", "VENDEDOR",   "VENDEDORA",  "PROGRAMADOR", "PROGRAMADORA",
    "CASADO",    "CASADA",     "SOLTEIRO",   "SOLTEIRA",  "BRASILEIRO", "BRASILEIRA", "ALUNO",       "ALUNA",
    "PAI",       "MAE",        "DONO",       "DONA",      "FA",         "NOVO",       "NOVA",        "VELHO",
    "VELHA",     "ESSE",       "ESSA",       "AQUELE",    "AQUELA",     "EU",         "SEU",         "TEU"};

const std::vector<TStringArray> kNaoGosto =
    Prefixos({"EU NAO GOSTO DE", "NAO GOSTO DE", "EU ODEIO", "ODEIO", "EU DETESTO", "DETESTO"});

const std::vector<TStringArray> kGosto =
    Prefixos({"EU GOSTO MUITO DE", "EU GOSTO DE", "GOSTO MUITO DE", "GOSTO DE", "EU AMO", "EU ADORO", "ADORO", "AMO",
              "MINHA COMIDA FAVORITA E", "MINHA COMIDA PREFERIDA E", "MINHA COR FAVORITA E", "MINHA BEBIDA FAVORITA E",
              "MEU JOGO FAVORITO E", "MINHA MUSICA FAVORITA E", "MEU FILME FAVORITO E"});

const TStringArray kArtigos = {"O", "A", "OS", "AS", "UM", "UMA"};
const TStringArray kFimDoGosto = {"E", "MAS", "PORQUE", "QUE", "POIS", "MUITO", "DEMAIS", "TAMBEM"};
const TStringArray kCancelaGosto = {"VOCE", "TE", "TU", "CONTIGO", "ELA", "SUA", "SEU"};

struct TAcaoPergunta {
  const char* acao;
  const char* pergunta;
};
const TAcaoPergunta kAcoes[] = {
    {"dormir", "p_sono"},        {"acordar", "p_sono"},    {"sentar", "p_fazendo"},   {"estudar", "p_experiencia"},
    {"trabalhar", "p_dinheiro"}, {"jogar", "p_humor"},     {"banho", "p_banho"},      {"banheiro", "p_banheiro"},
    {"comer", "p_fome"},         {"beber", "p_sede"},      {"comprar", "p_dinheiro"}, {"remedio", "p_saude"},
    {"roupa", "p_roupa"},        {"renascer", "p_saude"},  {"ioga", "p_fazendo"},     {"futebol", "p_fazendo"},
    {"barra", "p_fazendo"},      {"relaxar", "p_fazendo"}, {"esteira", "p_fazendo"},  {"pula_pula", "p_fazendo"}};

const TStringArray kAssuntosDeTempo = {
    "criar_timer", "criar_lembrete", "lembrete_quando", "desligar", "desligar_sim", "desligar_cancela", "sair"};

const TStringArray kNuncaLembrados = {"",        "sim",    "nao",     "duvida",  "duvida_nao", "nao_entendi",
                                      "por_que", "e_voce", "e_agora", "repetir", "corrigir"};

const std::pair<const char*, const char*> kEVoce[] = {{"usuario_triste", "p_humor"},
                                                      {"usuario_feliz", "p_humor"},
                                                      {"tedio", "p_humor"},
                                                      {"motivacao", "p_humor"},
                                                      {"usuario_cansado", "p_sono"},
                                                      {"usuario_fome", "p_fome"},
                                                      {"usuario_sede", "p_sede"},
                                                      {"usuario_trabalhando", "p_fazendo"},
                                                      {"usuario_estudando", "p_experiencia"},
                                                      {"usuario_comendo", "p_fome"},
                                                      {"meu_nome", "p_nome"},
                                                      {"p_meu_nome", "p_nome"},
                                                      {"usuario_saudade", "p_amigos"},
                                                      {"usuario_gosta", "p_gosta"},
                                                      {"usuario_nao_gosta", "p_gosta"},
                                                      {"p_meu_gosto", "p_gosta"},
                                                      {"usuario_aniversario", "p_idade"},
                                                      {"oi", "p_como_esta"},
                                                      {"bom_dia", "p_como_esta"},
                                                      {"boa_tarde", "p_como_esta"},
                                                      {"boa_noite", "p_como_esta"},
                                                      {"carinho", "p_gosta_de_mim"},
                                                      {"usuario_doente", "p_saude"},
                                                      {"usuario_bravo", "p_humor"},
                                                      {"usuario_medo", "p_humor"},
                                                      {"usuario_conquista", "p_experiencia"}};

// What the user tells about himself, or a mere reaction, is a new subject, not
// the phrase before it said again.
bool PodeReformular(const std::string& intencao) {
  static const TStringArray kNovoAssunto = {"tedio",    "riso",     "insulto", "elogio", "carinho",
                                            "obrigado", "desculpa", "sim",     "nao",    "papo_futebol"};
  return !ComecaCom(intencao, "usuario_") && !EstaEm(kNovoAssunto, intencao);
}

// A question is said again as a question, a request as a request: "qual é a
// capital da França?" followed by "vai pra caminha" is no restatement.
bool EhPergunta(std::string_view frase) {
  static const TStringArray kPalavrasDePergunta = {"QUAL",   "QUAIS",  "QUE",    "QUEM",    "COMO",    "ONDE",
                                                   "QUANDO", "QUANTO", "QUANTA", "QUANTOS", "QUANTAS", "CADE",
                                                   "PORQUE", "POR",    "SERA",   "O"};
  const TStringArray palavras = Separar(frase);
  if (palavras.empty()) return false;
  if (EstaEm(palavras, "?")) return true;
  // "o que ...", "por que ..." without the mark; a lone "o" or "por" starts no question.
  if ((palavras[0] == "O" || palavras[0] == "POR") && (palavras.size() < 2 || palavras[1] != "QUE")) return false;
  return EstaEm(kPalavrasDePergunta, palavras[0]);
}

const char* PerguntaDaAcao(std::string_view acao) {
  for (const auto& a : kAcoes)
    if (acao == a.acao) return a.pergunta;
  return nullptr;
}

// The words of a phrase as typed, for names and tastes, with their canonical forms.
struct TPalavrasDigitadas {
  TStringArray digitadas;
  TStringArray canonicas;
  std::vector<bool> aposPontuacao;  // a comma, a stop or the like came before this word
};

TPalavrasDigitadas PalavrasDigitadas(std::string_view frase) {
  TPalavrasDigitadas p;
  std::string atual;
  bool pontuacao = false;
  auto fechar = [&] {
    while (!atual.empty() && atual.back() == '-') atual.pop_back();
    if (atual.empty()) return;
    p.canonicas.push_back(Normalizar(atual));
    p.digitadas.push_back(std::move(atual));
    p.aposPontuacao.push_back(pontuacao);
    pontuacao = false;
    atual.clear();
  };
  for (char ch : frase) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128 ||
        (c == '-' && !atual.empty() && atual.back() != '-')) {
      atual += ch;  // "segunda-feira" and "pula-pula" stay one word
    } else {
      fechar();
      if (c != ' ' && c != '\t') pontuacao = true;
    }
  }
  fechar();
  return p;
}

// Calendar questions, answered from the clock: the section that answers, or
// empty. "que dia é hoje?", "e amanhã é que dia?", "que ano é esse?",
// "em que mês a gente tá", "quanto falta pro natal?".
std::string PerguntaDeCalendario(std::string_view frase) {
  static const char* const kHoje[] = {
      " QUE DIA E HOJE ",     " QUE DIA HOJE ",       " QUAL E A DATA ",        " QUAL A DATA ",
      " QUE DATA E HOJE ",    " DATA DE HOJE ",       " HOJE E QUE DIA ",       " HOJE E DIA DE QUE ",
      " QUE DIA DA SEMANA ",  " QUAL DIA DA SEMANA ", " QUAL E O DIA DE HOJE ", " QUAL O DIA DE HOJE ",
      " QUE DIA QUE E HOJE ", " HOJE E DIA QUANTO ",  " DIA QUANTO HOJE ",      " ESTAMOS EM QUE DIA ",
      " QUE DIA ESTAMOS ",    " QUE DIA E ? ",        " HOJE E QUE DATA ",      " QUE DIA A GENTE ",
      " QUE DIA E $ ",        " DIA DO MES ",         " QUE DIA NOS ",          " QUE DIA TA ",
      " QUE DIA E AGORA ",    " QUE DIA AGORA "};
  static const char* const kDia[] = {" QUE DIA ",  " QUAL DIA ",    " DIA QUANTO ",
                                     " QUE DATA ", " QUAL A DATA ", " QUAL E A DATA "};
  static const char* const kAno[] = {" QUE ANO ",      " QUAL ANO ",    " QUAL O ANO ",
                                     " QUAL E O ANO ", " ANO E ESSE ",  " ANO E ESTE ",
                                     " ANO ESTAMOS ",  " ANO A GENTE ", " ANO QUE ESTAMOS "};
  static const char* const kMes[] = {" QUE MES ",    " QUAL MES ",    " QUAL O MES ", " QUAL E O MES ",
                                     " MES E ESSE ", " MES ESTAMOS ", " MES A GENTE "};
  static const char* const kNatal[] = {" QUANTO FALTA ", " QUANTOS DIAS ", " QUANDO ",   " QUE DIA ",   " CAI ",
                                       " FALTA ",        " FALTAM ",       " QUAL DIA ", " DIA QUANTO "};
  std::string n = " " + Normalizar(frase) + " $ ";
  auto tem = [&n](const auto& padroes) {
    for (const char* p : padroes)
      if (n.find(p) != std::string::npos) return true;
    return false;
  };
  // "sexta é natal, né?": which weekday it falls on.
  static const char* const kSemanaNatal[] = {" DOMINGO ", " SEGUNDA ", " TERCA ", " QUARTA ",
                                             " QUINTA ",  " SEXTA ",   " SABADO "};
  if (n.find(" NATAL ") != std::string::npos) return tem(kNatal) || tem(kSemanaNatal) ? "p_natal" : "";
  if (n.find(" ANO NOVO ") != std::string::npos || n.find(" REVEILLON ") != std::string::npos ||
      n.find(" VIRADA ") != std::string::npos)
    return tem(kNatal) ? "p_ano_novo" : "";
  if (n.find(" MEU ANIVERSARIO ") != std::string::npos &&
      (tem(kNatal) || n.find(" PARA O MEU ") != std::string::npos || n.find(" E O MEU ") != std::string::npos))
    return "p_aniversario_usuario";
  if (n.find(" DEPOIS DE AMANHA ") != std::string::npos && (tem(kDia) || n.find(" E DIA ") != std::string::npos))
    return "p_data_depois";
  if (n.find(" AMANHA E DIA ") != std::string::npos) return "p_data_amanha";
  if (n.find(" ONTEM ") != std::string::npos && (tem(kDia) || n.find(" ONTEM FOI DIA ") != std::string::npos))
    return "p_data_ontem";
  if (n.find(" HOJE E DIA ") != std::string::npos) return "p_data";
  if (n.find(" AMANHA ") != std::string::npos && n.find(" DEPOIS DE AMANHA ") == std::string::npos && tem(kDia))
    return "p_data_amanha";
  if (n.find(" ANO NOVO ") == std::string::npos && tem(kAno)) return "p_ano";
  if (n.find(" DIA DO MES ") == std::string::npos && tem(kMes)) return "p_mes";
  if (tem(kHoje)) return "p_data";
  return {};
}

// "que dia da semana cai o dia 20?", "dia 5 é que dia?": the day of the month
// asked about, or 0; `mes` gets the month when one is named ("dia 15 de março").
int DiaDoMesPerguntado(const TStringArray& p, int& mes) {
  static const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                       "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  mes = 0;
  std::string n = " ";
  for (const std::string& w : p) n += w + " ";
  const bool semana = n.find(" DIA DA SEMANA ") != std::string::npos || n.find(" CAI ") != std::string::npos ||
                      n.find(" E QUE DIA ") != std::string::npos;
  if (!semana || n.find(" NATAL ") != std::string::npos) return 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i] != "DIA") continue;
    const std::string& w = p[i + 1];
    if (w.empty() || w.size() > 2 || !std::all_of(w.begin(), w.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      continue;
    const int d = std::atoi(w.c_str());
    if (i + 3 < p.size() && p[i + 2] == "DE")
      for (int m = 0; m < 12; ++m)
        if (p[i + 3] == kMeses[m]) mes = m + 1;
    if (d >= 1 && d <= 31) return d;
  }
  return 0;
}

int DiasDoMes(int ano, int mes) {
  static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  return kDias[(mes - 1) % 12];
}

// "feliz natal!", "feliz ano novo": her wishes back.
std::string VotosDeFesta(std::string_view frase) {
  const std::string n = " " + Normalizar(frase) + " ";
  if (n.find(" FELIZ NATAL ") != std::string::npos || n.find(" BOAS FESTAS ") != std::string::npos ||
      n.find(" FELIZ ANO NOVO ") != std::string::npos || n.find(" FELIZ ANO ") != std::string::npos ||
      n.find(" FELIZ PASCOA ") != std::string::npos || n.find(" PROSPERO ANO NOVO ") != std::string::npos)
    return "festas";
  return {};
}

bool PerguntaDePreco(std::string_view frase) {
  static const char* const kPadroes[] = {" QUANTO CUSTA ",   " QUANTO E ", " QUANTO ESTA ", " QUAL O PRECO ",
                                         " QUAL E O PRECO ", " PRECO D ",  " QUANTO SAI ",  " QUANTO CUSTAM "};
  const std::string n = " " + Normalizar(frase) + " ";
  for (const char* p : kPadroes)
    if (n.find(p) != std::string::npos) return true;
  return false;
}

// "responda que é minha fruta preferida": reported speech, said in her voice as
// "É sua fruta preferida". A quoted answer is said as it was written.
std::string RespostaNaVozDela(const std::string& y) {
  const TStringArray palavras = DividirEmBrancos(y);
  if (palavras.size() < 2 || MinusculasAscii(palavras[0]) != "que") return y;
  return PrimeiraMaiuscula(NaVozDela(Aparado(std::string_view(y).substr(y.find(palavras[0]) + 3))));
}

bool TemDigito(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool TerminaEmPergunta(std::string_view frase) {
  std::string_view t = Aparar(frase);
  return !t.empty() && t.back() == '?';
}

bool TemLetra(std::string_view s) {
  return !Normalizar(s).empty() && std::any_of(s.begin(), s.end(), [](char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC3 && c <= 0xC5);
  });
}

// Swear words and insults: never a lesson, never an offer.
bool TemPalavrao(const TStringArray& palavras) {
  static const TStringArray kPalavroes = {
      "FERRAR", "FERRA",  "MERDA",   "PORRA",    "CARALHO",  "BOSTA",    "IDIOTA",      "BURRA",   "BURRO",
      "OTARIA", "OTARIO", "IMBECIL", "ESTUPIDA", "ESTUPIDO", "INUTIL",   "IMPRESTAVEL", "LIXO",    "FDP",
      "VSF",    "TNC",    "CU",      "BABACA",   "CRETINA",  "DESGRACA", "DESGRACADA",  "INFERNO", "PQP",
      "ODEIO",  "CHATA",  "FEIA",    "BESTA",    "BOBA",     "OTARIA",   "CORNO",       "PUTA",    "VTNC"};
  for (const std::string& w : palavras)
    if (EstaEm(kPalavroes, w)) return true;
  return false;
}

// "vai se ferrar", "vai tomar no cu": an insult, whatever verb it holds.
bool InsultoDito(const TStringArray& p) {
  static const char* const kFrases[] = {" VAI SE FERRAR ",
                                        " VAI TOMAR NO ",
                                        " VAI A MERDA ",
                                        " VAI PRO INFERNO ",
                                        " VAI PARA O INFERNO ",
                                        " VAI SE LASCAR ",
                                        " VAI CATAR COQUINHO ",
                                        " VSF ",
                                        " TNC ",
                                        " VTNC ",
                                        " SE FERRA ",
                                        " VAI SE DANAR ",
                                        " VAI SE CATAR ",
                                        " VAI TE CATAR ",
                                        " VAI PASTAR ",
                                        " VAI SE FODER ",
                                        " CALA A BOCA ",
                                        " CALA BOCA ",
                                        " SOME DAQUI "};
  std::string n = " ";
  for (const std::string& w : p) n += w + " ";
  for (const char* f : kFrases)
    if (n.find(f) != std::string::npos) return true;
  return false;
}

// Words the user calls her by: address, never a step or a taste.
bool EhApelido(const std::string& w) {
  static const TStringArray kApelidos = {
      "DORMINHOCA", "PREGUICOSA", "FOFA",     "FOFINHA",  "LINDA",   "LINDINHA",  "QUERIDA", "QUERIDINHA", "AMOR",
      "AMORZINHO",  "BEBE",       "GATINHA",  "PRINCESA", "FLOR",    "FLORZINHA", "MOCA",    "MENINA",     "BICHINHO",
      "BICHINHA",   "PET",        "GULOSA",   "NENEM",    "DOCINHO", "XUXU",      "CHUCHU",  "AMIGA",      "AMIGUINHA",
      "BOBINHA",    "PEQUENA",    "COISINHA", "FOFURA",   "MOZAO",   "MOZINHO",   "ANJO"};
  return EstaEm(kApelidos, w);
}

// What the user's own plan is answered with.
const char* AssuntoDoPlanoDele(const std::string& acao, const TStringArray& p) {
  static const TStringArray kDespedida = {"TCHAU", "XAU", "FLW", "FALOU", "BYE", "FUI", "INTE"};
  static const TStringArray kDepoisDeAte = {"MAIS", "LOGO", "AMANHA", "DEPOIS", "JA", "BREVE"};
  for (size_t i = 0; i < p.size(); ++i)  // "até mais", but not "até tarde"
    if (EstaEm(kDespedida, p[i]) || (p[i] == "ATE" && i + 1 < p.size() && EstaEm(kDepoisDeAte, p[i + 1])))
      return "tchau";
  if (acao == "dormir")  // "não consigo dormir" is no plan but a sleepless night
    return EstaEm(p, "NAO") ? "usuario_sem_sono" : "usuario_vai_dormir";
  if (acao == "trabalhar") return "usuario_trabalhando";
  if (acao == "estudar") return "usuario_estudando";
  if (acao == "comer") return "usuario_comendo";
  return "usuario_ja_volto";
}

// "dorme bem", "bons sonhos": a wish for her sleep, not an order.
bool BoaNoiteParaEla(const TStringArray& p) {
  static const TStringArray kBem = {"BEM", "ANJOS", "ANJINHOS", "GOSTOSO", "GOSTOSINHO", "BASTANTE"};
  if (EstaEm(p, "VAI") || EstaEm(p, "NAO") || p.size() > 7) return false;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if ((p[i] == "DORME" || p[i] == "DURMA") && EstaEm(kBem, p[i + 1])) return true;
    if ((p[i] == "DORME" || p[i] == "DURMA") && p[i + 1] == "COM" && i + 3 < p.size() && EstaEm(kBem, p[i + 3]))
      return true;
    if ((p[i] == "BONS" || p[i] == "BOM") && (p[i + 1] == "SONHOS" || p[i + 1] == "SONO")) return true;
  }
  return false;
}

// "pq vc não vai trabalhar?": the action she is asked why she does not do, or empty.
std::string PorQueNao(const TStringArray& p) {
  static const TStringArray kPorque = {"PQ", "PORQUE", "PORQ", "PRQ", "POQ", "PQ?"};
  size_t i = 0;
  if (i < p.size() && (p[i] == "MAS" || p[i] == "E")) ++i;
  if (i + 1 < p.size() && p[i] == "POR" && p[i + 1] == "QUE")
    i += 2;
  else if (i < p.size() && EstaEm(kPorque, p[i]))
    ++i;
  else
    return {};
  if (!EstaEm(p, "NAO")) return {};
  std::string resto;
  for (size_t k = i; k < p.size(); ++k)
    if (p[k] != "NAO" && p[k] != "?" && p[k] != "E") resto += p[k] + " ";
  std::string acao, detalhe;
  if (!AcaoPedida(resto, acao, detalhe)) return {};
  return acao;
}

// "não vai dormir agora não", "não, não come isso": the action the network
// read is the one he says she must not do (in no clause said without "não").
bool AcaoNegada(const TStringArray& clausulas, const std::string& acao) {
  bool negada = false, pedida = false, negacao = false;
  for (const std::string& clausula : clausulas) {
    const TStringArray p = Separar(clausula);
    const bool nao = EstaEm(p, "NAO") || EstaEm(p, "NEM");
    negacao = negacao || nao;
    std::string sem;
    for (const std::string& w : p)
      if (w != "NAO" && w != "NEM") sem += w + " ";
    std::string a, d;
    if (!AcaoPedida(sem, a, d) || a != acao) continue;
    (nao ? negada : pedida) = true;
  }
  if (pedida) return false;
  // A verb the rules do not know ("não vai pra caminha não"): one clause, negated.
  return negada || (negacao && clausulas.size() == 1);
}

// "tchau", "até mais", "beijo": a goodbye said in words.
bool Despedida(const TStringArray& p) {
  static const TStringArray kAdeus = {"TCHAU",  "XAU", "FLW", "FALOU", "BYE", "INTE", "BEIJO",
                                      "BEIJOS", "BJS", "BJ",  "ADEUS", "FUI", "FUUI", "TCHAUZINHO"};
  for (size_t i = 0; i < p.size(); ++i)
    if (EstaEm(kAdeus, p[i]) ||
        (p[i] == "ATE" && i + 1 < p.size() && EstaEm({"MAIS", "LOGO", "AMANHA", "DEPOIS", "JA"}, p[i + 1])))
      return true;
  return false;
}

// The tone of news he tells: "triste" (someone in hospital, a pet that ran
// away), "feliz" (a birth, a pass), "plano" (where he is going), or empty.
std::string TomDaNoticia(const TStringArray& p) {
  static const TStringArray kTriste = {
      "HOSPITAL", "INTERNADO", "INTERNADA", "UTI",      "MORREU",     "MORRERAM",   "FALECEU",    "FALECIDO",
      "FUGIU",    "SUMIU",     "PERDI",     "PERDEU",   "ACIDENTE",   "DEMITIDO",   "DEMITIDA",   "DESEMPREGADO",
      "BRIGUEI",  "BRIGOU",    "BRIGAMOS",  "TERMINOU", "TERMINAMOS", "ROUBARAM",   "ASSALTADO",  "ASSALTADA",
      "MACHUCOU", "MACHUQUEI", "CIRURGIA",  "OPERADO",  "OPERADA",    "CHORANDO",   "ENTERRO",    "VELORIO",
      "REPROVEI", "REPROVOU",  "PIOROU",    "QUEBROU",  "QUEBREI",    "ATROPELADO", "ATROPELADA", "ESPORRO",
      "BRONCA",   "GRITOU",    "XINGOU",    "HUMILHOU", "DEMITIU",    "MALTRATOU",  "SEPAREI",    "SEPARAMOS",
      "TRAIU",    "TRAIDO",    "TRAIDA",    "ROUBADO",  "ROUBADA"};
  static const TStringArray kFeliz = {"NASCEU",     "NASCERAM",   "FILHOTES", "FILHOTINHOS", "CASAR",     "CASOU",
                                      "NOIVOU",     "NOIVAMOS",   "PASSEI",   "PASSOU",      "GANHOU",    "GANHEI",
                                      "GANHAMOS",   "APROVADO",   "APROVADA", "PROMOVIDO",   "PROMOVIDA", "PROMOCAO",
                                      "FORMOU",     "FORMEI",     "GRAVIDA",  "MELHOROU",    "CURADO",    "CURADA",
                                      "ADOTEI",     "ADOTAMOS",   "CONSEGUI", "CONSEGUIU",   "VOLTOU",    "CHEGOU",
                                      "CONTRATADO", "CONTRATADA", "ACHEI",    "COMPREI",     "AUMENTO",   "TIREI"};
  static const TStringArray kSaindo = {"SAINDO", "INDO", "INDOO"};
  // "meu chefe é um chato": a complaint, to be heard out, not mourned.
  static const TStringArray kChato = {"CHATO",   "CHATA",    "CHATOS",     "CHATAS",     "INSUPORTAVEL", "IRRITANTE",
                                      "CHATICE", "SACO",     "ESTRESSADO", "ESTRESSADA", "ESTRESSANTE",  "PESSIMO",
                                      "PESSIMA", "HORRIVEL", "CHATEADO",   "CHATEADA",   "IRRITADO",     "IRRITADA"};
  if (EstaEm(p, "NAO")) return {};
  for (const std::string& w : p)
    if (EstaEm(kTriste, w)) return "triste";
  for (const std::string& w : p)
    if (EstaEm(kChato, w)) return "chato";
  for (size_t i = 0; i + 1 < p.size(); ++i)  // "terminei com ela", not "terminei o TCC"
    if ((p[i] == "TERMINEI" || p[i] == "TERMINAMOS") && p[i + 1] == "COM") return "triste";
  for (size_t i = 0; i < p.size(); ++i)
    if (EstaEm(kFeliz, p[i]) ||
        (p[i] == "MELHOR" && i > 0 && EstaEm({"TA", "ESTA", "FICOU", "JA", "BEM", "MUITO"}, p[i - 1])))
      return "feliz";
  for (size_t i = 0; i < p.size(); ++i)
    if (EstaEm({"VOU", "VAMOS", "IREI"}, p[i]) || EstaEm(kSaindo, p[i])) return "plano";
  for (const std::string& w : p)
    if (w == "VAI" || w == "VAO") return "plano_de_outro";  // "meus pais vão viajar"
  return {};
}

// "dormiu bem?", "como você dormiu?", "descansou bem essa noite?".
bool PerguntaDoSono(const TStringArray& p) {
  if (!EstaEm(p, "?") && !(p.size() > 0 && p[0] == "COMO")) return false;
  if (EstaEm(p, "EU") || EstaEm(p, "MEU") || EstaEm(p, "MINHA")) return false;
  for (size_t i = 0; i < p.size(); ++i)
    if (EstaEm({"DORMIU", "DESCANSOU", "DORMISTE"}, p[i])) return true;
  return false;
}

// A statement of the user about himself or someone of his, not a question
// and not said to her.
bool NoticiaDele(std::string_view frase) {
  static const TStringArray kDela = {"VOCE", "TE", "TU", "TUA", "SUA", "SEU", "CONTIGO", "VOCES", "TEU"};
  static const TStringArray kDele = {"MEU", "MINHA", "MEUS", "MINHAS", "EU", "COMIGO"};
  static const TStringArray kVerbosDele = {"ESTOU", "VOU", "TENHO", "FUI", "ESTAVA", "PRECISO", "ACHO", "COMPREI"};
  if (TerminaEmPergunta(frase) || EhPergunta(frase) || !EhPedido(frase)) return false;
  const TStringArray p = Separar(frase);
  if (p.empty()) return false;
  // "hj à noite vou sair": his verb after a word of time.
  bool dele = EstaEm(kVerbosDele, p[0]);
  for (size_t i = 1; i < p.size() && i < 4 && !dele; ++i)
    dele = EstaEm({"VOU", "ESTOU", "FUI"}, p[i]) &&
           std::all_of(p.begin(), p.begin() + static_cast<long>(i), [](const std::string& w) {
             return EstaEm({"HOJE", "AMANHA", "AGORA", "DEPOIS", "A", "NOITE", "TARDE", "MANHA", "MAIS", "ENTAO",
                            "ACHO", "QUE", "E", ","},
                           w);
           });
  for (const std::string& w : p) {
    if (EstaEm(kDela, w)) return false;
    if (EstaEm(kDele, w)) dele = true;
  }
  return dele;
}

// Readings that answer something else than news told: questions about her,
// affection, her tricks, follow-ups.
bool EhNoticiaOuvida(const std::string& intencao) {
  static const TStringArray kOutras = {"carinho",        "elogio",   "dar_nome",   "e_agora", "repetir",
                                       "cantar",         "dancar",   "fazer_pose", "piada",   "p_ensinar",
                                       "p_gosta_de_mim", "esquecer", "corrigir"};
  if (intencao == "p_saude" || intencao == "p_meu_gosto") return false;  // "meu pai tá doente" has its own answer
  return ComecaCom(intencao, "p_") || EstaEm(kOutras, intencao);
}

// "meu irmão tá gripado": the phrase is about someone of his, not about her.
bool SobreAlguemDele(const TStringArray& p) {
  static const TStringArray kDela = {"VOCE", "TE", "TUA", "SUA", "CONTIGO", "TU"};
  if (p.empty()) return false;
  for (const std::string& w : p)
    if (EstaEm(kDela, w)) return false;
  // "hoje meu cachorro tá doente", "nossa, o meu pai...": talk words before it.
  static const TStringArray kAntes = {"HOJE", "ONTEM", "AGORA", "ENTAO", "NOSSA", "AI",    "POXA", "CARA", "MANO",
                                      "OLHA", "SABE",  "SABIA", "E",     "AH",    "GENTE", "A",    "O"};
  size_t i = 0;
  while (i + 1 < p.size() && i < 3 && EstaEm(kAntes, p[i])) ++i;
  return p[i] == "MINHA" || p[i] == "MEU" || p[i] == "MINHAS" || p[i] == "MEUS";
}

// "saudade da minha vó": someone else is missed, not her.
bool SaudadeDeOutro(const TStringArray& p) {
  static const TStringArray kDela = {"VOCE", "TE", "TUA", "SUA", "CONTIGO", "VC"};
  static const TStringArray kOutro = {"MINHA", "MEU", "MINHAS", "MEUS", "DELA", "DELE", "DA", "DO", "DAS", "DOS"};
  bool outro = false;
  for (const std::string& w : p) {
    if (EstaEm(kDela, w)) return false;
    if (EstaEm(kOutro, w)) outro = true;
  }
  return outro;
}

// "hoje é quinta ou sexta?", "amanhã é sábado?": the weekday asked about,
// answered by the date: "p_data", "p_data_amanha" or empty.
std::string PerguntaDoDiaDaSemana(const TStringArray& p) {
  static const TStringArray kSemana = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
  for (size_t i = 0; i + 2 < p.size(); ++i) {
    if ((p[i] != "HOJE" && p[i] != "AMANHA") || (p[i + 1] != "E" && p[i + 1] != "EH")) continue;
    if (i > 0 && p[i - 1] == "DE") continue;  // "depois de amanhã"
    if (EstaEm(kSemana, p[i + 2]) || (p[i + 2] == "DIA" && i + 3 < p.size() && p[i + 3] == "DE"))
      return p[i] == "HOJE" ? "p_data" : "p_data_amanha";
  }
  // "é quinta hoje?", "que dia da semana é amanhã?"
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (EstaEm(kSemana, p[i]) && (p[i + 1] == "HOJE" || p[i + 1] == "AMANHA") && EstaEm(p, "?"))
      return p[i + 1] == "HOJE" ? "p_data" : "p_data_amanha";
  if (EstaEm(p, "SEMANA") && EstaEm(p, "AMANHA") && (EstaEm(p, "QUE") || EstaEm(p, "QUAL")) && !EstaEm(p, "DEPOIS"))
    return "p_data_amanha";
  return {};
}

// "eu sou professor", "sou enfermeira", "eu sou casado": what he is, told.
bool OQueEleE(const TStringArray& p) {
  size_t k = !p.empty() && p[0] == "EU" ? 1 : 0;
  if (p.size() > k + 4 || k + 1 >= p.size() || p[k] != "SOU" || EstaEm(p, "?")) return false;
  const std::string& w = p[k + 1];
  static const TStringArray kEstados = {
      "CASADO",    "CASADA",     "SOLTEIRO",   "SOLTEIRA",   "DIVORCIADO",  "DIVORCIADA",  "VIUVO",
      "VIUVA",     "APOSENTADO", "APOSENTADA", "ADVOGADO",   "ADVOGADA",    "FORMADO",     "FORMADA",
      "ESTUDANTE", "MEDICO",     "MEDICA",     "ALUNO",      "ALUNA",       "PADEIRO",     "ARQUITETO",
      "ARQUITETA", "POLICIAL",   "BOMBEIRO",   "BOMBEIRA",   "VETERINARIO", "VETERINARIA", "PSICOLOGO",
      "PSICOLOGA", "DENTISTA",   "CHEF",       "COZINHEIRO", "COZINHEIRA",  "PEDREIRO",    "ELETRICISTA"};
  if (EstaEm(kEstados, w)) return true;
  for (const char* fim : {"OR", "ORA", "ISTA", "EIRO", "EIRA", "ANTE", "ENTE", "LOGO", "LOGA"})
    if (w.size() > std::strlen(fim) + 2 && w.compare(w.size() - std::strlen(fim), std::string::npos, fim) == 0)
      return !EstaEm({"MELHOR", "PIOR", "MAIOR", "MENOR", "CARENTE", "INOCENTE", "DIFERENTE", "INTELIGENTE", "DOENTE",
                      "CONTENTE", "QUENTE", "IMPORTANTE", "CHATO"},
                     w);
  return false;
}

// "vc come demais kkk", "você dorme muito": a remark on her ways, not an order.
bool JeitoDela(const TStringArray& p) {
  if (EstaEm(p, "?") || EstaEm(p, "NAO")) return false;
  for (size_t i = 0; i + 2 < p.size(); ++i) {
    if (p[i] != "VOCE" && p[i] != "TU") continue;
    std::string a, d;
    if (!AcaoPedida(p[i + 1], a, d) || a.empty()) continue;
    for (size_t j = i + 2; j < p.size() && j <= i + 4; ++j)
      if (EstaEm({"DEMAIS", "TANTO", "MUITO", "PACAS", "SEMPRE", "CARAMBA", "BASTANTE"}, p[j])) return true;
  }
  return false;
}

// Questions about her own life: what she did today, the present she wants,
// her favourites, her job, her fears. The section that answers, or empty.
std::string PerguntaDaVidaDela(const TStringArray& p) {
  if (!EstaEm(p, "?") && !(EstaEm(p, "QUAL") || EstaEm(p, "O QUE") || EstaEm(p, "QUE"))) return {};
  std::string n = " ";
  for (const std::string& w : p) n += w + " ";
  auto tem = [&n](const char* t) { return n.find(t) != std::string::npos; };
  const bool dela = tem(" VOCE ") || tem(" TU ") || tem(" SEU ") || tem(" SUA ") || tem(" TEU ") || tem(" TUA ");
  if (!dela || tem(" EU ") || tem(" MEU ") || tem(" MINHA ")) return {};
  const bool oQue = tem(" O QUE ") || tem(" QUE ") || tem(" QUAL ");
  if (tem(" FEZ ") && (oQue || tem(" HOJE ") || tem(" ONTEM ") || tem(" DE BOM "))) return "p_fez_hoje";
  if (tem(" PRESENTE ") && (oQue || tem(" QUER ") || tem(" GANHAR "))) return "p_presente";
  if (tem(" MEDO ") && oQue) return "p_medo";
  if ((tem(" TRABALHA ") || tem(" TRABALHO ") || tem(" EMPREGO ") || tem(" SERVICO ")) &&
      (tem(" COM O QUE ") || tem(" ONDE ") || tem(" QUAL ") || tem(" DE QUE ") || tem(" EM QUE ")))
    return "p_trabalho_dela";
  if (tem(" SALARIO ") || tem(" GANHA BEM ")) return "p_dinheiro";
  if (tem(" FAVORIT") || tem(" PREFERID") ||
      (oQue && (tem(" ESTILO ") || tem(" TIPO ") || tem(" MAIS GOSTA ") || tem(" GOSTA MAIS ") || tem(" PREFERE ")))) {
    static const std::pair<const char*, const char*> kFavoritos[] = {
        {" FRUTA", "p_favorito_fruta"},   {" COMIDA", "p_favorito_comida"},   {" COR ", "p_favorito_cor"},
        {" MUSICA", "p_favorito_musica"}, {" CANTOR", "p_favorito_musica"},   {" BANDA", "p_favorito_musica"},
        {" FILME", "p_favorito_filme"},   {" SERIE", "p_favorito_filme"},     {" DESENHO", "p_favorito_filme"},
        {" BEBIDA", "p_favorito_bebida"}, {" SUCO", "p_favorito_bebida"},     {" ANIMAL", "p_favorito_animal"},
        {" BICHO", "p_favorito_animal"},  {" ESPORTE", "p_favorito_esporte"}, {" JOGO", "p_favorito_jogo"}};
    for (const auto& [palavra, secao] : kFavoritos)
      if (tem(palavra)) return secao;
  }
  return {};
}

// "o que eu faço pra vc melhorar?", "como eu te ajudo?", "como faço pra vc voltar?": what she needs.
bool ComoAjudarEla(const TStringArray& p) {
  std::string n = " ";
  for (const std::string& w : p) n += w + " ";
  auto tem = [&n](const char* t) { return n.find(t) != std::string::npos; };
  if (!tem(" ? ") && !tem(" O QUE ") && !tem(" COMO ")) return false;
  if (tem(" COMO TE AJUDO ") || tem(" COMO EU TE AJUDO ") || tem(" COMO POSSO TE AJUDAR ") ||
      tem(" COMO EU POSSO TE AJUDAR "))
    return true;
  return (tem(" O QUE ") || tem(" COMO ")) && (tem(" FACO ") || tem(" FAZER ") || tem(" POSSO ") || tem(" TRAGO ")) &&
         (tem(" PARA VOCE ") || tem(" PARA TE ") || tem(" TE ")) &&
         (tem(" MELHORAR ") || tem(" MELHORA ") || tem(" SARAR ") || tem(" FICAR BEM ") || tem(" FICAR FELIZ ") ||
          tem(" SE SENTIR MELHOR ") || tem(" AJUDAR ") || tem(" VOLTAR ") || tem(" DE VOLTA ") || tem(" RENASCER "));
}

// "nossa, vc é engraçada", "amei essa roupa", "vc dança muito bem": praise.
bool ElogioDito(const TStringArray& p) {
  static const TStringArray kBoas = {"LINDA",    "LINDO",   "LINDINHA", "BONITA",      "BONITO",    "FOFA",
                                     "FOFINHA",  "FOFO",    "ESPERTA",  "INTELIGENTE", "ENGRACADA", "DIVERTIDA",
                                     "INCRIVEL", "DEMAIS",  "PERFEITA", "MARAVILHOSA", "GENIAL",    "CHEIROSA",
                                     "ESTILOSA", "QUERIDA", "LEGAL",    "SHOW",        "TOP",       "BOAZINHA",
                                     "CHIQUE",   "GATA",    "ARRASOU",  "LACROU"};
  static const TStringArray kAmei = {"AMEI", "ADOREI", "GOSTEI", "CURTI"};
  static const TStringArray kDela = {"ROUPA",  "ROUPINHA", "VESTIDO", "PIJAMA",   "UNIFORME", "CABELO", "LOOK",
                                     "SAPATO", "SORRISO",  "OLHOS",   "OLHINHOS", "ROSTO",    "JEITO",  "DANCA"};
  static const TStringArray kVestir = {"VESTE", "VISTA", "COLOCA", "COLOQUE", "BOTA", "TROCA", "TIRA", "POE", "USA"};
  if (p.empty() || EstaEm(p, "NAO") ||
      std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kVestir, w); }))
    return false;
  auto algum = [&p](const TStringArray& lista) {
    return std::any_of(p.begin(), p.end(), [&](const std::string& w) { return EstaEm(lista, w); });
  };
  if (algum(kDela) && (algum(kBoas) || algum(kAmei))) return true;
  if (EstaEm(p, "?")) return false;
  for (size_t i = 0; i + 2 < p.size(); ++i) {
    if (p[i] != "VOCE" && p[i] != "TU") continue;
    size_t k = i + 1;
    if (!EstaEm({"E", "EH", "ESTA", "FICOU"}, p[k])) {
      // "vc dança muito bem": something she does, well.
      std::string a, d;
      return (AcaoPedida(p[k], a, d) || EstaEm({"DANCA", "CANTA", "FALA", "DESENHA", "ESCREVE", "JOGA"}, p[k])) &&
             (EstaEm(p, "BEM") || EstaEm(p, "DIREITINHO")) && !EstaEm(p, "MAL");
    }
    ++k;
    while (k < p.size() && EstaEm({"MUITO", "TAO", "MUITA", "MESMO", "SUPER", "BEM", "UMA", "A", "MAIS"}, p[k])) ++k;
    if (k < p.size() && (EstaEm(kBoas, p[k]) || p[k] == "MELHOR" || p[k] == "AMOR")) return true;
  }
  return false;
}

// A weekday named in a calendar question: "depois de amanhã é sexta?" asks
// whether (`dias` 0, 1 or 2 from today, `semana` the weekday, 0 for Sunday),
// "que dia cai quinta?" asks the date (`dias` -1). False when it is neither.
bool SemanaPerguntada(const TStringArray& p, int& dias, int& semana) {
  static const TStringArray kSemana = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
  semana = -1;
  for (const std::string& w : p) {
    std::string base = w;
    if (const size_t h = base.find("-FEIRA"); h != std::string::npos) base.erase(h);
    for (int i = 0; i < 7; ++i)
      if (base == kSemana[i]) {
        if (semana >= 0 && semana != i) return false;  // "segunda ou terça?"
        semana = i;
      }
  }
  if (semana < 0 || !EstaEm(p, "?") || EstaEm(p, "NAO")) return false;
  std::string n = " ";
  for (const std::string& w : p) n += w + " ";
  // "quinta é dia 24?": the date of that weekday is the answer.
  bool diaDito = false;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (p[i] == "DIA" && !p[i + 1].empty() && p[i + 1][0] >= '0' && p[i + 1][0] <= '9') diaDito = true;
  const bool depois = n.find(" DEPOIS DE AMANHA ") != std::string::npos;
  const bool amanha = !depois && EstaEm(p, "AMANHA");
  const bool hoje = EstaEm(p, "HOJE");
  if (diaDito && !depois && !amanha && !hoje) {
    dias = -1;
    return true;
  }
  if (diaDito) return false;
  if (depois || amanha || hoje) {
    if (static_cast<int>(depois) + static_cast<int>(amanha) + static_cast<int>(hoje) > 1) return false;
    // Only "X é sexta?" and "é sexta X?": "amanhã vai fazer sol na sexta?" is not one.
    if (!EstaEm(p, "E") && !EstaEm(p, "EH") && !EstaEm(p, "CAI")) return false;
    if (p.size() > 8) return false;
    dias = depois ? 2 : amanha ? 1 : 0;
    return true;
  }
  for (const char* f : {" QUE DIA ", " QUAL DIA ", " DIA QUANTO ", " QUE DATA ", " QUAL A DATA ", " DIA E "})
    if (n.find(f) != std::string::npos) {
      dias = -1;
      return true;
    }
  return false;
}

// "o que você tem?", "q q vc tem?", "tá sentindo o quê?": how she feels.
bool PerguntaDoQueEla(const TStringArray& p) {
  TStringArray w;
  for (const std::string& x : p)
    if (x != "?" && x != "!" && x != "AI" && x != "HOJE" && x != "AFINAL" && x != "ENTAO") w.push_back(x);
  if (w.size() < 3 || w.size() > 6) return false;
  const std::string& ult = w.back();
  const bool dela = EstaEm(w, "VOCE") || EstaEm(w, "TU") || EstaEm(w, "CONTIGO") || EstaEm(w, "CNTG");
  if (!dela) return false;
  // "o que você tem?", not "que idade você tem?": the "que" asks the thing she has.
  for (size_t i = 1; ult == "TEM" && i < w.size(); ++i)
    if ((w[i] == "VOCE" || w[i] == "TU") && w[i - 1] == "QUE") return true;
  if ((ult == "SENTINDO" || ult == "SENTE") && EstaEm(w, "QUE")) return true;
  // "aconteceu alguma coisa com você?", "o que houve com você?"
  return (EstaEm(w, "HOUVE") || EstaEm(w, "ACONTECEU")) &&
         (w[w.size() - 2] == "COM" || EstaEm({"CONTIGO", "CNTG"}, ult));
}

// "pq vc morreu?", "pq vc tá dormindo até agora?", "por que você ficou
// doente?": why she is as she is. The section with her reason, or empty.
std::string PorQueEla(const TStringArray& p) {
  size_t i = 0;
  if (i < p.size() && (p[i] == "MAS" || p[i] == "E")) ++i;
  if (i + 1 < p.size() && p[i] == "POR" && p[i + 1] == "QUE")
    i += 2;
  else if (i < p.size() && (p[i] == "PORQUE" || p[i] == "PORQUE?"))
    ++i;
  else
    return {};
  if (EstaEm(p, "NAO")) return {};  // "pq vc não ..." has its own rule
  if (i >= p.size() || (p[i] != "VOCE" && p[i] != "TU" && p[i] != "ESTA" && p[i] != "FICOU" && p[i] != "SE")) return {};
  static const std::pair<const char*, TStringArray> kMotivos[] = {
      {"por_que_morreu", {"MORREU", "MORTA", "FANTASMA", "MORRER", "MORREU?"}},
      {"por_que_sono", {"DORMINDO", "DORMIU", "SONO", "SONOLENTA", "CANSADA", "DORMIR", "DORME"}},
      {"por_que_doente", {"DOENTE", "GRIPADA", "RESFRIADA", "ADOECEU", "MAL", "FEBRE"}},
      {"por_que_suja", {"SUJA", "SUJOU", "FEDIDA", "FEDENDO", "SUJINHA", "IMUNDA"}},
      {"por_que_fome", {"FOME", "FAMINTA", "ESFOMEADA"}},
      {"por_que_triste", {"TRISTE", "CHATEADA", "CHORANDO", "BRAVA", "EMBURRADA", "TRISTINHA"}},
      {"por_que_jogou", {"JOGAR", "JOGOU", "JOGANDO", "BRINCAR", "BRINCOU", "BRINCANDO"}},
      {"por_que_trabalha", {"TRABALHANDO", "TRABALHAR", "TRABALHOU", "TRABALHA", "TRAMPANDO"}},
      {"por_que_estuda", {"ESTUDANDO", "ESTUDAR", "ESTUDOU", "ESTUDA"}},
      // "pq vc tá assim?": how she is, with what she needs.
      {"p_como_esta", {"ASSIM", "ESQUISITA", "ESTRANHA", "ABATIDA", "JEITO"}}};
  for (const auto& [secao, palavras] : kMotivos)
    for (size_t k = i; k < p.size(); ++k)
      if (EstaEm(palavras, p[k])) return secao;
  return {};
}

bool FalaComEla(const TStringArray& p) {
  static const TStringArray kDela = {"VOCE", "TE", "TU", "TUA", "SUA", "SEU", "CONTIGO", "TEU"};
  return std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kDela, w); });
}

// "hoje o dia no serviço foi punk", "a aula foi ótima": how his day went,
// "ruim", "bom" or empty.
std::string DiaDele(const TStringArray& p) {
  static const TStringArray kDia = {"DIA",       "SERVICO", "TRABALHO",   "TRAMPO",  "AULA",   "ESCOLA",
                                    "FACULDADE", "FACUL",   "PROVA",      "REUNIAO", "SEMANA", "TARDE",
                                    "MANHA",     "PLANTAO", "EXPEDIENTE", "TURNO",   "HOJE"};
  static const TStringArray kRuim = {
      "PUNK",     "PUXADO",  "PUXADA",      "PESADO",  "PESADA",   "DIFICIL",   "CANSATIVO", "CANSATIVA", "CORRIDO",
      "CORRIDA",  "OSSO",    "TENSO",       "TENSA",   "HORRIVEL", "PESSIMO",   "PESSIMA",   "RUIM",      "CHATO",
      "CHATA",    "SACO",    "ESTRESSANTE", "INFERNO", "DUREZA",   "BRABO",     "BRABA",     "LONGO",     "LONGA",
      "TERRIVEL", "CAOTICO", "CAOTICA",     "MERDA",   "BOSTA",    "EXAUSTIVO", "EXAUSTIVA"};
  static const TStringArray kBom = {"OTIMO",     "OTIMA",    "BOM",         "BOA",         "TRANQUILO", "TRANQUILA",
                                    "LEGAL",     "INCRIVEL", "MARAVILHOSO", "MARAVILHOSA", "PRODUTIVO", "PRODUTIVA",
                                    "SUAVE",     "TOP",      "SHOW",        "PERFEITO",    "PERFEITA",  "LINDO",
                                    "EXCELENTE", "DAHORA",   "MASSA",       "ANIMAL",      "SUSSA"};
  if (EstaEm(p, "?") || FalaComEla(p)) return {};
  bool foi = false, dia = false;
  for (size_t i = 0; i < p.size(); ++i) {
    foi = foi || p[i] == "FOI" || (p[i] == "SENDO" && i > 0 && p[i - 1] == "ESTA");
    dia = dia || EstaEm(kDia, p[i]);
  }
  if (!foi || !dia) return {};
  // "meu dia foi horrível, tô triste": the feeling said is the subject.
  static const std::pair<const char*, TStringArray> kSentimentos[] = {
      {"cansado",
       {"CANSADO", "CANSADA", "MOIDO", "MOIDA", "EXAUSTO", "EXAUSTA", "ACABADO", "ACABADA", "MORTO", "MORTA"}},
      {"triste", {"TRISTE", "CHATEADO", "CHATEADA", "MAL"}},
      {"feliz", {"FELIZ", "FELIZAO", "FELIZONA"}}};
  for (const auto& sentimento : kSentimentos)
    if (std::any_of(p.begin(), p.end(), [&](const std::string& w) { return EstaEm(sentimento.second, w); }))
      return sentimento.first;
  const bool nao = EstaEm(p, "NAO") || EstaEm(p, "NADA");
  for (const std::string& w : p)
    if (EstaEm(kRuim, w)) return nao ? "bom" : "ruim";
  for (const std::string& w : p)
    if (EstaEm(kBom, w)) return nao ? "ruim" : "bom";
  return {};
}

// "tô pensando em entrar na academia ano que vem": a plan of his for later,
// not something he is doing now.
bool PlanoFuturoDele(const TStringArray& p) {
  if (EstaEm(p, "?") || FalaComEla(p) || EstaEm(p, "NAO")) return false;
  static const TStringArray kAgora = {"DORMIR", "DEITAR", "COMER", "JANTAR", "ALMOCAR", "BANHO"};
  bool intencao = false, eu = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const bool seguido = i + 1 < p.size();
    if (EstaEm(kAgora, p[i])) return false;
    eu = eu || EstaEm({"EU", "ESTOU", "VOU", "QUERO", "PRETENDO", "TENHO", "PENSO", "PLANEJO", "ACHO"}, p[i]);
    intencao = intencao || (p[i] == "PENSANDO" && seguido && p[i + 1] == "EM") || p[i] == "PRETENDO" ||
               p[i] == "PLANEJANDO" || p[i] == "PLANEJO" || (p[i] == "PENSO" && seguido && p[i + 1] == "EM") ||
               (EstaEm({"COMECAR", "ENTRAR", "FAZER", "VOLTAR"}, p[i]) && i > 0 &&
                EstaEm({"QUERO", "VOU", "PRETENDO", "EM"}, p[i - 1]) &&
                (EstaEm(p, "ANO") || EstaEm(p, "MES") || EstaEm(p, "SEMANA") || p[i] == "COMECAR" || p[i] == "ENTRAR"));
  }
  return intencao && eu;
}

// "amanhã tenho entrevista de emprego", "vou fazer prova hoje": a trial of
// his ahead, answered with luck.
bool DesafioDele(const TStringArray& p) {
  static const TStringArray kDesafio = {"PROVA",     "PROVAS",       "ENTREVISTA",  "VESTIBULAR", "ENEM",
                                        "CONCURSO",  "APRESENTACAO", "EXAME",       "CIRURGIA",   "AUDIENCIA",
                                        "SELETIVO",  "COMPETICAO",   "RECUPERACAO", "TCC",        "DEFESA",
                                        "SEMINARIO", "AUDICAO",      "PROVINHA",    "SIMULADO",   "BANCA"};
  if (EstaEm(p, "?") || FalaComEla(p) || EstaEm(p, "NAO") || EstaEm(p, "FOI") || EstaEm(p, "PASSEI")) return false;
  bool dele = false;
  for (size_t i = 0; i < p.size(); ++i)
    dele = dele || p[i] == "TENHO" || (p[i] == "VOU" && i + 1 < p.size() && EstaEm({"TER", "FAZER"}, p[i + 1]));
  return dele && std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kDesafio, w); });
}

// "comprei um carro", "dormi mal": what he did, not a request to her.
bool PassadoDele(const TStringArray& p) {
  static const TStringArray kPassado = {"COMPREI", "COMI",      "BEBI",    "DORMI",   "ESTUDEI", "TRABALHEI",
                                        "JOGUEI",  "TOMEI",     "ACORDEI", "CORRI",   "MALHEI",  "DANCEI",
                                        "ALMOCEI", "JANTEI",    "LANCHEI", "SENTEI",  "RELAXEI", "TOMAMOS",
                                        "COMEMOS", "COMPRAMOS", "JOGAMOS", "DORMIMOS"};
  if (EstaEm(p, "?")) return false;  // "comprei pra você" is still what he did
  for (size_t i = 0; i < p.size() && i < 3; ++i) {
    if (EstaEm(kPassado, p[i])) return true;
    if (!EstaEm({"EU", "HOJE", "ONTEM", "JA", "ACABEI", "AGORA", "NOSSA", "CARA", "E", "A", "GENTE"}, p[i])) break;
  }
  return false;
}

// "bjs, fui", "te vejo mais tarde", "flw": a short goodbye.
bool DespedidaCurta(const TStringArray& p) {
  TStringArray w;
  for (const std::string& x : p)
    if (x != "," && x != "!" && x != ".") w.push_back(x);
  if (w.empty() || w.size() > 6 || EstaEm(w, "?")) return false;
  static const TStringArray kAdeus = {"TCHAU", "XAU", "FLW", "FALOU", "INTE", "ADEUS", "TCHAUZINHO", "FUIII", "FUUI"};
  for (size_t i = 0; i < w.size(); ++i) {
    if (EstaEm(kAdeus, w[i])) return true;
    if (w[i] == "FUI" && i + 1 == w.size()) return true;  // "bjs, fui", not "fui ao médico"
    if (w[i] == "FUI" && std::all_of(w.begin() + static_cast<std::ptrdiff_t>(i) + 1, w.end(), [](const std::string& x) {
          return EstaEm({"BJO", "BJS", "BJ", "BEIJO", "BEIJOS", "BEIJAO", "ABRACO", "ABRACOS", "FLW", "VLW"}, x);
        }))
      return true;  // "fui, bjo"
    if ((w[i] == "VEJO" || w[i] == "FALO") && i > 0 && w[i - 1] == "TE" && i + 1 < w.size() &&
        EstaEm({"MAIS", "DEPOIS", "AMANHA", "LOGO", "JA", "DAQUI", "DE", "A", "NA", "NO", "HOJE", "SEGUNDA"}, w[i + 1]))
      return true;
  }
  return false;
}

// A phrase of emoji only: the subject its first known face says ("😴" sleepy,
// "❤️" affection), or for food the step it suggests, as a guess to ask about.
struct TEmoji {
  const char* emoji;
  const char* intencao;
  const char* item;  // food: a guess "comer" of this item, asked back
};
const TEmoji kEmojis[] = {
    {"\xF0\x9F\x98\xB4", "usuario_cansado", nullptr},  // 😴
    {"\xF0\x9F\x92\xA4", "usuario_cansado", nullptr},  // 💤
    {"\xF0\x9F\xA5\xB1", "usuario_cansado", nullptr},  // 🥱
    {"\xE2\x9D\xA4", "carinho", nullptr},              // ❤
    {"\xF0\x9F\x98\x8D", "carinho", nullptr},          // 😍
    {"\xF0\x9F\xA5\xB0", "carinho", nullptr},          // 🥰
    {"\xF0\x9F\x98\x98", "carinho", nullptr},          // 😘
    {"\xF0\x9F\x92\x95", "carinho", nullptr},          // 💕
    {"\xF0\x9F\x98\xA2", "usuario_triste", nullptr},   // 😢
    {"\xF0\x9F\x98\xAD", "usuario_triste", nullptr},   // 😭
    {"\xF0\x9F\x98\x9E", "usuario_triste", nullptr},   // 😞
    {"\xF0\x9F\x98\xA1", "usuario_bravo", nullptr},    // 😡
    {"\xF0\x9F\xA4\xAC", "usuario_bravo", nullptr},    // 🤬
    {"\xF0\x9F\x91\x8B", "oi", nullptr},               // 👋
    {"\xF0\x9F\x91\x8D", "sim", nullptr},              // 👍
    {"\xF0\x9F\x91\x8C", "sim", nullptr},              // 👌
    {"\xF0\x9F\x8E\x89", "usuario_feliz", nullptr},    // 🎉
    {"\xF0\x9F\xA5\xB3", "usuario_feliz", nullptr},    // 🥳
    {"\xF0\x9F\xA4\x92", "usuario_doente", nullptr},   // 🤒
    {"\xF0\x9F\xA4\xA7", "usuario_doente", nullptr},   // 🤧
    {"\xF0\x9F\x8D\x8C", nullptr, "banana"},           // 🍌
    {"\xF0\x9F\x8D\x8E", nullptr, "maca"},             // 🍎
    {"\xF0\x9F\x8D\x95", nullptr, "pizza"},            // 🍕
    {"\xF0\x9F\x8D\x94", nullptr, "hamburguer"},       // 🍔
    {"\xF0\x9F\x8D\xAB", nullptr, "chocolate"},        // 🍫
    {"\xF0\x9F\x8C\xAD", nullptr, "cachorro_quente"},  // 🌭
    {"\xF0\x9F\x8D\xBD", nullptr, ""},                 // 🍽
};

const TEmoji* SoEmoji(std::string_view frase) {
  const std::string_view t = Aparar(frase);
  if (t.empty() || TemLetra(t) || TemDigito(t)) return nullptr;
  const TEmoji* achado = nullptr;
  size_t primeiro = t.size();
  for (const TEmoji& e : kEmojis)
    if (const size_t k = t.find(e.emoji); k != std::string_view::npos && k < primeiro) {
      primeiro = k;
      achado = &e;
    }
  return achado;
}

// Everyday English she answers in her own words ("what are you doing",
// "sweet dreams", "ok thank u"): the words as typed, no Portuguese shorthand.
std::string InglesDoDia(std::string_view frase) {
  static const std::pair<const char*, const char*> kFrases[] = {{" WHAT ARE YOU DOING ", "p_fazendo"},
                                                                {" WHAT R U DOING ", "p_fazendo"},
                                                                {" WHAT ARE U DOING ", "p_fazendo"},
                                                                {" WHAT YOU DOING ", "p_fazendo"},
                                                                {" WYD ", "p_fazendo"},
                                                                {" SWEET DREAMS ", "dorme_bem"},
                                                                {" SLEEP WELL ", "dorme_bem"},
                                                                {" SLEEP TIGHT ", "dorme_bem"},
                                                                {" THANK YOU ", "obrigado"},
                                                                {" THANK U ", "obrigado"},
                                                                {" THANKS ", "obrigado"},
                                                                {" THX ", "obrigado"},
                                                                {" ARE YOU HUNGRY ", "p_fome"},
                                                                {" R U HUNGRY ", "p_fome"},
                                                                {" ARE YOU SLEEPY ", "p_sono"},
                                                                {" ARE YOU TIRED ", "p_sono"},
                                                                {" I MISS YOU ", "usuario_saudade"},
                                                                {" MISS U ", "usuario_saudade"},
                                                                {" SEE YOU ", "tchau"},
                                                                {" SEE YA ", "tchau"},
                                                                {" GOODBYE ", "tchau"},
                                                                {" WHATS YOUR NAME ", "p_nome"},
                                                                {" WHAT IS YOUR NAME ", "p_nome"},
                                                                {" HOW OLD ARE YOU ", "p_idade"},
                                                                {" GOOD AFTERNOON ", "boa_tarde"},
                                                                {" WHATS UP ", "p_como_esta"},
                                                                {" LOVE YOU ", "carinho"},
                                                                {" LOVE U ", "carinho"},
                                                                {" I M TIRED ", "usuario_cansado"},
                                                                {" IM TIRED ", "usuario_cansado"},
                                                                {" I M SO TIRED ", "usuario_cansado"},
                                                                {" I M SAD ", "usuario_triste"},
                                                                {" IM SAD ", "usuario_triste"},
                                                                {" I M HUNGRY ", "usuario_fome"},
                                                                {" IM HUNGRY ", "usuario_fome"},
                                                                {" I M BORED ", "tedio"},
                                                                {" IM BORED ", "tedio"},
                                                                {" I M HAPPY ", "usuario_feliz"},
                                                                {" IM HAPPY ", "usuario_feliz"}};
  std::string n = " ";
  size_t palavras = 0;
  for (const std::string& w : Palavras(frase))
    if (w != "?" && w != "!" && w != "," && w != ".") {
      n += w + " ";
      ++palavras;
    }
  // The English words are most of the phrase: "ok thank u", "sweet dreams, bb".
  for (const auto& [padrao, intencao] : kFrases)
    if (n.find(padrao) != std::string::npos && palavras <= DividirEmBrancos(padrao).size() + 2) return intencao;
  return {};
}

// Start of a prefix's match at position s, at least one word after it.
// "boa sorte pra nós dois", "boa sorte na prova!": luck wished to her.
bool SorteDesejada(const TStringArray& p) {
  return p.size() >= 2 && p.size() <= 8 && p[0] == "BOA" && p[1] == "SORTE" && !EstaEm(p, "?");
}

// "tá ganhando bem?", "vc ganha muito?": her money, not her health.
bool GanhoPerguntado(const TStringArray& p) {
  if (!EstaEm(p, "?") || p.size() > 6) return false;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (EstaEm({"GANHANDO", "GANHA", "FATURANDO"}, p[i]) && EstaEm({"BEM", "MUITO", "POUCO", "MAL", "?"}, p[i + 1]))
      return true;
  return false;
}

// "tudo certo?", "opa, blz?", "e aí, tudo bem?": how she is, with or without a hello.
bool ComoVaiCurto(const TStringArray& p) {
  if (!EstaEm(p, "?")) return false;
  std::string n = " ";
  for (const std::string& w : p)
    if (!EstaEm({"?", "!", ",", ".", "E", "AI", "OPA", "OI", "OLA", "OIE", "FALA", "POR", "AQUI", "ENTAO"}, w))
      n += w + " ";
  for (const char* f : {" TUDO CERTO ", " TUDO BEM ", " TUDO BOM ", " BELEZA ", " TUDO BELEZA ", " TUDO JOIA ",
                        " JOIA ", " TUDO EM CIMA ", " TUDO TRANQUILO ", " TUDO OK ", " TUDO NOS CONFORMES "})
    if (n == f) return true;
  return false;
}

// "a água é de graça?", "o café é grátis?": its price.
bool GratisPerguntado(const TStringArray& p) {
  if (!EstaEm(p, "?")) return false;
  for (size_t i = 0; i < p.size(); ++i)
    if (EstaEm({"GRATIS", "GRATUITA", "GRATUITO", "FREE"}, p[i]) ||
        (p[i] == "DE" && i + 1 < p.size() && p[i + 1] == "GRACA"))
      return true;
  return false;
}

// "tem pizza?", "e a azul, você tem?", "o video game você já tem?": whether
// she has a thing; not "o que tem na geladeira?" nor "quanto tem?".
bool TemPerguntado(const TStringArray& p) {
  if (!EstaEm(p, "?") || p.size() > 8 || !EstaEm(p, "TEM")) return false;
  return std::none_of(p.begin(), p.end(), [](const std::string& w) {
    return EstaEm(
        {"QUE",   "QUANTO", "QUANTOS", "QUANTA",  "QUANTAS", "QUAL", "QUAIS", "ONDE", "GELADEIRA", "NAO",    "EU",
         "ESTOU", "MEU",    "MINHA",   "COMPRAR", "FOME",    "SEDE", "SONO",  "ANOS", "MEDO",      "VONTADE"},
        w);
  });
}

// "dá pra comprar a ioga?", "consegue comprar uma pizza?": whether her money is enough.
bool PodeComprarPerguntado(const TStringArray& p) {
  if (!EstaEm(p, "?") || p.size() > 9 || EstaEm(p, "EU")) return false;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (EstaEm({"DA", "CONSEGUE", "PODE", "DARIA", "ROLA"}, p[i]) &&
        (p[i + 1] == "COMPRAR" || (p[i + 1] == "PARA" && i + 2 < p.size() && p[i + 2] == "COMPRAR")))
      return true;
  return false;
}

// "vc é mt preguiçosa", "sua gulosa": teasing, not praise nor an insult.
bool ProvocacaoDita(const TStringArray& p) {
  static const TStringArray kJeito = {"PREGUICOSA", "GULOSA",     "COMILONA", "DORMINHOCA", "BAGUNCEIRA",
                                      "TEIMOSA",    "FOFOQUEIRA", "MIMADA",   "ESPERTINHA", "FOLGADA"};
  if (p.size() > 8 || EstaEm(p, "NAO")) return false;
  const bool dela = EstaEm(p, "VOCE") || EstaEm(p, "SUA") || EstaEm(p, "TU") || EstaEm(p, "QUE");
  return dela && std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kJeito, w); });
}

// "agora sim, cheirosa!", "que fofa": one word of praise said alone.
bool ElogioSolto(const TStringArray& p) {
  static const TStringArray kElogio = {"CHEIROSA", "CHEIROSINHA", "LINDA",   "LINDINHA", "FOFA",
                                       "FOFINHA",  "LIMPINHA",    "GATINHA", "PERFEITA", "MARAVILHOSA"};
  TStringArray w;
  for (const std::string& x : p)
    if (!EstaEm({"AGORA", "SIM", "QUE", "ESTA", "FICOU", "HEIN", "!", ",", ".", "TAO", "MUITO", "MAIS"}, x))
      w.push_back(x);
  if (w.size() == 3 && w[0] == "GENTE" && EstaEm({"BOA", "FINA"}, w[1])) return false;
  // "vc é mó gente boa": the same praise in slang.
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (p[i] == "GENTE" && EstaEm({"BOA", "FINA"}, p[i + 1]) && (EstaEm(p, "VOCE") || EstaEm(p, "TU"))) return true;
  return w.size() == 1 && EstaEm(kElogio, w[0]) && !EstaEm(p, "?");
}

// "bora dar um rolê de bike?", "vamos passear?": an outing proposed.
bool PasseioProposto(const TStringArray& p) {
  static const TStringArray kPasseio = {"ROLE",      "ROLEZINHO", "PASSEAR", "PEDALAR",     "BIKE",
                                        "BICICLETA", "CAMINHAR",  "PASSEIO", "PASSEIOZINHO"};
  return p.size() <= 9 && !EstaEm(p, "NAO") && (EstaEm(p, "BORA") || EstaEm(p, "VAMOS") || EstaEm(p, "VAMO")) &&
         std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kPasseio, w); });
}

// "vou tomar um remédio e deitar", "vou capotar": he goes to lie down.
bool VaiDeitar(const TStringArray& p) {
  if (EstaEm(p, "?") || EstaEm(p, "NAO") || !EstaEm(p, "VOU")) return false;
  return std::any_of(p.begin(), p.end(), [](const std::string& w) {
    return EstaEm({"DEITAR", "CAPOTAR", "DESCANSAR", "NANAR", "APAGAR"}, w);
  });
}

// "umas 10", "não, pera, às 6 e meia", "10h": only an hour, after a "wait" or a "no".
bool SoUmaHora(const TStringArray& p) {
  TStringArray w;
  for (const std::string& x : p)
    if (!EstaEm({"NAO", "PERA", "PERAI", "ESPERA", "OPA", ",", "!", ".", "?"}, x)) w.push_back(x);
  if (w.empty() || w.size() > 6) return false;
  bool numero = false;
  for (const std::string& x : w) {
    const bool digito = !x.empty() && x[0] >= '0' && x[0] <= '9';
    // "de manhã", "à noite": the part of the day is an hour too.
    numero = numero || digito || (w.size() <= 3 && EstaEm({"MANHA", "TARDE", "NOITE"}, x) && w[0] != x);
    if (!digito && !EstaEm({"AS",  "A",     "UMAS", "LA", "PELAS", "PRAS",  "E",     "MEIA",   "H",     "HS",
                            "HRS", "HORAS", "DA",   "DE", "MANHA", "TARDE", "NOITE", "MELHOR", "ENTAO", "QUINZE"},
                           x))
      return false;
  }
  return numero;
}

bool CasaPrefixo(const TStringArray& canonicas, const TStringArray& prefixo, size_t s) {
  for (size_t j = 0; j < prefixo.size(); ++j)
    if (canonicas[s + j] != prefixo[j]) return false;
  return true;
}

}  // namespace

TMente::TMente(std::string_view intencoes, std::string_view respostas, const std::string& pastaDados)
    : FRelogio(RelogioDoSistema()) {
  FSorte = static_cast<uint32_t>(static_cast<int64_t>(SegundosLocais(AgoraLocal()))) | 1u;

  for (TSecao& s : LerSecoes(intencoes)) {
    const int32_t k = static_cast<int32_t>(FIntencoes.size());
    FIntencoes.push_back(s.nome);
    for (std::string& l : s.linhas) FFrases.push_back({std::move(l), k});
  }
  FFrasesDeFabrica = static_cast<int32_t>(FFrases.size());
  RefazerVocabulario();

  for (TSecao& s : LerSecoes(respostas)) {
    TLinhasSecao linhas;
    linhas.reserve(s.linhas.size());
    for (const std::string& l : s.linhas) {
      TLinhaDividida d = DividirLinha(l);
      linhas.push_back({std::move(d.condicao), std::move(d.texto)});
    }
    if (s.nome == "o_que_quis_dizer") {
      for (const std::string& l : s.linhas) {
        TSignificado sig = LerSignificado(l);
        if (sig.valida && !sig.intencao.empty()) FSignificados.emplace(MinusculasAscii(sig.intencao), sig.palavras);
      }
    }
    if (s.nome != "o_que_quis_dizer")
      for (const TLinhaSecao& l : linhas) AnotarAcentos(l.texto, true);
    FRespostas.emplace(s.nome, std::move(linhas));
  }
  // The training phrases are typed as users type, often without accents:
  // only their accented words count.
  for (const TFrase& f : FFrases) AnotarAcentos(f.texto, false);
  // A plain form she writes herself is a word of its own ("e", "esta"), never
  // one to be accented.
  for (const std::string& w : FSemAcento) FAcentos.erase(w);

  FRede = std::make_unique<TRede>(static_cast<int32_t>(FIntencoes.size()));

  if (!pastaDados.empty()) {
    FArquivoRede = pastaDados + "/rede.bin";
    CarregarAprendidas(pastaDados + "/aprendidas.txt");
  }
}

void TMente::DefinirRelogio(TRelogio relogio) { FRelogio = relogio ? std::move(relogio) : RelogioDoSistema(); }

void TMente::DefinirGostos(TStringArray gostos, TStringArray naoGostos) {
  FGostos = std::move(gostos);
  FNaoGostos = std::move(naoGostos);
}

std::string TMente::Significado(const std::string& intencao) const {
  auto it = FSignificados.find(MinusculasAscii(intencao));
  return it == FSignificados.end() ? std::string() : it->second;
}

int TMente::IndiceDaIntencao(std::string_view nome) const {
  for (size_t i = 0; i < FIntencoes.size(); ++i)
    if (IguaisSemCaixa(FIntencoes[i], nome)) return static_cast<int>(i);
  return -1;
}

bool TMente::AtualizarEstado(std::string_view json) { return FEstado.Ler(json); }
bool TMente::AtualizarCatalogo(std::string_view json) { return FCatalogo.Ler(json); }

std::string TMente::TextoEmRascunho(const std::string& secao) {
  TResposta rascunho;
  return ResponderAssunto(secao, rascunho);
}

void TMente::RefazerVocabulario() {
  FVocabulario.Limpar();
  for (const TFrase& f : FFrases) FVocabulario.Adicionar(f.texto);
}

TStringArray TMente::PalavrasParaPrever(std::string_view frase) const {
  // The names the user gave are no typos, and the words that split and order
  // the steps of a request keep their rule meaning.
  std::unordered_set<std::string> intocaveis(PalavrasDePasso().begin(), PalavrasDePasso().end());
  for (const std::string* nome : {&FNome, &FUsuario})
    for (std::string& w : Separar(*nome)) intocaveis.insert(std::move(w));
  // Days and months are words of their own ("sexta" is no "senta").
  for (const char* w :
       {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "JANEIRO", "FEVEREIRO", "MARCO", "ABRIL",
        "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"})
    intocaveis.insert(w);
  TStringArray palavras = FVocabulario.CorrigirPalavras(Separar(frase), intocaveis);
  // "vem cá, dorminhoca": a nickname that names an action is address, not the
  // action; it is left out when other words say what is meant.
  static const TStringArray kApelidosDeAcao = {"DORMINHOCA", "PREGUICOSA", "GULOSA", "COMILONA"};
  TStringArray semApelido;
  for (const std::string& w : palavras)
    if (!EstaEm(kApelidosDeAcao, w)) semApelido.push_back(w);
  if (!semApelido.empty() && semApelido.size() < palavras.size()) return semApelido;
  return palavras;
}

int32_t TMente::PreverFrase(std::string_view frase, float& melhor, float& segunda, int32_t& indiceSegunda) const {
  return FRede->Prever(TracosDasPalavras(PalavrasParaPrever(frase)), melhor, segunda, indiceSegunda);
}

bool TMente::ConhecePalavra(const std::string& w) const {
  if (FVocabulario.Conhece(w)) return true;
  // Words typed together ("vaidormir", "tomabanho") are known words too.
  for (size_t i = 2; i + 2 <= w.size(); ++i)
    if (FVocabulario.Conhece(w.substr(0, i)) && FVocabulario.Conhece(w.substr(i))) return true;
  return false;
}

bool TMente::SoChamaPorEla(std::string_view passo) const {
  const TStringArray nome = Separar(FNome);
  const TStringArray p = Separar(passo);
  return !p.empty() && std::all_of(p.begin(), p.end(), [&](const std::string& w) {
    return EhApelido(w) || EstaEm(nome, w) || w == "MEU" || w == "MINHA" || w == "SUA" || w == "OI" || w == "EI";
  });
}

bool TMente::Aprendivel(std::string_view frase) const {
  const TStringArray palavras = Separar(frase);
  if (palavras.empty() || palavras.size() > kMaxPalavrasParaAprender || Aparar(frase).size() > 2 * kMaxBytesParaCitar ||
      !TemLetra(frase))
    return false;
  if (TemPalavrao(palavras) || InsultoDito(palavras)) return false;
  return !OutraLingua(frase);
}

bool TMente::OutraLingua(std::string_view frase) const {
  // English words, and few of hers ("go to sleep"); only words that are no
  // Portuguese ("to", "do", "me", "time" are). An unknown word alone may well
  // be slang worth learning ("nana").
  static const TStringArray kIngles = {"GO",    "THE",   "YOU",   "ARE",   "IS",    "SLEEP",  "WHAT",    "HOW",
                                       "NIGHT", "GOOD",  "EAT",   "MY",    "YOUR",  "BED",    "TAKE",    "BATH",
                                       "WANT",  "LETS",  "NOW",   "WHERE", "WHO",   "CAN",    "WITH",    "THIS",
                                       "THAT",  "FOR",   "AND",   "OF",    "IT",    "PLEASE", "MORNING", "I",
                                       "IM",    "TIRED", "TODAY", "VERY",  "HAPPY", "SAD",    "HUNGRY"};
  size_t conhecidas = 0, inglesas = 0, total = 0;
  // The words as typed (no abbreviations: "to" is not "tô" here).
  for (const std::string& w : Palavras(frase)) {
    ++total;
    if (EstaEm(kIngles, w))
      ++inglesas;
    else if (ConhecePalavra(w))
      ++conhecidas;
  }
  return inglesas >= 2 || (inglesas == 1 && 2 * conhecidas < total);
}

bool TMente::Plausivel(std::string_view antiga, std::string_view agora, const std::string& intencao) const {
  // Words she never saw (or only a nickname) give the network nothing to go
  // on: its guess for "glub glub xuxu" is noise, only a shared stem counts.
  const TStringArray palavrasAntigas = Separar(antiga);
  const bool conhecida = std::any_of(palavrasAntigas.begin(), palavrasAntigas.end(), [this](const std::string& w) {
    return w != "?" && !EhApelido(w) && ConhecePalavra(w);
  });
  float melhor = 0, segunda = 0;
  int32_t indiceSegunda = -1;
  const int32_t indice = conhecida ? PreverFrase(antiga, melhor, segunda, indiceSegunda) : -1;
  for (int32_t k : {indice, indiceSegunda})
    if (k >= 0 && k < static_cast<int32_t>(FIntencoes.size()) && FIntencoes[static_cast<size_t>(k)] == intencao)
      return true;
  static const TStringArray kVazias = {"VOCE", "ESTA", "ESTOU", "PARA", "QUE",  "COMO", "MUITO", "AGORA",
                                       "ISSO", "AQUI", "ESSE",  "ESSA", "MAIS", "UMA",  "COISA", "TUDO"};
  // Stems of one word family: one starts the other ("SON" of "SONOLENT"), or
  // they share four letters ("DORMIR", "DORMENT").
  auto parentes = [](const std::string& a, const std::string& b) {
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k >= 4 || k == std::min(a.size(), b.size());
  };
  TStringArray radicais;
  for (const std::string& w : PalavrasParaPrever(agora))
    if (!EstaEm(kVazias, w))
      if (std::string r = Radical(w); !r.empty()) radicais.push_back(std::move(r));
  for (const std::string& w : PalavrasParaPrever(antiga)) {
    const std::string r = EstaEm(kVazias, w) ? std::string() : Radical(w);
    if (!r.empty() &&
        std::any_of(radicais.begin(), radicais.end(), [&](const std::string& x) { return parentes(r, x); }))
      return true;
  }
  return false;
}

std::string TMente::GostoDelaPerguntado(std::string_view frase, std::string& coisa) const {
  coisa.clear();
  const TPalavrasDigitadas d = PalavrasDigitadas(frase);
  const TStringArray& p = d.canonicas;
  if (!TerminaEmPergunta(frase) && !(p.size() > 0 && (p[0] == "VOCE" || p[0] == "TU"))) return {};
  size_t i = 0;
  while (i + 2 < p.size() &&
         !((p[i] == "VOCE" || p[i] == "TU") && EstaEm({"GOSTA", "CURTE", "AMA", "ADORA"}, p[i + 1])))
    ++i;
  if (i + 2 >= p.size()) return {};
  size_t k = i + 2;
  if (EstaEm({"DE", "D", "DO", "DA", "DOS", "DAS"}, p[k])) ++k;
  size_t fim = k;
  static const TStringArray kFim = {"TAMBEM", "NE", "?", "MESMO", "RISO", "AI"};
  while (fim < p.size() && fim < k + 3 && !EstaEm(kFim, p[fim])) ++fim;
  if (fim == k || (fim < p.size() && !EstaEm(kFim, p[fim]))) return {};
  // "vc gosta de mim?", "do que vc gosta?": their own answers.
  if (EstaEm({"MIM", "EU", "QUE", "O QUE", "QUEM", "MINHA", "MEU", "ME", "FAZER"}, p[k])) return {};
  TStringArray pedaco(p.begin() + static_cast<long>(k), p.begin() + static_cast<long>(fim));
  // "vc gosta do seu trabalho?": her own things, said from her side.
  const bool dela = EstaEm({"SEU", "SUA", "TEU", "TUA", "SEUS", "SUAS"}, p[k]);
  for (size_t j = k; j < fim; ++j) {
    std::string w = MinusculasUnicode(d.digitadas[j]);
    if (j == k && dela)
      w = EstaEm({"SEU", "TEU"}, p[k]) ? "o meu"
          : EstaEm({"SEUS"}, p[k])     ? "os meus"
          : EstaEm({"SUAS"}, p[k])     ? "as minhas"
                                       : "a minha";
    coisa += (j > k ? " " : "") + w;
  }
  if (dela) return "gosta_dela";
  std::string itens;
  for (const std::string& w : pedaco) itens += w + " ";
  static const char* const kGosta[] = {"MUSIC", "DANC",   "DORM",   "BANHO",  "CONVERS", "CHOCOLAT", "BRINC",
                                       "JOG",   "VIDEO",  "PULA",   "IOGA",   "YOGA",    "FUTEBOL",  "BOLA",
                                       "COMER", "COMIDA", "PIZZA",  "CANTA",  "CARINH",  "CAFUNE",   "PASSEA",
                                       "DOCE",  "ESTUD",  "SORVET", "FILHOT", "BICHINH", "GATINH",   "CACHORRINH"};
  static const char* const kNaoGosta[] = {"INJEC", "REMEDIO", "VACINA", "XAROPE", "SUJEIRA"};
  for (const char* w : kNaoGosta)
    if (ComecaCom(itens, w)) return "gosta_nao";
  for (const char* w : kGosta)
    if (ComecaCom(itens, w)) return "gosta_sim";
  if (auto o = AcharItem(frase, {}, false)) return o->TipoOuInjecao() == "injecao" ? "gosta_nao" : "gosta_sim";
  return "gosta_talvez";
}

std::optional<TItemCatalogo> TMente::ItemOferecido(std::string_view frase) const {
  TStringArray p = Separar(frase);
  p.erase(std::remove_if(p.begin(), p.end(), [](const std::string& w) { return w == "?" || w == "!"; }), p.end());
  if (p.empty() || p.size() > 7 || FalaComEla(TStringArray(p.begin() + 1, p.end()))) return std::nullopt;
  size_t i = 0;
  if (p[i] == "E" || p[i] == "VOCE") ++i;
  if (i >= p.size() || !EstaEm({"QUER", "ACEITA", "TOPA"}, p[i])) return std::nullopt;
  if (EstaEm(p, "COMIGO") || EstaEm(p, "COMPRAR") || EstaEm(p, "NAO")) return std::nullopt;
  auto o = AcharItem(frase, {"comida", "copo", "garrafa"}, false);
  if (!o) return std::nullopt;
  return o;
}

TClassificacao TMente::Classificar(std::string_view frase) {
  TClassificacao c;

  auto aprendida = FFrasesAprendidas.find(Normalizar(frase));
  if (aprendida != FFrasesAprendidas.end()) {
    c.intencao = aprendida->second;
    c.confianca = 1;
    return c;
  }
  // A pasted wall of text is not something to act on, whatever rule it trips.
  if (Separar(frase).size() > kMaxPalavrasParaEntender) {
    c.intencao = "nao_entendi";
    return c;
  }
  if (const TEmoji* e = SoEmoji(frase)) {
    if (e->intencao) {
      c.intencao = e->intencao;
      c.confianca = kConfiancaSemDuvida;
    } else {  // "🍌": maybe "eat a banana"; asked, never done on a guess
      c.intencao = "nao_entendi";
      c.bruta = "comer";
      c.confianca = 2 * kConfiancaPalpite;
      if (ItemPorId(e->item)) c.detalhe = e->item;
    }
    return c;
  }
  if (InsultoDito(Separar(frase))) {
    c.intencao = "insulto";
    c.confianca = 1;
    return c;
  }
  if (LimpezaPedida(frase)) {
    c.intencao = "limpar_conversa";
    c.confianca = 1;
    return c;
  }
  TPedidoTempo pt;
  if (LerPedidoTempo(frase, pt, FRelogio())) {
    c.intencao = pt.acao;
    c.confianca = 1;
    if (pt.acao != "abrir_lembretes") c.detalhe = PedidoTempoParaTexto(pt);
    return c;
  }
  {
    const TStringArray p = Separar(frase);
    auto regra = [&c](std::string intencao) {
      c.intencao = std::move(intencao);
      c.confianca = 1;
      return c;
    };
    // "desculpa te acordar": an apology, not the verb it names.
    // "desculpa, volta a dormir": the request after the apology still stands.
    auto pedidoDepois = [&] {
      std::string a, d;
      const size_t virgula = frase.find(',');
      if (virgula != std::string_view::npos && Separar(frase.substr(virgula + 1)).size() >= 2 &&
          !PedidoDeDesculpas(Separar(frase.substr(virgula + 1))))
        return true;  // "desculpa, volta a dormir": what follows is read on its own
      const TStringArray partes = DividirPedidos(frase);
      return partes.size() > 1 && std::any_of(partes.begin() + 1, partes.end(), [&](const std::string& parte) {
               return AcaoPedida(parte, a, d) && !a.empty();
             });
    };
    if (PedidoDeDesculpas(p) && !pedidoDepois()) return regra("desculpa");
    if (const std::string dia = DiaDele(p); !dia.empty())
      return regra(dia == "ruim" || dia == "bom" ? "dia_" + dia : "usuario_" + dia);
    if (DespedidaCurta(p)) return regra("tchau");
    if (SorteDesejada(p)) return regra("sorte_recebida");
    if (std::string a1, d1; ProvocacaoDita(p) && !(AcaoPedida(frase, a1, d1) && !a1.empty()))
      return regra("provocacao");
    if (ElogioSolto(p)) return regra("elogio");
    if (PasseioProposto(p)) return regra("convite");
    if (VaiDeitar(p) && !FalaComEla(p) && !EstaEm(p, "NOITE")) return regra("usuario_vai_dormir");
    // "torce pra quem?": her team.
    if (EstaEm(p, "?") && (EstaEm(p, "TORCE") || EstaEm(p, "TORCEDORA")) && !EstaEm(p, "EU")) return regra("p_time");
    // "quanto tempo falta?" while she is busy: how long her task still takes.
    if (EstaEm(p, "QUANTO") && (EstaEm(p, "FALTA") || EstaEm(p, "DEMORA")) && EstaEm(p, "?") && p.size() <= 6 &&
        Numero("ocupada") == 1 && !EstaEm(p, "NATAL"))
      return regra("falta_pouco");
    // "que dia vai ser isso?" right after a reminder: when it was saved for.
    if (FUltimoAssunto == "criar_lembrete" && EstaEm(p, "?") && p.size() <= 7 &&
        (EstaEm(p, "ISSO") || EstaEm(p, "SER") || EstaEm(p, "LEMBRETE")) &&
        (EstaEm(p, "DIA") || EstaEm(p, "QUANDO") || EstaEm(p, "HORAS")))
      return regra("lembrete_quando_foi");
    // "foi mal, colei errado", "ignora isso": what he sent was a slip.
    {
      std::string n = " ";
      for (const std::string& w : p) n += w + " ";
      for (const char* f :
           {" COLEI ERRADO ", " COLEI A COISA ERRADA ", " COLEI O TEXTO ERRADO ", " MANDEI ERRADO ", " DIGITEI ERRADO ",
            " ESCREVI ERRADO ", " ENVIEI ERRADO ", " IGNORA ", " IGNORE ", " DESCONSIDERA ", " DESCONSIDERE ",
            " MSG ERRADA ", " MENSAGEM ERRADA ", " CONVERSA ERRADA "})
        if (n.find(f) != std::string::npos && p.size() <= 10) {
          regra("corrigir");
          c.detalhe = "deslize";
          return c;
        }
    }
    // "vem brincar comigo", "bora brincar?": playing together, when no toy is named.
    if (p.size() <= 8 && !EstaEm(p, "NAO") &&
        std::any_of(p.begin(), p.end(),
                    [](const std::string& w) {
                      return EstaEm({"BRINCAR", "BRINCA"}, w);
                    }) &&
        std::any_of(p.begin(), p.end(),
                    [](const std::string& w) {
                      return EstaEm({"COMIGO", "CMG", "BORA", "VAMOS", "VEM", "QUER"}, w);
                    }) &&
        !AcharItem(frase, {}, false) && !PulaPulaPedido(p) &&
        std::none_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"BOLA", "FUTEBOL", "PULAR"}, w);
        })) {
      regra("jogar");
      return c;
    }
    if (GanhoPerguntado(p)) return regra("p_dinheiro");
    if (ComoVaiCurto(p)) return regra("p_como_esta");
    // "qual a sua idade?", "q idade vc tem?": her age, whatever else the phrase holds.
    if (EstaEm(p, "IDADE") && EstaEm(p, "?") && std::any_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"VOCE", "TU", "SUA", "TUA"}, w);
        }))
      return regra("p_idade");
    if (OQueEleE(p)) return regra("usuario_sou");
    // "minha cachorra teve filhotes": puppies or kittens born.
    if (!EstaEm(p, "?") && !EstaEm(p, "NAO") &&
        std::any_of(p.begin(), p.end(),
                    [](const std::string& w) {
                      return EstaEm(
                          {"FILHOTE", "FILHOTES", "FILHOTINHO", "FILHOTINHOS", "NINHADA", "GATINHOS", "CACHORRINHOS"},
                          w);
                    }) &&
        std::any_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"TEVE", "NASCERAM", "NASCEU", "PARIU", "GANHOU", "DEU"}, w);
        }))
      return regra("filhotes");
    if (ElogioDito(p)) return regra("elogio");
    if (JeitoDela(p)) return regra("jeito_dela");
    if (ComoAjudarEla(p)) return regra("p_como_esta");
    std::string a, d;
    // "toma um abraço", "me dá um beijo": affection, not a drink.
    static const TStringArray kCarinho = {"ABRACO", "ABRACAO", "ABRACINHO", "BEIJO", "BEIJINHO", "BEIJAO", "CAFUNE"};
    // "toma um cheiro" is affection; "que cheiro é esse?" is not.
    auto carinho = [&p](size_t i) {
      return EstaEm(kCarinho, p[i]) ||
             (EstaEm({"CHEIRO", "CHEIRINHO", "CHEIRAO"}, p[i]) && i > 0 && EstaEm({"UM", "UNS", "MEU"}, p[i - 1]));
    };
    if (p.size() <= 6 && !EstaEm(p, "?") && !EstaEm(p, "NAO") && !FalaDoPlanoDele(p) &&
        [&] {
          for (size_t i = 0; i < p.size(); ++i)
            if (carinho(i)) return true;
          return false;
        }() &&
        !AcharItem(frase, {}, false) && !AcaoPedida(frase, a, d))
      return regra("carinho");
    if (DesafioDele(p)) return regra("boa_sorte");
    // "comprei um carro novo", "vou ser pai": news of his, by its tone.
    if (PassadoDele(p)) {
      // "dormi mal": a tired night.
      if (EstaEm(p, "DORMI") && std::any_of(p.begin(), p.end(), [](const std::string& w) {
            return EstaEm({"MAL", "POUCO", "NADA", "PESSIMO", "HORRIVEL"}, w);
          }))
        return regra("usuario_cansado");
      const std::string tom = TomDaNoticia(p);
      return regra(tom == "triste"  ? "comentario_triste"
                   : tom == "feliz" ? "comentario_feliz"
                   : tom == "chato" ? "comentario_chato"
                                    : "comentario");
    }
    for (size_t i = 0; i + 2 < p.size(); ++i)
      if (p[i] == "VOU" && p[i + 1] == "SER" &&
          EstaEm({"PAI", "MAE", "TIO", "TIA", "AVO", "VO", "PADRINHO", "MADRINHA", "PROMOVIDO", "PROMOVIDA"}, p[i + 2]))
        return regra("comentario_feliz");
    // "vou no mercado, quer alguma coisa?", "precisa de algo?": what she would like.
    {
      std::string n = " ";
      for (const std::string& w : p) n += w + " ";
      for (const char* f : {" QUER ALGUMA COISA ", " QUER ALGO ", " PRECISA DE ALGUMA COISA ", " PRECISA DE ALGO ",
                            " PRECISANDO DE ALGUMA COISA ", " PRECISANDO DE ALGO ", " QUER QUE EU TRAGA "})
        if (n.find(f) != std::string::npos && EstaEm(p, "?")) return regra("quer_algo");
    }
    // "minha cabeça tá doendo", "tô com dor nas costas": he is unwell.
    if (!EstaEm(p, "?") && !FalaComEla(p) &&
        std::any_of(
            p.begin(), p.end(),
            [](const std::string& w) {
              return EstaEm({"DOENDO", "DOR", "DORES", "DOI", "ENJOADO", "ENJOADA", "GRIPADO", "GRIPADA", "FEBRE"}, w);
            }) &&
        (EstaEm(p, "MINHA") || EstaEm(p, "MEU") || EstaEm(p, "ESTOU") || EstaEm(p, "EU") || EstaEm(p, "ME")) &&
        std::none_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm(
              {"MAE",   "PAI",   "IRMA",  "IRMAO",    "TIA",      "TIO",    "AVO",    "VO",       "VOVO",     "FILHO",
               "FILHA", "AMIGO", "AMIGA", "NAMORADA", "NAMORADO", "ESPOSA", "MARIDO", "CACHORRO", "CACHORRA", "GATO",
               "GATA",  "PRIMO", "PRIMA", "CHEFE",    "SOGRA",    "SOGRO",  "BEBE",   "NETO",     "NETA"},
              w);
        }))
      return regra("usuario_doente");
    // "choveu o dia todo aqui": the weather told.
    if (!EstaEm(p, "?") && !FalaComEla(p) && p.size() <= 8 && std::any_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"CHOVEU", "CHOVENDO", "CHUVA", "CHUVAREDA", "TEMPORAL", "GAROA", "GAROANDO", "TROVOADA",
                         "CALORAO", "FRIAGEM", "NEVANDO", "GRANIZO"},
                        w);
        }))
      return regra("clima");
    // "não, deixa pra amanhã": put off, a plain no.
    if (p.size() >= 4 && p.size() <= 7 && p[0] == "NAO" && EstaEm(p, "DEIXA") &&
        std::any_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"AMANHA", "DEPOIS", "OUTRA", "TARDE", "PROXIMA", "LOGO"}, w);
        }))
      return regra("nao");
    // "suave", "tô de boa", "tranquilo?": all is well with him, or he asks
    // whether it is with her.
    {
      TStringArray w;
      for (const std::string& x : p)
        if (!EstaEm({"?", "!", ".", ",", "ESTOU", "ESTA", "AQUI", "POR", "E", "AI", "TUDO", "EU", "TAMBEM", "SUPER",
                     "MUITO"},
                    x))
          w.push_back(x);
      std::string n = " ";
      for (const std::string& x : w) n += x + " ";
      for (const char* f : {" SUAVE ", " DE BOA ", " DE BOAS ", " SUSSA ", " TRANQUILO ", " TRANQUILA ", " TRANQS ",
                            " NA PAZ ", " FIRMEZA ", " DE BOINHA ", " SUAVE NA NAVE "})
        if (n == f && !w.empty()) return regra(EstaEm(p, "?") ? "p_como_esta" : "usuario_bem");
      if (n == " TMJ " || n == " TAMO JUNTO " || n == " TAMOS JUNTOS ") return regra("obrigado");
    }
    // "tô sem sono", "perdi o sono": a sleepless night, not tiredness.
    if (!EstaEm(p, "?") && !FalaComEla(p)) {
      for (size_t i = 0; i + 1 < p.size(); ++i)
        if ((p[i] == "SEM" && p[i + 1] == "SONO") || (p[i] == "PERDI" && p.size() > i + 2 && p[i + 2] == "SONO") ||
            p[i] == "INSONIA" || p[i + 1] == "INSONIA")
          return regra("usuario_sem_sono");
    }
    // "quanto você ganha?": her money, not her experience.
    if (EstaEm(p, "QUANTO") && (EstaEm(p, "VOCE") || EstaEm(p, "TU")) &&
        std::any_of(p.begin(), p.end(),
                    [](const std::string& w) {
                      return EstaEm({"GANHA", "GANHOU", "RECEBE", "DINHEIRO", "GRANA", "SALARIO"}, w);
                    }) &&
        std::none_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"XP", "EXPERIENCIA", "PONTOS", "NIVEL", "ANOS"}, w);
        }))
      return regra("p_dinheiro");
    // "quanto vc tem?", "e quanto você tem aí?": her money, said with nothing else.
    if (EstaEm(p, "QUANTO") && EstaEm(p, "TEM") && (EstaEm(p, "VOCE") || EstaEm(p, "TU")) &&
        std::all_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"QUANTO", "VOCE", "TU", "TEM", "AI", "AINDA", "E", "AGORA", "?", "HOJE"}, w);
        }))
      return regra("p_dinheiro");
    if (PlanoFuturoDele(p)) return regra("plano_dele");
    // "quer ver um filme comigo?": asked along, not ordered. Things she does
    // herself ("bora jogar comigo?") stay requests.
    if (Convite(p) && !AcaoPedida(frase, a, d)) return regra("convite");
    if (int dias = 0, semana = 0; SemanaPerguntada(p, dias, semana)) {
      if (dias >= 0) {
        regra(dias == 0 ? "p_data" : dias == 1 ? "p_data_amanha" : "p_data_depois");
        c.detalhe = "semana " + std::to_string(semana);
      } else {  // the next such weekday, a week on when it is today
        const TDataHora hoje = FRelogio();
        const int falta = (semana - DiaDaSemana(hoje.ano, hoje.mes, hoje.dia) % 7 + 7) % 7;
        regra("p_dia_semana");
        c.detalhe = std::to_string(falta == 0 ? 7 : falta);
      }
      return c;
    }
    if (std::string s = PerguntaDoDiaDaSemana(p); !s.empty()) return regra(std::move(s));
    // "qual é a boa?", "o que a gente faz hoje?": what to do together.
    {
      std::string n = " ";
      for (const std::string& w : p)
        if (w != "?" && w != "!") n += w + " ";
      for (const char* f : {" QUAL E A BOA ", " QUAL A BOA ", " QUAL VAI SER A BOA ", " O QUE A GENTE FAZ ",
                            " O QUE VAMOS FAZER ", " O QUE A GENTE VAI FAZER ", " QUAL O PROGRAMA "})
        if (n.find(f) != std::string::npos && !(p.size() > 1 && p[0] == "E" && p[1] == "AGORA"))
          return regra("qual_a_boa");
    }
    if (PerguntaDoQueEla(p)) return regra("p_saude");
    if (std::string s = PerguntaDaVidaDela(p); !s.empty()) return regra(std::move(s));
    // "vc gosta de música?", "você curte rock?": whether she likes that.
    if (std::string coisa, secao = GostoDelaPerguntado(frase, coisa); !secao.empty()) {
      regra(std::move(secao));
      c.detalhe = std::move(coisa);
      return c;
    }
    // "quer mais uma banana?", "aceita um suco?": an item offered to her is
    // that item given, as if he had said "come uma banana".
    if (auto oferta = ItemOferecido(frase)) {
      regra(oferta->TipoOuInjecao() == "comida" ? "comer" : "beber");
      c.detalhe = oferta->id;
      return c;
    }
    if (std::string s = PorQueEla(p); !s.empty()) return regra(std::move(s));
  }
  std::string janelas, acaoJanela;
  if (JanelaPedida(frase, janelas, acaoJanela) && !acaoJanela.empty()) {
    c.intencao = acaoJanela;
    c.confianca = 1;
    c.detalhe = janelas;
    return c;
  }
  std::string acao, detalhe;
  // "quanto é o pula-pula?" asks its price; it orders no jumping.
  if (AcaoPedida(frase, acao, detalhe) && !acao.empty() && !PassadoDele(Separar(frase)) &&
      !(PerguntaDePreco(frase) && AcharItem(frase, {}, true))) {
    const TStringArray p = Separar(frase);
    c.intencao = FalaDoPlanoDele(p) ? AssuntoDoPlanoDele(acao, p) : acao;
    c.confianca = 1;
    if (c.intencao == acao) c.detalhe = detalhe;
    return c;
  }

  if (TClassificacao seguida = Continuacao(frase); !seguida.intencao.empty()) return seguida;
  if (TClassificacao outro = OutroItemDoPedido(frase); !outro.intencao.empty()) return outro;
  // "tá gostosa?" right after she ate or drank: how it was.
  if (EstaEm({"comer", "beber"}, FUltimoAssunto)) {
    const TStringArray p = Separar(frase);
    if (p.size() <= 5 && EstaEm(p, "?") && !EstaEm(p, "NAO") &&
        std::any_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"GOSTOSA", "GOSTOSO", "GOSTOU", "DELICIA", "GOSTOSINHA", "GOSTOSINHO", "SABOROSA", "SABOROSO"},
                        w);
        })) {
      c.intencao = "comida_gostosa";
      c.confianca = 1;
      return c;
    }
  }
  // "que dia da semana cai o dia 20?": the next day 20, this month or the next.
  int mesDito = 0;
  if (const int dia = DiaDoMesPerguntado(Separar(frase), mesDito); dia > 0) {
    const TDataHora hoje = FRelogio();
    int ano = hoje.ano, mes = hoje.mes;
    if (mesDito > 0) {
      mes = mesDito;
      if (mes < hoje.mes || (mes == hoje.mes && dia < hoje.dia)) ++ano;
    } else if (dia < hoje.dia) {
      if (++mes > 12) {
        mes = 1;
        ++ano;
      }
    }
    if (dia <= DiasDoMes(ano, mes)) {
      c.intencao = "p_dia_semana";
      c.detalhe = std::to_string(DiasDesdeEpoca(ano, mes, dia) - DiasDesdeEpoca(hoje.ano, hoje.mes, hoje.dia));
      c.confianca = 1;
      return c;
    }
  }
  if (std::string calendario = PerguntaDeCalendario(frase); !calendario.empty()) {
    c.intencao = std::move(calendario);
    c.confianca = 1;
    return c;
  }
  if (BoaNoiteParaEla(Separar(frase))) {
    c.intencao = "dorme_bem";
    c.confianca = 1;
    return c;
  }
  if (std::string festa = VotosDeFesta(frase); !festa.empty()) {
    c.intencao = std::move(festa);
    c.confianca = 1;
    return c;
  }
  if (std::string acao = PorQueNao(Separar(frase)); !acao.empty()) {
    c.intencao = "por_que_nao";
    c.detalhe = std::move(acao);
    c.confianca = 1;
    return c;
  }
  // "dormiu bem?": how her night was, not how much energy she has.
  if (PerguntaDoSono(Separar(frase))) {
    c.intencao = "p_dormiu";
    c.confianca = 1;
    return c;
  }
  // One item of the catalog asked of: free? can she buy it? has she got it? its
  // price ("quanto custa o chocolate?").
  {
    const TStringArray p = Separar(frase);
    struct TPerguntaDeItem {
      bool vale;
      const char* intencao;
      bool soComPreco;
      bool remedio;  // "e a azul, tem?": a remedy by its word
    };
    const TPerguntaDeItem perguntas[] = {{GratisPerguntado(p), "p_preco", false, false},
                                         {PodeComprarPerguntado(p), "p_pode_comprar", true, false},
                                         {TemPerguntado(p), "p_tem_item", true, true},
                                         {PerguntaDePreco(frase), "p_preco", true, false}};
    for (const TPerguntaDeItem& q : perguntas) {
      if (!q.vale) continue;
      auto o = AcharItem(frase, {}, q.soComPreco);
      if (!o && q.remedio) o = AcharRemedio(frase);
      if (!o) continue;
      c.intencao = q.intencao;
      c.confianca = 1;
      c.detalhe = o->id;
      return c;
    }
  }
  // "quanto é?", "e quanto custa?" right after an item was spoken of: its price.
  if (EstaEm({"p_preco", "comer", "beber", "comprar", "p_tem_item", "p_pode_comprar", "remedio"}, FUltimoAssunto) &&
      !FUltimoContexto.item.empty()) {
    const TStringArray p = Separar(frase);
    const bool soQuanto =
        p.size() <= 5 && EstaEm(p, "QUANTO") && std::all_of(p.begin(), p.end(), [](const std::string& w) {
          return EstaEm({"E", "QUANTO", "?", "CUSTA", "ESTA", "SAI", "FICA", "ELA", "ELE", "ISSO"}, w);
        });
    if (soQuanto)
      if (auto o = AcharItem(FUltimoContexto.item, {}, true)) {
        c.intencao = "p_preco";
        c.confianca = 1;
        c.detalhe = o->id;
        return c;
      }
  }

  if (std::string ingles = InglesDoDia(frase); !ingles.empty()) {
    c.intencao = std::move(ingles);
    c.confianca = 1;
    return c;
  }

  // The network. Whatever its probabilities, a phrase with no word it was ever
  // taught is not something it understood.
  const TStringArray palavras = PalavrasParaPrever(frase);
  if (std::none_of(palavras.begin(), palavras.end(),
                   [this](const std::string& w) { return w != "?" && ConhecePalavra(w); })) {
    c.intencao = "nao_entendi";
    return c;
  }
  float melhor = 0, segunda = 0;
  int32_t indiceSegunda = -1;
  const int32_t indice =
      FIntencoes.empty() ? -1 : FRede->Prever(TracosDasPalavras(palavras), melhor, segunda, indiceSegunda);
  if (indice < 0 || indice >= static_cast<int32_t>(FIntencoes.size())) {
    c.intencao = "nao_entendi";
    return c;
  }
  c.intencao = FIntencoes[indice];
  c.confianca = melhor;
  if (indiceSegunda >= 0 && indiceSegunda < static_cast<int32_t>(FIntencoes.size())) {
    c.segunda = FIntencoes[indiceSegunda];
    c.confiancaSegunda = segunda;
  }
  c.bruta = c.intencao;
  // Another language is only taken when the network is sure ("good night").
  if (c.confianca < kConfiancaMinima || (c.confianca < kConfiancaOutraLingua && OutraLingua(frase))) {
    c.intencao = "nao_entendi";
  } else if ((ComecaCom(c.intencao, "abrir_") || c.intencao == "fechar_barras") && TemNegacao(frase)) {
    c.intencao = "nao_entendi";
  }

  // An insult is only read where an insulting word is: the network's
  // "insulto" for a phrase it half knows ("e sexta é natal") is a slur she never heard.
  if (c.intencao == "insulto") {
    static const TStringArray kOfensa = {
        "BURRA",       "BURRO",    "IDIOTA",   "CHATA",   "CHATO",     "FEIA",    "FEIO",    "BESTA",     "SERVE",
        "CALA",        "ESTUPIDA", "ESTUPIDO", "ODEIO",   "IRRITANTE", "LIXO",    "INUTIL",  "BOBA",      "BOBO",
        "IMPRESTAVEL", "PORCARIA", "DROGA",    "FERRAR",  "VSF",       "INFERNO", "OTARIA",  "OTARIO",    "IMBECIL",
        "COQUINHO",    "RIDICULA", "NOJENTA",  "ESCROTA", "TONTA",     "LESADA",  "MALDITA", "HORROROSA", "PESTE"};
    const TStringArray lidas = PalavrasParaPrever(frase);
    const TStringArray ditas = Separar(frase);
    if (std::none_of(lidas.begin(), lidas.end(), [](const std::string& w) { return EstaEm(kOfensa, w); }) &&
        std::none_of(ditas.begin(), ditas.end(), [](const std::string& w) { return EstaEm(kOfensa, w); }) &&
        !TemPalavrao(ditas)) {
      c.intencao = "nao_entendi";
      c.bruta = c.segunda;
      c.confianca = c.confiancaSegunda;
    }
  }

  // Only the time rules make a reminder: the network's "lembrete_quando" for
  // "o que você fez hoje?" would ask when to remind of an old text.
  if (c.intencao == "lembrete_quando") {
    const TStringArray p = Separar(frase);
    if (std::none_of(p.begin(), p.end(), [](const std::string& w) {
          return ComecaCom(w, "LEMBR") || ComecaCom(w, "AVIS") || w == "ALARME" || w == "DESPERTADOR";
        }))
      c.intencao = "nao_entendi";
  }

  // Her name or a nickname alone only calls her.
  if (PerguntaDaAcao(c.intencao) && SoChamaPorEla(frase)) {
    c.intencao = c.bruta = "oi";
    c.confianca = 1;
  }
  // The user's own plan is about him.
  if (PerguntaDaAcao(c.intencao)) {
    const TStringArray p = Separar(frase);
    if (FalaDoPlanoDele(p)) {
      c.intencao = AssuntoDoPlanoDele(c.intencao, p);
      c.bruta = c.intencao;
    }
  }

  // "o cachorro latiu a noite toda": a night named is no greeting.
  if (c.confianca < 1 && EstaEm({"boa_noite", "bom_dia", "boa_tarde"}, c.intencao)) {
    static const TStringArray kVotos = {"BOA",       "BOM",   "BOAS",  "BONS",     "OTIMA", "OTIMO",
                                        "EXCELENTE", "TENHA", "LINDA", "LINDO",    "FELIZ", "BUENAS",
                                        "NOITINHA",  "DIAA",  "BOAA",  "TARDINHA", "BOMM",  "NOITE?"};
    const TStringArray p = Separar(frase);
    const TStringArray lidas = PalavrasParaPrever(frase);
    const bool voto = std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kVotos, w); }) ||
                      std::any_of(lidas.begin(), lidas.end(), [](const std::string& w) { return EstaEm(kVotos, w); });
    if (!voto && p.size() > 3) {
      c.intencao = "comentario";
      c.confianca = std::max(c.confianca, kConfiancaSemDuvida);
    }
  }

  // "não vai dormir agora não": he says what she must not do.
  if (PerguntaDaAcao(c.intencao) && c.confianca < 1 && EhPedido(frase) && TemNegacao(frase) &&
      AcaoNegada(DividirPedidos(frase), c.intencao)) {
    c.detalhe = c.intencao;
    c.intencao = "nao_faz";
    c.confianca = 1;
    return c;
  }

  // "minha mãe vem jantar aqui", "meu salário só cai dia 5": news of his or of
  // someone of his is no question about her, nor affection.
  if (c.confianca < 1 && NoticiaDele(frase)) {
    const TStringArray p = Separar(frase);
    // "minha tia vem almoçar": someone else's news is not his own meal or mood.
    static const TStringArray kDeOutroTambem = {"usuario_saudade", "usuario_doente", "usuario_conquista",
                                                "usuario_aniversario"};
    static const TStringArray kGente = {
        "MAE",     "PAI",   "IRMA",  "IRMAO",   "TIA",     "TIO",       "AVO",        "VO",       "VOVO",    "PRIMO",
        "PRIMA",   "FILHO", "FILHA", "AMIGO",   "AMIGA",   "NAMORADA",  "NAMORADO",   "ESPOSA",   "MARIDO",  "CHEFE",
        "MULHER",  "SOGRA", "SOGRO", "CUNHADO", "CUNHADA", "NETO",      "NETA",       "VIZINHO",  "VIZINHA", "COLEGA",
        "FAMILIA", "PAIS",  "AVOS",  "FILHOS",  "AMIGOS",  "PROFESSOR", "PROFESSORA", "CACHORRO", "GATO",    "GATA"};
    const bool meu = SobreAlguemDele(p) && !EstaEm(p, "EU") && !EstaEm(p, "ESTOU");
    const size_t k = (p[0] == "A" || p[0] == "O") ? 2 : 1;
    const bool deOutro = meu && k < p.size() && EstaEm(kGente, p[k]);
    // "meu carro quebrou" names nobody: the name rule found no name in it.
    const bool semNome = (c.intencao == "meu_nome" || c.intencao == "dar_nome") && !EstaEm(p, "NOME");
    // A subject of its own only when its word is in the phrase: "vou num
    // churrasco com os amigos" is no football talk nor a birthday.
    static const std::pair<const char*, TStringArray> kPalavraDoAssunto[] = {
        {"papo_futebol", {"FUTEBOL", "TIME", "JOGO", "GOL", "CAMPEONATO", "FLAMENGO", "CORINTHIANS", "PALMEIRAS"}},
        {"usuario_aniversario", {"ANIVERSARIO", "NIVER", "ANOS", "PARABENS"}},
        {"clima", {"CHUVA", "CHOVENDO", "CALOR", "FRIO", "SOL", "TEMPO", "CHOVEU", "NEVE", "VENTO"}},
        {"boa_noite", {"NOITE", "DORMIR", "NANAR"}},
        {"bom_dia", {"DIA", "ACORDEI"}},
        {"boa_tarde", {"TARDE"}},
        {"obrigado", {"OBRIGADO", "OBRIGADA", "VALEU", "BRIGADO", "BRIGADA", "AGRADECO"}}};
    bool foraDoAssunto = false;
    const TStringArray lidas = PalavrasParaPrever(frase);  // "aniversaro" read as "aniversario"
    for (const auto& [intencao, palavrasDoAssunto] : kPalavraDoAssunto)
      if (c.intencao == intencao)
        foraDoAssunto = std::none_of(palavrasDoAssunto.begin(), palavrasDoAssunto.end(),
                                     [&](const std::string& w) { return EstaEm(p, w) || EstaEm(lidas, w); });
    // "meu time perdeu": football talk, said with its own word.
    const bool assuntoDito = c.intencao == "papo_futebol" && !foraDoAssunto;
    const std::string tom = assuntoDito ? std::string() : TomDaNoticia(p);
    // Someone of his ill or in hospital has its own answer ("melhoras pra ela"); a death has not.
    static const TStringArray kMorte = {"MORREU", "MORRERAM", "FALECEU", "FALECIDO", "ENTERRO", "VELORIO"};
    const bool morte = std::any_of(p.begin(), p.end(), [](const std::string& w) { return EstaEm(kMorte, w); });
    const TStringArray kJaEmpatica =
        morte ? TStringArray{"usuario_triste", "usuario_saudade"}
              : TStringArray{"usuario_triste", "usuario_saudade", "tchau", "usuario_medo", "p_saude", "usuario_doente"};
    static const TStringArray kJaAlegre = {"usuario_conquista", "usuario_feliz", "tchau"};
    if (tom == "plano_de_outro" && (c.intencao == "tchau" || c.intencao == "usuario_aniversario")) {
      c.intencao = "comentario";
    } else if (tom == "triste" && !EstaEm(kJaEmpatica, c.intencao)) {
      c.intencao = "comentario_triste";
    } else if (tom == "chato" && !EstaEm(kJaEmpatica, c.intencao) && c.intencao != "usuario_bravo") {
      c.intencao = "comentario_chato";
    } else if (tom == "feliz" && !EstaEm(kJaAlegre, c.intencao) &&
               (c.intencao != "usuario_aniversario" || foraDoAssunto)) {
      c.intencao = "comentario_feliz";
    } else if (tom == "plano" &&
               (foraDoAssunto || c.confianca < kConfiancaSemDuvida || ComecaCom(c.intencao, "p_") ||
                c.intencao == "usuario_aniversario" ||
                EstaEm({"dar_nome", "meu_nome", "carinho", "elogio", "obrigado", "nao_entendi", "comentario"},
                       c.intencao))) {
      c.intencao = "comentario_plano";
    } else if ((meu && (EhNoticiaOuvida(c.intencao) || PerguntaDaAcao(c.intencao) || semNome)) ||
               EstaEm({"carinho", "elogio", "dar_nome"}, c.intencao) || foraDoAssunto ||
               (deOutro && ComecaCom(c.intencao, "usuario_") && !EstaEm(kDeOutroTambem, c.intencao)) ||
               (meu && c.confianca < kConfiancaSemDuvida)) {
      c.intencao = "comentario";
    }
    // "fui demitido", "fui promovido": news said with "fui", not a goodbye.
    if (c.intencao == "tchau" && !p.empty() && p[0] == "FUI" && p.size() >= 2 && (tom == "triste" || tom == "feliz") &&
        !Despedida(TStringArray(p.begin() + 1, p.end())))
      c.intencao = tom == "triste" ? "comentario_triste" : "comentario_feliz";
    // "fui ao médico hoje": where he went, not a goodbye.
    if (c.intencao == "tchau" && !p.empty() && p[0] == "FUI" && p.size() > 2 &&
        EstaEm({"AO", "NO", "NA", "A", "AS", "PRO", "PRA", "EM", "NUM", "NUMA", "LA"}, p[1]) &&
        !Despedida(TStringArray(p.begin() + 1, p.end())))
      c.intencao = "comentario";
    if (ComecaCom(c.intencao, "comentario")) c.confianca = std::max(c.confianca, kConfiancaSemDuvida);
  }

  // A long message (an e-mail, a pasted text) is no phrase the network was
  // taught: its guess is noise. His news read by its tone still stands.
  const TStringArray todas = Separar(frase);
  const size_t diferentes = std::unordered_set<std::string>(todas.begin(), todas.end()).size();
  if (c.confianca < 1 && diferentes > kMaxPalavrasParaAdivinhar && !ComecaCom(c.intencao, "comentario")) {
    c.intencao = "nao_entendi";
    c.confianca = 0;
    return c;
  }

  // An action said as a question is a question about the pet.
  if (c.confianca < 1) {
    const bool pedido = EhPedido(frase);
    if (!pedido) {
      if (const char* p = PerguntaDaAcao(c.bruta)) c.bruta = p;
      if (const char* p = PerguntaDaAcao(c.intencao)) c.intencao = p;
    }
  }
  return c;
}

bool TMente::ResponderPerguntas(std::string_view frase, TResposta& r) {
  if (EhPedido(frase)) return false;
  // "e pizza, tem?" is one question about one thing.
  if (TemPerguntado(Separar(frase))) return false;
  const TStringArray partes = DividirPedidos(frase);
  if (partes.size() < 2) return false;
  TStringArray assuntos;
  for (const std::string& parte : partes) {
    std::string pergunta = parte;
    if (pergunta.find('?') == std::string::npos) pergunta += "?";
    TClassificacao c = Classificar(pergunta);
    if (ComecaCom(c.intencao, "p_") && c.confianca >= 0.6f && !EstaEm(assuntos, c.intencao))
      assuntos.push_back(c.intencao);
  }
  if (assuntos.size() < 2) return false;
  for (const std::string& assunto : assuntos) {
    TResposta rascunho;
    std::string texto = ResponderAssunto(assunto, rascunho);
    r.texto = Aparado(r.texto + " " + texto);
    if (!rascunho.pose.empty()) r.pose = rascunho.pose;
  }
  r.intencao = "perguntas";
  r.confianca = 1;
  Lembrar(assuntos.back(), "", std::string(frase));
  return true;
}

void TMente::Lembrar(const std::string& assunto, const std::string& item, const std::string& frase) {
  FAssuntoAnterior = FAssuntoDaVez;
  if (EstaEm(kNuncaLembrados, assunto)) return;
  FUltimoAssunto = assunto;
  FUltimoItem = item;
  FUltimaFrase = frase;
  if (ComecaCom(assunto, "p_")) FUltimaPergunta = assunto;
}

std::string TMente::AssuntoDeSeguimento(const std::string& intencao) const {
  if (intencao == "e_voce") {
    for (const auto& [ultimo, pergunta] : kEVoce)
      if (FUltimoAssunto == ultimo) return pergunta;
    return {};
  }
  if (intencao == "e_agora") return FUltimaPergunta;
  if (intencao == "repetir") return FUltimoAssunto;
  if (intencao == "por_que") {
    if (!FAssuntoAnterior.empty() && TemSecao("por_que_" + FAssuntoAnterior)) return "por_que_" + FAssuntoAnterior;
    if (ComecaCom(FAssuntoAnterior, "p_")) return FAssuntoAnterior;
    return {};
  }
  return {};
}

// "e dois chocolates", "a verde tb" right after a request: the same request
// for another item of the catalog.
TClassificacao TMente::OutroItemDoPedido(std::string_view frase) const {
  TClassificacao c;
  TStringArray p = Separar(frase);
  p.erase(std::remove_if(p.begin(), p.end(), [](const std::string& w) { return w == "?" || w == "!" || w == ","; }),
          p.end());
  const std::string& u = FUltimoAssunto;
  if (p.size() < 2 || p.size() > 7 || !EstaEm({"comer", "beber", "comprar", "remedio"}, u)) return c;
  // "a verde, que é pra saúde": the article and the thing, then why.
  const bool outro = (p[0] == "A" || p[0] == "O") && (p.size() == 2 || EstaEm({"QUE", "PORQUE", "PARA"}, p[2]));
  if (p.size() > 5 && !outro) return c;
  if (p[0] != "E" && p.back() != "TAMBEM" && !outro) return c;
  if (FalaComEla(p) || EstaEm(p, "NAO")) return c;
  std::optional<TItemCatalogo> o;
  if (u == "remedio")
    o = AcharRemedio(frase);
  else if (u == "comprar")
    o = AcharItem(frase, {}, false);
  else
    o = AcharItem(frase, u == "comer" ? TStringArray{"comida"} : TStringArray{"copo", "garrafa"}, false);
  if (!o) return c;
  c.intencao = u;
  c.detalhe = o->id;
  c.confianca = 1;
  return c;
}

TClassificacao TMente::Continuacao(std::string_view frase) const {
  TClassificacao c;
  TStringArray p = Separar(frase);
  p.erase(std::remove(p.begin(), p.end(), "?"), p.end());
  if (p.size() < 2 || p.size() > 5 || p[0] != "E") return c;
  static const TStringArray kDela = {"VOCE", "TU", "TE", "VOCES"};
  for (const std::string& w : p)
    if (EstaEm(kDela, w)) return c;  // "e você?" has its own rule
  std::string resto = " ";
  for (size_t i = 1; i < p.size(); ++i) resto += p[i] + " ";
  auto tem = [&resto](const char* w) { return resto.find(w) != std::string::npos; };
  auto responde = [&c](std::string intencao, std::string detalhe = {}) {
    c.intencao = std::move(intencao);
    c.detalhe = std::move(detalhe);
    c.confianca = 1;
    return c;
  };
  const std::string& u = FUltimoAssunto;
  const bool calendario = ComecaCom(u, "p_data") || u == "p_ano" || u == "p_mes" || u == "p_natal" ||
                          u == "p_ano_novo" || u == "p_dia_semana" || u == "p_aniversario_usuario";
  if (calendario) {
    if (tem(" NATAL ")) return responde("p_natal");
    if (tem(" ANO NOVO ") || tem(" REVEILLON ") || tem(" VIRADA ")) return responde("p_ano_novo");
    if (tem(" ANIVERSARIO ") || tem(" NIVER ")) return responde("p_aniversario_usuario");
    if (tem(" DEPOIS DE AMANHA ")) return responde("p_data_depois");
    if (tem(" AMANHA ")) return responde("p_data_amanha");
    if (tem(" ONTEM ")) return responde("p_data_ontem");
    if (tem(" HOJE ")) return responde("p_data");
    static const char* const kSemana[] = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
    const TDataHora hoje = FRelogio();
    for (int k = 0; k < 7; ++k) {
      if (!tem((std::string(" ") + kSemana[k] + " ").c_str())) continue;
      int d = (k - DiaDaSemana(hoje.ano, hoje.mes, hoje.dia) % 7 + 7) % 7;
      if (d == 0) d = 7;
      return responde("p_dia_semana", std::to_string(d));
    }
    if (tem(" ANO ")) return responde("p_ano");
    if (tem(" MES ")) return responde("p_mes");
    return c;
  }
  if (u == "p_preco") {
    if (TemPerguntado(Separar(frase))) return c;  // "e a pizza, tem?": whether she has it
    if (auto o = AcharItem(frase, {}, true)) return responde("p_preco", o->id);
    return c;
  }
  // "vc gosta de chuva?" ... "e de sorvete?": the same question of another thing.
  if (ComecaCom(u, "gosta_")) {
    std::string coisa;
    const std::string resto = Aparado(std::string(frase).substr(std::min(frase.find_first_of("eE") + 1, frase.size())));
    if (std::string secao = GostoDelaPerguntado("vc gosta " + resto, coisa); !secao.empty())
      return responde(std::move(secao), std::move(coisa));
    return c;
  }
  if (ComecaCom(u, "p_")) {
    static const std::pair<const char*, const char*> kEstados[] = {
        {" FOME ", "p_fome"},           {" SEDE ", "p_sede"},      {" SONO ", "p_sono"},
        {" ENERGIA ", "p_sono"},        {" BANHO ", "p_banho"},    {" BANHEIRO ", "p_banheiro"},
        {" XIXI ", "p_banheiro"},       {" HUMOR ", "p_humor"},    {" SAUDE ", "p_saude"},
        {" DINHEIRO ", "p_dinheiro"},   {" GRANA ", "p_dinheiro"}, {" EXPERIENCIA ", "p_experiencia"},
        {" GELADEIRA ", "p_geladeira"}, {" ROUPA ", "p_roupa"}};
    for (const auto& [palavra, pergunta] : kEstados)
      if (tem(palavra)) return responde(pergunta);
  }
  return c;
}

bool TMente::RestoAposNao(std::string_view frase, std::string& resto) const {
  resto.clear();
  const TStringArray palavras = Separar(frase);
  if (palavras.size() < 2 || palavras[0] != "NAO") return false;
  std::string_view t = Aparar(frase);
  size_t i = 0;
  auto fimDePalavra = [](char c) { return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';'; };
  auto separador = [](char c) {
    return c == ' ' || c == '!' || c == ',' || c == '-' || c == '.' || c == ':' || c == ';';
  };
  while (i < t.size() && !fimDePalavra(t[i])) ++i;
  while (i < t.size() && separador(t[i])) ++i;
  resto = Aparado(t.substr(i));
  return !Normalizar(resto).empty();
}

std::string TMente::NomeNaFrase(std::string_view frase, const std::vector<TStringArray>& prefixos) const {
  if (TerminaEmPergunta(frase)) return {};
  const TPalavrasDigitadas p = PalavrasDigitadas(frase);
  const size_t n = p.canonicas.size();
  for (const TStringArray& prefixo : prefixos) {
    if (prefixo.empty()) continue;
    for (size_t s = 0; s + prefixo.size() < n; ++s) {
      if (!CasaPrefixo(p.canonicas, prefixo, s)) continue;
      size_t k = s + prefixo.size();
      if (k < n && (p.canonicas[k] == "O" || p.canonicas[k] == "A")) ++k;
      const bool ehEuSou = prefixo.size() == 2 && prefixo[0] == "EU" && prefixo[1] == "SOU";
      if (k < n && ehEuSou && EstaEm(kOQueEleE, p.canonicas[k])) continue;
      if (k >= n || EstaEm(kNaoSaoNome, p.canonicas[k]) || EstaEm(kTempoNaoENome, p.canonicas[k]) ||
          TemDigito(p.canonicas[k]))
        continue;
      auto capitalizar = [](const std::string& palavra) {  // "ana-maria" -> "Ana-Maria"
        std::string r;
        size_t ini = 0;
        while (true) {
          const size_t fim = palavra.find('-', ini);
          if (ini > 0) r += '-';
          r += Capitalizar(std::string_view(palavra).substr(ini, fim == std::string::npos ? fim : fim - ini));
          if (fim == std::string::npos) return r;
          ini = fim + 1;
        }
      };
      std::string nome = capitalizar(p.digitadas[k]);
      // "meu nome é Joana, prazer": a comma ends the name, and a word of
      // greeting after it is none of it.
      if (k + 1 < n && p.canonicas[k + 1].size() >= 3 && p.canonicas[k + 1] != "MAS" && !p.aposPontuacao[k + 1] &&
          !EstaEm(kNaoSaoSobrenome, p.canonicas[k + 1]))
        nome += " " + capitalizar(p.digitadas[k + 1]);
      return nome;
    }
  }
  return {};
}

bool TMente::GostoNaFrase(std::string_view frase, std::string& gosto, bool& gosta) const {
  gosto.clear();
  gosta = false;
  if (TerminaEmPergunta(frase)) return false;
  const TPalavrasDigitadas p = PalavrasDigitadas(frase);
  const size_t n = p.canonicas.size();
  for (int tabela = 0; tabela < 2; ++tabela) {
    for (const TStringArray& prefixo : tabela == 0 ? kNaoGosto : kGosto) {
      for (size_t s = 0; s + prefixo.size() < n; ++s) {
        if (!CasaPrefixo(p.canonicas, prefixo, s)) continue;
        gosta = tabela == 1;
        // "te amo", "eu te adoro": said to her, whatever follows.
        if (s > 0 && (p.canonicas[s - 1] == "TE" || p.canonicas[s - 1] == "VOCE")) return false;
        size_t k = s + prefixo.size();
        while (k < n && EstaEm(kArtigos, p.canonicas[k])) ++k;
        if (k >= n) return false;
        const size_t ultimo = std::min(k + 2, n - 1);
        std::string texto;
        for (size_t i = k; i <= ultimo; ++i) {
          if (EstaEm(kFimDoGosto, p.canonicas[i])) break;
          if (EstaEm(kCancelaGosto, p.canonicas[i])) return false;
          if (!texto.empty()) texto += " ";
          texto += MinusculasUnicode(p.digitadas[i]);
        }
        if (!TemLetra(texto)) return false;  // "te amo 😍❤️" is no taste
        // "amo você, jujuba": her name or a nickname is the one spoken to.
        const TStringArray palavrasDoGosto = Separar(texto);
        if (!palavrasDoGosto.empty() &&
            (EhApelido(palavrasDoGosto[0]) || (!FNome.empty() && Normalizar(texto) == Normalizar(FNome))))
          return false;
        gosto = std::move(texto);
        return true;
      }
    }
  }
  return false;
}

// One turn's working state: the dialogue left by the previous turn (taken
// at the start, so it lives exactly one turn) and what the steps decide.
struct TMente::TTurno {
  std::string frase;
  std::string canonica;
  std::string ofertaAcao, ofertaItem, fraseDuvida, naoEntendida, perguntaPendente;
  bool emDuvida = false;
  double segundosDesdeAnterior = 0;  // since the previous phrase
  std::string prefixo, sufixo;       // put around the answer's text
  std::string textoAnterior;         // what she said last turn
  // From the classification on.
  std::string intencao, detalhe, bruta, fraseLembrar, assuntoForcado;
  float confianca = 0;
};

void TMente::AnotarAcentos(std::string_view linha, bool dela) {
  std::string palavra;
  bool dentroDeEtiqueta = false;
  auto fechar = [&] {
    if (palavra.empty()) return;
    const std::string plana = MinusculasAscii(Normalizar(palavra));
    if (plana.size() != palavra.size() || plana.find(' ') != std::string::npos) {
      const std::string minuscula = MinusculasUnicode(palavra);
      auto [it, novo] = FAcentos.emplace(plana, minuscula);
      if (!novo && it->second != minuscula) FSemAcento.insert(plana);  // two accented forms: leave it
    } else if (dela) {
      FSemAcento.insert(plana);
    }
    palavra.clear();
  };
  for (char ch : linha) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (ch == '{') dentroDeEtiqueta = true;
    if (ch == '}') {
      dentroDeEtiqueta = false;
      palavra.clear();
      continue;
    }
    if (!dentroDeEtiqueta && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128))
      palavra += ch;
    else
      fechar();
  }
  if (!dentroDeEtiqueta) fechar();
}

std::string TMente::ComAcentos(std::string_view texto) const {
  std::string r, palavra;
  auto fechar = [&] {
    if (palavra.empty()) return;
    const bool ascii =
        std::all_of(palavra.begin(), palavra.end(), [](char ch) { return static_cast<unsigned char>(ch) < 128; });
    // "cnh", "rg", "enem": acronyms are written in capitals, whatever he typed.
    static const TStringArray kSiglas = {"cnh", "rg",  "cpf",  "enem",   "ipva", "iptu", "inss", "fgts", "tcc",
                                         "sus", "cep", "cnpj", "detran", "ibge", "ong",  "irpf", "sat",  "vpn"};
    const auto it = ascii ? FAcentos.find(MinusculasAscii(palavra)) : FAcentos.end();
    if (ascii && EstaEm(kSiglas, MinusculasAscii(palavra))) {
      for (char ch : palavra) r += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    } else if (it == FAcentos.end()) {
      r += palavra;
    } else if (palavra[0] >= 'A' && palavra[0] <= 'Z') {
      r += PrimeiraMaiuscula(it->second);
    } else {
      r += it->second;
    }
    palavra.clear();
  };
  for (char ch : texto) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128) {
      palavra += ch;
    } else {
      fechar();
      r += ch;
    }
  }
  fechar();
  return r;
}

TResposta TMente::Responder(std::string_view frase) {
  TResposta r = ResponderFrase(frase);
  FTextoAnterior = r.texto;
  return r;
}

TResposta TMente::ResponderFrase(std::string_view frase) {
  TResposta r;
  const std::string textoAnterior = FTextoAnterior;
  TTurno t = TomarDialogoPendente(frase);
  t.textoAnterior = textoAnterior;
  if (Aparar(frase).empty()) return r;
  if (CorrigirComNao(t, r)) return r;
  if (AprenderRespostaEnsinada(t, r)) return r;
  if (ResponderComoEnsinado(t, r)) return r;
  // A pasted wall of text names nobody, tells no taste and orders nothing.
  if (Separar(frase).size() <= kMaxPalavrasParaEntender) {
    if (GuardarNomes(t, r)) return r;
    if (GuardarGosto(t, r)) return r;
    if (GuardarAniversario(t, r)) return r;
    if (CompletarLembrete(t, r)) return r;
    if (CorrigirHoraDoLembrete(t, r)) return r;
    if (ResponderFila(frase, r)) return r;
    if (ResponderPerguntas(frase, r)) return r;
  }
  ClassificarTurno(t);
  if (ResponderPerguntaDeAprender(t, r)) return r;
  if (EsquecerUltimaLicao(t, r)) return r;
  if (SeguirDialogo(t, r)) return r;
  ResponderIntencao(t, r);
  return r;
}

TMente::TTurno TMente::TomarDialogoPendente(std::string_view frase) {
  TTurno t;
  t.frase = std::string(frase);
  t.ofertaAcao = std::move(FOfertaAcao);
  t.ofertaItem = std::move(FOfertaItem);
  t.fraseDuvida = std::move(FFraseDuvida);
  t.emDuvida = FEmDuvida;
  t.naoEntendida = std::move(FNaoEntendida);
  t.perguntaPendente = std::move(FPerguntaPendente);
  const double agora = SegundosLocais(FRelogio());
  t.segundosDesdeAnterior = agora - FQuandoFraseAnterior;
  FQuandoFraseAnterior = agora;
  FOfertaAcao.clear();
  FOfertaItem.clear();
  FFraseDuvida.clear();
  FEmDuvida = false;
  FNaoEntendida.clear();
  FPerguntaPendente.clear();
  FAssuntoDaVez.clear();
  return t;
}

// "não, ..." corrects what was pending and answers the rest.
bool TMente::CorrigirComNao(TTurno& t, TResposta& r) {
  std::string resto;
  if (FProfundidade >= kMaxCorrecoes || (t.perguntaPendente.empty() && !t.emDuvida && t.naoEntendida.empty()) ||
      !RestoAposNao(t.frase, resto))
    return false;
  std::string prefixo;
  if (!t.perguntaPendente.empty()) {
    FAprendida = t.perguntaPendente.substr(0, t.perguntaPendente.find('\t'));
    prefixo = TextoEmRascunho("aprendi_nao");
  } else if (t.emDuvida) {
    FNaoEntendida = t.fraseDuvida;
  } else {
    FNaoEntendida = t.naoEntendida;
  }
  // "não, não, não, ..." strips one "não" per level; a pasted wall of them stops
  // at kMaxCorrecoes levels instead of exhausting the stack.
  struct TNivel {
    int& n;
    explicit TNivel(int& p) : n(++p) {}
    ~TNivel() { --n; }
  } nivel(FProfundidade);
  r = Responder(resto);
  r.texto = Aparado(prefixo + " " + r.texto);
  return true;
}

// "quando eu disser X, responde Y"
bool TMente::AprenderRespostaEnsinada(TTurno& t, TResposta& r) {
  std::string x, y;
  if (!EnsinoNaFrase(t.frase, x, y)) return false;
  y = RespostaNaVozDela(y);
  AprenderResposta(x, y);
  FAprendida = x;
  FRespostaAprendida = y;
  r.intencao = "aprendi_resposta";
  r.confianca = 1;
  r.texto = ResponderAssunto("aprendi_resposta", r);
  return true;
}

bool TMente::ResponderComoEnsinado(TTurno& t, TResposta& r) {
  t.canonica = Normalizar(t.frase);
  auto ensinada = FRespostasEnsinadas.find(t.canonica);
  if (ensinada == FRespostasEnsinadas.end()) return false;
  r.intencao = "resposta_ensinada";
  r.confianca = 1;
  r.texto = Renderizar(ensinada->second, r);
  return true;
}

// The pet's name, then the user's.
bool TMente::GuardarNomes(TTurno& t, TResposta& r) {
  std::string nome = NomeNaFrase(t.frase, PrefixosNomeDoPet);
  const char* assunto = "dar_nome";
  if (!nome.empty()) {
    FNome = nome;
  } else {
    nome = NomeNaFrase(t.frase, PrefixosNomeDoUsuario);
    if (nome.empty()) return false;
    FUsuario = nome;
    assunto = "meu_nome";
  }
  r.intencao = assunto;
  r.confianca = 1;
  r.texto = ResponderAssunto(assunto, r);
  Lembrar(assunto, "", t.frase);
  return true;
}

bool TMente::GuardarGosto(TTurno& t, TResposta& r) {
  std::string gosto;
  bool gosta = false;
  if (!GostoNaFrase(t.frase, gosto, gosta)) return false;
  TStringArray& lista = gosta ? FGostos : FNaoGostos;
  TStringArray& outra = gosta ? FNaoGostos : FGostos;
  auto igual = [&](const std::string& s) { return IguaisSemCaixa(s, gosto); };
  FGosto = gosto;
  FJaSabia = std::any_of(lista.begin(), lista.end(), igual);
  if (!FJaSabia) lista.push_back(gosto);
  outra.erase(std::remove_if(outra.begin(), outra.end(), igual), outra.end());
  while (lista.size() > 20) lista.erase(lista.begin());
  const std::string assunto = gosta ? "usuario_gosta" : "usuario_nao_gosta";
  r.intencao = assunto;
  r.confianca = 1;
  r.texto = ResponderAssunto(assunto, r);
  Lembrar(assunto, "", t.frase);
  return true;
}

// "é dia 2 de abril" after she asked, or "meu aniversário é 2 de abril": kept.
bool TMente::GuardarAniversario(TTurno& t, TResposta& r) {
  if (TerminaEmPergunta(t.frase)) return false;
  const TStringArray p = Separar(t.frase);
  const bool dele = EstaEm(p, "ANIVERSARIO") || EstaEm(p, "NIVER");
  if (!dele && FUltimoAssunto != "p_aniversario_usuario") return false;
  if (dele && (EstaEm(p, "SEU") || EstaEm(p, "TEU") || EstaEm(p, "VOCE"))) return false;
  // "me lembra 5 de abril do niver da minha mãe": a reminder of someone else's day.
  static const TStringArray kLembrar = {"LEMBRA", "LEMBRE", "LEMBRAR", "LEMBRETE", "AVISA", "AVISE", "AVISAR"};
  for (size_t i = 0; i < p.size(); ++i) {
    if (EstaEm(kLembrar, p[i])) return false;
    if ((p[i] == "MEU" || p[i] == "MINHA") && i + 1 < p.size() && p[i + 1] != "ANIVERSARIO" && p[i + 1] != "NIVER")
      return false;
  }
  const TDataHora agora = FRelogio();
  TTokens tokens = TokensDoTexto(t.frase);
  const TDiasPedidos dias = DiasPedidos(tokens, t.frase, agora);
  if (!dias.dataExata) return false;
  const TDataHora data = SomarDias(agora, dias.deslocamento);
  FAniversarioDia = data.dia;
  FAniversarioMes = data.mes;
  r.intencao = "aniversario_anotado";
  r.confianca = 1;
  r.texto = ResponderAssunto("aniversario_anotado", r);
  Lembrar("p_aniversario_usuario", "", t.frase);
  return true;
}

// A reminder that waited for its time: this phrase may be the time.
bool TMente::CompletarLembrete(TTurno& t, TResposta& r) {
  const std::string lembretePendente = std::move(FLembretePendente);
  FLembretePendente.clear();
  if (lembretePendente.empty()) return false;
  // A new timed request is read on its own, not as the time of the old one.
  TPedidoTempo proprio;
  if (LerPedidoTempo(t.frase, proprio, FRelogio())) return false;
  // "não, deixa pra amanhã" after her "quando?": the "não" is about her suggestion.
  std::string resposta = t.frase, resto;
  if (RestoAposNao(t.frase, resto)) resposta = resto;
  std::string pedido = "me lembra " + resposta;
  if (lembretePendente.size() > 1) pedido += " de " + lembretePendente.substr(1);
  TPedidoTempo pt;
  if (!LerPedidoTempo(pedido, pt, FRelogio())) return false;
  // "mais tarde" again: she still needs an hour, and says so.
  TTokens tokens = TokensDoTexto(t.frase);
  if (pt.acao == "lembrete_quando" && Separar(t.frase).size() <= 4 && DiasPedidos(tokens, t.frase, FRelogio()).vago) {
    r.intencao = "lembrete_quando";
    r.confianca = 1;
    ResponderTempo("lembrete_quando", PedidoTempoParaTexto(pt), r);
    TResposta rascunho;
    r.texto = ResponderAssunto("lembrete_quando_hora", rascunho);
    Lembrar("lembrete_quando", r.item, t.frase);
    return true;
  }
  if (pt.acao != "criar_lembrete") return false;
  r.intencao = "criar_lembrete";
  r.confianca = 1;
  ResponderTempo("criar_lembrete", PedidoTempoParaTexto(pt), r);
  Lembrar("criar_lembrete", r.item, t.frase);
  return true;
}

// "na vdd 6:30" right after a reminder: the same reminder at the new time. The
// one already saved cannot be changed from here, so she says so and opens the
// list, where it can be removed.
namespace {

// The minutes after midnight of a saved reminder's "hora", or -1.
int HoraDoComando(const std::string& comando) {
  const size_t h = comando.find("\"hora\" : \"");
  if (h == std::string::npos || h + 15 > comando.size()) return -1;
  const std::string hhmm = comando.substr(h + 10, 5);
  if (hhmm.size() != 5 || hhmm[2] != ':') return -1;
  return std::atoi(hhmm.substr(0, 2).c_str()) * 60 + std::atoi(hhmm.substr(3, 2).c_str());
}

}  // namespace

bool TMente::CorrigirHoraDoLembrete(TTurno& t, TResposta& r) {
  if (FUltimoAssunto != "criar_lembrete" || t.segundosDesdeAnterior > kSegundosParaAprender) return false;
  const TStringArray p = Separar(t.frase);
  const bool correcao = (p.size() >= 2 && p[0] == "NA" && (p[1] == "VERDADE" || p[1] == "VD")) ||
                        (!p.empty() && EstaEm({"MELHOR", "OPS", "ALIAS", "ERREI", "CORRIGE", "CORRIGINDO"}, p[0])) ||
                        (p.size() >= 2 && p[0] == "QUER" && p[1] == "DIZER") || SoUmaHora(p);
  if (!correcao || p.size() > 8) return false;
  TPedidoTempo proprio;
  if (LerPedidoTempo(t.frase, proprio, FRelogio())) return false;  // a request of its own
  const TPedidoTempo anterior = TextoParaPedidoTempo(FUltimoItem);
  // "não, pera, às 6 e meia": the hour without the "wait" before it.
  std::string hora = t.frase;
  if (SoUmaHora(p)) {
    hora.clear();
    for (const std::string& w : p)
      if (!EstaEm({"NAO", "PERA", "PERAI", "ESPERA", "OPA", ",", "!", ".", "?"}, w))
        hora += (hora.empty() ? "" : " ") + w;
    if (TemDigito(hora) && !EstaEm(p, "AS") && !EstaEm(p, "UMAS") && !EstaEm(p, "PELAS") && !EstaEm(p, "PRAS"))
      hora = "AS " + hora;
  }
  // A new hour alone keeps the day of the reminder it corrects.
  std::string dia;
  TTokens tokens = TokensDoTexto(t.frase);
  const size_t d = anterior.comando.find("\"data\" : \"");
  if (DiasPedidos(tokens, t.frase, FRelogio()).deslocamento < 0 && d != std::string::npos &&
      d + 20 <= anterior.comando.size()) {
    const std::string data = anterior.comando.substr(d + 10, 10);  // aaaa-mm-dd
    dia = " dia " + std::to_string(std::atoi(data.substr(8, 2).c_str())) + "/" +
          std::to_string(std::atoi(data.substr(5, 2).c_str()));
  }
  std::string pedido;
  if (SoUmaHora(p) && !TemDigito(hora)) {  // "de manhã" after the text, or it would read as the text
    pedido = "me lembra" + (anterior.texto.empty() ? std::string() : " de " + anterior.texto) + dia + " " +
             MinusculasAscii(hora);
  } else {
    pedido = "me lembra " + hora + dia;
    if (!anterior.texto.empty()) pedido += " de " + anterior.texto;
  }
  TPedidoTempo pt;
  if (!LerPedidoTempo(pedido, pt, FRelogio()) || pt.acao != "criar_lembrete") return false;
  // "às 6 e meia" after a reminder for 18:00: a bare hour read in the
  // afternoon when that puts it near the time it corrects (within 3 h).
  const int antes = HoraDoComando(anterior.comando), nova = HoraDoComando(pt.comando);
  if (antes >= 12 * 60 && nova >= 60 && nova < 12 * 60 && std::abs(nova + 12 * 60 - antes) <= 180 &&
      !std::any_of(p.begin(), p.end(), [](const std::string& w) {
        return EstaEm({"MANHA", "MANHAZINHA", "CEDO", "CEDINHO", "MADRUGADA", "TARDE", "NOITE", "NOITINHA"}, w);
      })) {
    char tarde[16];
    std::snprintf(tarde, sizeof tarde, "as %d:%02d", nova / 60 + 12, nova % 60);
    std::string outro = "me lembra " + std::string(tarde) + dia;
    if (!anterior.texto.empty()) outro += " de " + anterior.texto;
    TPedidoTempo pm;
    if (LerPedidoTempo(outro, pm, FRelogio()) && pm.acao == "criar_lembrete") pt = pm;
  }
  // What it reminds of stays the same; a correction never rewrites it.
  if (!IguaisSemCaixa(pt.texto, anterior.texto)) return false;
  r.intencao = "criar_lembrete";
  r.confianca = 1;
  // "9h" when it was saved for 09:00 already: the same time confirmed, nothing saved twice.
  if (pt.comando == anterior.comando) {
    FTempo = anterior.quando;
    r.texto = ResponderAssunto("lembrete_confirmado", r);
    Lembrar("criar_lembrete", FUltimoItem, t.frase);
    return true;
  }
  ResponderTempo("criar_lembrete", PedidoTempoParaTexto(pt), r);
  TResposta rascunho;
  r.texto = Aparado(r.texto + " " + ResponderAssunto("lembrete_corrigido", rascunho));
  r.janela = "lembretes";
  Lembrar("criar_lembrete", r.item, t.frase);
  return true;
}

void TMente::ClassificarTurno(TTurno& t) {
  TClassificacao cl = Classificar(t.frase);
  t.intencao = cl.intencao;
  t.detalhe = cl.detalhe;
  t.confianca = cl.confianca;
  t.bruta = cl.bruta;
  t.fraseLembrar = t.frase;
  // A long "sim ..." or "não ..." is not a plain yes or no.
  if ((t.intencao == "sim" || t.intencao == "nao") && t.ofertaAcao.empty() && t.confianca < 1 &&
      Separar(t.frase).size() > 3) {
    t.intencao = "nao_entendi";
    t.bruta = cl.segunda;
    t.confianca = cl.confiancaSegunda;
  }
}

// The answer to "Posso guardar isso?".
bool TMente::ResponderPerguntaDeAprender(TTurno& t, TResposta& r) {
  if (t.perguntaPendente.empty() || (t.intencao != "sim" && t.intencao != "nao")) return false;
  const size_t tab = t.perguntaPendente.find('\t');
  const std::string fraseP = t.perguntaPendente.substr(0, tab);
  const std::string intencaoP = tab == std::string::npos ? std::string() : t.perguntaPendente.substr(tab + 1);
  r.confianca = t.confianca;
  if (t.intencao == "sim") {
    r.intencao = "aprendi";
    r.aprendizado = t.perguntaPendente;
    r.texto = ConfirmarAprendida(fraseP, intencaoP);
  } else {
    FAprendida = fraseP;
    r.intencao = "aprendi_nao";
    r.texto = ResponderAssunto("aprendi_nao", r);
  }
  return true;
}

bool TMente::EsquecerUltimaLicao(TTurno& t, TResposta& r) {
  if (t.intencao != "esquecer") return false;
  r.intencao = t.intencao;
  r.confianca = t.confianca;
  if (FAprendidas.empty()) {
    r.texto = ResponderAssunto("esqueci_nada", r);
  } else {
    FAprendida = EsquecerLinha(static_cast<int>(FAprendidas.size()) - 1);
    r.texto = ResponderAssunto("esqueci", r);
  }
  return true;
}

// Two-turn dialogues: an offer taken or refused, a correction, the learning
// question, or a doubt asked back (the one case that answers here).
bool TMente::SeguirDialogo(TTurno& t, TResposta& r) {
  // A doubt left unanswered by something else becomes the phrase not understood.
  if (t.emDuvida && t.intencao != "sim" && t.intencao != "nao" && t.naoEntendida.empty())
    t.naoEntendida = t.fraseDuvida;

  // "vai lá", "manda ver" right after "Posso dormir?": a yes to her offer.
  if (!t.ofertaAcao.empty() && t.intencao != "sim" && t.intencao != "nao" && !TemNegacao(t.frase)) {
    static const char* const kConsente[] = {" VAI LA ", " VAI NESSA ", " MANDA VER ", " VAI FUNDO ",  " VAI SIM ",
                                            " FECHOU ", " BORA ",      " PODE CRER ", " MANDA BALA ", " VAI "};
    const TStringArray p = Separar(t.frase);
    std::string n = " ";
    for (const std::string& w : p)
      if (w != "!" && w != "." && w != ",") n += w + " ";
    if (p.size() <= 3)
      for (const char* f : kConsente)
        if (n == f || (n.find(f) == 0 && p.size() <= 3 && EstaEm({"ENTAO", "LOGO", "MESMO", "AI"}, p.back()))) {
          t.intencao = "sim";
          t.confianca = 1;
          break;
        }
  }
  const float c = t.confianca;
  if (t.intencao == "sim" && !t.ofertaAcao.empty()) {
    t.intencao = t.ofertaAcao;
    t.detalhe = t.ofertaItem;
    if (!t.fraseDuvida.empty()) t.fraseLembrar = t.fraseDuvida;
    // "quer mais uma banana?" taken as a bath is done once, never learned: a
    // phrase naming food or drink is only a lesson for eating, drinking or buying.
    const bool itemAlheio = AcharItem(t.fraseDuvida, {"comida", "copo", "garrafa"}, false) &&
                            !EstaEm({"comer", "beber", "comprar"}, t.ofertaAcao);
    if (t.emDuvida && Aprendivel(t.fraseDuvida) && !itemAlheio) {
      r.aprendizado = t.fraseDuvida + "\t" + t.ofertaAcao;
      t.prefixo = ConfirmarAprendida(t.fraseDuvida, t.ofertaAcao);
    }
  } else if (t.intencao == "nao" && !t.ofertaAcao.empty()) {
    if (t.emDuvida) {
      t.intencao = "duvida_nao";
      FNaoEntendida = t.fraseDuvida;
    }
  } else if ((t.intencao == "sim" || t.intencao == "nao") && TerminaEmPergunta(t.textoAnterior)) {
    // "Dormiu bem?" then "sim": the yes answers her own question.
    t.assuntoForcado = t.intencao == "sim" ? "sim_a_pergunta" : "nao_a_pergunta";
  } else if (t.intencao == "corrigir") {
    // After a paste it is dropped, never quoted back nor kept for a lesson.
    // "ignora, mandei errado" owns up to a slip: nothing to ask back either.
    if (t.detalhe == "deslize" || Separar(FFraseRespondida).size() > kMaxPalavrasParaAprender ||
        FFraseRespondida.size() > kMaxBytesParaCitar) {
      t.assuntoForcado = "corrigir_colado";
    } else {
      FAprendida = FFraseRespondida.empty() ? std::string("isso") : FFraseRespondida;
      FNaoEntendida = FFraseRespondida;
      t.assuntoForcado = "corrigir";
    }
  } else if (!t.naoEntendida.empty() && c >= kConfiancaParaAprender && !Significado(t.intencao).empty() &&
             t.canonica != Normalizar(t.naoEntendida) && t.segundosDesdeAnterior <= kSegundosParaAprender &&
             PodeReformular(t.intencao) && EhPergunta(t.naoEntendida) == ComecaCom(t.intencao, "p_") &&
             Aprendivel(t.naoEntendida) && Plausivel(t.naoEntendida, t.frase, t.intencao)) {
    FAprendida = t.naoEntendida;
    FOpcao = Significado(t.intencao);
    t.sufixo = TextoEmRascunho("aprender_pergunta");
    FPerguntaPendente = t.naoEntendida + "\t" + t.intencao;
  } else if (ComentarioVago(t)) {
    // A remark of his she could not place: a gentle word back, neither a wrong
    // guess asked back nor "não entendi".
    r.intencao = "comentario_vago";
    r.confianca = std::min(c, kConfiancaSemDuvida / 2);
    r.opcao = t.intencao == "nao_entendi" ? t.bruta : t.intencao;
    r.texto = ResponderAssunto("comentario_vago", r);
    FFraseRespondida = t.frase;
    if (t.intencao == "nao_entendi") FNaoEntendida = t.frase;  // a clearer phrase may still say what it meant
    return true;
  } else if (((t.intencao == "nao_entendi" && c >= kConfiancaPalpite && !Significado(t.bruta).empty()) ||
              (t.intencao != "nao_entendi" && c < kConfiancaSemDuvida && !Significado(t.intencao).empty())) &&
             !TemPalavrao(Separar(t.frase)) && !OutraLingua(t.frase)) {
    if (t.intencao != "nao_entendi") t.bruta = t.intencao;
    FOpcao = Significado(t.bruta);
    FOfertaAcao = t.bruta;
    FOfertaItem = t.detalhe;
    FFraseDuvida = t.frase;
    FEmDuvida = true;
    r.intencao = "duvida";
    r.opcao = t.bruta;
    r.confianca = c;
    r.texto = ResponderAssunto("duvida", r);
    return true;
  }
  return false;
}

// A short remark, no question, mostly of words she knows, that the network only
// weakly guesses to be about him ("tô preocupado" read as his studies).
bool TMente::ComentarioVago(const TTurno& t) const {
  const TStringArray p = Separar(t.frase);
  if (p.empty() || p.size() > 8 || EstaEm(p, "?") || OutraLingua(t.frase) || TemPalavrao(p) || !t.ofertaAcao.empty() ||
      !TemLetra(t.frase))
    return false;
  // Mostly her words: "ufa, que susto" is a remark; "xablau pimpolho" is not.
  size_t conhecidas = 0, desconhecidas = 0;
  for (const std::string& w : PalavrasParaPrever(t.frase))
    if (TemLetra(w)) ++(ConhecePalavra(w) ? conhecidas : desconhecidas);
  if (conhecidas == 0 || desconhecidas > conhecidas + 1) return false;
  const std::string& palpite = t.intencao == "nao_entendi" ? t.bruta : t.intencao;
  return t.confianca < kConfiancaSemDuvida && (ComecaCom(palpite, "usuario_") || ComecaCom(palpite, "comentario"));
}

void TMente::ResponderIntencao(TTurno& t, TResposta& r) {
  std::string& intencao = t.intencao;
  if (intencao == "meu_nome")
    intencao = "pergunta_meu_nome";
  else if (intencao == "dar_nome")
    intencao = "pergunta_dar_nome";

  if (intencao == "por_que") {
    t.assuntoForcado = AssuntoDeSeguimento("por_que");
  } else if (intencao == "e_voce" || intencao == "e_agora" || intencao == "repetir") {
    const std::string s = AssuntoDeSeguimento(intencao);
    // A "de novo" the network is unsure of ("o que você fez hoje?" at 0.48)
    // does not send a reminder or a step again: she only says it again.
    const bool feito = !s.empty() && (EstaEm(kAssuntosDeTempo, s) || PerguntaDaAcao(s.c_str()));
    if (intencao == "repetir" && feito && t.confianca < kConfiancaSemDuvida) {
      r.intencao = intencao;
      r.confianca = t.confianca;
      r.texto = t.textoAnterior.empty() ? ResponderAssunto("repetir", r) : t.textoAnterior;
      FFraseRespondida = t.frase;
      Lembrar(intencao, "", t.frase);
      return;
    }
    if (!s.empty()) {
      if (intencao == "repetir") {
        t.detalhe = FUltimoItem;
        t.fraseLembrar = FUltimaFrase;
      }
      intencao = s;
    }
  }

  r.intencao = intencao;
  r.confianca = t.confianca;

  if (!t.assuntoForcado.empty()) {
    r.texto = ResponderAssunto(t.assuntoForcado, r);
  } else if (PerguntaDaAcao(intencao)) {
    ResponderAcao(intencao, t.detalhe, t.fraseLembrar, r);
  } else if (EstaEm(kAssuntosDeTempo, intencao)) {
    ResponderTempo(intencao, t.detalhe, r);
  } else {
    std::string secao = intencao;
    const TStringArray palavras = Separar(t.frase);
    if (intencao == "usuario_saudade" && SaudadeDeOutro(palavras))
      secao = "usuario_saudade_alguem";
    else if ((intencao == "p_saude" || intencao == "usuario_doente") && SobreAlguemDele(palavras))
      secao = "alguem_doente";
    if (intencao == "p_dia_semana") FDiaPedido = std::atoi(t.detalhe.c_str());
    if (intencao == "lembrete_quando_foi") FTempo = TextoParaPedidoTempo(FUltimoItem).quando;
    // "amanhã é terça?": yes or no first, then the date.
    if (EstaEm({"p_data", "p_data_amanha", "p_data_depois"}, intencao) && ComecaCom(t.detalhe, "semana ")) {
      const int dias = intencao == "p_data" ? 0 : intencao == "p_data_amanha" ? 1 : 2;
      const TDataHora d = SomarDias(FRelogio(), dias);
      const bool certo = DiaDaSemana(d.ano, d.mes, d.dia) % 7 == std::atoi(t.detalhe.c_str() + 7);
      t.prefixo = Aparado(TextoEmRascunho(certo ? "calendario_sim" : "calendario_nao") + " " + t.prefixo);
    }
    // "te amo": love said back; "me deseja sorte": luck wished, not a pep talk.
    static const char* const kDeclaracao[] = {" TE AMO ", " TE ADORO ", " AMO VOCE ", " ADORO VOCE ",
                                              " LOVE ",   " AMO TU ",   " TE AMOO ",  " TI AMO "};
    std::string n = " ";
    for (const std::string& w : Palavras(t.frase)) n += w + " ";
    n += " " + Normalizar(t.frase) + " ";
    if (intencao == "carinho" && (std::any_of(std::begin(kDeclaracao), std::end(kDeclaracao),
                                              [&](const char* d) { return n.find(d) != std::string::npos; }) ||
                                  t.frase.find("\xE2\x9D\xA4") != std::string::npos))
      secao = "declaracao";
    if (intencao == "motivacao" && n.find(" SORTE ") != std::string::npos) secao = "boa_sorte";
    // "meu time perdeu": the score told, not football in general.
    if (intencao == "papo_futebol") {
      static const TStringArray kPerdeu = {"PERDEU",    "PERDEMOS", "PERDENDO", "PERDEU?", "REBAIXADO",
                                           "ELIMINADO", "APANHOU",  "LEVOU",    "TOMOU",   "PERDI"};
      static const TStringArray kGanhou = {"GANHOU", "GANHAMOS", "VENCEU", "VENCEMOS",   "CAMPEAO",
                                           "GOLEOU", "GANHANDO", "GANHEI", "CLASSIFICOU"};
      const bool perdeu =
          std::any_of(palavras.begin(), palavras.end(), [](const std::string& w) { return EstaEm(kPerdeu, w); });
      const bool ganhou =
          std::any_of(palavras.begin(), palavras.end(), [](const std::string& w) { return EstaEm(kGanhou, w); });
      if (perdeu != ganhou && !EstaEm(palavras, "?")) secao = perdeu ? "futebol_perdeu" : "futebol_ganhou";
    }
    // "boa noite, cheguei": the evening's hello, not a good-night wish.
    static const TStringArray kChegada = {"CHEGUEI", "VOLTEI", "OI", "OLA", "OIE", "CHEGANDO", "VOLTANDO"};
    // "boa noite" opening the talk in the evening is its hello too; from 22h on
    // it is the night's farewell.
    const int hora = FRelogio().hora;
    const bool abre = t.textoAnterior.empty() || t.segundosDesdeAnterior > kSegundosParaNovaConversa;
    if (intencao == "boa_noite" &&
        (std::any_of(palavras.begin(), palavras.end(), [](const std::string& w) { return EstaEm(kChegada, w); }) ||
         (abre && hora >= 18 && hora < 22 && Numero("dormindo") != 1)))
      secao = "boa_noite_oi";
    if (intencao == "por_que_nao") {
      // Her reason, from her state: the same check that refuses the request.
      const std::string w = FEstado.Texto("pode_trabalhar", "estudar");
      if (t.detalhe == "trabalhar" && w == "estudar")
        secao = "por_que_nao_trabalha_estudar";
      else if (t.detalhe == "trabalhar" && !w.empty())
        secao = "por_que_nao_trabalha_cuidar";
      else
        secao = "por_que_nao_faz";
      FOpcao = Significado(t.detalhe);
    }
    if (intencao == "nao_faz") FOpcao = DescreverPasso(t.detalhe, "");
    if (intencao == "p_preco" || intencao == "p_tem_item" || intencao == "p_pode_comprar") {
      if (auto o = ItemPorId(t.detalhe)) {
        FUltimoContexto.item = NomeDoItem(*o);
        FUltimoContexto.semArtigo = o->tipo == "atividade";
        FUltimoContexto.preco = TextoPreco(static_cast<int64_t>(std::nearbyint(o->preco)));
        if (intencao == "p_preco" && o->preco <= 0) secao = "preco_gratis";
        // "tem pizza?": yes with how many, or no with its price in the shop.
        if (intencao == "p_tem_item") {
          const int32_t n = Estoque(o->id);
          secao = n == 0 ? "tem_item_nao" : o->tipo == "atividade" ? "tem_item_atividade" : "tem_item_sim";
          FUltimoContexto.lista = n < 0 ? std::string("à vontade") : std::to_string(n);
        }
        if (intencao == "p_pode_comprar") {
          const double d = FEstado.Numero("dinheiro", 50);
          if (o->tipo == "atividade" && Estoque(o->id) > 0)
            secao = "tem_item_atividade";
          else if (d >= o->preco)
            secao = "pode_comprar_sim";
          else {
            secao = "pode_comprar_nao";
            FUltimoContexto.falta = TextoPreco(Inteiro64(std::ceil(o->preco - d)));
          }
        }
      }
    }
    // A price or a "por quê?" speaks of the last request; a taste asked of, of that thing.
    TContextoResposta contexto = FUltimoContexto;
    if (ComecaCom(secao, "gosta_")) contexto.item = ComAcentos(t.detalhe);
    r.texto = ResponderAssunto(secao, r, contexto);
    // "Você quer que eu vá dormir?" after her reason: a yes is that action.
    if (secao == "por_que_nao_faz" && FOfertaAcao.empty() && TerminaEmPergunta(r.texto)) FOfertaAcao = t.detalhe;
    if (r.texto.empty()) {
      r.texto = ResponderAssunto("nao_entendi", r);
      r.intencao = "nao_entendi";
    }
  }

  // Windows. "fechar_janela" closes the windows it names, as "fechar_barras" does.
  const bool fechaBarras = r.intencao == "fechar_barras";
  const bool fechaJanela = r.intencao == "fechar_janela";
  if (ComecaCom(r.intencao, "abrir_") || fechaBarras || fechaJanela) {
    r.fechar = fechaBarras || fechaJanela;
    if (fechaBarras)
      r.janela = "barras";
    else if (!t.detalhe.empty())
      r.janela = t.detalhe;
    else if (!r.fechar)
      r.janela = r.intencao.substr(6);
    if (r.janela == "varias") r.janela.clear();
  }

  r.limpar = r.intencao == "limpar_conversa";

  if (r.intencao == "nao_entendi") {
    r.opcao = t.bruta;
    FNaoEntendida = t.frase;
  }

  if (!t.prefixo.empty()) r.texto = Aparado(t.prefixo + " " + r.texto);
  if (!t.sufixo.empty()) {
    r.texto = Aparado(r.texto + " " + t.sufixo);
    FOfertaAcao.clear();
    FOfertaItem.clear();
  }

  if (intencao != "corrigir") FFraseRespondida = t.frase;
  Lembrar(intencao, r.item, t.fraseLembrar);
}

}  // namespace zelu

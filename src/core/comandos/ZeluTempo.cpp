#include "core/comandos/ZeluTempo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/comandos/ZeluComandos.h"
#include "core/contrato/Mensagens.h"

namespace zelu {

namespace {

using TLista = std::initializer_list<std::string_view>;

struct TNumeroPorExtenso {
  std::string_view palavra;
  double valor;
};

constexpr TNumeroPorExtenso kNumeros[] = {
    {"ZERO", 0},     {"UM", 1},         {"UMA", 1},        {"DOIS", 2},      {"DUAS", 2},      {"TRES", 3},
    {"QUATRO", 4},   {"CINCO", 5},      {"SEIS", 6},       {"SETE", 7},      {"OITO", 8},      {"NOVE", 9},
    {"DEZ", 10},     {"ONZE", 11},      {"DOZE", 12},      {"TREZE", 13},    {"CATORZE", 14},  {"QUATORZE", 14},
    {"QUINZE", 15},  {"DEZESSEIS", 16}, {"DEZESSETE", 17}, {"DEZOITO", 18},  {"DEZENOVE", 19}, {"VINTE", 20},
    {"TRINTA", 30},  {"QUARENTA", 40},  {"CINQUENTA", 50}, {"SESSENTA", 60}, {"SETENTA", 70},  {"OITENTA", 80},
    {"NOVENTA", 90}, {"CEM", 100},      {"CENTO", 100},    {"MEIA", 0.5},    {"MEIO", 0.5},
};

const TLista kSegundos = {"S", "SEG", "SEGS", "SEGUNDO", "SEGUNDOS", "SEGUNDINHO", "SEGUNDINHOS", "SEC"};
const TLista kMinutos = {"M", "MIN", "MINS", "MINUTO", "MINUTOS", "MINUTINHO", "MINUTINHOS", "MINUTAO"};
const TLista kHoras = {"H", "HR", "HRS", "HORA", "HORAS", "HORINHA", "HORINHAS", "HS"};
const TLista kIntroDuracao = {"DAQUI", "A", "EM", "DE", "DENTRO", "POR", "DURANTE", "UNS", "UMAS", "APOS", "DEPOIS"};
const TLista kMarcaHora = {"H", "HR", "HRS", "HORA", "HORAS", "HS"};
const TLista kMarcaMinuto = {"M", "MIN", "MINUTO", "MINUTOS"};
const TLista kIntroRelogio = {"PARA", "PRA", "AO", "NO", "PELO", "PRO", "A", "ATE"};
const TLista kTimer = {"TIMER",   "TIMERS",   "TEMPORIZADOR", "CRONOMETRO",  "TAIMER",
                       "TAIMERS", "CONTAGEM", "CRONOMETRA",   "CRONOMETRAR", "CRONOMETRE"};
const TLista kLembrar = {"LEMBRA", "LEMBRE", "LEMBRAR", "LEMBRETE",    "AVISA",
                         "AVISE",  "AVISAR", "ALARME",  "DESPERTADOR", "LEMBRAS"};
const TLista kChamar = {"CHAMA", "CHAME", "ACORDA", "ACORDE", "DESPERTA", "CUTUCA"};
const TLista kCriar = {"POE",   "POR",    "COLOCA", "COLOQUE", "COLOCAR", "BOTA", "BOTAR",    "CRIA",  "CRIAR",
                       "MARCA", "MARCAR", "LIGA",   "INICIA",  "COMECA",  "FAZ",  "PROGRAMA", "QUERO", "NOVO"};
const TLista kDesligar = {"DESLIGA", "DESLIGAR", "DESLIGUE", "DESLIGAS", "DESLIGARIA"};
const TLista kComputador = {"COMPUTADOR", "PC", "MAQUINA", "NOTEBOOK", "WINDOWS", "MICRO", "COMPUTER"};
const TLista kCancelar = {"CANCELA", "CANCELAR", "CANCELE", "DESISTE", "DESISTI",
                          "ABORTA",  "ABORTAR",  "ESQUECE", "ESQUECA", "DESMARCA"};
const TLista kFecharPrograma = {"FECHA",   "FECHAR",   "FECHE",    "ENCERRA",  "ENCERRAR", "ENCERRE",
                                "DESLIGA", "DESLIGAR", "DESLIGUE", "FINALIZA", "FINALIZAR"};
const TLista kSair = {"SAI", "SAIR", "SAIA"};
const TLista kPrograma = {"PROGRAMA", "APLICATIVO", "APP", "PET", "JOGO"};
const TLista kEnchimento = {"ME",     "MI",     "POR",    "FAVOR",        "PODE",        "PODERIA",   "VOCE",
                            "VC",     "UM",     "UMA",    "LEMBRA",       "LEMBRE",      "LEMBRAR",   "LEMBRETE",
                            "AVISA",  "AVISE",  "AVISAR", "ALARME",       "DESPERTADOR", "CHAMA",     "CHAME",
                            "ACORDA", "ACORDE", "TIMER",  "TEMPORIZADOR", "CRONOMETRO",  "TAIMER",    "NOVO",
                            "AI",     "ENTAO",  "OI",     "CRONOMETRA",   "CRONOMETRAR", "CRONOMETRE"};
const TLista kLigacao = {"DE", "DO", "DA", "DOS", "DAS", "PRA", "PARA", "PRO", "QUE", "SOBRE", "PRAS"};
const TLista kCortesia = {"POR", "FAVOR", "PFV", "PF", "PLS", "OK", "TA", "VIU", "AI", "MIM"};
// Words of talk before what to remind of ("e me lembra...", "ah, tb me lembra..."):
// never part of the reminder.
const TLista kDiscurso = {"E",   "AH",    "AHH", "EH",   "TB", "TBM", "TAMBEM", "ENTAO", "AI",      "PFV",  "PF",
                          "POR", "FAVOR", "OK",  "OLHA", "EI", "OPA", "BOM",    "VDD",   "VERDADE", "ALIAS"};

constexpr int64_t kSegundosPorDia = 86400;

bool Em(std::string_view palavra, TLista lista) {
  return std::find(lista.begin(), lista.end(), palavra) != lista.end();
}

bool Normal(const TTokens& t, size_t i, std::string_view palavra) { return i < t.size() && t[i].normal == palavra; }

bool NormalEm(const TTokens& t, size_t i, TLista lista) { return i < t.size() && Em(t[i].normal, lista); }

bool Existe(const TTokens& t, TLista lista) {
  for (const TToken& k : t)
    if (Em(k.normal, lista)) return true;
  return false;
}

bool Existe(const TTokens& t, std::string_view palavra) {
  for (const TToken& k : t)
    if (k.normal == palavra) return true;
  return false;
}

const TNumeroPorExtenso* AcharNumero(std::string_view palavra) {
  for (const TNumeroPorExtenso& n : kNumeros)
    if (n.palavra == palavra) return &n;
  return nullptr;
}

bool Inteiro(double v) { return std::isfinite(v) && v == std::floor(v); }

double ValorDosDigitos(std::string texto) {
  const size_t virgula = texto.find(',');
  if (virgula != std::string::npos) texto[virgula] = '.';
  double v = 0;
  const char* fim = texto.data() + texto.size();
  const auto [p, erro] = std::from_chars(texto.data(), fim, v, std::chars_format::fixed);
  if (erro != std::errc() || p != fim || !std::isfinite(v)) return 0;
  return v;
}

int64_t SegundosDaUnidade(std::string_view palavra) {
  if (Em(palavra, kSegundos)) return 1;
  if (Em(palavra, kMinutos)) return 60;
  if (Em(palavra, kHoras)) return 3600;
  return 0;
}

int64_t ArredondarParaInt64(double v) {
  if (std::isnan(v)) return 0;
  v = std::nearbyint(v);  // to nearest, halves to even
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

void ConsumirIntroducao(TTokens& t, size_t inicio) {
  for (size_t k = inicio; k > 0; --k) {
    TToken& antes = t[k - 1];
    if (antes.usado || !Em(antes.normal, kIntroDuracao)) break;
    antes.usado = true;
  }
}

std::string DoisDigitos(int v) {
  std::string r;
  if (v >= 0 && v < 10) r += '0';
  r += std::to_string(v);
  return r;
}

std::string TextoDoRelogio(int minutos) { return DoisDigitos(minutos / 60) + ":" + DoisDigitos(minutos % 60); }

std::string TextoDaData(const TDataHora& d) {
  std::string ano = std::to_string(d.ano);
  while (ano.size() < 4) ano.insert(ano.begin(), '0');
  return ano + "-" + DoisDigitos(d.mes) + "-" + DoisDigitos(d.dia);
}

// Seconds as minutes with exactly three decimals, independent of the C locale
// (Qt sets LC_NUMERIC from the environment, and pt_BR would write a comma).
std::string MinutosComTresCasas(int64_t segundos) {
  const int64_t milesimos = (segundos * 1000 + 30) / 60;  // to nearest; 50/3 never ends in a half
  std::string fracao = std::to_string(milesimos % 1000);
  fracao.insert(0, 3 - fracao.size(), '0');
  return std::to_string(milesimos / 1000) + "." + fracao;
}

std::string TextoJson(const std::string& texto) {
  return nlohmann::json(texto).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The day of `agora` at 00:00.
TDataHora InicioDoDia(const TDataHora& agora) {
  TDataHora d = SomarDias(agora, 0);
  d.hora = d.minuto = d.segundo = d.milissegundo = 0;
  return d;
}

// "na quinta-feira, dia 24" or "no sábado, dia 2 de janeiro".
std::string DiaPorExtenso(const TDataHora& data, const TDataHora& hoje) {
  static const char* const kSemana[] = {"no domingo",      "na segunda-feira", "na terça-feira", "na quarta-feira",
                                        "na quinta-feira", "na sexta-feira",   "no sábado"};
  static const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  std::string r = kSemana[DiaDaSemana(data.ano, data.mes, data.dia) % 7];
  r += ", dia " + std::to_string(data.dia);
  if ((data.mes != hoje.mes || data.ano != hoje.ano) && data.mes >= 1 && data.mes <= 12)
    r += std::string(" de ") + kMeses[data.mes - 1];
  if (data.ano != hoje.ano &&
      DiasDesdeEpoca(data.ano, data.mes, data.dia) - DiasDesdeEpoca(hoje.ano, hoje.mes, hoje.dia) > 300)
    r += " de " + std::to_string(data.ano);
  return r;
}

bool Falso(TPedidoTempo& pedido) {
  pedido = {};
  return false;
}

}  // namespace

TTokens TokensDoTexto(std::string_view frase) {
  TTokens tokens;
  const size_t n = frase.size();
  auto digito = [](unsigned char c) { return c >= '0' && c <= '9'; };
  auto letra = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128; };
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(frase[i]);
    size_t j = i;
    bool numero = false;
    if (digito(c)) {
      numero = true;
      while (j < n) {
        const unsigned char d = static_cast<unsigned char>(frase[j]);
        if (digito(d)) {
          ++j;
        } else if ((d == ',' || d == '.') && j + 1 < n && digito(static_cast<unsigned char>(frase[j + 1])) && j > i) {
          ++j;
        } else {
          break;
        }
      }
    } else if (letra(c)) {
      while (j < n && letra(static_cast<unsigned char>(frase[j]))) ++j;
    } else {
      ++i;
      continue;
    }
    TToken t;
    t.texto = std::string(frase.substr(i, j - i));
    t.normal = numero ? t.texto : Normaliza(t.texto);
    t.inicio = static_cast<int32_t>(std::min<size_t>(i + 1, std::numeric_limits<int32_t>::max()));
    t.fim = static_cast<int32_t>(std::min<size_t>(j, std::numeric_limits<int32_t>::max()));
    t.numero = numero;
    t.valor = numero ? ValorDosDigitos(t.texto) : 0;
    tokens.push_back(std::move(t));
    i = j;
  }
  return tokens;
}

bool NumeroEm(const TTokens& tokens, int inicio, double& valor, int& ultimo) {
  valor = 0;
  ultimo = inicio;
  if (inicio < 0 || static_cast<size_t>(inicio) >= tokens.size()) return false;
  const TToken& t = tokens[static_cast<size_t>(inicio)];
  if (t.numero) {
    valor = t.valor;
    return true;
  }
  const TNumeroPorExtenso* n = AcharNumero(t.normal);
  if (n == nullptr) return false;
  valor = n->valor;
  const size_t proximo = static_cast<size_t>(inicio) + 2;
  if (valor >= 20 && Inteiro(valor) && proximo < tokens.size() && tokens[proximo - 1].normal == "E") {
    // An inner read is never below its own first word, so a first word that is
    // not smaller cannot give a smaller number: skip it (this also bounds the
    // recursion on long "vinte e vinte e ..." chains).
    const TToken& seguinte = tokens[proximo];
    const TNumeroPorExtenso* m = seguinte.numero ? nullptr : AcharNumero(seguinte.normal);
    if (seguinte.numero || (m != nullptr && m->valor < valor)) {
      double v2 = 0;
      int u2 = 0;
      if (NumeroEm(tokens, static_cast<int>(proximo), v2, u2) && v2 < valor && v2 >= 1 && Inteiro(v2)) {
        valor += v2;
        ultimo = u2;
      }
    }
  }
  return true;
}

std::string PedidoTempoParaTexto(const TPedidoTempo& pedido) {
  std::string r = pedido.comando;
  r += '\t';
  r += pedido.quando;
  r += '\t';
  r += pedido.texto;
  return r;
}

TPedidoTempo TextoParaPedidoTempo(std::string_view texto) {
  TPedidoTempo p;
  const size_t tab = texto.find('\t');
  if (tab == std::string_view::npos) {
    p.comando = std::string(texto);
    return p;
  }
  p.comando = std::string(texto.substr(0, tab));
  const std::string_view resto = texto.substr(tab + 1);
  const size_t tab2 = resto.find('\t');
  if (tab2 == std::string_view::npos) {
    p.quando = std::string(resto);
  } else {
    p.quando = std::string(resto.substr(0, tab2));
    p.texto = std::string(resto.substr(tab2 + 1));
  }
  return p;
}

std::string DuracaoPorExtenso(int64_t segundos) {
  const int64_t partes[3] = {segundos / 3600, (segundos % 3600) / 60, segundos % 60};
  static constexpr const char* kSingular[3] = {"hora", "minuto", "segundo"};
  static constexpr const char* kPlural[3] = {"horas", "minutos", "segundos"};
  std::string textos[3];
  int n = 0;
  for (int k = 0; k < 3; ++k) {
    if (partes[k] <= 0) continue;
    textos[n++] = partes[k] == 1 ? std::string("1 ") + kSingular[k] : std::to_string(partes[k]) + " " + kPlural[k];
  }
  switch (n) {
    case 0: return "0 segundos";
    case 1: return textos[0];
    case 2: return textos[0] + " e " + textos[1];
    default: return textos[0] + ", " + textos[1] + " e " + textos[2];
  }
}

namespace {

const char* const kDiasDaSemana[] = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
const char* const kMesesDoAno[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                   "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

int DiaDaSemanaEm(std::string_view w) {
  for (int k = 0; k < 7; ++k)
    if (w == kDiasDaSemana[k]) return k;
  return -1;
}

int MesEm(std::string_view w) {
  for (int k = 0; k < 12; ++k)
    if (w == kMesesDoAno[k]) return k + 1;
  return -1;
}

int DiasNoMes(int ano, int mes) {
  const int proximoAno = mes == 12 ? ano + 1 : ano;
  const int proximoMes = mes == 12 ? 1 : mes + 1;
  return static_cast<int>(DiasDesdeEpoca(proximoAno, proximoMes, 1) - DiasDesdeEpoca(ano, mes, 1));
}

// A whole number from 1 to `maximo` at token i (digits or words), or -1.
int NumeroAte(const TTokens& t, size_t i, int maximo, int& ultimo) {
  double v = 0;
  if (i >= t.size() || t[i].usado || !NumeroEm(t, static_cast<int>(i), v, ultimo) || !Inteiro(v) || v < 1 || v > maximo)
    return -1;
  return static_cast<int>(v);
}

void Consumir(TTokens& t, size_t de, size_t ate) {
  for (size_t k = de; k <= ate && k < t.size(); ++k) t[k].usado = true;
}

// Words before a day that belong to it: "na quinta", "no dia 25", "até sexta".
void ConsumirAntesDoDia(TTokens& t, size_t i) {
  static const TLista kAntes = {"NA",  "NO",  "NESTA", "NESSA", "NESTE", "NESSE",
                                "ATE", "PRA", "PRO",   "PARA",  "EM",    "DIA"};
  for (size_t k = i; k > 0; --k) {
    TToken& antes = t[k - 1];
    if (antes.usado || !Em(antes.normal, kAntes)) break;
    antes.usado = true;
    if (antes.normal != "DIA") break;
  }
}

// "cedo", "de manhã", "à tarde", "à noite" after a day: the minutes of that
// part of the day, and the last token taken.
int ParteDoDia(const TTokens& t, size_t i, size_t& ultimo) {
  if (Normal(t, i, "CEDO") || Normal(t, i, "CEDINHO")) {
    ultimo = i;
    return 8 * 60;
  }
  if (Normal(t, i, "BEM") && NormalEm(t, i + 1, {"CEDO", "CEDINHO"})) {  // "bem cedinho"
    ultimo = i + 1;
    return 7 * 60;
  }
  if (NormalEm(t, i, {"DE", "DA", "A", "AS"}) && i + 1 < t.size()) {
    const std::string& w = t[i + 1].normal;
    ultimo = i + 1;
    if (w == "MANHA" || w == "MANHAZINHA") {
      if (NormalEm(t, i + 2, {"CEDO", "CEDINHO"})) {  // "de manhã cedinho"
        ultimo = i + 2;
        return 8 * 60;
      }
      return 9 * 60;
    }
    if (w == "TARDE" || w == "TARDINHA") return 15 * 60;
    if (w == "NOITE" || w == "NOITINHA") return 20 * 60;
  }
  return -1;
}

// "lá pelas 6", "lá pras 8", "por volta das 7", "umas 8": the words that
// make a clock time approximate are time words too, never the reminder's text.
void ConsumirAproximacao(TTokens& t, size_t inicio) {
  size_t k = inicio;
  while (k > 0 && !t[k - 1].usado) {
    const std::string& w = t[k - 1].normal;
    if (w == "LA" || w == "UMAS" || w == "VOLTA" || (w == "POR" && Normal(t, k, "VOLTA")) ||
        (Em(w, kIntroRelogio) && k < t.size() && t[k].normal == "LA"))
      t[--k].usado = true;
    else
      break;
  }
}

// "da tarde"/"da noite" after an hour moves it to the afternoon or evening
// (12 da noite is midnight); "da manhã"/"da madrugada" keep it. The words are
// taken (j moves past them) and `comParteDoDia` says one was said.
void AplicarParteDoDia(const TTokens& tokens, size_t& j, int& hora, bool* comParteDoDia) {
  if (!NormalEm(tokens, j, {"DA", "DE"}) || j + 1 >= tokens.size()) return;
  const std::string& parte = tokens[j + 1].normal;
  if (parte == "TARDE" || parte == "NOITE") {
    if (hora >= 1 && hora <= 11)
      hora += 12;
    else if (hora == 12 && parte == "NOITE")
      hora = 0;
  } else if (parte != "MANHA" && parte != "MADRUGADA") {
    return;
  }
  j += 2;
  if (comParteDoDia) *comParteDoDia = true;
}

}  // namespace

TDiasPedidos DiasPedidos(TTokens& tokens, std::string_view frase, const TDataHora& agora) {
  TDiasPedidos r;
  const int hojeSemana = DiaDaSemana(agora.ano, agora.mes, agora.dia);
  const int64_t hojeDias = DiasDesdeEpoca(agora.ano, agora.mes, agora.dia);
  auto parteDoDia = [&](size_t depois) {
    size_t ultimo = 0;
    const int m = ParteDoDia(tokens, depois, ultimo);
    if (m < 0 || tokens[depois].usado || (ultimo < tokens.size() && tokens[ultimo].usado)) return;
    r.horaPadrao = m;
    Consumir(tokens, depois, ultimo);
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    TToken& t = tokens[i];
    if (t.usado) continue;
    const std::string& w = t.normal;
    int ultimo = 0;
    if (w == "DEPOIS" && Normal(tokens, i + 1, "DE") && Normal(tokens, i + 2, "AMANHA")) {
      r.deslocamento = 2;
      Consumir(tokens, i, i + 2);
      parteDoDia(i + 3);
    } else if (w == "AMANHA") {
      r.amanha = true;
      r.deslocamento = 1;
      t.usado = true;
      parteDoDia(i + 1);
    } else if (w == "HOJE" || w == "HJ") {
      t.usado = true;
      parteDoDia(i + 1);
    } else if (w == "DIARIAMENTE") {
      r.todoDia = true;
      t.usado = true;
    } else if (w == "TODO" || w == "TODOS") {
      if (NormalEm(tokens, i + 1, {"DIA", "DIAS"})) {
        r.todoDia = true;
        t.usado = tokens[i + 1].usado = true;
        ++i;
      } else if (Normal(tokens, i + 1, "OS") && Normal(tokens, i + 2, "DIAS")) {
        r.todoDia = true;
        t.usado = tokens[i + 1].usado = tokens[i + 2].usado = true;
        i += 2;
      }
    } else if (const int semana = DiaDaSemanaEm(w); semana >= 0) {
      // "segunda", "quarta"... are ordinals too: as a day they come with
      // "feira", "na", "que vem", a clock time or at the end.
      const bool feira = Normal(tokens, i + 1, "FEIRA");
      const size_t depois = i + (feira ? 2 : 1);
      const bool queVem = NormalEm(tokens, depois, {"QUE", "Q"}) && Normal(tokens, depois + 1, "VEM");
      const bool antes = i > 0 && Em(tokens[i - 1].normal, {"NA", "NESTA", "NESSA", "PROXIMA", "ATE", "NO", "PROXIMO"});
      // "quarta 14:30", "sexta 9h": a clock time without "às" right after.
      const bool relogio = depois < tokens.size() && tokens[depois].numero &&
                           (NormalEm(tokens, depois + 1, {"H", "HR", "HRS", "HS"}) ||
                            (static_cast<size_t>(tokens[depois].fim) < frase.size() &&
                             frase[static_cast<size_t>(tokens[depois].fim)] == ':'));
      const bool ehDia =
          w == "SABADO" || w == "DOMINGO" || feira || queVem || antes || relogio ||
          NormalEm(tokens, depois, {"AS", "PRAS", "PELAS", "CEDO", "CEDINHO", "BEM", "DE", "A", "PRA"}) ||
          depois >= tokens.size();
      if (!ehDia) continue;
      int d = (semana - hojeSemana + 7) % 7;
      if (d == 0) d = 7;
      r.deslocamento = d;
      size_t fim = depois - 1;
      if (queVem) fim = depois + 1;
      Consumir(tokens, i, fim);
      if (i > 0 && Em(tokens[i - 1].normal, {"PROXIMA", "PROXIMO"})) tokens[i - 1].usado = true;
      ConsumirAntesDoDia(tokens, i > 0 && tokens[i - 1].usado ? i - 1 : i);
      parteDoDia(fim + 1);
    } else if (w == "SEMANA" && ((NormalEm(tokens, i + 1, {"QUE", "Q"}) && Normal(tokens, i + 2, "VEM")) ||
                                 (i > 0 && Em(tokens[i - 1].normal, {"PROXIMA"})))) {
      r.deslocamento = 7;
      const bool queVem = NormalEm(tokens, i + 1, {"QUE", "Q"});
      Consumir(tokens, i, queVem ? i + 2 : i);
      if (!queVem) tokens[i - 1].usado = true;
      for (size_t k = queVem ? i : i - 1; k > 0 && !tokens[k - 1].usado && Em(tokens[k - 1].normal, {"NA", "DA"}); --k)
        tokens[k - 1].usado = true;
    } else if (const int n = NumeroAte(tokens, i, 366, ultimo);
               n > 0 && NormalEm(tokens, static_cast<size_t>(ultimo) + 1, {"DIA", "DIAS", "SEMANA", "SEMANAS"}) &&
               i > 0 && Em(tokens[i - 1].normal, {"A", "EM", "DE", "DAQUI"})) {
      // "daqui a 2 dias", "daqui uma semana", "em uma semana", "dentro de 3 dias"
      const size_t unidade = static_cast<size_t>(ultimo) + 1;
      const bool semanas = ComecaCom(tokens[unidade].normal, "SEMANA");
      r.deslocamento = semanas ? 7 * n : n;
      Consumir(tokens, i, unidade);
      ConsumirIntroducao(tokens, i);
      parteDoDia(unidade + 1);
    } else if (const int dia = NumeroAte(tokens, i, 31, ultimo); dia > 0) {
      // A date: "dia 25", "25/12", "25 de dezembro".
      const size_t seguinte = static_cast<size_t>(ultimo) + 1;
      int mes = -1, ano = agora.ano;
      size_t fim = static_cast<size_t>(ultimo);
      const bool barra = t.numero && seguinte < tokens.size() && tokens[seguinte].numero && !tokens[seguinte].usado &&
                         static_cast<size_t>(t.fim) < frase.size() && frase[static_cast<size_t>(t.fim)] == '/' &&
                         tokens[seguinte].inicio == t.fim + 2;
      if (barra && tokens[seguinte].valor >= 1 && tokens[seguinte].valor <= 12 && Inteiro(tokens[seguinte].valor)) {
        mes = static_cast<int>(tokens[seguinte].valor);
        fim = seguinte;
      } else if (NormalEm(tokens, seguinte, {"DE", "DO"}) && seguinte + 1 < tokens.size() &&
                 MesEm(tokens[seguinte + 1].normal) > 0) {
        mes = MesEm(tokens[seguinte + 1].normal);
        fim = seguinte + 1;
      } else if (!(i > 0 && tokens[i - 1].normal == "DIA" && !tokens[i - 1].usado)) {
        continue;
      }
      const bool comMes = mes > 0;
      if (!comMes) {
        mes = agora.mes;
        if (dia < agora.dia) {  // a day already gone this month is next month's
          if (mes == 12) ++ano;
          mes = mes == 12 ? 1 : mes + 1;
        }
      } else if (mes < agora.mes || (mes == agora.mes && dia < agora.dia)) {
        ++ano;
      }
      if (dia > DiasNoMes(ano, mes)) continue;  // "31/02" is no day
      r.deslocamento = static_cast<int>(DiasDesdeEpoca(ano, mes, dia) - hojeDias);
      r.dataExata = true;
      Consumir(tokens, i, fim);
      ConsumirAntesDoDia(tokens, i);
      parteDoDia(fim + 1);
    } else if ((w == "MAIS" && NormalEm(tokens, i + 1, {"TARDE", "TARDINHA"})) ||
               (w == "LOGO" && Normal(tokens, i + 1, "MAIS"))) {
      r.vago = true;
      Consumir(tokens, i, i + 1);
    } else if (w == "DEPOIS" && !NormalEm(tokens, i + 1, {"DE", "DO", "DA", "DAS", "DOS", "QUE"})) {
      r.vago = true;
      t.usado = true;
    } else if (w == "DAQUI" && Normal(tokens, i + 1, "A") && NormalEm(tokens, i + 2, {"POUCO", "POUQUINHO"})) {
      r.segundosPadrao = 15 * 60;
      Consumir(tokens, i, i + 2);
    } else if (w == "CEDINHO" && r.horaPadrao >= 0) {
      t.usado = true;  // "de manhã, bem cedinho": the part of the day said twice
      if (i > 0 && Normal(tokens, i - 1, "BEM")) tokens[i - 1].usado = true;
    } else if (w == "CEDINHO" && r.horaPadrao < 0) {
      // "me lembra cedinho de...": the next early morning. "cedo" alone may be
      // the text ("de sair cedo"); "cedinho" is said of the time.
      size_t ultimoParte = i;
      r.horaPadrao = ParteDoDia(tokens, i > 0 && Normal(tokens, i - 1, "BEM") ? i - 1 : i, ultimoParte);
      Consumir(tokens, i > 0 && Normal(tokens, i - 1, "BEM") ? i - 1 : i, i);
    }
  }
  return r;
}

int HoraPedida(TTokens& tokens, bool* comParteDoDia) {
  const size_t n = tokens.size();
  if (comParteDoDia) *comParteDoDia = false;
  for (size_t i = 0; i < n; ++i) {
    if (tokens[i].usado) continue;
    int hora = 0, minutos = 0;
    size_t fim = i;  // last token of the read
    const std::string& w = tokens[i].normal;
    if (w == "MEIO" && Normal(tokens, i + 1, "DIA")) {
      hora = 12;
      fim = i + 1;
      if (comParteDoDia) *comParteDoDia = true;
    } else if (w == "MEIA" && Normal(tokens, i + 1, "NOITE")) {
      hora = 0;
      fim = i + 1;
      if (comParteDoDia) *comParteDoDia = true;
    } else {
      // "umas 8 da noite" is a clock time; "daqui umas 2 horas" a duration.
      const bool umas = w == "UMAS" && !(i > 0 && Em(tokens[i - 1].normal, kIntroDuracao));
      const bool volta = w == "DAS" && i > 0 && tokens[i - 1].normal == "VOLTA";  // "por volta das 7"
      if (w != "AS" && w != "PRAS" && w != "PELAS" && !umas && !volta) continue;
      double v = 0;
      int ultimo = 0;
      if (!NumeroEm(tokens, static_cast<int>(i + 1), v, ultimo) || !Inteiro(v) || v < 0 || v > 23) continue;
      if (umas) {
        const size_t apos = static_cast<size_t>(ultimo) + 1;
        const size_t parte = NormalEm(tokens, apos, kMarcaHora) ? apos + 1 : apos;
        const bool comParte = NormalEm(tokens, parte, {"DA", "DE"}) &&
                              NormalEm(tokens, parte + 1, {"TARDE", "NOITE", "MANHA", "MADRUGADA"});
        // "umas 21h" or "umas 19 horas" is a clock time: nobody waits 21 hours
        // by "umas"; "umas 2 horas" stays a duration.
        const bool relogio = v >= 13 && NormalEm(tokens, apos, kMarcaHora);
        if (apos < n && SegundosDaUnidade(tokens[apos].normal) > 0 && !comParte && !relogio) continue;
      }
      hora = static_cast<int>(v);
      size_t j = static_cast<size_t>(ultimo) + 1;
      if (NormalEm(tokens, j, kMarcaHora)) ++j;
      if (j < n && tokens[j].numero && tokens[j].valor < 60) {
        minutos = static_cast<int>(ArredondarParaInt64(tokens[j].valor));
        ++j;
        if (NormalEm(tokens, j, kMarcaMinuto)) ++j;
      } else if (Normal(tokens, j, "E") && NormalEm(tokens, j + 1, {"MEIA", "MEIO"})) {
        minutos = 30;
        j += 2;
      } else if (Normal(tokens, j, "E") && NumeroEm(tokens, static_cast<int>(j + 1), v, ultimo) && v >= 1 && v < 60) {
        minutos = static_cast<int>(ArredondarParaInt64(v));
        j = static_cast<size_t>(ultimo) + 1;
        if (NormalEm(tokens, j, kMarcaMinuto)) ++j;
      }
      AplicarParteDoDia(tokens, j, hora, comParteDoDia);
      fim = j - 1;
    }
    for (size_t k = i; k <= fim && k < n; ++k) tokens[k].usado = true;
    if (i > 0 && Em(tokens[i - 1].normal, kIntroRelogio)) tokens[i - 1].usado = true;
    ConsumirAproximacao(tokens, i);
    return hora * 60 + minutos;
  }
  return -1;
}

int HoraSemAs(TTokens& tokens, std::string_view frase, bool* comParteDoDia) {
  const size_t n = tokens.size();
  if (comParteDoDia) *comParteDoDia = false;
  for (size_t i = 0; i < n; ++i) {
    const TToken& t = tokens[i];
    if (t.usado || !t.numero || !Inteiro(t.valor) || t.valor < 0 || t.valor > 23) continue;
    // "daqui a 2h", "em 1h", "de 3h" are durations.
    if (i > 0 && Em(tokens[i - 1].normal, kIntroDuracao)) continue;
    int hora = static_cast<int>(t.valor), minutos = 0;
    size_t j = i + 1;
    const size_t apos = static_cast<size_t>(t.fim);  // index of the byte after the token
    const bool doisPontos = apos < frase.size() && frase[apos] == ':' && j < n && tokens[j].numero &&
                            !tokens[j].usado && tokens[j].inicio == t.fim + 2 && Inteiro(tokens[j].valor) &&
                            tokens[j].valor < 60;
    if (doisPontos) {
      minutos = static_cast<int>(tokens[j].valor);
      ++j;
    } else if (NormalEm(tokens, j, {"H", "HR", "HRS", "HS"}) && !tokens[j].usado) {
      ++j;
      if (j < n && tokens[j].numero && !tokens[j].usado && Inteiro(tokens[j].valor) && tokens[j].valor < 60) {
        minutos = static_cast<int>(tokens[j].valor);
        ++j;
        if (NormalEm(tokens, j, kMarcaMinuto)) ++j;
      }
    } else if (!(NormalEm(tokens, j, {"DA", "DE"}) &&
                 NormalEm(tokens, j + 1, {"TARDE", "NOITE", "MANHA", "MADRUGADA"}) && t.valor >= 1 && t.valor <= 12)) {
      continue;  // "8 da noite" is a clock time even without "h"
    }
    AplicarParteDoDia(tokens, j, hora, comParteDoDia);
    Consumir(tokens, i, j - 1);
    if (i > 0 && !tokens[i - 1].usado && Em(tokens[i - 1].normal, kIntroRelogio)) tokens[i - 1].usado = true;
    ConsumirAproximacao(tokens, i);
    return hora * 60 + minutos;
  }
  return -1;
}

int64_t DuracaoPedida(TTokens& tokens, bool numeroSolto) {
  const size_t n = tokens.size();
  for (size_t inicio = 0; inicio < n; ++inicio) {
    if (tokens[inicio].usado) continue;
    double total = 0;
    double ultimaUnidade = 0;
    bool somou = false;
    size_t j = inicio;
    while (j < n) {
      if (tokens[j].usado) break;
      double v = 0;
      int ultimo = 0;
      if (!NumeroEm(tokens, static_cast<int>(j), v, ultimo)) break;
      const size_t depois = static_cast<size_t>(ultimo) + 1;
      double unidade = 0;
      size_t fim = static_cast<size_t>(ultimo);
      const int64_t daPalavra = depois < n ? SegundosDaUnidade(tokens[depois].normal) : 0;
      if (daPalavra > 0) {
        unidade = static_cast<double>(daPalavra);
        fim = depois;
      } else if (ultimaUnidade > 1 && tokens[j].numero) {
        unidade = ultimaUnidade / 60;  // "1 hora 30": the bare number is in the next smaller unit
      } else {
        break;
      }
      total += v * unidade;
      ultimaUnidade = unidade;
      somou = true;
      for (size_t k = j; k <= fim; ++k) tokens[k].usado = true;
      j = fim + 1;
      if (Normal(tokens, j, "E") && NormalEm(tokens, j + 1, {"MEIA", "MEIO"})) {
        total += ultimaUnidade / 2;
        tokens[j].usado = tokens[j + 1].usado = true;
        j += 2;
      } else if (Normal(tokens, j, "E") && NumeroEm(tokens, static_cast<int>(j + 1), v, ultimo)) {
        tokens[j].usado = true;
        ++j;
      }
    }
    if (somou) {
      ConsumirIntroducao(tokens, inicio);
      return ArredondarParaInt64(total);
    }
  }
  if (numeroSolto) {
    for (size_t i = 0; i < n; ++i) {
      if (tokens[i].usado || !tokens[i].numero) continue;
      tokens[i].usado = true;
      ConsumirIntroducao(tokens, i);
      return ArredondarParaInt64(60 * tokens[i].valor);
    }
  }
  return -1;
}

bool SairPedido(const TTokens& tokens) {
  const size_t n = tokens.size();
  for (size_t i = 0; i < n; ++i) {
    const std::string& w = tokens[i].normal;
    if (Em(w, kFecharPrograma)) {
      if (i > 0 && Em(tokens[i - 1].normal, {"SE", "TE"})) return true;
      if (NormalEm(tokens, i + 1, {"SE", "VOCE", "VC", "TE", "SOZINHA"})) return true;
      if (NormalEm(tokens, i + 1, kPrograma)) return true;
      if (NormalEm(tokens, i + 1, {"O", "ESSE", "ESTE", "SEU", "TEU", "A"}) && NormalEm(tokens, i + 2, kPrograma))
        return true;
    }
    if (Em(w, kSair) && NormalEm(tokens, i + 1, {"DO", "DA", "DESSE", "DESTE"}) && NormalEm(tokens, i + 2, kPrograma))
      return true;
  }
  return false;
}

namespace {

// Where "me lembra", "me chama"... stands when something is said before it
// ("oi, tudo bem? me lembra de..."); 0 when the phrase opens with it or has none.
size_t PedidoDepoisDeConversa(const TTokens& tokens) {
  for (size_t m = 1; m + 1 < tokens.size(); ++m)
    if (tokens[m].normal == "ME" && (Em(tokens[m + 1].normal, kLembrar) || Em(tokens[m + 1].normal, kChamar))) return m;
  return 0;
}

// The reminder text read from token `inicio` on.
std::string TextoDesde(std::string_view frase, const TTokens& tokensLidos, size_t inicio) {
  // "me chama de novo às 7", "me avisa novamente": "again" is no part of the text.
  TTokens tokens = tokensLidos;
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].normal == "NOVAMENTE") tokens[k].usado = true;
    if (tokens[k].normal == "NOVO" && k > 0 && tokens[k - 1].normal == "DE")
      tokens[k].usado = tokens[k - 1].usado = true;
  }
  const size_t n = tokens.size();
  size_t ini = inicio;
  while (ini < n) {
    const TToken& t = tokens[ini];
    if (t.usado || Em(t.normal, kEnchimento) || Em(t.normal, kCriar) || Em(t.normal, kDiscurso)) {
      ++ini;
      continue;
    }
    if (t.normal == "NA" && NormalEm(tokens, ini + 1, {"VDD", "VERDADE"})) {  // "na vdd"
      ini += 2;
      continue;
    }
    // "deixa pra amanhã", "melhor às 10": how the time is said, not what to remind of.
    if (Em(t.normal, {"DEIXA", "DEIXE", "MELHOR", "FICA"}) && NormalEm(tokens, ini + 1, {"PRA", "PARA", "PRO"})) {
      ini += 2;
      continue;
    }
    if (t.normal == "MELHOR") {
      ++ini;
      continue;
    }
    if (Em(t.normal, kLigacao)) ++ini;
    break;
  }
  // "me lembra do tb de ligar", "de e depois ligar": talk after the linker too,
  // but not the "e" of "e-mail" nor the "por" that is "pôr".
  auto conversa = [&](size_t k) {
    const TToken& t = tokens[k];
    if (Em(t.normal, {"TB", "TBM", "TAMBEM", "ENTAO", "AI", "PFV", "AH", "OK", "VDD"})) return true;
    if (t.normal == "E") return static_cast<size_t>(t.fim) >= frase.size() || frase[static_cast<size_t>(t.fim)] != '-';
    return t.normal == "POR" && NormalEm(tokens, k + 1, {"FAVOR"});
  };
  while (ini < n) {
    if (tokens[ini].usado || Em(tokens[ini].normal, kLigacao) || conversa(ini)) {
      ini += tokens[ini].normal == "POR" ? 2 : 1;
    } else if (tokens[ini].normal == "NA" && NormalEm(tokens, ini + 1, {"VDD", "VERDADE"})) {
      ini += 2;
    } else {
      break;
    }
  }
  // "outro lembrete de...", "eu sair pra academia": neither "outro" nor his
  // pronoun before a verb is part of what to remind of.
  auto infinitivo = [&](size_t k) {
    if (k >= n || tokens[k].usado) return false;
    const std::string& w = tokens[k].normal;
    return w.size() >= 2 && w.back() == 'R' && !Em(w, {"POR", "PAR", "MAR", "BAR", "LAR"});
  };
  while (ini < n && !tokens[ini].usado &&
         (Em(tokens[ini].normal, {"OUTRO", "OUTRA", "LA"}) || (tokens[ini].normal == "EU" && infinitivo(ini + 1)))) {
    ++ini;
    while (ini < n && (tokens[ini].usado || Em(tokens[ini].normal, kEnchimento))) ++ini;
    if (ini < n && Em(tokens[ini].normal, kLigacao) && !(ini + 1 < n && tokens[ini + 1].normal == "EU")) ++ini;
  }
  size_t fim = n;  // one past the last token kept
  // "eu sair pra academia, me lembra às 19h": the request said after the text.
  while (fim > ini &&
         (tokens[fim - 1].usado || Em(tokens[fim - 1].normal, kCortesia) || Em(tokens[fim - 1].normal, kLembrar) ||
          (Em(tokens[fim - 1].normal, kChamar) && fim >= 2 && tokens[fim - 2].normal == "ME") ||
          (tokens[fim - 1].normal == "ME" && fim < n &&
           (Em(tokens[fim].normal, kLembrar) || Em(tokens[fim].normal, kChamar)))))
    --fim;
  if (ini >= fim) return {};

  std::string r;
  size_t anterior = n;  // index of the last token written
  for (size_t k = ini; k < fim; ++k) {
    const TToken& t = tokens[k];
    if (t.usado) continue;
    if (anterior != n) {
      if (anterior + 1 == k) {
        // Bytes between the two tokens, as typed (keeps commas). Control
        // characters become blanks: a tab would split the request's text form
        // and a line break the datagram.
        const size_t de = static_cast<size_t>(tokens[anterior].fim);
        const size_t ate = static_cast<size_t>(t.inicio) - 1;
        if (ate > de && ate <= frase.size())
          for (char c : frase.substr(de, ate - de)) r += static_cast<unsigned char>(c) < 32 ? ' ' : c;
      } else {
        r += ' ';
      }
    }
    r += t.texto;
    anterior = k;
  }
  std::string aparado(Aparar(r));
  if (aparado.empty()) return aparado;
  // Upper-case the first character, which may take several bytes.
  size_t tam = 1;
  const unsigned char c = static_cast<unsigned char>(aparado[0]);
  if (c >= 0xF0)
    tam = 4;
  else if (c >= 0xE0)
    tam = 3;
  else if (c >= 0xC0)
    tam = 2;
  tam = std::min(tam, aparado.size());
  for (size_t k = 1; k < tam; ++k)
    if ((static_cast<unsigned char>(aparado[k]) & 0xC0) != 0x80) tam = k;
  if (c >= 0x80 && c < 0xC0) return aparado;  // a stray continuation byte: leave it as typed
  return MaiusculasUnicode(std::string_view(aparado).substr(0, tam)) + aparado.substr(tam);
}

}  // namespace

std::string TextoDoLembrete(std::string_view frase, const TTokens& tokens) {
  // "oi, tudo bem? me lembra de ligar pro dentista": what comes before the
  // request is talk, and the text is what follows it. Only when nothing but a
  // pointer back follows ("pagar a luz, me lembra disso às 18h") is the text
  // before it.
  const TLista apontaAtras = {"DISSO", "ISSO", "DESSE", "DESSA", "DISTO", "ISTO", "AQUILO"};
  const size_t m = PedidoDepoisDeConversa(tokens);
  if (m == 0) return TextoDesde(frase, tokens, 0);
  std::string depois = TextoDesde(frase, tokens, m);
  bool soApontaAtras = true;
  for (const TToken& t : TokensDoTexto(depois)) soApontaAtras = soApontaAtras && Em(t.normal, apontaAtras);
  if (!soApontaAtras) return depois;
  TTokens antes = tokens;
  for (size_t k = m + 2; k < antes.size(); ++k)
    if (Em(antes[k].normal, apontaAtras)) antes[k].usado = true;
  return TextoDesde(frase, antes, 0);
}

bool LerPedidoTempo(std::string_view frase, TPedidoTempo& pedido, const TDataHora& agora) {
  pedido = {};
  TTokens tokens = TokensDoTexto(frase);
  if (tokens.empty()) return false;

  // "se eu não levantar, me chama às 7": the condition before the request is
  // neither its text nor a "não" that refuses it.
  const size_t pedidoEm = PedidoDepoisDeConversa(tokens);
  if (pedidoEm > 0) {
    size_t s = 0;
    while (s < pedidoEm && Em(tokens[s].normal, kDiscurso)) ++s;
    if (s < pedidoEm && tokens[s].normal == "SE") Consumir(tokens, s, pedidoEm - 1);
  }
  bool negacao = false;
  for (const TToken& t : tokens) negacao = negacao || (!t.usado && Em(t.normal, {"NAO", "NEM"}));
  const bool desligar = Existe(tokens, kDesligar) && Existe(tokens, kComputador);
  const bool computador = Existe(tokens, kComputador);
  if ((Existe(tokens, kCancelar) && (Existe(tokens, "DESLIGAMENTO") || computador)) ||
      (negacao && Existe(tokens, kDesligar) && (computador || Existe(tokens, "MAIS")))) {
    pedido.acao = "desligar_cancela";
    pedido.comando = msg::DESLIGAR_CANCELA;
    return true;
  }
  if (negacao || !EhPedido(frase)) return false;

  const bool timer = Existe(tokens, kTimer);
  bool lembrete = Existe(tokens, kLembrar);
  for (size_t i = 0; !lembrete && i + 1 < tokens.size(); ++i)
    lembrete = tokens[i].normal == "ME" && Em(tokens[i + 1].normal, kChamar);
  bool sair = false;
  if (!desligar && SairPedido(tokens)) {
    std::string janelas, acaoJanela;
    JanelaPedida(frase, janelas, acaoJanela);
    sair = acaoJanela.empty();
  }
  if (!timer && !lembrete && !desligar && !sair) return false;

  const TDiasPedidos dias = DiasPedidos(tokens, frase, agora);
  bool comParteDoDia = false;
  // "lá pelas 6", "umas 8", "por volta das 7": a time said loosely.
  bool aproximada = false;
  for (size_t i = 0; i + 1 < tokens.size(); ++i)
    aproximada = aproximada || (tokens[i].normal == "LA" && NormalEm(tokens, i + 1, {"PELAS", "PRAS", "PELA"})) ||
                 (tokens[i].normal == "UMAS" && tokens[i + 1].numero) || tokens[i].normal == "VOLTA";
  // "reunião às 15h, me avisa às 14 e meia": the hour said with the request
  // is the reminder's; one said before it belongs to what to remind of.
  int hora = -1;
  if (pedidoEm > 0) {
    TTokens depois = tokens;
    for (size_t k = 0; k < pedidoEm; ++k) depois[k].usado = true;
    bool parte = false;
    const int h = HoraPedida(depois, &parte);
    if (h >= 0) {
      for (size_t k = pedidoEm; k < tokens.size(); ++k) tokens[k].usado = depois[k].usado;
      hora = h;
      comParteDoDia = parte;
    }
  }
  if (hora < 0) hora = HoraPedida(tokens, &comParteDoDia);
  if (hora < 0 && !timer) hora = HoraSemAs(tokens, frase, &comParteDoDia);
  int64_t duracao = -1;
  if (hora < 0) duracao = DuracaoPedida(tokens, timer);
  // Seconds travel as 32-bit signed numbers; anything longer is no request we can carry.
  if (duracao > std::numeric_limits<int32_t>::max()) return false;

  const double agoraSeg = SegundosLocais(agora);
  const TDataHora hoje = InicioDoDia(agora);
  // Minutes rounded up from 59.5 can reach 24:00, which is 00:00 of the next day.
  const int diasDaHora = hora >= 0 ? hora / 1440 : 0;
  const int relogio = hora >= 0 ? hora % 1440 : -1;

  if (desligar || sair) {
    pedido.acao = desligar ? "desligar" : "sair";
    int64_t atraso = 0;
    if (hora >= 0) {
      double alvo = SegundosLocais(hoje) + hora * 60.0 + (dias.amanha ? kSegundosPorDia : 0);
      while (alvo <= agoraSeg) alvo += kSegundosPorDia;
      atraso = static_cast<int64_t>(std::floor(alvo - agoraSeg));
      pedido.quando = "às " + TextoDoRelogio(relogio);
    } else if (duracao > 0) {
      atraso = duracao;
      pedido.quando = "daqui a " + DuracaoPorExtenso(duracao);
    } else {
      pedido.quando = "agora";
    }
    pedido.comando = (desligar ? msg::DESLIGAR_ : msg::SAIR_) + std::to_string(atraso);
    return true;
  }

  if (timer && !lembrete && hora < 0) {
    if (duracao <= 0) {
      if (!Existe(tokens, kCriar)) return Falso(pedido);
      pedido.acao = "abrir_lembretes";
      return true;
    }
    pedido.acao = "criar_timer";
    pedido.quando = DuracaoPorExtenso(duracao);
    pedido.texto = TextoDoLembrete(frase, tokens);
    pedido.comando = msg::LEMBRETE_TIMER_ + std::to_string(duracao);
    if (!pedido.texto.empty()) pedido.comando += " " + pedido.texto;
    return true;
  }

  pedido.texto = TextoDoLembrete(frase, tokens);
  // A day without a clock time takes the part of the day said, or the morning.
  int relogioLembrete = relogio;
  if (relogioLembrete < 0 && duracao <= 0 && !dias.todoDia) {
    if (dias.horaPadrao >= 0)
      relogioLembrete = dias.horaPadrao;
    else if (dias.deslocamento >= 1)
      relogioLembrete = 9 * 60;
  }
  // "lá pelas 6" said at 10:05 with no day and no part of the day: six this
  // evening, not tomorrow morning. So is an early hour said plainly ("às 6"),
  // unless she is to wake him; "às 9" at 10:00 stays tomorrow's nine, but
  // "às 8" said in the afternoon is tonight's eight.
  const int limiteDaTarde = agora.hora >= 12 ? 10 * 60 : 7 * 60;
  const bool acordar = [&] {
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].normal == "ME" && Em(tokens[i + 1].normal, {"ACORDA", "ACORDE", "DESPERTA"})) return true;
    return Existe(tokens, {"DESPERTADOR", "ALARME"}) || timer;  // an alarm clock rings at the hour said
  }();
  if (relogio >= 60 && relogio < 12 * 60 && (aproximada || (relogio <= limiteDaTarde && !acordar)) && !comParteDoDia &&
      !dias.amanha && !dias.todoDia && dias.deslocamento < 0 && dias.horaPadrao < 0) {
    const double hojeSeg = SegundosLocais(hoje);
    if (hojeSeg + relogio * 60.0 <= agoraSeg && hojeSeg + (relogio + 12 * 60) * 60.0 > agoraSeg)
      relogioLembrete = relogio + 12 * 60;
  }
  // "me acorda às 7": with nothing else said, what to remind of is waking up.
  // An alarm or a "me chama" early in the morning is one too.
  if (pedido.texto.empty() && relogioLembrete >= 0) {
    bool meAcorda = false, meChama = Existe(tokens, {"DESPERTADOR", "ALARME"});
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
      if (tokens[i].normal != "ME") continue;
      meAcorda = meAcorda || Em(tokens[i + 1].normal, {"ACORDA", "ACORDE", "DESPERTA"});
      meChama = meChama || Em(tokens[i + 1].normal, {"CHAMA", "CHAME", "CUTUCA"});
    }
    if (meAcorda || (meChama && relogioLembrete >= 4 * 60 && relogioLembrete < 11 * 60)) pedido.texto = "Acordar";
  }
  if (relogioLembrete >= 0) {
    int deslocamento = std::max(dias.deslocamento, 0) + diasDaHora;
    // "me acorda amanhã às 7" typed at 03:55: for someone still up, tomorrow
    // is the morning that has not come yet.
    const bool estaManha = dias.amanha && dias.deslocamento == 1 && agora.hora < 5 && diasDaHora == 0 &&
                           SegundosLocais(hoje) + relogioLembrete * 60.0 > agoraSeg;
    if (estaManha) deslocamento = 0;
    TDataHora data = SomarDias(hoje, deslocamento);
    if (!dias.todoDia && SegundosLocais(data) + relogioLembrete * 60.0 <= agoraSeg) data = SomarDias(data, 1);
    pedido.acao = "criar_lembrete";
    const std::string textoRelogio = TextoDoRelogio(relogioLembrete);
    const int64_t diasAte = DiasDesdeEpoca(data.ano, data.mes, data.dia) - DiasDesdeEpoca(hoje.ano, hoje.mes, hoje.dia);
    if (dias.todoDia)
      pedido.quando = "todo dia às " + textoRelogio;
    else if (diasAte == 1)
      pedido.quando = "amanhã às " + textoRelogio;
    else if (diasAte >= 2)
      pedido.quando = DiaPorExtenso(data, hoje) + ", às " + textoRelogio;
    else
      pedido.quando = (estaManha ? "hoje às " : "às ") + textoRelogio;
    pedido.comando = std::string(msg::LEMBRETE_SALVAR_) + "{ \"id\" : 0, \"texto\" : " + TextoJson(pedido.texto) +
                     ", \"hora\" : \"" + textoRelogio + "\", \"repetir\" : \"" +
                     (dias.todoDia ? "todo_dia" : "uma_vez") + "\", \"data\" : \"" + TextoDaData(data) + "\" }";
    return true;
  }
  if (duracao <= 0 && !dias.vago && dias.segundosPadrao > 0) duracao = dias.segundosPadrao;
  if (duracao > 0) {
    pedido.acao = "criar_lembrete";
    pedido.quando = "daqui a " + DuracaoPorExtenso(duracao);
    pedido.comando = msg::LEMBRETE_DAQUI_ + MinutosComTresCasas(duracao);
    if (!pedido.texto.empty()) pedido.comando += " " + pedido.texto;
    return true;
  }
  if (Existe(tokens, "ME") || Existe(tokens, kCriar)) {
    pedido.acao = "lembrete_quando";
    return true;
  }
  return Falso(pedido);
}

bool LerPedidoTempo(std::string_view frase, TPedidoTempo& pedido) {
  return LerPedidoTempo(frase, pedido, AgoraLocal());
}

}  // namespace zelu

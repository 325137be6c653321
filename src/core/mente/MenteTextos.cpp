// The response lines: choosing one, its conditions and its tags.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base/Unicode.h"
#include "core/comandos/ZeluTempo.h"
#include "core/mente/Comum.h"
#include "core/mente/ZeluMente.h"

namespace zelu {

using namespace mente;

namespace {

// Indexed by month minus one, so the month must be checked to lie in 1 to 12 before the lookup.
const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Starts on Sunday: index 0 is "domingo". Lookups take DiaDaSemana modulo 7.
const char* const kDias[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira",   "sábado"};

bool EhBarra(std::string_view nome) {
  for (const char* b : kBarras)
    if (nome == b) return true;
  return false;
}

// A sentence of her own lines starts with a capital, also when it starts with
// a placeholder ("Pizza custa..."); "..." goes on the same sentence. Taught
// answers stay as the user wrote them.
std::string FrasesComMaiuscula(std::string s) {
  // The string is edited in place, and only by replacements of equal byte length, so i and
  // s.size() stay valid through the loop.
  for (size_t i = 0; i < s.size(); ++i) {
    // A start is position 0 or the byte after a space that follows "!", "?" or a lone ".". The i
    // >= 2 and i < 3 tests keep the look-back inside the string. In "Oi. tudo" the "t" qualifies;
    // in "Oi... tudo" it doesn't, since the byte before the last dot is a dot too.
    const bool inicio =
        i == 0 || (i >= 2 && s[i - 1] == ' ' &&
                   (s[i - 2] == '!' || s[i - 2] == '?' || (s[i - 2] == '.' && (i < 3 || s[i - 3] != '.'))));
    if (!inicio) continue;
    // A letter may take several bytes; the min keeps a sequence cut off at the end of the text
    // from counting bytes that aren't there.
    const size_t tam = std::min(TamanhoUtf8(static_cast<unsigned char>(s[i])), s.size() - i);
    const std::string letra = s.substr(i, tam);
    const std::string maiuscula = MaiusculasUnicode(letra);
    // A capital with another byte length is skipped, leaving the letter as it was.
    if (maiuscula.size() == tam) s.replace(i, tam, maiuscula);
  }
  return s;
}

// Cleans up what empty placeholders leave behind. Double spaces must go first: "Oi  !" becomes "Oi
// !" and then "Oi!", while the reverse order would leave a space before the mark.
std::string Arrumar(std::string s) {
  s = TrocarTodos(s, "  ", " ");
  s = Aparado(s);
  s = TrocarTodos(s, " !", "!");
  s = TrocarTodos(s, " ?", "?");
  s = TrocarTodos(s, " .", ".");
  // "Vou {lista}" with "ir ao banheiro": "vou ao banheiro", never "vou ir".
  s = TrocarTodos(s, "Vou ir ", "Vou ");
  s = TrocarTodos(s, "vou ir ", "vou ");
  return s;
}

// An item's name with its article: "uma banana", "um suco de laranja", "a
// injeção azul"; a count or a name with its own article is left alone.
std::string ComArtigo(const std::string& nome, bool definido) {
  if (nome.empty() || (nome[0] >= '0' && nome[0] <= '9')) return nome;
  const std::string primeira = MinusculasUnicode(nome.substr(0, nome.find(' ')));
  if (EstaEm({"o", "a", "os", "as", "um", "uma", "algum", "alguma", "uns", "umas"}, primeira)) return nome;
  // Gender is judged on the part before the first hyphen, not on the whole compound.
  const std::string raiz = primeira.substr(0, primeira.find('-'));
  auto termina = [&raiz](std::string_view f) {
    return raiz.size() >= f.size() && raiz.compare(raiz.size() - f.size(), f.size(), f) == 0;
  };
  // Gender is guessed from spelling alone, and whatever matches no ending is masculine.
  // "pula-pula" is excepted by its full first word, because its root "pula" ends in "a" and would
  // come out feminine.
  const bool feminino = primeira != "pula-pula" && (termina("a") || termina("\xC3\xA3") ||
                                                    termina("\xC3\xA7\xC3\xA3o") || termina("gem") || termina("dade"));
  return std::string(definido ? (feminino ? "a " : "o ") : (feminino ? "uma " : "um ")) + nome;
}

// "de" joined to what follows, as a Brazilian says it: "de ir no médico",
// "da reunião", "do dentista", "da sua mãe", "dos boletos".
std::string ComPreposicao(const std::string& texto) {
  const size_t espaco = texto.find(' ');
  const std::string primeira = MinusculasUnicode(texto.substr(0, espaco));
  // resto keeps its leading space, so "o dentista" becomes "do" plus " dentista" with nothing to
  // add between them.
  const std::string resto = espaco == std::string::npos ? std::string() : texto.substr(espaco);
  static const std::pair<const char*, const char*> kContracoes[] = {{"o", "do"},   {"a", "da"},     {"os", "dos"},
                                                                    {"as", "das"}, {"um", "de um"}, {"uma", "de uma"}};
  for (const auto& [artigo, contraido] : kContracoes)
    if (primeira == artigo) return contraido + resto;
  // Only a noun takes the article: "de na vdd", "do tb", "do e" are no Portuguese.
  static const TStringArray kSemArtigo = {
      "e",     "na",     "no",    "nas",   "nos",   "em",     "tb",   "tbm",  "também", "que",    "de",     "do",
      "da",    "dos",    "das",   "pra",   "pro",   "para",   "com",  "se",   "já",     "não",    "nao",    "eu",
      "ele",   "ela",    "eles",  "elas",  "você",  "vc",     "isso", "isto", "aquilo", "hoje",   "amanhã", "sempre",
      "mais",  "muito",  "aqui",  "ali",   "lá",    "quando", "como", "onde", "porque", "pq",     "só",     "ainda",
      "agora", "depois", "antes", "logo",  "então", "aí",     "ai",   "vdd",  "ah",     "ou",     "mas",    "por",
      "pfv",   "favor",  "ok",    "me",    "te",    "lhe",    "nem",  "tipo", "tudo",   "nada",   "algo",   "alguma",
      "algum", "todo",   "toda",  "todos", "todas", "esse",   "essa", "este", "esta",   "aquele", "aquela", "cada",
      "outro", "outra",  "meio",  "bem",   "mal"};
  // Has to run before the ending tests: "nada" ends in "a" and would otherwise become "da nada".
  if (EstaEm(kSemArtigo, primeira)) return "de " + texto;
  auto termina = [&](std::string_view fim) { return TerminaCom(primeira, fim); };
  // A verb in the infinitive ("ligar", "beber", "ir", "pôr") takes a plain "de";
  // nouns that only look like one ("niver", "doutor", "mulher") take the article.
  static const TStringArray kNomesEmR = {"niver",     "aniver",   "doutor",    "doutora", "mulher",  "colher",
                                         "professor", "celular",  "computador", "cobertor", "bar",     "lar",
                                         "carregador", "elevador", "ventilador", "açúcar"};
  const bool nomeEmR = EstaEm(kNomesEmR, primeira);
  // "ligar pra mãe" gives "de ligar pra mãe", while "niver" is on the noun list, skips this return
  // and reaches the gender test as "do niver".
  if (!nomeEmR &&
      (termina("ar") || termina("er") || termina("ir") || termina("or") || termina("ôr") || termina("ur")))
    return "de " + texto;
  if (primeira == "sua" || primeira == "suas") return (primeira == "sua" ? "da " : "das ") + texto;
  if (primeira == "seu" || primeira == "seus") return (primeira == "seu" ? "do " : "dos ") + texto;
  // The plural "s" is cut so that one set of endings serves both numbers. The size is in bytes,
  // and words of up to three keep their "s" and count as singular.
  const bool plural = termina("s") && primeira.size() > 3;
  const std::string singular = plural ? primeira.substr(0, primeira.size() - 1) : primeira;
  auto singularTermina = [&](std::string_view fim) { return TerminaCom(singular, fim); };
  // "o dentista", "o dia", "o problema": masculine words ending in "a".
  static const TStringArray kMasculinas = {"dia",   "problema", "sistema", "programa", "tema", "mapa",
                                           "clima", "planeta",  "idioma",  "pijama",   "sofá", "guarda"};
  const bool masculinaEmA = singularTermina("ista") || EstaEm(kMasculinas, singular);
  // "çõe" and "iõe" are what plurals look like once the "s" is gone: "reuniões" is tested as
  // "reuniõe", found feminine, and ends as "das reuniões".
  const bool feminina = (singularTermina("a") && !masculinaEmA) || singularTermina("ção") || singularTermina("são") ||
                        singularTermina("ião") || singularTermina("dade") || singularTermina("agem") ||
                        singularTermina("ãe") || singularTermina("çõe") || singularTermina("iõe");
  // The first word is already lowercase, so a first byte below 'a' means a digit or a sign. The
  // unsigned cast lets accented letters through, as their UTF-8 lead bytes would be negative in a
  // signed char.
  const bool palavra = !primeira.empty() && static_cast<unsigned char>(primeira[0]) >= 'a';
  if (!palavra) return "de " + texto;  // "de 3 boletos"
  return std::string(feminina ? "da" : "do") + (plural ? "s " : " ") + texto;
}

}  // namespace

// Linear congruential draw giving 0 to n - 1. The state advances even when n is 0 or 1, and that
// early return also avoids a modulo by zero.
uint32_t TMente::Sortear(uint32_t n) {
  FSorte = FSorte * 1664525u + 1013904223u;
  if (n < 2) return 0;
  // The low bits of such a generator repeat in short cycles, so the lowest eight are dropped
  // before the modulo.
  return (FSorte >> 8) % n;
}

// Picks one line of the section, renders it and records the subject in FAssuntoDaVez. An unknown
// section, or one where no condition holds, returns empty and leaves that record untouched. A line
// made only of pose or offer tags can also yield empty text, but its effects and the record stand.
std::string TMente::ResponderAssunto(const std::string& nome, TResposta& r, const TContextoResposta& c) {
  auto it = FRespostas.find(nome);
  if (it == FRespostas.end()) return {};
  const TLinhasSecao& linhas = it->second;

  // The first line that holds picks the group; lines right after it with the
  // very same condition join the draw.
  std::vector<int> candidatas;
  // Points at the condition inside the section itself, which isn't modified while the loop runs.
  const std::string* grupo = nullptr;
  for (size_t i = 0; i < linhas.size(); ++i) {
    const TLinhaSecao& l = linhas[i];
    if (!grupo) {
      if (l.condicao.empty() || CondicaoVale(l.condicao)) {
        grupo = &l.condicao;
        candidatas.push_back(static_cast<int>(i));
      }
    } else if (l.condicao == *grupo) {
      candidatas.push_back(static_cast<int>(i));
    } else {
      // The group must be contiguous: the same condition repeated further down, after a different
      // one, isn't gathered.
      break;
    }
  }
  if (candidatas.empty()) return {};

  const uint32_t n = static_cast<uint32_t>(candidatas.size());
  uint32_t k = Sortear(n);
  auto ultima = FUltimaLinha.find(nome);
  // Avoids saying the same line twice running. The shift is 1 to n - 1, so modulo n it can't land
  // on k again: with n = 3, k = 2 and a draw of 1, (2 + 1 + 1) % 3 gives 1.
  if (n >= 2 && ultima != FUltimaLinha.end() && candidatas[k] == ultima->second) k = (k + 1 + Sortear(n - 1)) % n;
  const int escolhida = candidatas[k];
  // Stores the index within the section, not within candidatas, so it stays comparable when
  // another group is chosen next time.
  FUltimaLinha[nome] = escolhida;

  std::string texto = FrasesComMaiuscula(Renderizar(linhas[escolhida].texto, r, c));
  FAssuntoDaVez = nome;
  return texto;
}

// Copies the line in one pass, replacing each tag. Inserted values go straight to the output and
// aren't scanned again, so a brace inside a user's text is not taken as a tag.
std::string TMente::Renderizar(std::string_view linha, TResposta& r, const TContextoResposta& contexto) {
  std::string saida;
  saida.reserve(linha.size() + 16);
  size_t pos = 0;
  while (pos < linha.size()) {
    char c = linha[pos];
    if (c != '{') {
      saida += c;
      ++pos;
      continue;
    }
    // Without a closing brace the rest of the line is the tag: "Oi {nome" reads "nome" and ends
    // the loop.
    size_t fim = linha.find('}', pos + 1);
    std::string_view conteudo =
        fim == std::string_view::npos ? linha.substr(pos + 1) : linha.substr(pos + 1, fim - pos - 1);
    pos = fim == std::string_view::npos ? linha.size() : fim + 1;
    TEtiqueta e = LerEtiqueta(conteudo);
    switch (e.tipo) {
      case TEtiqueta::TTipo::Pose: r.pose = e.pose; break;
      // The offer goes to members rather than to r. A line without this tag leaves the earlier
      // offer in place, and with several tags the last one wins.
      case TEtiqueta::TTipo::Oferta:
        FOfertaAcao = e.acao;
        FOfertaItem = e.detalhe;
        break;
      case TEtiqueta::TTipo::Marcador: {
        std::string valor = Valor(e.nome, contexto);
        // The prefix is written only together with a value, so a comma or space meant for an empty
        // name vanishes with it. Unknown names come back empty and drop out the same way.
        if (!valor.empty()) {
          saida += e.prefixo;
          saida += valor;
        }
        break;
      }
    }
  }
  return Arrumar(std::move(saida));
}

// Parts joined by " e " must all hold, and evaluation stops at the first that fails or can't be
// parsed. The empty condition is accepted by ResponderAssunto before it gets here.
bool TMente::CondicaoVale(std::string_view condicao) const {
  size_t pos = 0;
  while (true) {
    size_t onde = condicao.find(" e ", pos);
    std::string_view parte = onde == std::string_view::npos ? condicao.substr(pos) : condicao.substr(pos, onde - pos);
    TParteCondicao p = AnalisarParte(parte);
    if (!p.valida) return false;
    // A name that Numero doesn't know counts as 0, so a part such as "< 5" on it would hold.
    const double v = Numero(p.nome);
    bool vale = false;
    // An operator not named in this chain falls to the last branch and compares for equality.
    if (p.operador == "<=")
      vale = v <= p.numero;
    else if (p.operador == ">=")
      vale = v >= p.numero;
    else if (p.operador == "<>")
      vale = v != p.numero;
    else if (p.operador == "<")
      vale = v < p.numero;
    else if (p.operador == ">")
      vale = v > p.numero;
    else
      vale = v == p.numero;
    if (!vale) return false;
    if (onde == std::string_view::npos) return true;
    pos = onde + 3;
  }
}

std::string TMente::ListaDeGostos(const TStringArray& lista) const {
  // Keeps the last five entries in their order: with seven, ini is 2 and entries 2 to 6 are
  // joined.
  const size_t ini = lista.size() > 5 ? lista.size() - 5 : 0;
  return JuntarComE(TStringArray(lista.begin() + static_cast<std::ptrdiff_t>(ini), lista.end()));
}

// A negative stock means unlimited and is shown without a number; items at zero are left out. The
// result may be empty, and each caller in Valor decides what to say then.
std::string TMente::ListaDoEstoque(std::string_view lista) const {
  TStringArray itens;
  for (const TItemCatalogo& o : ListaDoCatalogo(FCatalogo, lista)) {
    const int32_t n = Estoque(o.id);
    if (n < 0)
      itens.push_back(NomeDoItem(o) + " (à vontade)");
    else if (n > 0)
      itens.push_back(NomeDoItem(o) + " (" + std::to_string(n) + ")");
  }
  return JuntarComE(itens);
}

// Turns a placeholder name into text, first match wins, with the bars tried before everything
// else. An empty result is the signal for Renderizar to write nothing.
std::string TMente::Valor(std::string_view nome, const TContextoResposta& c) const {
  if (EhBarra(nome)) return TextoInteiro(BarraConversa(FEstado, nome));
  if (nome == "dinheiro") return TextoInteiro(DinheiroConversa(FEstado));
  if (nome == "hora") {
    const TDataHora agora = FRelogio();
    char b[16];
    // The modulo holds each field to two digits so the text fits the buffer; 9 and 5 give "09:05".
    std::snprintf(b, sizeof b, "%.2d:%.2d", agora.hora % 100, agora.minuto % 100);
    return b;
  }
  if (nome == "fazendo") return FazendoConversa(FEstado);
  if (nome == "roupa") return RoupaConversa(FEstado);
  if (nome == "nome") return FNome;
  if (nome == "usuario") return FUsuario;
  if (nome == "item") return c.item;
  if (nome == "um_item" || nome == "o_item") return c.semArtigo ? c.item : ComArtigo(c.item, nome == "o_item");
  if (nome == "preco") return c.preco;
  if (nome == "falta") return c.falta;
  if (nome == "lista") return c.lista;
  if (nome == "pedido") return c.pedido;
  if (nome == "motivo") return c.motivo;
  if (nome == "tempo") return FTempo;
  if (nome == "lembrete" || nome == "delembrete") {
    // "me lembra que eu tenho dentista": a clause, said "que você tem dentista".
    // "me lembra que tenho prova": a verb that can only be his starts a clause too.
    static const TStringArray kVerbosDele = {"tenho", "preciso", "vou",  "sou", "estou", "tô",
                                             "posso", "quero",   "devo", "fui", "tive"};
    const std::string primeira = MinusculasUnicode(FLembrete.substr(0, FLembrete.find(' ')));
    // The verb needs something after it: "vou" alone stays a plain text, not a clause.
    const bool semEu = EstaEm(kVerbosDele, primeira) && FLembrete.find(' ') != std::string::npos;
    // The missing "eu" is put back before the change of voice, so "tenho prova" is handled just
    // like "eu tenho prova".
    const std::string dela = NaVozDela(semEu ? "eu " + FLembrete : FLembrete);
    // Tested on the stored text, because the change of voice replaces the "eu" being looked for.
    const bool oracao = semEu || ComecaCom(MinusculasAscii(FLembrete), "eu ");
    if (nome == "lembrete") return oracao ? "que " + dela : dela;
    // ComPreposicao would turn an empty text into a stray "de ".
    if (dela.empty()) return {};
    return oracao ? "que " + dela : ComPreposicao(dela);
  }
  if (nome == "data" || nome == "semana" || nome == "amanha" || nome == "amanha_semana" || nome == "ano" ||
      nome == "mes" || nome == "natal" || nome == "natal_semana" || nome == "anonovo" || nome == "depois_amanha" ||
      nome == "depois_amanha_semana" || nome == "ontem" || nome == "ontem_semana") {
    TDataHora dia = FRelogio();
    if (nome == "ano") return std::to_string(dia.ano);
    if (nome == "natal") return TextoInteiro(Numero("natal"));
    if (nome == "natal_semana") {
      // The 25th itself still belongs to this year, in step with Numero, which gives 0 that day;
      // from the 26th on the next year's weekday is used.
      const int ano = dia.mes == 12 && dia.dia > 25 ? dia.ano + 1 : dia.ano;
      return kDias[DiaDaSemana(ano, 12, 25) % 7];
    }
    if (nome == "anonovo") {  // time left to the next 1st of January
      const double agora = SegundosLocais(dia);
      const double virada = static_cast<double>(DiasDesdeEpoca(dia.ano + 1, 1, 1)) * 86400.0;
      const int64_t falta = static_cast<int64_t>(virada - agora);
      // From two days up, the time is rounded up to whole days: 3 days and 1 hour is 262800
      // seconds and reads "4 dias".
      if (falta >= 2 * 86400) return std::to_string((falta + 86399) / 86400) + " dias";
      // Closer than that, seconds round up to whole minutes, so 61 becomes 120, with one minute as
      // the least.
      return DuracaoPorExtenso(std::max<int64_t>(60, (falta + 59) / 60 * 60));
    }
    // Only the date is shifted here; the weekday, month and full-date returns below then serve
    // today, yesterday and the days ahead alike.
    if (nome == "amanha" || nome == "amanha_semana") dia = SomarDias(dia, 1);
    if (nome == "depois_amanha" || nome == "depois_amanha_semana") dia = SomarDias(dia, 2);
    if (nome == "ontem" || nome == "ontem_semana") dia = SomarDias(dia, -1);
    if (nome == "semana" || nome == "amanha_semana" || nome == "depois_amanha_semana" || nome == "ontem_semana")
      return kDias[DiaDaSemana(dia.ano, dia.mes, dia.dia) % 7];
    // Guards the kMeses lookups below; a month out of range makes the placeholder vanish.
    if (dia.mes < 1 || dia.mes > 12) return {};
    if (nome == "mes") return kMeses[dia.mes - 1];
    return std::to_string(dia.dia) + " de " + kMeses[dia.mes - 1] + " de " + std::to_string(dia.ano);
  }
  if (nome == "dia_pedido" || nome == "aniversario" || nome == "aniversario_falta") {
    const TDataHora hoje = FRelogio();
    if (nome == "dia_pedido") {
      // FDiaPedido is an offset in days from today, not a day of the month.
      const TDataHora d = SomarDias(hoje, FDiaPedido);
      if (d.mes < 1 || d.mes > 12) return {};
      return std::string(kDias[DiaDaSemana(d.ano, d.mes, d.dia) % 7]) + ", dia " + std::to_string(d.dia) + " de " +
             kMeses[d.mes - 1];
    }
    if (FAniversarioMes < 1 || FAniversarioMes > 12) return {};
    if (nome == "aniversario") return std::to_string(FAniversarioDia) + " de " + kMeses[FAniversarioMes - 1];
    const int64_t d = DiasDesdeEpoca(hoje.ano, hoje.mes, hoje.dia);
    int64_t alvo = DiasDesdeEpoca(hoje.ano, FAniversarioMes, FAniversarioDia);
    // A birthday already past this year counts toward the next: on 10 March, one on 8 March is
    // measured to next year's date. On the day itself the difference stays 0.
    if (alvo < d) alvo = DiasDesdeEpoca(hoje.ano + 1, FAniversarioMes, FAniversarioDia);
    const int64_t falta = alvo - d;
    if (falta == 0) return "é hoje";
    if (falta == 1) return "é amanhã";
    return "faltam " + std::to_string(falta) + " dias";
  }
  if (nome == "opcao") return FOpcao;
  if (nome == "aprendida") return Citacao(FAprendida, kMaxPalavrasParaAprender, kMaxBytesParaCitar);
  if (nome == "resposta") return FRespostaAprendida;
  if (nome == "gosto") return FGosto;
  if (nome == "gostos") return ListaDeGostos(FGostos);
  if (nome == "naogostos") return ListaDeGostos(FNaoGostos);
  if (nome == "menor") return TextoInteiro(MenorConversa(FEstado));
  if (nome == "geladeira") {
    std::string s = ListaDoEstoque("alimentos");
    // An empty fridge still needs a word to fill the sentence.
    return s.empty() ? std::string("nada") : s;
  }
  if (nome == "remedios") {
    std::string s = ListaDoEstoque("remedios");
    // This value is a whole sentence with its own leading space and full stop, so without medicine
    // nothing of it is left in the line.
    return s.empty() ? std::string() : " E de remédio: " + s + ".";
  }
  return {};
}

// The number behind a condition's name. The state is asked first, and the names below count only
// when it has no value; yes/no facts become 1 or 0.
double TMente::Numero(std::string_view nome) const {
  // The clock is read only for "hora"; other names pass a default date to ValorDoEstado.
  const TDataHora agora = nome == "hora" ? FRelogio() : TDataHora{};
  if (auto v = ValorDoEstado(FEstado, nome, agora)) return *v;
  if (nome == "temnome") return FNome.empty() ? 0 : 1;
  if (nome == "temusuario") return FUsuario.empty() ? 0 : 1;
  if (nome == "jasabia") return FJaSabia ? 1 : 0;
  if (nome == "temaniversario") return FAniversarioMes > 0 ? 1 : 0;
  // Counts the full list, although ListaDeGostos speaks at most five of it.
  if (nome == "gostos") return static_cast<double>(FGostos.size());
  if (nome == "naogostos") return static_cast<double>(FNaoGostos.size());
  if (nome == "natal") {  // days until the next Christmas, 0 on the day itself
    const TDataHora hoje = FRelogio();
    const int64_t d = DiasDesdeEpoca(hoje.ano, hoje.mes, hoje.dia);
    int64_t natal = DiasDesdeEpoca(hoje.ano, 12, 25);
    // On 24 December the result is 1, and on the 26th the target moves to the next year.
    if (natal < d) natal = DiasDesdeEpoca(hoje.ano + 1, 12, 25);
    return static_cast<double>(natal - d);
  }
  return 0;
}

}  // namespace zelu

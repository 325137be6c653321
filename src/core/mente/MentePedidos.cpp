// Requests: the checks on one action, several requests in one message, timed
// requests and the end of a queued request.
#include <cmath>
#include <cstdlib>

#include "core/base/Unicode.h"
#include "core/comandos/ZeluComandos.h"
#include "core/comandos/ZeluTempo.h"
#include "core/contrato/Mensagens.h"
#include "core/mente/Comum.h"
#include "core/mente/ZeluMente.h"

namespace zelu {

using namespace mente;

namespace {

const TStringArray kEnchimentos = {"um",        "uma",       "uns",   "umas",     "pouco", "pouquinho", "pouquinha",
                                   "rapidinho", "rapidinha", "agora", "mesmo",    "no",    "na",        "nos",
                                   "nas",       "pra",       "pro",   "por",      "que",   "comigo",    "de",
                                   "do",        "da",        "em",    "quietinha"};

const TStringArray kConectivos = {" e depois ", " e então ", " e entao ", " e aí ", " e ai ", " em seguida ",
                                  " depois ",   " então ",   " entao ",   " aí ",   " ai ",   " e "};

const TStringArray kMarcasDeDepois = {"DEPOIS",        "EM SEGUIDA", "QUANDO TERMINAR",
                                      "QUANDO ACABAR", "MAIS TARDE", "DAQUI A POUCO"};

bool EhAcao(std::string_view nome) { return EstaEm(NomesDeAcao, nome); }

// "hambúrguer" -> "hambúrgueres", "cachorro-quente" -> "cachorros-quentes",
// "suco de laranja" -> "sucos de laranja": an item's name for a count above one.
std::string PluralDaPalavra(const std::string& w) {
  auto termina = [&w](std::string_view f) {
    return w.size() >= f.size() && w.compare(w.size() - f.size(), f.size(), f) == 0;
  };
  if (termina("\xC3\xA3o"))
    return w.substr(0, w.size() - 4) +
           "\xC3\xB5"
           "es";  // -ão: -ões
  if (termina("r") || termina("z")) return w + "es";
  if (termina("l")) return w.substr(0, w.size() - 1) + "is";
  if (termina("m")) return w.substr(0, w.size() - 1) + "ns";
  if (termina("s")) return w;
  return w + "s";
}

std::string Plural(const std::string& nome) {
  const size_t fim = std::min(nome.find(' '), nome.size());
  std::string primeira = nome.substr(0, fim), r;
  size_t ini = 0;
  while (true) {  // every part of a hyphenated name
    const size_t h = primeira.find('-', ini);
    if (ini > 0) r += '-';
    r += PluralDaPalavra(primeira.substr(ini, h == std::string::npos ? h : h - ini));
    if (h == std::string::npos) break;
    ini = h + 1;
  }
  return r + nome.substr(fim);
}

// "compra dois chocolates", "compra 3": how many of a food or drink, 1 unless
// a count from 2 to 10 stands right before its name or ends the phrase.
int QuantidadePedida(std::string_view frase, const TItemCatalogo& o) {
  if (!EstaEm({"comida", "copo", "garrafa"}, o.TipoOuInjecao())) return 1;
  static const std::pair<const char*, int> kNumeros[] = {{"DOIS", 2},  {"DUAS", 2}, {"TRES", 3}, {"QUATRO", 4},
                                                         {"CINCO", 5}, {"SEIS", 6}, {"SETE", 7}, {"OITO", 8},
                                                         {"NOVE", 9},  {"DEZ", 10}};
  const TStringArray p = Separar(frase);
  const TStringArray nome = Separar(o.nome);
  if (nome.empty()) return 1;
  const std::string raiz = nome[0].substr(0, 4);
  for (size_t i = 0; i < p.size(); ++i) {
    int n = 0;
    for (const auto& [w, v] : kNumeros)
      if (p[i] == w) n = v;
    if (n == 0 && !p[i].empty() && p[i].size() <= 2 &&
        std::all_of(p[i].begin(), p[i].end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      n = std::atoi(p[i].c_str());
    if (n < 2 || n > 10) continue;
    const bool ultima = i + 1 == p.size() || EstaEm({"?", "!", "."}, p[i + 1]);
    if (ultima || ComecaCom(p[i + 1], raiz)) return n;
  }
  return 1;
}

}  // namespace

const TStringArray& mente::PalavrasDePasso() {
  static const TStringArray palavras = [] {
    TStringArray r;
    for (const TStringArray* tabela : {&kConectivos, &kMarcasDeDepois})
      for (const std::string& t : *tabela)
        for (std::string& w : Separar(t))
          if (!EstaEm(r, w)) r.push_back(std::move(w));
    return r;
  }();
  return palavras;
}

namespace {

// Words of three bytes or fewer never count; a longer word matches another
// when either starts with the other.
int Pontuacao(const TStringArray& frase, const TStringArray& item) {
  int pontos = 0;
  for (const std::string& v : item) {
    if (v.size() <= 3) continue;
    for (const std::string& u : frase) {
      if (u.size() <= 3) continue;
      if (ComecaCom(u, v) || ComecaCom(v, u)) {
        ++pontos;
        break;
      }
    }
  }
  return pontos;
}

}  // namespace

int32_t TMente::Estoque(std::string_view id) const { return zelu::Estoque(FEstado, id); }

std::string TMente::NomeDoItem(const TItemCatalogo& o) { return MinusculasUnicode(o.nome); }

std::string TMente::TextoPreco(int64_t n) {
  const bool negativo = n < 0;
  // The magnitude of the smallest int64 does not fit an int64.
  const uint64_t absoluto = negativo ? uint64_t(0) - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const std::string digitos = std::to_string(absoluto);
  std::string s;
  s.reserve(digitos.size() + 3);
  if (negativo) s += '-';
  // A dot before the last three digits, and one before the last six when the
  // text has reached eight characters with the first dot.
  const size_t tam = digitos.size();
  const bool milhar = tam > 3;
  const bool milhao = milhar && tam + 1 >= 8;
  for (size_t i = 0; i < tam; ++i) {
    if ((milhar && i == tam - 3) || (milhao && i == tam - 6)) s += '.';
    s += digitos[i];
  }
  return s;
}

std::optional<TItemCatalogo> TMente::AcharItem(std::string_view frase, const TStringArray& tipos,
                                               bool soComPreco) const {
  const TStringArray u = Separar(frase);
  std::optional<TItemCatalogo> melhor;
  int melhorPontos = 0;
  for (const char* lista : kListasDoCatalogo) {
    for (TItemCatalogo& o : ListaDoCatalogo(FCatalogo, lista)) {
      if (!tipos.empty() && !EstaEm(tipos, o.TipoOuInjecao())) continue;
      if (soComPreco && ArredondarPar(o.preco) == 0) continue;
      const int pontos = Pontuacao(u, Separar(o.nome + " " + TrocarTodos(o.id, "_", " ")));
      if (pontos > melhorPontos) {
        melhorPontos = pontos;
        melhor = std::move(o);
      }
    }
  }
  return melhor;
}

std::optional<TItemCatalogo> TMente::AcharRemedio(std::string_view frase) const {
  if (!FCatalogo.Lista("remedios")) return std::nullopt;
  const TStringArray palavras = Separar(frase);
  for (TItemCatalogo& o : ListaDoCatalogo(FCatalogo, "remedios")) {
    if (!o.temPalavra) continue;
    const std::string palavra = Normalizar(o.palavra);
    if (palavra.empty()) continue;
    for (const std::string& p : palavras)
      if (ComecaCom(p, palavra)) return std::move(o);
  }
  return AcharItem(frase, {"injecao"}, false);
}

std::optional<TItemCatalogo> TMente::MelhorDoEstoque(const TStringArray& tipos, std::string_view campo) const {
  const TJson* lista = FCatalogo.Lista("alimentos");
  if (!lista) return std::nullopt;
  std::optional<TItemCatalogo> melhor;
  double maior = -1;
  for (const TJson& elemento : *lista) {
    TItemCatalogo o = LerItemCatalogo(elemento);
    if (!EstaEm(tipos, o.tipo) || Estoque(o.id) == 0) continue;
    const double v = elemento.is_object() ? LerNumero(elemento, campo, 0) : 0;
    if (v > maior) {
      maior = v;
      melhor = std::move(o);
    }
  }
  return melhor;
}

std::optional<TItemCatalogo> TMente::AtividadePorAcao(std::string_view acao) const {
  for (TItemCatalogo& o : ListaDoCatalogo(FCatalogo, "atividades"))
    if (o.acao == acao) return std::move(o);
  return std::nullopt;
}

std::optional<TItemCatalogo> TMente::ItemPorId(std::string_view id) const {
  // An empty id names nothing, not an element that lacks one.
  if (id.empty()) return std::nullopt;
  for (const char* lista : kListasDoCatalogo)
    for (TItemCatalogo& o : ListaDoCatalogo(FCatalogo, lista))
      if (o.id == id) return std::move(o);
  return std::nullopt;
}

namespace {
// Whether the catalog sells anything of these types (so its fridge is known).
bool TemNoCatalogo(const TDocumento& catalogo, const TStringArray& tipos) {
  for (const TItemCatalogo& o : ListaDoCatalogo(catalogo, "alimentos"))
    for (const std::string& t : tipos)
      if (o.tipo == t) return true;
  return false;
}
}  // namespace

void TMente::LembrarContexto(const TContextoResposta& c) {
  // The queue's list and the last end of a request stay as they were.
  FUltimoContexto.item = c.item;
  FUltimoContexto.preco = c.preco;
  FUltimoContexto.falta = c.falta;
  FUltimoContexto.semArtigo = c.semArtigo;
}

void TMente::ResponderAcao(const std::string& acao, const std::string& item, std::string_view frase, TResposta& r) {
  std::string s = acao;
  r.acao = acao;
  r.item = item;
  TContextoResposta c;

  // A ghost can only be reborn; only sleep has her own ghostly answer, and
  // medicine its own refusal below.
  if (Numero("morta") == 1 && !EstaEm({"renascer", "dormir", "remedio"}, acao)) {
    r.acao.clear();
    r.item.clear();
    r.texto = ResponderAssunto("fantasma_pedido", r, c);
    return;
  }

  if (auto atividade = AtividadePorAcao(acao); atividade && Estoque(atividade->id) == 0) {
    c.item = NomeDoItem(*atividade);
    c.preco = TextoPreco(Inteiro64(ArredondarPar(atividade->preco)));
    r.acao.clear();
    LembrarContexto(c);
    r.texto = ResponderAssunto("bloqueada", r, c);
    return;
  }

  if (acao == "comer" || acao == "beber") {
    const TStringArray tipos = acao == "comer" ? TStringArray{"comida"} : TStringArray{"copo", "garrafa"};
    auto o = AcharItem(frase, tipos, false);
    if (!o) o = MelhorDoEstoque(tipos, acao == "comer" ? "comida" : "sede");
    if (o) {
      c.item = NomeDoItem(*o);
      r.item = o->id;
      if (Estoque(o->id) == 0) {
        s = "sem_item";
        r.acao.clear();
      }
    } else if (TemNoCatalogo(FCatalogo, tipos)) {
      // The fridge is known and has nothing of the kind: saying "vou comer"
      // and then skipping the request would be a broken promise.
      s = acao == "comer" ? "sem_comida" : "sem_bebida";
      r.acao.clear();
    } else {
      c.item = "alguma coisa";
    }
  } else if (acao == "dormir" && Numero("dormindo") == 1) {
    r.acao.clear();  // she is asleep already: a second sleep would only queue
  } else if (acao == "acordar" && Numero("dormindo") != 1) {
    r.acao.clear();
  } else if (acao == "comprar") {
    auto o = AcharItem(frase, {}, true);
    // "quanto custa a pizza?" ... "compra": the item just talked about.
    if (!o && EstaEm({"p_preco", "comer", "beber", "comprar", "p_tem_item", "p_pode_comprar", "remedio"}, FUltimoAssunto) &&
        !FUltimoContexto.item.empty() &&
        !AcharItem(frase, {}, false))
      o = AcharItem(FUltimoContexto.item, {}, true);
    if (!o) {
      r.acao.clear();
      s = "comprar_qual";
    } else {
      const int n = QuantidadePedida(frase, *o);
      c.item = n > 1 ? std::to_string(n) + " " + Plural(NomeDoItem(*o)) : NomeDoItem(*o);
      c.semArtigo = o->tipo == "atividade";
      r.item = o->id;
      const double p = n > 1 ? n * ArredondarPar(o->preco) : o->preco;
      const double d = FEstado.Numero("dinheiro", 50);
      c.preco = TextoPreco(Inteiro64(ArredondarPar(p)));
      if (o->tipo == "atividade" && Estoque(o->id) > 0) {
        s = "ja_comprada";
        r.acao.clear();
      } else if (d >= p) {
        // The first is bought now, the others queued after it.
        for (int k = 1; k < n; ++k) r.fila.push_back({"comprar", o->id});
        // Until the pet's next state, she knows she has it ("vamo jogar bola" after buying the ball).
        if (const int32_t tem = Estoque(o->id); tem >= 0 && o->id.find('.') == std::string::npos)
          FEstado.Definir("estoque." + o->id, TJson(static_cast<int64_t>(tem) + 1));
        // Answers before the pet's next state already see the money spent.
        const double resta = d - p;
        if (resta == std::floor(resta) && std::fabs(resta) < 9e15)
          FEstado.Definir("dinheiro", TJson(static_cast<int64_t>(resta)));
        else
          FEstado.Definir("dinheiro", TJson(resta));
      } else {
        c.falta = TextoPreco(Inteiro64(std::ceil(p - d)));
        s = n > 1 ? "sem_dinheiro_varios" : "sem_dinheiro";
        r.acao.clear();
      }
    }
  } else if (acao == "remedio") {
    auto o = AcharRemedio(frase);
    if (!o && !item.empty()) o = AcharRemedio(item);
    if (Numero("morta") == 1) {
      s = "fantasma_remedio";
      r.acao.clear();
    } else if (o) {
      c.item = NomeDoItem(*o);
      c.preco = TextoInteiro(ArredondarPar(o->preco));
      r.item = o->temPalavra ? o->palavra : o->id;
      if (Estoque(o->id) == 0) {
        s = "sem_remedio";
        r.acao.clear();
      }
    } else {
      r.item.clear();
      if (Valor("remedios").empty()) {
        s = "sem_nenhum_remedio";
        r.acao.clear();
      } else {
        c.item = "o remédio";
      }
    }
  } else if (acao == "trabalhar") {
    const std::string w = FEstado.Texto("pode_trabalhar", "");
    if (w == "estudar") {
      s = "nao_trabalha_estudar";
      r.acao.clear();
    } else if (!w.empty()) {
      s = "nao_trabalha_cuidar";
      r.acao.clear();
    }
  } else if (acao == "roupa" && item.empty()) {
    s = "roupa_qual";
    r.acao.clear();
  } else if (acao == "renascer" && Numero("morta") != 1) {
    s = "renascer_viva";
    r.acao.clear();
  }

  LembrarContexto(c);
  r.texto = ResponderAssunto(s, r, c);
}

TStringArray TMente::DividirPedidos(std::string_view frase) const {
  std::string s = EntreBrancos(MinusculasUnicode(frase));
  s = TrocarTodos(s, ",", " | ");
  s = TrocarTodos(s, ";", " | ");
  s = TrocarTodos(s, ".", " | ");
  // The "aí" of "senta aí um pouquinho" is no "then".
  for (const std::string& w : kEnchimentos) {
    const std::string meio = EntreBrancos(w);
    s = TrocarTodos(s, " aí" + meio, meio);
    s = TrocarTodos(s, " ai" + meio, meio);
  }
  for (const std::string& c : kConectivos) {
    s = TrocarTodos(s, c, " | ");
    s = TrocarTodos(s, c, " | ");
  }
  TStringArray passos;
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t fim = s.find('|', pos);
    if (fim == std::string::npos) fim = s.size();
    std::string passo = Aparado(std::string_view(s).substr(pos, fim - pos));
    if (!passo.empty()) passos.push_back(std::move(passo));
    pos = fim + 1;
  }
  return passos;
}

TPedidoFila TMente::ClassificarPasso(std::string_view passo) {
  TPedidoFila p;
  if (!AcaoPedida(passo, p.acao, p.item) || p.acao.empty()) {
    p.acao.clear();
    p.item.clear();
    if (FIntencoes.empty()) return p;
    float melhor = 0, segunda = 0;
    int32_t indiceSegunda = -1;
    const int32_t k = PreverFrase(passo, melhor, segunda, indiceSegunda);
    if (k < 0 || k >= static_cast<int32_t>(FIntencoes.size())) return p;
    const std::string& acao = FIntencoes[k];
    if (melhor < kConfiancaMinima || !EhAcao(acao) || !EhPedido(passo)) return p;
    p.acao = acao;
  }
  std::optional<TItemCatalogo> o;
  if (p.acao == "comer")
    o = AcharItem(passo, {"comida"}, false);
  else if (p.acao == "beber")
    o = AcharItem(passo, {"copo", "garrafa"}, false);
  else if (p.acao == "comprar")
    o = AcharItem(passo, {}, true);
  else if (p.acao == "remedio")
    o = AcharRemedio(passo);
  if (o) p.item = o->id;
  return p;
}

std::string TMente::DescreverPasso(const std::string& acao, const std::string& item) const {
  const std::string d = PalavrasDoPasso(acao);
  if (auto o = ItemPorId(item)) {
    if (acao == "remedio") return "tomar " + NomeDoItem(*o);
    return d + " " + NomeDoItem(*o);
  }
  if (acao == "roupa" && !item.empty()) return DescreverRoupa(item);
  return d;
}

bool TMente::TemDepois(std::string_view frase) const {
  const std::string s = EntreBrancos(Normalizar(frase));
  for (const std::string& m : kMarcasDeDepois)
    if (s.find(EntreBrancos(m)) != std::string::npos) return true;
  return false;
}

namespace {

bool PassoParado(std::string_view passo) {
  static const TStringArray kParar = {"PARA", "PARE", "PARAR", "CHEGA", "DEIXA", "DEIXE", "LARGA", "LARGUE"};
  const TStringArray p = Separar(passo);
  if (TemNegacao(passo)) return true;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (EstaEm(kParar, p[i]) && (p[i + 1] == "DE" || p[i + 1] == "DO" || p[i + 1] == "DA")) return true;
  return false;
}

}  // namespace

bool TMente::ResponderFila(std::string_view frase, TResposta& r) {
  r.fila.clear();
  if (!EhPedido(frase)) return false;
  // "depois me lembra de tomar banho" is a reminder for the user, not her bath.
  TPedidoTempo pt;
  if (LerPedidoTempo(frase, pt, FRelogio())) return false;
  // "vou trabalhar agora e depois durmo": his plans, not her queue.
  if (FalaDoPlanoDele(Separar(frase))) return false;
  // "desculpa te acordar", "quer ver um filme comigo mais tarde?": no steps.
  if (PedidoDeDesculpas(Separar(frase)) && DividirPedidos(frase).size() < 2) return false;
  if (std::string a, d; Convite(Separar(frase)) && !AcaoPedida(frase, a, d)) return false;
  std::string lista;
  int n = 0;
  bool parou = false, repetido = false;
  std::string unico;
  for (const std::string& passo : DividirPedidos(frase)) {
    if (SoChamaPorEla(passo)) continue;
    // "para de estudar e vai jogar": what she is told to stop is no step.
    if (PassoParado(passo)) {
      parou = true;
      continue;
    }
    TPedidoFila p = ClassificarPasso(passo);
    if (p.acao.empty()) continue;
    // "dorme e depois vai dormir": the same step said twice is one step.
    if (!r.fila.empty() && r.fila.back().acao == p.acao && r.fila.back().item == p.item) {
      repetido = true;
      continue;
    }
    if (n > 0) lista += ", depois ";
    lista += DescreverPasso(p.acao, p.item);
    r.fila.push_back(std::move(p));
    unico = passo;
    ++n;
  }
  // A ghost's queue waits for her rebirth: one that does not start with it is refused whole.
  if (Numero("morta") == 1 && !r.fila.empty() && r.fila.front().acao != "renascer") {
    r.fila.clear();
    return false;
  }
  FUltimoContexto.lista = lista;
  if (n >= 2 || (n == 1 && TemDepois(frase) && !repetido)) {
    r.intencao = "fila";
    r.confianca = 1;
    TContextoResposta c;
    c.lista = lista;
    r.texto = ResponderAssunto("anotei_fila", r, c);
    return true;
  }
  if (n == 1 && (parou || repetido)) {  // the one step left is done now, as if said alone
    const TPedidoFila p = r.fila.front();
    r.fila.clear();
    r.intencao = p.acao;
    r.confianca = 1;
    ResponderAcao(p.acao, p.item, unico, r);
    Lembrar(p.acao, r.item, unico);
    return true;
  }
  r.fila.clear();
  return false;
}

void TMente::ResponderTempo(const std::string& assunto, const std::string& textoPedido, TResposta& r) {
  const TPedidoTempo pt = TextoParaPedidoTempo(textoPedido);
  FTempo = pt.quando;
  FLembrete = ComAcentos(PrimeiraMinuscula(pt.texto));  // "CNH" stays in capitals
  r.item = textoPedido;

  if (pt.comando.empty() && assunto != "lembrete_quando") {
    r.intencao = "nao_entendi";
    r.texto = ResponderAssunto("nao_entendi", r);
    return;
  }

  std::string a = assunto;
  if (pt.quando == "agora" && TemSecao(assunto + "_agora")) a = assunto + "_agora";
  r.texto = ResponderAssunto(a, r);

  if (assunto == "desligar") {
    // Nothing goes out before a "sim".
    FOfertaAcao = "desligar_sim";
    FOfertaItem = textoPedido;
  } else if (assunto == "lembrete_quando") {
    r.janela = "lembretes";
    FLembretePendente = "#" + pt.texto;
  } else {
    r.comando = pt.comando;
    // "trocar o filtro da agua" is kept as "trocar o filtro da água": the
    // accents she knows go into the saved text too, not only into her bubble.
    if (const std::string acentuado = ComAcentos(pt.texto); !pt.texto.empty() && acentuado != pt.texto) {
      for (std::string* s : {&r.comando, &r.item})
        if (const size_t k = s->rfind(pt.texto); k != std::string::npos) s->replace(k, pt.texto.size(), acentuado);
    }
    if (ComecaCom(pt.comando, msg::LEMBRETE_TIMER_))
      r.nota = "timer: " + FTempo;
    else if (ComecaCom(pt.comando, msg::LEMBRETE_))
      r.nota = "lembrete: " + FTempo;
    else if (pt.comando == msg::DESLIGAR_CANCELA)
      r.nota = "cancela o desligamento do computador";
    else if (ComecaCom(pt.comando, msg::DESLIGAR_))
      r.nota = "desliga o computador: " + FTempo;
    else
      r.nota = "se fecha: " + FTempo;
    if (!FLembrete.empty()) r.nota += " (" + FLembrete + ")";
  }
}

TResposta TMente::ResponderFeito(std::string_view json) {
  TResposta r;
  TDocumento doc;
  if (!doc.Ler(json)) return r;
  const std::string a = doc.Texto("acao", "");
  const std::string e = doc.Texto("estado", "");
  // Without the pet's own words the request is said as a step, not as its id.
  TContextoResposta c;
  c.pedido = PrimeiraMinuscula(doc.Texto("texto", DescreverPasso(a, doc.Texto("arg", ""))));
  c.motivo = PrimeiraMinuscula(doc.Texto("motivo", ""));
  if (auto o = ItemPorId(doc.Texto("arg", ""))) c.item = NomeDoItem(*o);
  // Its price and what was missing stay those of the last request.
  FUltimoContexto.pedido = c.pedido;
  FUltimoContexto.motivo = c.motivo;
  FUltimoContexto.item = c.item;
  // Without the request's words every comment would read "Parei de ." : there
  // is nothing to say about a request that does not say what it was.
  if (Aparar(c.pedido).empty()) return r;

  std::string assunto;
  if (e == "feito")
    assunto = TemSecao("feito_" + a) ? "feito_" + a : "feito";
  else if (e == "pulado")
    assunto = "pulado";
  else
    assunto = "parou";

  r.intencao = assunto;
  r.confianca = 1;
  r.texto = ResponderAssunto(assunto, r, c);
  return r;
}

}  // namespace zelu

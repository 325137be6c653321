/*
 * Keeps what the pet has been asked to do and carries it out one request at a time on the pet's
 * clock. A request enters FFila by Pedir, Enfileirar or CuidarSozinha; Avancar moves the head to
 * FAtual once Verificar and Tomar accept it, adds time to it, and applies its effects through
 * Concluir when it is complete. Every ending passes through Terminar, which files it in FFeitos. A
 * current request stopped by a command also waits in FTerminados until the next Avancar hands it
 * out. FEstado is shared with the owner: starting takes stock from it, finishing changes it.
 */
#include "FilaPedidos.h"

#include "core/base/Unicode.h"
#include "core/mente/Textos.h"

#include <algorithm>
#include <cmath>

namespace zelu::pet {
namespace {

struct TAcaoInfo {
  const char* acao;
  const char* fazendo;  // what the pet is doing meanwhile
  double duracao;       // seconds of the pet's clock
};

// An action missing here is refused by Pedir and Enfileirar. Durations shrink in real time with
// the pet's speed: at ten times the speed, the 30 seconds of dormir pass in 3.
constexpr TAcaoInfo kAcoes[] = {
    {"dormir", "dormindo", 30},
    {"acordar", "acordando", 1},
    {"sentar", "sentada", 8},
    {"estudar", "estudando", 10},
    {"trabalhar", "trabalhando", 12},
    {"jogar", "jogando videogame", 10},
    {"banho", "tomando banho", 6},
    {"banheiro", "no banheiro", 4},
    {"comer", "comendo", 5},
    {"beber", "bebendo", 3},
    {"comprar", "comprando pelo celular", 2},
    {"remedio", "tomando remédio", 2},
    {"roupa", "trocando de roupa", 2},
    {"renascer", "renascendo", 3},
    {"ioga", "fazendo ioga", 8},
    {"futebol", "jogando futebol", 8},
    {"barra", "fazendo barra", 8},
    {"relaxar", "relaxando no sofá", 8},
    {"esteira", "andando na esteira", 8},
    {"pula_pula", "pulando no pula-pula", 8},
};

// Gives a pointer into the constant table, so it stays valid; nullptr means the action is unknown.
const TAcaoInfo* Info(const std::string& acao) {
  for (const auto& a : kAcoes)
    if (acao == a.acao) return &a;
  return nullptr;
}

// The clothes ids that Verificar lets through; a new outfit must be added here or its request is
// skipped.
constexpr const char* kRoupas[] = {"uniforme", "trabalho", "diversao", "banho", "pijama", "ioga", "futebol", "esporte"};

bool RoupaConhecida(const std::string& id) {
  return std::any_of(std::begin(kRoupas), std::end(kRoupas), [&](const char* r) { return id == r; });
}

std::string Minusculo(const std::string& s) { return MinusculasUnicode(s); }

}  // namespace

// Holds estado by reference, so the state must outlive the queue.
TFilaPedidos::TFilaPedidos(TEstadoPet& estado, TComprador comprador)
    : FEstado(estado), FComprador(std::move(comprador)) {}

bool TFilaPedidos::AcaoConhecida(const std::string& acao) { return Info(acao) != nullptr; }

std::string TFilaPedidos::Descrever(const std::string& acao, const std::string& arg) const {
  const std::string d = PalavrasDoPasso(acao);
  const TCatalogo& cat = FEstado.Catalogo();
  // A medicine is looked up by the word the request carries, other things by exact catalog id.
  // When nothing matches, the text falls back to the clothes description or the bare action.
  const TItemCatalogo* item = acao == "remedio" ? cat.Remedio(arg) : cat.PorId(arg);
  if (item) return acao == "remedio" ? "tomar " + Minusculo(item->nome) : d + " " + Minusculo(item->nome);
  if (acao == "roupa" && !arg.empty()) return DescreverRoupa(arg);
  return d;
}

// Reads the table row without a null check, so acao must be known: Pedir and Enfileirar test it
// first, and CuidarSozinha passes names taken from the table. Ids count up and are not reused,
// which lets the window name a request after it has moved.
TPedidoPet TFilaPedidos::Novo(const std::string& acao, const std::string& arg, const std::string& origem,
                              const std::string& hora) {
  TPedidoPet p;
  p.id = FProximoId++;
  p.acao = acao;
  p.arg = arg;
  p.texto = Descrever(acao, arg);
  p.origem = origem;
  p.hora = hora;
  p.duracao = Info(acao)->duracao;
  return p;
}

bool TFilaPedidos::Pedir(const std::string& acao, const std::string& arg, const std::string& origem,
                         const std::string& hora) {
  if (!AcaoConhecida(acao)) return false;
  TPedidoPet p = Novo(acao, arg, origem, hora);
  // Waking up ends the sleep instead of pausing it.
  if (acao == "acordar") PararDormir(FTerminados);
  // The current request goes to the front first and the new one in front of it, so the line
  // becomes new, paused, then the rest. Nothing runs until the next Avancar picks up the head.
  if (FAtual) {
    FAtual->pausado = true;
    FAtual->motivo = "pausou para " + p.texto;
    FFila.push_front(std::move(*FAtual));
    FAtual.reset();
  }
  FFila.push_front(std::move(p));
  return true;
}

bool TFilaPedidos::Enfileirar(const std::string& acao, const std::string& arg, const std::string& origem,
                              const std::string& hora) {
  if (!AcaoConhecida(acao)) return false;
  FFila.push_back(Novo(acao, arg, origem, hora));
  return true;
}

// Ends the running sleep and also sleeps that were started and then paused, which would otherwise
// resume after the pet woke. A sleep still waiting for its first start stays in line.
void TFilaPedidos::PararDormir(std::vector<TPedidoPet>& fim) {
  if (FAtual && FAtual->acao == "dormir") {
    Terminar(std::move(*FAtual), "parou", "me acordaram", &fim);
    FAtual.reset();
  }
  for (auto it = FFila.begin(); it != FFila.end();) {
    if (it->acao == "dormir" && it->iniciado) {
      Terminar(std::move(*it), "parou", "me acordaram", &fim);
      it = FFila.erase(it);
    } else {
      ++it;
    }
  }
}

bool TFilaPedidos::Parar(const std::string& motivo) {
  if (!FAtual) return false;
  Terminar(std::move(*FAtual), "parou", motivo, &FTerminados);
  FAtual.reset();
  return true;
}

// Swaps with the neighbour in front: with ids 3, 5, 7 in line, Subir(7) gives 3, 7, 5. Starting at
// index 1 makes the head, like an unknown id, return false. The running request is not part of the
// line.
bool TFilaPedidos::Subir(int id) {
  for (size_t i = 1; i < FFila.size(); ++i)
    if (FFila[i].id == id) {
      std::swap(FFila[i], FFila[i - 1]);
      return true;
    }
  return false;
}

bool TFilaPedidos::Descer(int id) {
  for (size_t i = 0; i + 1 < FFila.size(); ++i)
    if (FFila[i].id == id) {
      std::swap(FFila[i], FFila[i + 1]);
      return true;
    }
  return false;
}

// The running request ends through Parar, so its state is "parou" with "cancelado" as the reason,
// and the next Avancar reports it. A waiting one gets the state "cancelado" and goes to FFeitos
// without being reported.
bool TFilaPedidos::Cancelar(int id) {
  if (FAtual && FAtual->id == id) return Parar("cancelado");
  for (auto it = FFila.begin(); it != FFila.end(); ++it)
    if (it->id == id) {
      // Taken out before the erase, which destroys the element the iterator points to.
      TPedidoPet p = std::move(*it);
      FFila.erase(it);
      Terminar(std::move(p), "cancelado", "", nullptr);
      return true;
    }
  return false;
}

// Leaves the running request alone. Since each one is filed at the front of FFeitos, the last in
// line ends up as the newest there.
bool TFilaPedidos::CancelarTodos() {
  if (FFila.empty()) return false;
  while (!FFila.empty()) {
    TPedidoPet p = std::move(FFila.front());
    FFila.pop_front();
    Terminar(std::move(p), "cancelado", "", nullptr);
  }
  return true;
}

bool TFilaPedidos::Limpar() {
  if (FFeitos.empty()) return false;
  FFeitos.clear();
  return true;
}

void TFilaPedidos::Interromper(const std::string& motivo) {
  Parar(motivo);
  CancelarTodos();
}

// Takes the request by value because callers move it out of FAtual or FFila before clearing that
// place. A null fim means that the ending is filed but not reported.
void TFilaPedidos::Terminar(TPedidoPet p, const std::string& estado, const std::string& motivo,
                            std::vector<TPedidoPet>* fim) {
  p.estado = estado;
  p.motivo = motivo;
  p.pausado = false;
  if (fim) fim->push_back(p);
  FFeitos.push_front(std::move(p));
  while (FFeitos.size() > kMaxFeitos) FFeitos.pop_back();
}

// Besides checking, it settles what the request is about: an empty arg is filled with a chosen
// item and a medicine word is replaced by its id. Tomar and Concluir rely on that id, so this must
// run before them.
std::string TFilaPedidos::Verificar(TPedidoPet& p) const {
  const TCatalogo& cat = FEstado.Catalogo();
  // Death is tested first, so a ghost gets this answer whatever else is lacking.
  if (FEstado.morta && p.acao != "renascer") return "sou um fantasminha e só posso renascer";
  if (p.acao == "renascer" && !FEstado.morta) return "estou viva";
  if (const TItemCatalogo* a = cat.AtividadePorAcao(p.acao); a && !FEstado.TemAtividade(*a))
    return "falta comprar na loja (" + a->nome + ")";
  if (p.acao == "trabalhar") {
    std::string w = FEstado.PodeTrabalhar();
    if (w == "estudar") return "preciso estudar antes";
    if (!w.empty()) return "preciso me cuidar antes (" + w + ")";
  }
  if (p.acao == "comer" || p.acao == "beber") {
    const std::string grupo = p.acao == "comer" ? "comida" : "bebida";
    if (!p.arg.empty()) {
      const TItemCatalogo* i = cat.PorId(p.arg);
      if (!i || i->grupo != grupo) return p.acao == "comer" ? "não conheço essa comida" : "não conheço essa bebida";
      if (FEstado.Estoque(i->id) == 0) return "não tem " + Minusculo(i->nome) + " na geladeira";
      return {};
    }
    // Nothing named: the most filling thing in stock.
    const std::string barra = p.acao == "comer" ? "comida" : "sede";
    const TItemCatalogo* melhor = nullptr;
    // Any stock other than 0 counts here. The strict comparison keeps the earlier item on a tie:
    // effects of 20, 35 and 35 choose the second item in catalog order.
    for (const auto& i : cat.Itens())
      if (i.grupo == grupo && FEstado.Estoque(i.id) != 0 && (!melhor || i.Efeito(barra) > melhor->Efeito(barra)))
        melhor = &i;
    if (!melhor)
      return p.acao == "comer" ? "não tem nada para comer na geladeira" : "não tem nada para beber na geladeira";
    p.arg = melhor->id;
    p.texto = Descrever(p.acao, p.arg);
    return {};
  }
  if (p.acao == "remedio") {
    if (!p.arg.empty()) {
      const TItemCatalogo* i = cat.Remedio(p.arg);
      if (!i) return "não conheço esse remédio";
      if (FEstado.Estoque(i->id) == 0) return "não tem " + Minusculo(i->nome);
      // From here on the request holds the catalog id, which MudarEstoque and PorId need, instead
      // of the word it was asked with.
      p.arg = i->id;
      return {};
    }
    for (const auto& i : cat.Itens())
      if (i.grupo == "remedio" && FEstado.Estoque(i.id) != 0) {
        p.arg = i.id;
        p.texto = Descrever(p.acao, p.arg);
        return {};
      }
    return "não tem nenhum remédio";
  }
  if (p.acao == "roupa") {
    if (p.arg.empty()) return "ninguém disse qual roupa";
    if (!RoupaConhecida(p.arg)) return "não tem essa roupa";
  }
  if (p.acao == "comprar") {
    const TItemCatalogo* i = cat.PorId(p.arg);
    if (!i || i->preco <= 0) return "não sabe o que comprar";
  }
  return {};
}

// Runs once per request, at its first start. Food and medicine leave the stock now although their
// effects come in Concluir, so stopping halfway does not give them back.
std::string TFilaPedidos::Tomar(TPedidoPet& p) {
  if (p.acao == "comer" || p.acao == "beber" || p.acao == "remedio") FEstado.MudarEstoque(p.arg, -1);
  // The purchase happens at the start; the action's 2 seconds pass afterwards. A reason returned
  // by the buyer makes the request "pulado".
  if (p.acao == "comprar") return FComprador ? FComprador(p.arg) : "não consegue comprar agora";
  return {};
}

// Applies the result of a request that ran its full time; stopped and cancelled ones do not get
// here. The catalog lookup comes last, so the actions named above it keep their fixed effects.
void TFilaPedidos::Concluir(const TPedidoPet& p) {
  const TCatalogo& cat = FEstado.Catalogo();
  const std::string& a = p.acao;
  if (a == "sentar") {
    FEstado.MudarBarra("energia", 5);
    FEstado.MudarBarra("humor", 3);
  } else if (a == "estudar") {
    // Three study sessions add up to the 30 points that kExperienciaParaTrabalhar asks for.
    FEstado.MudarBarra("experiencia", 10);
    FEstado.MudarBarra("energia", -5);
    FEstado.MudarBarra("humor", -3);
  } else if (a == "trabalhar") {
    FEstado.dinheiro += 25;
    FEstado.MudarBarra("experiencia", 2);
    FEstado.MudarBarra("energia", -8);
  } else if (a == "banho") {
    FEstado.DefinirBarra("banho", 100);
  } else if (a == "banheiro") {
    FEstado.DefinirBarra("banheiro", 100);
  } else if (a == "comer" || a == "beber" || a == "remedio") {
    if (const TItemCatalogo* i = cat.PorId(p.arg)) FEstado.AplicarEfeitos(*i);
  } else if (a == "roupa") {
    FEstado.roupa = p.arg;
  } else if (a == "renascer") {
    FEstado.Renascer();
  } else if (const TItemCatalogo* at = cat.AtividadePorAcao(a)) {
    FEstado.AplicarEfeitos(*at);
  }
}

// Goes on past requests that cannot be done until one starts or the line is empty. With an empty
// fridge, a line of comer and banho skips the first, reports it in fim and starts the bath in the
// same call.
bool TFilaPedidos::IniciarProximo(std::vector<TPedidoPet>& fim) {
  while (!FAtual && !FFila.empty()) {
    TPedidoPet p = std::move(FFila.front());
    FFila.pop_front();
    // Skips Verificar and Tomar, since checking again could refuse a meal whose last unit this
    // very request already took.
    if (p.iniciado) {  // a paused request carries on where it stopped
      p.pausado = false;
      p.motivo.clear();
      FAtual = std::move(p);
      return true;
    }
    std::string motivo = Verificar(p);
    if (motivo.empty()) motivo = Tomar(p);
    if (!motivo.empty()) {
      Terminar(std::move(p), "pulado", motivo, &fim);
      continue;
    }
    p.iniciado = true;
    FAtual = std::move(p);
    return true;
  }
  return false;
}

std::vector<TPedidoPet> TFilaPedidos::Avancar(double segundos) {
  // Endings from commands given since the last step come first in the result, before those of this
  // step.
  std::vector<TPedidoPet> fim = std::move(FTerminados);
  FTerminados.clear();
  IniciarProximo(fim);
  if (FAtual && segundos > 0) {
    FAtual->feito += segundos;
    // Time beyond the duration is not carried over: a 4-second request at 3.95 that gets 0.1 ends
    // at 4.05, and the next one starts from 0.
    if (FAtual->feito >= FAtual->duracao) {
      TPedidoPet p = std::move(*FAtual);
      FAtual.reset();
      Concluir(p);
      Terminar(std::move(p), "feito", "", &fim);
      IniciarProximo(fim);
    }
  }
  return fim;
}

bool TFilaPedidos::CuidarSozinha(const std::string& hora) {
  if (Ocupada() || FEstado.morta) return false;
  // The order is the priority: with energy at 12 and thirst at 20, sleep is chosen before a drink.
  // One need is queued per call, and Ocupada holds back the next until it is over.
  const std::pair<const char*, double> necessidades[] = {
      {"dormir", FEstado.Barra("energia") < 15 ? 1 : 0}, {"banheiro", FEstado.Barra("banheiro") < 15 ? 1 : 0},
      {"beber", FEstado.Barra("sede") < 25 ? 1 : 0},     {"comer", FEstado.Barra("comida") < 25 ? 1 : 0},
      {"banho", FEstado.Barra("banho") < 15 ? 1 : 0},
  };
  for (const auto& [acao, precisa] : necessidades) {
    if (!precisa) continue;
    // Tried on a throwaway request first, so an empty fridge moves on to the next need instead of
    // filling FFeitos with skipped meals. The item found here is discarded; the real request
    // chooses again when it starts.
    TPedidoPet teste;
    teste.acao = acao;
    if (!Verificar(teste).empty()) continue;
    FFila.push_back(Novo(acao, "", "sozinha", hora));
    return true;
  }
  return false;
}

// Death hides whatever is running. For food, drink and medicine the item's name replaces the
// table's general wording.
std::string TFilaPedidos::Fazendo() const {
  if (FEstado.morta) return "fantasminha";
  if (!FAtual) return "à toa";
  const TAcaoInfo* info = Info(FAtual->acao);
  std::string f = info ? info->fazendo : FAtual->acao;
  const TItemCatalogo* i = FEstado.Catalogo().PorId(FAtual->arg);
  if (i && (FAtual->acao == "comer" || FAtual->acao == "beber" || FAtual->acao == "remedio"))
    f = std::string(FAtual->acao == "comer"   ? "comendo "
                    : FAtual->acao == "beber" ? "bebendo "
                                              : "tomando ") +
        Minusculo(i->nome);
  return f;
}

nlohmann::ordered_json TFilaPedidos::DocumentoPedido(const TPedidoPet& p) {
  return {{"id", p.id},         {"texto", p.texto}, {"origem", p.origem},  {"estado", p.estado},
          {"motivo", p.motivo}, {"hora", p.hora},   {"pausado", p.pausado}};
}

nlohmann::ordered_json TFilaPedidos::Pronto(const TPedidoPet& p) {
  return {{"acao", p.acao}, {"estado", p.estado}, {"texto", p.texto}, {"motivo", p.motivo}, {"arg", p.arg}};
}

nlohmann::ordered_json TFilaPedidos::Documento() const {
  using J = nlohmann::ordered_json;
  J d = {{"nome", FEstado.nome}, {"fazendo", Fazendo()}};
  if (FAtual) d["atual"] = DocumentoPedido(*FAtual);
  // Made arrays explicitly, because a default json value would be written as null when there is
  // nothing to list. "atual" is left out altogether when nothing runs.
  J fila = J::array(), feitos = J::array();
  for (const auto& p : FFila) fila.push_back(DocumentoPedido(p));
  for (const auto& p : FFeitos) feitos.push_back(DocumentoPedido(p));
  d["fila"] = std::move(fila);
  d["feitos"] = std::move(feitos);

  J comidas = J::array(), bebidas = J::array(), remedios = J::array(), bloqueadas = J::object();
  for (const auto& i : FEstado.Catalogo().Itens()) {
    // A stock of 0 or less locks an activity, the reverse of the test in TemAtividade, and the
    // value sent is its price.
    int q = FEstado.Estoque(i.id);
    J o = {{"id", i.id}, {"nome", i.nome}, {"qtd", q}};
    if (i.grupo == "atividade") {
      // The window locks its activity buttons by action name.
      if (q <= 0) bloqueadas[i.acao] = i.preco;
    } else if (q != 0) {
      (i.grupo == "comida" ? comidas : i.grupo == "bebida" ? bebidas : remedios).push_back(std::move(o));
    }
  }
  d["itens"] = {{"roupa", FEstado.roupa},
                {"trabalhar", FEstado.PodeTrabalhar()},
                {"morta", FEstado.morta},
                {"comidas", std::move(comidas)},
                {"bebidas", std::move(bebidas)},
                {"remedios", std::move(remedios)},
                {"bloqueadas", std::move(bloqueadas)}};
  return d;
}

}  // namespace zelu::pet

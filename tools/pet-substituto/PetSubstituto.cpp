/*
 * Turns each datagram, console line and tick into changes of the pet's state, queue, shop and
 * reminders, and into a TSaidas the caller carries out. Receber picks a handler by sender; the
 * handlers change members and raise FSujo or FLembretesMudou, and Avancar then moves time on and
 * ends in Publicar, which turns those flags into documents. Messages leave through Enviar, which
 * remembers the last text per tool and first word, so that unchanged documents are dropped. Of the
 * two clocks, vida drives the bars, queue and deliveries, and relogio drives reminders, publishing
 * and pending exits.
 */
#include "PetSubstituto.h"

#include "Calendario.h"
#include "Texto.h"
#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/contrato/Mensagens.h"

#include <algorithm>
#include <cmath>

namespace zelu::pet {
namespace {

// Names and texts come from datagrams: invalid UTF-8 must not stop a dump.
std::string Serializar(const nlohmann::ordered_json& j) {
  // The first three arguments restate the compact defaults, only to reach the fourth: with
  // replace, bad bytes become U+FFFD, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string PrimeiraDoTexto(std::string_view s) { return std::string(PrimeiraPalavra(s).first); }

constexpr double kPeriodoEstado = 3;  // seconds between state pushes while only the bars drift
constexpr double kPeriodoLista = 15;  // seconds between reminder lists while nothing runs
constexpr double kMaiorPasso = 5;     // a longer gap (a suspended machine) is not lived through

}  // namespace

// Members are built in declaration order, so the catalogue, state and shop exist before the
// members that take them. The lambda reads FUltimoAvanco, which is built after FFila, so it may
// run only once construction is over. It also keeps this, so the object has to stay at one
// address.
TPetSubstituto::TPetSubstituto(TInstante inicio)
    : FEstado(FCatalogo),
      FLoja(FEstado),
      FFila(FEstado, [this](const std::string& id) { return FLoja.ComprarUm(id, FUltimoAvanco.vida); }),
      FUltimoAvanco(inicio),
      FUltimoEstado(inicio.relogio),
      FUltimaLista(inicio.relogio) {}

// The text includes what the queue is doing, so a change in the queue has to raise FSujo too.
std::string TPetSubstituto::DocumentoEstado() const {
  return Serializar(FEstado.Documento(FFila.Fazendo(), FFila.Ocupada()));
}
std::string TPetSubstituto::DocumentoCatalogo() const { return Serializar(FCatalogo.Documento()); }
std::string TPetSubstituto::ListaPedidos() const { return Serializar(FFila.Documento()); }
std::string TPetSubstituto::ListaLembretes(double relogio) const { return Serializar(FLembretes.Documento(relogio)); }

// Whatever the mode, a text that goes out becomes the new basis of comparison. After a greeting,
// the documents Responder has just sent are therefore not repeated by the Publicar that ends the
// same Receber.
void TPetSubstituto::Enviar(TFerramenta f, std::string texto, TSaidas& s, TEnvio modo) {
  if (modo != TEnvio::Resposta && !Conectada(f)) return;
  // Each kind of document is compared with the last one of its kind.
  std::string& ultimo = FUltimo[std::string(Info(f).nome) + " " + PrimeiraDoTexto(texto)];
  // A new map entry is empty, so the first document of a kind differs from it and goes out.
  if (modo == TEnvio::Documento && ultimo == texto) return;
  // Copied before the next line moves texto away.
  ultimo = texto;
  s.envios.emplace_back(f, std::move(texto));
}

// Answers a greeting with whole documents, without comparing, so a restarted tool gets its content
// even if nothing changed. The catalogue is sent only here; Publicar does not repeat it.
void TPetSubstituto::Responder(TFerramenta f, TInstante agora, TSaidas& s) {
  switch (f) {
    case TFerramenta::Conversa:
      Enviar(f, msg::ESTADO_ + DocumentoEstado(), s, TEnvio::Resposta);
      Enviar(f, msg::CATALOGO_ + DocumentoCatalogo(), s, TEnvio::Resposta);
      break;
    case TFerramenta::Loja: Enviar(f, msg::ESTADO_ + DocumentoEstado(), s, TEnvio::Resposta); break;
    case TFerramenta::Pedidos: Enviar(f, msg::LISTA_ + ListaPedidos(), s, TEnvio::Resposta); break;
    case TFerramenta::Lembretes:
      Enviar(f, msg::LISTA_ + ListaLembretes(agora.relogio), s, TEnvio::Resposta);
      // Restarts the period Publicar measures, since the tool has just been given this list.
      FUltimaLista = agora.relogio;
      break;
    default: break;
  }
}

// The tracker is tested first, so even a greeting from it must pass ReceberRastreador. The result
// says whether the message was accepted, but a refused one from another tool still advances time
// and publishes.
bool TPetSubstituto::Receber(TFerramenta de, std::string_view m, TInstante agora, TSaidas& s) {
  bool ok = false;
  auto [cmd, arg] = PrimeiraPalavra(m);
  if (de == TFerramenta::Rastreador) {
    ok = ReceberRastreador(m, s);
  } else if (m == msg::OI && de != TFerramenta::Atualizar) {
    FConectadas[de] = true;
    Responder(de, agora, s);
    ok = true;
  } else {
    switch (de) {
      case TFerramenta::Conversa: ok = ReceberConversa(cmd, arg, agora, s); break;
      case TFerramenta::Pedidos: ok = ReceberPedidos(cmd, arg, agora, s); break;
      case TFerramenta::Lembretes:
        // Executar gets the whole message, command word included, because it reads the command
        // itself.
        if (cmd == msg::SALVAR || cmd == msg::DAQUI || cmd == msg::APAGAR || cmd == msg::ATIVAR || cmd == msg::OK ||
            cmd == msg::SONECA || cmd == msg::TIMER || cmd == msg::PAUSAR || cmd == msg::CONTINUAR ||
            cmd == msg::ZERAR || cmd == msg::REINICIAR) {
          ok = FLembretes.Executar(m, agora.relogio);
          FLembretesMudou = true;  // every command is answered with a list
        }
        break;
      case TFerramenta::Loja: ok = ReceberLoja(cmd, arg, agora, s); break;
      case TFerramenta::Atualizar: ok = ReceberAtualizar(cmd, arg, agora, s); break;
      default: break;
    }
  }
  // An accepted command counts as a greeting, so a tool that was already running before the pet
  // starts getting documents without saying OI. The updater is left out: nothing here is sent to
  // it.
  if (ok && de != TFerramenta::Atualizar) FConectadas[de] = true;
  // A report changes nothing the pet publishes; while she walks one comes
  // every 33 ms, and the tick takes care of time.
  if (de != TFerramenta::Rastreador) Avancar(agora, s);
  return ok;
}

// Shared by the chat, the requests tool and the console, which differ only in origem and in
// whether the action is asked for now or queued. An unknown action is refused before it reaches
// the queue.
bool TPetSubstituto::Pedido(bool agoraMesmo, std::string_view arg, const std::string& origem, TInstante agora) {
  auto [acao, detalhe] = PrimeiraPalavra(arg);
  // Trimmed before it is cut, so that leading spaces do not use up the limit of 60.
  std::string a(acao), d = Cortar(Aparar(detalhe), 60);
  if (!TFilaPedidos::AcaoConhecida(a)) return false;
  std::string hora = HoraDe(agora.relogio);
  bool ok = agoraMesmo ? FFila.Pedir(a, d, origem, hora) : FFila.Enfileirar(a, d, origem, hora);
  // Or-ed in, because a refused request must not clear an earlier change still waiting to be
  // published.
  FSujo |= ok;
  return ok;
}

// One argument may name several targets. A target without a tool stands for the bars, which are
// only logged, whether the command was to open or to close. Returns false when no target was
// found.
bool TPetSubstituto::Abrir(std::string_view arg, TSaidas& s, bool fechar) {
  int ignorados = 0;
  auto alvos = LerJanelas(arg, &ignorados);
  for (const auto& a : alvos) {
    if (!a.ferramenta)
      s.eventos.push_back("barras: " + ResumoBarras());
    else if (fechar)
      s.fechar.push_back(*a.ferramenta);
    else
      s.abrir.push_back(a);
  }
  return !alvos.empty();
}

bool TPetSubstituto::ReceberConversa(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s) {
  if (cmd == msg::NOME) {
    std::string nome = Cortar(Aparar(arg), 60);
    if (nome.empty()) return false;
    FEstado.nome = nome;
    FSujo = true;
    return true;
  }
  if (cmd == msg::ACAO || cmd == msg::FILA) return Pedido(cmd == msg::ACAO, arg, "conversa", agora);
  if (cmd == msg::ABRIR || cmd == msg::FECHAR) return Abrir(arg, s, cmd == msg::FECHAR);
  // The pose is not part of any document, so FSujo stays as it is; the counter is what shows that
  // a new one came.
  if (cmd == msg::POSE) {
    std::string pose(Aparar(arg));
    if (pose.empty()) return false;
    FPose = Cortar(pose, 60);
    ++FPoses;
    return true;
  }
  if (cmd == msg::LEMBRETE) {
    // The chat may use only these three reminder commands; the others, such as APAGAR, are taken
    // from the reminders tool alone. arg already starts with the subcommand, which is the form
    // Executar expects.
    auto sub = PrimeiraPalavra(arg).first;
    if (sub != msg::TIMER && sub != msg::DAQUI && sub != msg::SALVAR) return false;
    bool ok = FLembretes.Executar(arg, agora.relogio);
    FLembretesMudou |= ok;
    return ok;
  }
  if (cmd == msg::DESLIGAR) {
    if (arg == msg::CANCELA) {
      // The text is chosen before the reset, which would wipe out whether anything was pending.
      // Cancelling nothing still counts as understood.
      s.eventos.push_back(FDesligarEm ? "desligamento do computador cancelado"
                                      : "nada a cancelar: nenhum desligamento pendente");
      FDesligarEm.reset();
      return true;
    }
    auto n = LerInteiro(arg);
    if (!n || *n < 0 || *n > 0x7FFFFFFF) return false;
    // The deadline is on the wall clock, so a faster life does not shorten it. A second request
    // replaces the first.
    FDesligarEm = agora.relogio + static_cast<double>(*n);
    s.eventos.push_back("pedido para desligar o computador daqui a " + std::to_string(*n) +
                        " s (o substituto não desliga nada)");
    return true;
  }
  if (cmd == msg::SAIR) {
    auto n = LerInteiro(arg);
    if (!n || *n < 0 || *n > 0x7FFFFFFF) return false;
    // With a delay of 0 the deadline equals agora, and the Avancar that closes this same Receber
    // already meets it and sets FEncerrar.
    FSairEm = agora.relogio + static_cast<double>(*n);
    s.eventos.push_back("pedido para fechar o pet daqui a " + std::to_string(*n) + " s");
    return true;
  }
  return false;
}

bool TPetSubstituto::ReceberPedidos(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s) {
  if (cmd == msg::PEDIR || cmd == msg::FILA) return Pedido(cmd == msg::PEDIR, arg, "interacoes", agora);
  if (cmd == msg::ABRIR) return Abrir(arg, s, false);
  if (cmd == msg::SUBIR || cmd == msg::DESCER || cmd == msg::CANCELAR) {
    auto id = LerInteiro(arg);
    // The range is checked before the cast to int, since a larger number could otherwise come out
    // as the id of another request.
    if (!id || *id < 1 || *id > 0x7FFFFFFF) return false;
    int i = static_cast<int>(*id);
    bool ok = cmd == msg::SUBIR ? FFila.Subir(i) : cmd == msg::DESCER ? FFila.Descer(i) : FFila.Cancelar(i);
    FSujo |= ok;
    return ok;
  }
  // The commands below act on the queue as a whole, so one that carries an argument is refused.
  if (!arg.empty()) return false;
  if (cmd == msg::PARAR)
    FFila.Parar("pediram para parar");
  else if (cmd == msg::CANCELAR_TODOS)
    FFila.CancelarTodos();
  else if (cmd == msg::LIMPAR)
    FFila.Limpar();
  else
    return false;
  // Raised even if the queue was already empty; at worst Enviar finds the same text and drops it.
  FSujo = true;
  return true;
}

bool TPetSubstituto::ReceberLoja(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s) {
  if (cmd == msg::COMPRAR) {
    // No value means the order was not understood and the message is ignored. A non-empty text is
    // the reason for a refusal, yet the command was handled, so it returns true. The life clock is
    // used because deliveries are checked against it.
    auto r = FLoja.Comprar(arg, agora.vida);
    if (!r) return false;
    if (!r->empty()) s.eventos.push_back("compra recusada: " + *r);
    FSujo = true;
    return true;
  }
  if (cmd == msg::COMER || cmd == msg::TOMAR) {
    const TItemCatalogo* i = FCatalogo.PorId(std::string(arg));
    if (!i) return false;
    // The item's group must suit the command: COMER gives "comer" for comida and "beber" for
    // bebida, TOMAR takes only remedio. COMER with a remedio item leaves acao empty and is
    // refused.
    std::string acao = cmd == msg::TOMAR ? (i->grupo == "remedio" ? "remedio" : "")
                                         : (i->grupo == "comida"   ? "comer"
                                            : i->grupo == "bebida" ? "beber"
                                                                   : "");
    if (acao.empty()) return false;
    bool ok = FFila.Enfileirar(acao, i->id, "loja", HoraDe(agora.relogio));
    FSujo |= ok;
    return ok;
  }
  return false;
}

// SAIR takes no delay here, unlike the chat's: the deadline is now, so the Avancar at the end of
// Receber carries it out. A notice of a new version is only logged.
bool TPetSubstituto::ReceberAtualizar(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s) {
  if (cmd == msg::SAIR && arg.empty()) {
    FSairEm = agora.relogio;
    s.eventos.push_back("o atualizador pediu para fechar o pet");
    return true;
  }
  if (cmd == msg::NOVA && !Aparar(arg).empty()) {
    s.eventos.push_back("há uma versão nova do pet: " + ParaRegistro(Aparar(arg), 40));
    return true;
  }
  return false;
}

// Each report replaces the one before, so the window list is rebuilt from nothing. The texts are
// copied, because m is only a view of the caller's data.
bool TPetSubstituto::ReceberRastreador(std::string_view m, TSaidas&) {
  if (m.rfind(msg::PET_, 0) != 0) return false;
  ++FRelatorios;
  FUltimoRelatorio = std::string(m);
  FJanelas.clear();
  size_t i = m.find('\n');
  // i stands on the line break before the line to read. With a first line of 5 bytes, then "W a"
  // and "W b", i is 5, then 9, then npos, which ends the loop. A line break at the very end adds
  // no empty line.
  while (i != std::string_view::npos && i + 1 < m.size()) {
    size_t j = m.find('\n', i + 1);
    std::string_view linha = m.substr(i + 1, j == std::string_view::npos ? std::string_view::npos : j - i - 1);
    if (linha.rfind("W ", 0) == 0) FJanelas.emplace_back(linha);
    i = j;
  }
  return true;
}

// Runs on each tick, after messages and after console changes. Publicar comes last so that one
// push carries everything this step changed. A second call at the same instant has dt 0, yet still
// fires deadlines that are due.
void TPetSubstituto::Avancar(TInstante agora, TSaidas& s) {
  // A gap of 600 s counts as 5 and a step backwards as 0; the rest is dropped, not caught up
  // later. This limits only the bars and the queue: shop, reminders and deadlines compare absolute
  // clocks.
  double dt = std::clamp(agora.vida - FUltimoAvanco.vida, 0.0, kMaiorPasso);
  // Set before the queue moves, because its purchase callback takes FUltimoAvanco.vida as the time
  // of buying.
  FUltimoAvanco = agora;
  const std::string hora = HoraDe(agora.relogio);

  if (FEstado.Avancar(dt, FFila.AcaoAtual())) {
    FFila.Interromper("virei fantasminha");
    s.eventos.push_back("a saúde chegou a 0: ela virou fantasminha (peça \"renascer\")");
    FSujo = true;
  }
  if (FLoja.Avancar(agora.vida)) {
    s.eventos.push_back("a entrega da loja chegou");
    FSujo = true;
  }
  FSujo |= FFila.CuidarSozinha(hora);
  for (const auto& p : FFila.Avancar(dt)) {
    s.eventos.push_back("pedido " + std::to_string(p.id) + " (" + p.texto + "): " + p.estado +
                        (p.motivo.empty() ? "" : " - " + p.motivo));
    // As an Evento it skips the comparison, so two requests that end with the same text are both
    // told. A chat that has not connected misses it; nothing is kept for later.
    Enviar(TFerramenta::Conversa, msg::PRONTO_ + Serializar(TFilaPedidos::Pronto(p)), s, TEnvio::Evento);
    FSujo = true;
  }
  for (int id : FLembretes.Avancar(agora.relogio)) {
    const TLembrete* l = FLembretes.PorId(id);
    // Uses the reminder's own text, then a fixed one for timers, then a general one, which also
    // covers an id that is no longer found.
    std::string texto = l && !l->texto.empty() ? l->texto : l && l->EhTimer() ? "o timer acabou" : "lembrete";
    s.eventos.push_back("tocando: " + texto);
    s.abrir.push_back({TFerramenta::Lembretes, {}});  // so that someone sees it ring
    FLembretesMudou = true;
  }
  // Ticks rarely land on the exact second, hence >=. The reset makes each deadline fire once, here
  // and for the exit below.
  if (FDesligarEm && agora.relogio >= *FDesligarEm) {
    s.eventos.push_back("hora de desligar o computador: o substituto não desliga nada");
    FDesligarEm.reset();
  }
  if (FSairEm && agora.relogio >= *FSairEm) {
    s.eventos.push_back("fechando o pet, como pedido");
    FSairEm.reset();
    FEncerrar = true;
  }
  Publicar(agora, s);
}

// Drifting bars do not raise FSujo, so they show within 3 s, while a flagged change goes out at
// once. The flags are cleared even when no tool is connected, since a greeting gets the current
// documents from Responder.
void TPetSubstituto::Publicar(TInstante agora, TSaidas& s) {
  if (FSujo || agora.relogio - FUltimoEstado >= kPeriodoEstado) {
    std::string e = msg::ESTADO_ + DocumentoEstado();
    Enviar(TFerramenta::Conversa, e, s, TEnvio::Documento);
    // The comparison is kept per tool, so the shop gets its copy even though the chat was just
    // sent the same text.
    Enviar(TFerramenta::Loja, std::move(e), s, TEnvio::Documento);
    FUltimoEstado = agora.relogio;
    FSujo = false;
  }
  // Needs no flag: the list is built on each call, and Enviar lets it through only when it
  // differs.
  Enviar(TFerramenta::Pedidos, msg::LISTA_ + ListaPedidos(), s, TEnvio::Documento);
  double desde = agora.relogio - FUltimaLista;
  // With something live and the last list at 100.0, a tick at 100.5 sends nothing and one at 101.0
  // does. The period restarts even if Enviar drops the list as equal.
  if (FLembretesMudou || (FLembretes.Vivo() && desde >= 1) || desde >= kPeriodoLista) {
    Enviar(TFerramenta::Lembretes, msg::LISTA_ + ListaLembretes(agora.relogio), s, TEnvio::Documento);
    FUltimaLista = agora.relogio;
    FLembretesMudou = false;
  }
}

std::string TPetSubstituto::ResumoBarras() const {
  std::string r;
  for (const char* b : TEstadoPet::kBarras) {
    if (!r.empty()) r += " · ";
    r += std::string(b) + " " + std::to_string(std::lround(FEstado.Barra(b)));
  }
  return r + " · $ " + std::to_string(FEstado.dinheiro) + " · " + FFila.Fazendo();
}

void TPetSubstituto::Clicada(TSaidas& s) {
  s.eventos.push_back("clicaram nela: abrindo a conversa");
  s.abrir.push_back({TFerramenta::Conversa, {}});
}

void TPetSubstituto::LerVencimentos(std::string_view conteudo, TInstante agora, TSaidas& s) {
  // Dividing by the 86400 seconds of a day gives a day number: 172799 falls in day 1, 172800 in
  // day 2. The result is kept for the console's "contas".
  FContas = ContasAVencer(conteudo, static_cast<int64_t>(std::floor(agora.relogio / 86400)));
  if (FContas.empty()) {
    s.eventos.push_back("contas: nenhuma vence nos próximos 7 dias");
    return;
  }
  for (const auto& c : FContas) s.eventos.push_back("contas: " + DescreverConta(c));
}

// Returns true for a command that was understood, even if it could not be done, and false for an
// unknown word or a bad value. Branches that change the pet call Avancar themselves, so the change
// is published without waiting for a tick.
bool TPetSubstituto::Console(std::string_view linha, TInstante agora, TSaidas& s) {
  linha = Aparar(linha);
  auto [cmd, resto] = PrimeiraPalavra(linha);
  resto = Aparar(resto);
  auto& ev = s.eventos;
  if (cmd.empty()) return true;
  if (cmd == "ajuda") {
    ev.insert(ev.end(), {"comandos: estado · fila · lembretes · contas · janelas",
                         "  pedir <ação> [detalhe] · enfileirar <ação> [detalhe]  (pelo menu do pet)",
                         "  abrir <conversa|pedidos|lembretes|loja|contas|rastreador|atualizar|apoie> [página]",
                         "  fechar <ferramenta> · mouse <janela> <0|1> · mouse <0|1> (a janela dela)",
                         "  andar · ficar  (ela anda, ou fica parada, por um minuto)",
                         "  dinheiro <n> · barra <saude|banho|energia|humor|comida|sede|banheiro|experiencia> <0-100>",
                         "  sair"});
    return true;
  }
  if (cmd == "estado") {
    ev.push_back(ResumoBarras());
    return true;
  }
  if (cmd == "fila") {
    const auto& a = FFila.Atual();
    ev.push_back("agora: " + (a ? std::to_string(a->id) + " " + a->texto : FFila.Fazendo()));
    for (const auto& p : FFila.Fila())
      ev.push_back("  na fila: " + std::to_string(p.id) + " " + p.texto + (p.pausado ? " (pausado)" : ""));
    ev.push_back("  feitos: " + std::to_string(FFila.Feitos().size()));
    return true;
  }
  if (cmd == "lembretes") {
    if (FLembretes.Itens().empty()) ev.push_back("nenhum lembrete nem timer");
    for (const auto& l : FLembretes.Itens())
      ev.push_back(
          std::to_string(l.id) + " " + l.tipo + " \"" + l.texto + "\" " +
          (l.EhTimer() ? l.estado + " " + std::to_string(std::lround(l.resta)) + " s" : l.repetir + " " + l.hora) +
          (l.tocando ? " TOCANDO" : ""));
    return true;
  }
  if (cmd == "contas") {
    if (FContas.empty()) ev.push_back("contas: nenhuma vence nos próximos 7 dias");
    for (const auto& c : FContas) ev.push_back("contas: " + DescreverConta(c));
    return true;
  }
  if (cmd == "janelas") {
    if (FJanelas.empty())
      ev.push_back(FRelatorios ? "o rastreador não vê nenhuma janela" : "o rastreador ainda não mandou nada");
    for (size_t i = 0; i < FJanelas.size() && i < 30; ++i) ev.push_back(FJanelas[i]);
    return true;
  }
  if (cmd == "abrir" || cmd == "fechar") {
    auto [nome, pagina] = PrimeiraPalavra(resto);
    auto f = FerramentaPorNome(nome);
    if (!f) return false;
    if (cmd == "fechar") {
      s.fechar.push_back(*f);
    } else {
      auto alvo = LerJanelas(std::string(nome) + " " + std::string(pagina));
      // The page is used only if the parsed target is the same tool as f; otherwise the tool opens
      // without one.
      s.abrir.push_back(!alvo.empty() && alvo[0].ferramenta == f ? alvo[0] : TAlvo{f, {}});
    }
    return true;
  }
  if ((cmd == "andar" || cmd == "ficar") && resto.empty()) {
    if (FJanelaPropria == 0) {
      ev.push_back("ela não tem janela (rode com --visivel)");
      return true;
    }
    // Only records the wish; the minute is not timed here.
    ++FPasseios;
    FPasseioAndando = cmd == "andar";
    ev.push_back(FPasseioAndando ? "ela vai andar um minuto" : "ela vai ficar parada um minuto");
    return true;
  }
  // Has to come before the general form: "mouse 1" is about her own window, while "mouse 1 0"
  // leaves "1 0" in resto and falls to the branch below.
  if (cmd == "mouse" && (resto == "0" || resto == "1")) {
    if (FJanelaPropria == 0) {
      ev.push_back("ela não tem janela (rode com --visivel); use mouse <janela> <0|1>");
      return true;
    }
    Enviar(TFerramenta::Rastreador, msg::MOUSE_ + std::to_string(FJanelaPropria) + " " + std::string(resto), s,
           TEnvio::Resposta);
    return true;
  }
  if (cmd == "mouse") {
    auto [janela, valor] = PrimeiraPalavra(resto);
    auto j = LerInteiro(janela);
    // Window numbers must fit 32 bits without sign, the type FJanelaPropria has.
    if (!j || *j < 0 || *j > 0xFFFFFFFFLL || (valor != "0" && valor != "1")) return false;
    Enviar(TFerramenta::Rastreador, msg::MOUSE_ + std::to_string(*j) + " " + std::string(valor), s, TEnvio::Resposta);
    return true;
  }
  if (cmd == "pedir" || cmd == "enfileirar") {
    bool ok = Pedido(cmd == "pedir", resto, "menu", agora);
    if (ok) Avancar(agora, s);
    return ok;
  }
  if (cmd == "barra") {
    auto [nome, valor] = PrimeiraPalavra(resto);
    auto v = LerNumero(valor);
    bool conhecida =
        std::any_of(TEstadoPet::kBarras.begin(), TEstadoPet::kBarras.end(), [&](const char* b) { return nome == b; });
    if (!conhecida || !v || *v < 0 || *v > 100) return false;
    FEstado.DefinirBarra(std::string(nome), *v);
    FSujo = true;
    Avancar(agora, s);
    return true;
  }
  if (cmd == "dinheiro") {
    auto n = LerInteiro(resto);
    if (!n || *n < 0 || *n > 1000000000) return false;
    FEstado.dinheiro = *n;
    FSujo = true;
    Avancar(agora, s);
    return true;
  }
  if (cmd == "sair") {
    // Ends directly, without a deadline or a last Avancar.
    FEncerrar = true;
    return true;
  }
  return false;
}

}  // namespace zelu::pet

/*
 * Drives the pet from a single loop that waits on the tools' sockets and the console and ticks
 * about every 100 milliseconds. Messages, typed lines and ticks go to FPet, which fills a TSaidas,
 * and Executar turns that into log lines, messages and tools opened or closed. Abrir must succeed
 * before Rodar, because it binds the sockets the loop listens on. Started tools are remembered by
 * process id in FFilhos until Colher sees them end. Two clocks run side by side: the pet's life,
 * which can be sped up, and the local time used for reminders and bills.
 */
#include "Laco.h"

#include "Arrumacao.h"

#include "Calendario.h"
#include "Registro.h"
#include "Texto.h"
#include "core/base/Arquivo.h"
#include "core/contrato/Mensagens.h"
#include "platform/Pastas.h"

#include <cstdio>
#include <filesystem>

namespace zelu::pet {
namespace {

// Names padded so that the messages line up.
std::string Preencher(std::string n) {
  // Shorter names are filled up with blanks; longer ones, such as a list of several tools, are
  // kept whole.
  if (n.size() < 10) n.resize(10, ' ');
  return n;
}

std::string Nome(TFerramenta f) { return Preencher(Info(f).nome); }

}  // namespace

const char* kUso =
    "uso: pet-substituto [opções]\n"
    "  --base N          porta do pet para o rastreador (padrão 47800); as outras\n"
    "                    seguem com os mesmos desvios (conversa N+2, pedidos N+4,\n"
    "                    lembretes N+6, loja N+8, atualizar N+12)\n"
    "  --abrir A,B,...   ferramentas abertas ao começar (conversa, pedidos,\n"
    "                    lembretes, loja, contas, apoie)\n"
    "  --sem-rastreador  não abre o rastreador de janelas\n"
    "  --visivel         ela aparece na tela, andando nas janelas\n"
    "  --sem-janela      ela não aparece (vale mais que --visivel)\n"
    "  --arrumar-janelas na primeira vez (sem arquivos de posição), põe as\n"
    "                    janelas abertas lado a lado (com --visivel)\n"
    "  --velocidade X    a vida do pet corre X vezes mais rápido (lembretes e\n"
    "                    timers seguem o relógio de verdade)\n"
    "  --zelupet CAMINHO o programa das ferramentas (padrão: ZeluPet ao lado deste)\n"
    "  --dinheiro N      dinheiro no começo\n"
    "  --relogio AAAA-MM-DDTHH:MM[:SS]  o relógio dos lembretes começa nessa\n"
    "                    data e hora e segue andando\n"
    "  --registro-completo  registra também os relatórios repetidos do rastreador\n"
    "No terminal, digite \"ajuda\" para ver os comandos.\n";

// Stops at the first unknown option or bad value and returns false; o may already hold the options
// read before it.
bool LerOpcoes(const std::vector<std::string>& args, TOpcoes& o) {
  bool semJanela = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as an option. Gives nothing when
    // the option is the last word.
    auto valor = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--sem-rastreador") {
      o.rastreador = false;
    } else if (a == "--visivel") {
      o.visivel = true;
    } else if (a == "--arrumar-janelas") {
      o.arrumarJanelas = true;
    } else if (a == "--sem-janela") {
      semJanela = true;
    } else if (a == "--registro-completo") {
      o.registroCompleto = true;
    } else if (a == "--base") {
      auto v = valor();
      auto n = v ? LerInteiro(*v) : std::nullopt;
      // Leaves room for the largest offset in the usage text, 12, so the highest base accepted is
      // 65523 and the updater's port is then 65535.
      if (!n || *n < 1 || *n > 65535 - 12) return false;
      o.base = static_cast<uint16_t>(*n);
    } else if (a == "--abrir") {
      auto v = valor();
      if (!v) return false;
      for (std::string_view resto = *v; !resto.empty();) {
        // Without a comma, npos makes substr take the whole rest, which is the last name.
        size_t c = resto.find(',');
        auto f = FerramentaPorNome(resto.substr(0, c));
        if (!f) return false;
        o.abrir.push_back(*f);
        resto = c == std::string_view::npos ? std::string_view{} : resto.substr(c + 1);
      }
    } else if (a == "--velocidade") {
      auto v = valor();
      auto x = v ? LerNumero(*v) : std::nullopt;
      // Zero or less would stop the pet's life or run it backwards, as Agora multiplies the
      // elapsed time by this.
      if (!x || *x <= 0 || *x > 1000) return false;
      o.velocidade = *x;
    } else if (a == "--zelupet") {
      auto v = valor();
      if (!v || v->empty()) return false;
      o.zelupet = *v;
    } else if (a == "--relogio") {
      auto v = valor();
      auto inicio = v ? LerDataHora(*v) : std::nullopt;
      if (!inicio) return false;
      // Stored as a distance from the real clock, not as a fixed time, so the clock goes on
      // running: asking for 18:00 at 10:00 stores 28800 seconds.
      o.desvioRelogio = *inicio - RelogioLocal();
    } else if (a == "--dinheiro") {
      auto v = valor();
      auto n = v ? LerInteiro(*v) : std::nullopt;
      if (!n || *n < 0 || *n > 1000000000) return false;
      o.dinheiro = *n;
    } else {
      return false;
    }
  }
  // Applied after the loop so that it wins over --visivel in whichever order the two were given.
  if (semJanela) o.visivel = false;
  return true;
}

// Agora() is called while the members are being built and reads FOpcoes, FUltimoReal and FVida, so
// these must be declared before FPet in the class.
TLaco::TLaco(TOpcoes o) : FOpcoes(std::move(o)), FPet(Agora()) {
  if (FOpcoes.zelupet.empty()) FOpcoes.zelupet = ProgramaPadrao();
  if (FOpcoes.dinheiro) FPet.Estado().dinheiro = *FOpcoes.dinheiro;
  FVencimentos = PastaContas() + "/vencimentos.json";
}

void TLaco::Registrar(const std::string& linha) const {
  EscreverLinha(CarimboDeHora() + " " + linha);
}

// Binds every port before starting a tool, so that a tool's first message finds its socket open.
// The first port that fails ends the start with false.
bool TLaco::Abrir() {
  for (TFerramenta f : FerramentasComPorta()) {
    auto link = std::make_unique<TLinkPet>();
    if (!link->AbrirSocket(PortaPet(f, FOpcoes.base), PortaFerramenta(f, FOpcoes.base))) {
      std::fprintf(stderr, "pet-substituto: a porta %u (%s) está ocupada; outro pet já roda? (%s)\n",
                   PortaPet(f, FOpcoes.base), Info(f).nome, link->Erro().c_str());
      return false;
    }
    FLinks[f] = std::move(link);
  }
  Registrar("pet substituto no ar: pid " + std::to_string(PidProprio()) + ", portas a partir de " +
            std::to_string(FOpcoes.base) + ", ferramentas de " + FOpcoes.zelupet);
  TSaidas s;
  if (FOpcoes.rastreador) s.abrir.push_back({TFerramenta::Rastreador, {}});
  for (TFerramenta f : FOpcoes.abrir) s.abrir.push_back({f, {}});
  Executar(s);
  return true;
}

void TLaco::Fechar() { Registrar("pet substituto saindo"); }

void TLaco::ArrumarJanelas(const TRetangulo& area, double escala) {
  if (!FOpcoes.arrumarJanelas) return;
  const std::string pasta = PastaDados();
  if (CriarPastas(pasta) && ArrumarNaPrimeiraVez(pasta, FOpcoes.abrir, area, escala))
    Registrar("· primeira vez: janelas postas lado a lado (arquivos .ini em " + pasta + ")");
}

double TLaco::Relogio() const { return RelogioLocal() + FOpcoes.desvioRelogio; }

// Adds up the pet's time step by step: 0.1 real seconds at speed 10 add 1 second to FVida. The
// first call only sets the starting point. The steady clock keeps changes of the system time out
// of the pet's life, while the second value follows the local clock and ignores the speed.
TInstante TLaco::Agora() {
  auto t = std::chrono::steady_clock::now();
  if (FUltimoReal) FVida += std::chrono::duration<double>(t - *FUltimoReal).count() * FOpcoes.velocidade;
  FUltimoReal = t;
  return {FVida, Relogio()};
}

bool TLaco::Terminou() const { return ParadaPedida() || FPet.Encerrar(); }

std::vector<std::pair<int, TFerramenta>> TLaco::Sockets() const {
  std::vector<std::pair<int, TFerramenta>> r;
  for (auto& [f, link] : FLinks) r.emplace_back(link->Socket(), f);
  return r;
}

void TLaco::Rodar() {
  auto proximoTique = std::chrono::steady_clock::now();
  while (!Terminou()) {
    std::vector<int> fds;
    // Runs parallel to fds, so position i in prontos tells which tool to read. The console goes in
    // last and has no entry here, which is why it is found with prontos.back().
    std::vector<TFerramenta> deQuem;
    for (auto& [fd, f] : Sockets()) {
      fds.push_back(fd);
      deQuem.push_back(f);
    }
    if (FConsole) fds.push_back(DescritorDoConsole());
    auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(proximoTique - std::chrono::steady_clock::now());
    // A tick that is already due gives 0 instead of a negative wait.
    int espera = static_cast<int>(std::max<int64_t>(0, falta.count()));
    std::vector<bool> prontos;
    int n = Esperar(fds, espera, prontos);
    if (n < 0) break;
    for (size_t i = 0; n > 0 && i < deQuem.size(); ++i)
      if (prontos[i]) Ler(deQuem[i]);
    if (FConsole && n > 0 && prontos.back()) LerConsole();
    if (std::chrono::steady_clock::now() >= proximoTique) {
      // Counted from now and not from the missed moment, so a long pause is followed by one tick
      // and not by a burst of them.
      proximoTique = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
      Tique();
    }
  }
}

// Ended tools are collected first, so the openings and closings that FPet asks for meet an
// up-to-date FFilhos.
void TLaco::Tique() {
  Colher();
  OlharVencimentos();
  TSaidas s;
  FPet.Avancar(Agora(), s);
  Executar(s);
}

void TLaco::Ler(TFerramenta f) {
  FLinks[f]->LerSocket([&](std::string_view m) {
    // Each message has its own outputs, carried out before the next message is handled, so the log
    // shows a message followed by what it caused.
    TSaidas s;
    bool ok = FPet.Receber(f, m, Agora(), s);
    if (!RelatorioRepetido(f, m)) Registrar("← " + Nome(f) + " " + ResumoMensagem(m) + (ok ? "" : "   (ignorado)"));
    Executar(s);
  });
}

// The tracker reports twice a second; a report whose windows did not
// change is left out of the log unless every line was asked for.
bool TLaco::RelatorioRepetido(TFerramenta f, std::string_view m) {
  if (f != TFerramenta::Rastreador || FOpcoes.registroCompleto || m.rfind(msg::PET_, 0) != 0) return false;
  // The comparison starts at the first line break, so a change in the first line alone still
  // counts as a repeat. The newest body is stored either way.
  size_t corpo = m.find('\n');
  std::string janelas(corpo == std::string_view::npos ? std::string_view{} : m.substr(corpo));
  bool igual = janelas == FUltimoRelatorio;
  FUltimoRelatorio = std::move(janelas);
  return igual;
}

void TLaco::LerConsole() {
  char buf[4096];
  size_t n = LerDoConsole(buf, sizeof buf);
  if (n == 0) {
    FConsole = false;  // end of input: the pet goes on without a console
    return;
  }
  // Input may arrive in pieces: "aj" followed by "uda" and a line break is handled as one "ajuda".
  // What follows the last line break waits for the next read.
  FLinhaConsole.append(buf, n);
  for (size_t p; (p = FLinhaConsole.find('\n')) != std::string::npos;) {
    std::string linha = FLinhaConsole.substr(0, p);
    FLinhaConsole.erase(0, p + 1);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();  // a Windows console's line end
    TSaidas s;
    if (!FPet.Console(linha, Agora(), s)) s.eventos.push_back("não entendi; digite \"ajuda\"");
    Executar(s);
  }
  // Keeps input without a line break from growing without limit; more than 4096 bytes of
  // unfinished line are dropped.
  if (FLinhaConsole.size() > 4096) FLinhaConsole.clear();
}

void TLaco::Executar(TSaidas& s) {
  for (auto& e : s.eventos) Registrar("· " + e);
  // One line for a message sent to several tools ("→ conversa, loja ESTADO ..."),
  // and for a document only what changed since it was last shown.
  std::vector<std::pair<std::string, std::string>> enviados;  // text, tools
  for (auto& [f, texto] : s.envios) {
    // A message that had no link or port to go to is left out of the log as well.
    if (!Enviar(f, texto)) continue;
    auto it = std::find_if(enviados.begin(), enviados.end(), [&](const auto& e) { return e.first == texto; });
    if (it == enviados.end())
      enviados.push_back({texto, Info(f).nome});
    else
      it->second += std::string(", ") + Info(f).nome;
  }
  for (auto& [texto, ferramentas] : enviados) {
    // The two LISTA documents go to one tool each and are told apart by it.
    const std::string canal = texto.rfind(msg::LISTA_, 0) == 0 ? ferramentas : std::string();
    const std::string linha = FMudancas.Linha(canal, texto);
    if (!linha.empty()) Registrar("→ " + Preencher(ferramentas) + " " + linha);
  }
  for (auto& alvo : s.abrir)
    if (alvo.ferramenta) AbrirFerramenta(*alvo.ferramenta, alvo.pagina);
  for (TFerramenta f : s.fechar) FecharFerramenta(f);
}

// True says that the text was handed to the link, not that the tool received it.
bool TLaco::Enviar(TFerramenta f, const std::string& texto) {
  auto it = FLinks.find(f);
  if (it == FLinks.end() || PortaFerramenta(f, FOpcoes.base) == 0) return false;
  it->second->Enviar(texto);
  return true;
}

void TLaco::AbrirFerramenta(TFerramenta f, const std::string& pagina) {
  bool temPorta = PortaFerramenta(f, FOpcoes.base) != 0 && f != TFerramenta::Rastreador;
  // A running window is raised instead; the shop also turns to the page.
  if (temPorta && (Rodando(f) || FPet.Conectada(f))) {
    const std::string mostrar =
        pagina.empty() || f != TFerramenta::Loja ? std::string(msg::MOSTRAR) : std::string(msg::MOSTRAR) + " " + pagina;
    if (Enviar(f, mostrar)) Registrar("→ " + Nome(f) + " " + ResumoMensagem(mostrar));
  }
  if (Rodando(f) && f != TFerramenta::Contas && f != TFerramenta::Apoie) return;
  // The bills and support windows are raised by a second start of their
  // own; one such start at a time is enough.
  if (Rodando(f) && FLevantando.count(f)) return;
  // The process gets the separate arguments; the joined text below is for the log.
  auto args = LinhaDeComando(FOpcoes.zelupet, f, FOpcoes.base, PidProprio(), pagina);
  std::string linha, erro;
  for (auto& a : args) linha += (linha.empty() ? "" : " ") + a;
  const uint32_t pid = FProcessos.Iniciar(args, erro);
  if (pid == 0) {
    Registrar("· não consegui abrir " + std::string(Info(f).nome) + ": " + erro + " (" + linha + ")");
    return;
  }
  // A second start goes to FLevantando so that it does not overwrite the pid of the open window,
  // which FecharFerramenta still needs.
  if (!Rodando(f))
    FFilhos[f] = pid;
  else
    FLevantando[f] = pid;
  Registrar("· abrindo " + std::string(Info(f).nome) + " (pid " + std::to_string(pid) + "): " + linha);
}

// Asks for the end and returns at once. The entry stays in FFilhos until Colher sees the process
// gone.
void TLaco::FecharFerramenta(TFerramenta f) {
  auto it = FFilhos.find(f);
  if (it == FFilhos.end()) {
    Registrar("· " + std::string(Info(f).nome) + " não foi aberta por mim; nada a fechar");
    return;
  }
  FProcessos.PedirFim(it->second);
  Registrar("· fechando " + std::string(Info(f).nome) + " (pid " + std::to_string(it->second) + ")");
}

void TLaco::Colher() {
  for (auto& [pid, como] : FProcessos.Colher()) {
    // Kept for a pid that is not in FFilhos, such as a second start that has done its work.
    std::string nome = "uma ferramenta";
    std::erase_if(FLevantando, [&](const auto& l) { return l.second == pid; });
    for (auto f = FFilhos.begin(); f != FFilhos.end(); ++f)
      if (f->second == pid) {
        nome = Info(f->first).nome;
        // The erase invalidates the iterator, so the loop must be left right after it.
        FFilhos.erase(f);
        break;
      }
    Registrar("· " + nome + " terminou (" + como + ")");
  }
}

// Called on every tick but looks at the file at most once in 5 seconds, the first time at once.
void TLaco::OlharVencimentos() {
  auto agora = std::chrono::steady_clock::now();
  if (FProximaOlhada && agora < *FProximaOlhada) return;
  FProximaOlhada = agora + std::chrono::seconds(5);
  std::error_code e;
  // The error_code form reports a missing file through e instead of throwing.
  const auto hora = std::filesystem::last_write_time(CaminhoNativo(FVencimentos), e);
  if (e) {
    if (!FAvisouSemContas) Registrar("· contas: ainda não há " + FVencimentos);
    FAvisouSemContas = true;
    // Forgets the old mark, so a file that comes back is not taken for the one already read.
    FMarcaContas = 0;
    return;
  }
  const int64_t marca = hora.time_since_epoch().count();
  // A new day changes which bills are near, even when the file did not change.
  auto dia = static_cast<int64_t>(Relogio() / 86400);
  if (marca == FMarcaContas && dia == FDiaContas) return;
  FMarcaContas = marca;
  FDiaContas = dia;
  auto conteudo = LerArquivo(FVencimentos);
  TSaidas s;
  // A file that cannot be read is passed on as empty text.
  FPet.LerVencimentos(conteudo ? *conteudo : std::string(), Agora(), s);
  Executar(s);
}

}  // namespace zelu::pet

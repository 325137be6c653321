/*
 * Carries a typed phrase from the mind's answer to the messages, chat entries and log changes that
 * follow from it. Atender takes the profile, asks the mind, lets the static Decidir build the
 * result and then applies the log changes; AtenderFeito uses only the text and pose of a comment.
 * Log changes pass through a bounded queue in memory, which is emptied in order and keeps whatever
 * could not be written.
 */
#include "core/conversa/Atendente.h"

#include "core/base/Log.h"
#include "core/contrato/Mensagens.h"
#include "core/mente/ZeluMente.h"

namespace zelu {

namespace {

// A log that cannot be written for a long time keeps at most this many changes.
constexpr size_t kMaxPendentes = kMaxNaoEntendidas;

// Dropping empty texts here lets callers pass a description without testing it, as with
// NotaFila(0).
void Nota(TAtendimento& a, std::string texto) {
  if (!texto.empty()) a.entradas.push_back(TEntradaChat{false, true, std::move(texto), {}});
}

std::string Mensagem(const char* palavra, const std::string& argumento, const std::string& detalhe = {}) {
  std::string m = std::string(palavra) + " " + argumento;
  if (!detalhe.empty()) m += " " + detalhe;
  return m;
}

}  // namespace

TAtendente::TAtendente(TMente& mente, std::string arquivoLog) : FMente(mente), FArquivoLog(std::move(arquivoLog)) {}

// Touches neither the log nor the mind's state, so it can run on any answer. The order of the
// blocks is the sending order: action, queue, window, command, pose, name.
TAtendimento TAtendente::Decidir(const TResposta& r, const std::string& frase, const TPerfilConversa& antes,
                                 const TPerfilConversa& depois, const TMente* mente) {
  TAtendimento a;
  a.limpar = r.limpar;
  if (!r.texto.empty()) a.entradas.push_back(TEntradaChat{true, false, r.texto, {}});
  if (!r.acao.empty()) {
    // The pet gets the raw item id; the catalog name looked up below is only for the note.
    a.mensagens.push_back(Mensagem(msg::ACAO, r.acao, r.item));
    // The catalog's name ("beber água"), not its id, when the pet sent one.
    std::string item = r.item;
    if (mente)
      if (auto o = mente->ItemPorId(r.item)) item = TMente::NomeDoItem(*o);
    Nota(a, "faz: " + DescreverAcao(r.acao, item));
  }
  for (const auto& p : r.fila) a.mensagens.push_back(Mensagem(msg::FILA, p.acao, p.item));
  Nota(a, NotaFila(r.fila.size()));
  if (!r.janela.empty()) {
    a.mensagens.push_back(Mensagem(r.fechar ? msg::FECHAR : msg::ABRIR, r.janela));
    Nota(a, (r.fechar ? "fecha: " : "abre: ") + DescreverJanelas(r.janela));
  }
  if (!r.comando.empty()) {
    a.mensagens.push_back(r.comando);
    Nota(a, r.nota);
  }
  if (!r.pose.empty()) a.mensagens.push_back(Mensagem(msg::POSE, r.pose));
  // Not understood comes first, so one answer never both adds a line to the log and takes a phrase
  // off it.
  if (NaoEntendeu(r))
    a.naoEntendida = LinhaNaoEntendida(frase, r.opcao, r.confianca);
  else if (!r.aprendizado.empty())
    a.aprendida = FraseAprendida(r.aprendizado);
  a.perfilMudou = depois != antes;
  if (depois.nome != antes.nome) a.mensagens.push_back(msg::MensagemNome(depois.nome));
  return a;
}

TAtendimento TAtendente::Atender(const std::string& frase) {
  // Must be copied before Responder, which may change the profile; taken later, both sides would
  // be equal and no change would be seen.
  const TPerfilConversa antes = PerfilDe(FMente);
  TResposta r;
  try {
    r = FMente.Responder(frase);
  } catch (const std::exception& e) {
    Logar(std::string("sem resposta: ") + e.what());
    TAtendimento nada;
    nada.respondeu = false;
    return nada;
  }
  TAtendimento a = Decidir(r, frase, antes, PerfilDe(FMente), &FMente);
  if (!a.naoEntendida.empty()) MudarLog({false, a.naoEntendida});
  if (!a.aprendida.empty()) MudarLog({true, a.aprendida});
  FMente.SalvarPendentes();
  return a;
}

TAtendimento TAtendente::AtenderFeito(std::string_view json) {
  TAtendimento a;
  TResposta r;
  try {
    r = FMente.ResponderFeito(json);
  } catch (const std::exception& e) {
    Logar(std::string("sem comentário do pedido feito: ") + e.what());
    a.respondeu = false;
    return a;
  }
  if (!r.texto.empty()) a.entradas.push_back(TEntradaChat{true, false, r.texto, {}});
  if (!r.pose.empty()) a.mensagens.push_back(Mensagem(msg::POSE, r.pose));
  return a;
}

void TAtendente::MudarLog(TMudanca m) {
  if (FArquivoLog.empty()) return;
  // At the limit the oldest change gives way to the newest, so a log that stays unwritable cannot
  // grow the queue without end.
  if (FPendentes.size() >= kMaxPendentes) FPendentes.erase(FPendentes.begin());
  FPendentes.push_back(std::move(m));
  GravarPendentes();
}

bool TAtendente::GravarPendentes() {
  // MudarLog has just added one change, so more than one here means an earlier write failed and
  // was already reported.
  const bool jaFalhava = FPendentes.size() > 1;
  size_t feitas = 0;
  for (const TMudanca& m : FPendentes) {
    const bool ok = m.retirar ? RetirarNaoEntendida(FArquivoLog, m.texto) : RegistrarNaoEntendida(FArquivoLog, m.texto);
    // Stopping at the first failure keeps the order, which matters when a line is added and its
    // phrase later removed. If the second of three changes fails, feitas is 1: the first is erased
    // and two wait for the next try.
    if (!ok) break;
    ++feitas;
  }
  FPendentes.erase(FPendentes.begin(), FPendentes.begin() + static_cast<std::ptrdiff_t>(feitas));
  // One line when the log starts failing, not one per phrase.
  if (!FPendentes.empty() && !jaFalhava) Logar("não foi possível gravar " + FArquivoLog + "; fica na memória");
  return FPendentes.empty();
}

bool TAtendente::SalvarPendentes() {
  const bool log = FPendentes.empty() || GravarPendentes();
  // Saved into its own variable so that a failing log does not short-circuit the saving of the
  // lessons.
  const bool licoes = FMente.SalvarPendentes();
  return log && licoes;
}

}  // namespace zelu

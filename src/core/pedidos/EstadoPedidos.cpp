/*
 * Keeps the last state the pet reported and derives the window's titles, row texts and button
 * states from it. LerLista is the one method that changes the state; the others compute their
 * answers from the stored members on each call. Its result tells the caller whether to refresh the
 * lists and whether to rebuild the catalogue as well. Until a valid payload arrives, the "now"
 * texts stay on the waiting message or empty.
 */
#include "core/pedidos/EstadoPedidos.h"

namespace zelu {

TLeituraLista TEstadoPedidos::LerLista(std::string_view payload) {
  TLeituraLista r;
  // A repeated payload asks for nothing. FRecebido is tested too because FUltimoPayload starts
  // empty and would equal an empty first payload.
  if (FRecebido && payload == FUltimoPayload) return r;
  TJson json = TJson::parse(payload.begin(), payload.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return r;

  // Stored only after the parse succeeds, so a malformed payload leaves the previous state
  // untouched.
  FUltimoPayload = std::string(payload);
  const bool primeiro = !FRecebido;
  FRecebido = true;
  FNome = LerTexto(json, "nome");
  FFazendo = LerTexto(json, "fazendo");
  // Without "atual" the old request stays in memory but is not shown.
  if (const TJson* atual = LerObjeto(json, "atual")) {
    FTemAtual = true;
    FAtual = LerPedido(*atual);
  } else {
    FTemAtual = false;
  }
  FFila = LerPedidos(json, "fila");
  FFeitos = LerPedidos(json, "feitos");

  bool itensMudaram = false;
  if (const TJson* itens = LerObjeto(json, "itens")) {
    // The serialised text serves as a fingerprint of "itens", so a change in the queue alone does
    // not rebuild the catalogue. The replace handler keeps invalid UTF-8 from throwing in dump. A
    // payload without "itens" keeps the earlier items.
    std::string texto = itens->dump(-1, ' ', false, TJson::error_handler_t::replace);
    if (texto != FUltimosItens) {
      FUltimosItens = std::move(texto);
      itensMudaram = true;
      FRoupa = LerTexto(*itens, "roupa");
      FTrabalhar = LerTexto(*itens, "trabalhar");
      FMorta = LerBooleano(*itens, "morta");
      FComidas = LerItens(*itens, "comidas");
      FBebidas = LerItens(*itens, "bebidas");
      FRemedios = LerItens(*itens, "remedios");
      FBloqueadas = LerBloqueadas(*itens, "bloqueadas");
    }
  }
  r.atualizar = true;
  // The first payload rebuilds even without "itens", since the catalogue must replace its waiting
  // note.
  r.remontar = primeiro || itensMudaram;
  return r;
}

std::string TEstadoPedidos::TituloJanela() const {
  return FNome.empty() ? std::string("Interações") : "Interações com a " + FNome;
}

std::string TEstadoPedidos::AgoraTitulo() const {
  if (!FRecebido) return "Esperando o pet...";
  if (FTemAtual) return "Fazendo agora · " + OrigemTexto(FAtual.origem) + " · " + FAtual.hora;
  return "Agora, sem pedido";
}

std::string TEstadoPedidos::AgoraTexto() const {
  if (!FRecebido) return {};
  if (FTemAtual) return FAtual.texto;
  return FFazendo.empty() ? std::string("À toa") : PrimeiraMaiuscula(FFazendo);
}

std::string TEstadoPedidos::FilaTitulo() const {
  return FFila.empty() ? std::string("Na fila") : "Na fila (" + std::to_string(FFila.size()) + ")";
}

int TEstadoPedidos::LinhaDoId(std::optional<int32_t> id) const {
  if (!id) return -1;
  // Rows shift as requests finish, so a selection is followed by id; if an id occurs twice, the
  // first row wins.
  for (size_t i = 0; i < FFila.size(); ++i)
    if (FFila[i].id == *id) return static_cast<int>(i);
  return -1;
}

std::optional<int32_t> TEstadoPedidos::IdDaLinha(int linha) const {
  if (linha < 0 || static_cast<size_t>(linha) >= FFila.size()) return std::nullopt;
  return FFila[static_cast<size_t>(linha)].id;
}

TBotoesFila TEstadoPedidos::Botoes(int linha) const {
  TBotoesFila b;
  // The hint row of an empty queue is no selection.
  const bool selecionada = IdDaLinha(linha).has_value();
  b.parar = FTemAtual;
  b.subir = selecionada && linha > 0;
  // The selection test must come first: -1 cast to size_t plus 1 wraps to 0, which would enable
  // the button with nothing selected. In a queue of three, row 1 can move down (2 < 3) but row 2
  // cannot.
  b.descer = selecionada && static_cast<size_t>(linha) + 1 < FFila.size();
  b.cancelar = selecionada;
  b.cancelarTodos = !FFila.empty();
  b.limpar = !FFeitos.empty();
  return b;
}

TLinhaFila TEstadoPedidos::LinhaFila(const TPedido& p, int indice) {
  TLinhaFila l;
  l.posicao = std::to_string(indice + 1) + ".";
  l.pausado = p.pausado;
  l.segunda = p.pausado ? "pausado: " + PrimeiraMaiuscula(p.motivo) : OrigemTexto(p.origem) + " · " + p.hora;
  return l;
}

TLinhaFeito TEstadoPedidos::LinhaFeito(const TPedido& p) {
  TLinhaFeito l;
  if (p.estado == "feito") {
    l = {TMarcaFeito::Feito, "✓", "feito " + OrigemTexto(p.origem), {}};
  } else if (p.estado == "pulado") {
    l = {TMarcaFeito::Pulado, "!", "pulado: " + p.motivo, {}};
  } else if (p.estado == "parou") {
    l = {TMarcaFeito::Parou, "■", "parou: " + p.motivo, {}};
  } else {
    l = {TMarcaFeito::Cancelado, "✕", "cancelado", {}};
  }
  // Comes after the branches because each one assigns the whole struct with an empty detail. An
  // hour of "14:30" and origin "menu" give "14:30 · feito pelo menu".
  l.detalhe = p.hora + " · " + l.status;
  return l;
}

}  // namespace zelu

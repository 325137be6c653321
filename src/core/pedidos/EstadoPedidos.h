#pragma once

// The interactions window's queue state, read from the pet's "LISTA"
// payloads, and every text the window shows about it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/pedidos/Pedidos.h"

namespace zelu {

// What a payload asks of the window.
struct TLeituraLista {
  bool atualizar = false;  // refresh the lists (a new payload was read)
  bool remontar = false;   // rebuild the activity catalogue (first payload or "itens" changed)
};

// Which queue buttons are enabled.
struct TBotoesFila {
  bool parar = false, subir = false, descer = false, cancelar = false, cancelarTodos = false, limpar = false;
  bool operator==(const TBotoesFila&) const = default;
};

enum class TMarcaFeito { Feito, Pulado, Parou, Cancelado };

// One row of "Feitos": its mark and the second line's status.
struct TLinhaFeito {
  TMarcaFeito tipo = TMarcaFeito::Cancelado;
  std::string marca;
  std::string status;
  std::string detalhe;  // hora + " · " + status
};

// The second line of a queue row.
struct TLinhaFila {
  std::string posicao;  // "1."
  std::string segunda;
  bool pausado = false;
};

class TEstadoPedidos {
 public:
  // The payload is the datagram without its "LISTA " prefix.
  TLeituraLista LerLista(std::string_view payload);

  bool Recebido() const { return FRecebido; }
  const std::string& Nome() const { return FNome; }
  const std::string& Fazendo() const { return FFazendo; }
  bool TemAtual() const { return FTemAtual; }
  const TPedido& Atual() const { return FAtual; }
  const TPedidos& Fila() const { return FFila; }
  const TPedidos& Feitos() const { return FFeitos; }

  const std::string& Roupa() const { return FRoupa; }
  const std::string& Trabalhar() const { return FTrabalhar; }
  bool Morta() const { return FMorta; }
  const TItensPet& Comidas() const { return FComidas; }
  const TItensPet& Bebidas() const { return FBebidas; }
  const TItensPet& Remedios() const { return FRemedios; }
  const TItensPet& Bloqueadas() const { return FBloqueadas; }

  // Texts of the window.
  std::string TituloJanela() const;
  std::string AgoraTitulo() const;
  std::string AgoraTexto() const;
  std::string FilaTitulo() const;

  // The queue row to select for a request id; -1 when none (or no id).
  int LinhaDoId(std::optional<int32_t> id) const;
  // The request id of a queue row; nullopt for no row or the empty-queue hint row.
  std::optional<int32_t> IdDaLinha(int linha) const;
  // `linha` is the selected row of the queue list, -1 for none.
  TBotoesFila Botoes(int linha) const;

  static TLinhaFila LinhaFila(const TPedido& p, int indice);
  static TLinhaFeito LinhaFeito(const TPedido& p);

 private:
  bool FRecebido = false;
  std::string FUltimoPayload;
  std::string FUltimosItens;
  std::string FNome;
  std::string FFazendo;
  bool FTemAtual = false;
  TPedido FAtual;
  TPedidos FFila;
  TPedidos FFeitos;
  std::string FRoupa;
  std::string FTrabalhar;
  bool FMorta = false;
  TItensPet FComidas, FBebidas, FRemedios, FBloqueadas;
};

// The two lines of the empty-queue hint.
inline constexpr const char* kDicaFila1 = "Nada na fila. Peça aqui ao lado (Pôr na fila), ou na conversa:";
inline constexpr const char* kDicaFila2 = "\"toma banho e depois come uma maçã\"";

}  // namespace zelu

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/documentos/Relogio.h"

namespace zelu {

// One token of a phrase as typed.
struct TToken {
  std::string texto;    // bytes exactly as typed
  std::string normal;   // Normaliza(texto)
  int32_t inicio = 0;   // 1-based byte position of the first byte
  int32_t fim = 0;      // 1-based byte position of the last byte
  bool numero = false;  // a digit token
  double valor = 0;     // value of a digit token, 0 for words
  bool usado = false;   // consumed by a time rule
};
using TTokens = std::vector<TToken>;

// Digit tokens (with inner "," or "." before a digit) and word tokens (ASCII
// letters and any byte >= 128); every other byte separates.
TTokens TokensDoTexto(std::string_view frase);

// Reads a number (digits or Portuguese number words, "vinte e três") starting at
// token `inicio`. On success `valor` is the number and `ultimo` the index of
// the last token it took; otherwise false, `valor` 0 and `ultimo` = `inicio`.
// Does not look at `usado`.
bool NumeroEm(const TTokens& tokens, int inicio, double& valor, int& ultimo);

// A timed request read from a phrase.
struct TPedidoTempo {
  std::string acao;     // intent: "desligar_cancela", "desligar", "sair", "criar_timer",
                        // "abrir_lembretes", "criar_lembrete" or "lembrete_quando"
  std::string comando;  // datagram for the pet; empty for "abrir_lembretes", "lembrete_quando"
  std::string quando;   // the time phrase of the answer
  std::string texto;    // what to remind of, capitalised (may be empty)
};

// "comando\tquando\ttexto" and back; `acao` is not part of the text.
std::string PedidoTempoParaTexto(const TPedidoTempo& pedido);
TPedidoTempo TextoParaPedidoTempo(std::string_view texto);

// "1 hora, 1 minuto e 1 segundo"; 0 (or less) gives "0 segundos".
std::string DuracaoPorExtenso(int64_t segundos);

// Passes of LerPedidoTempo; each marks the tokens it consumes.
struct TDiasPedidos {
  bool amanha = false;
  bool todoDia = false;
  // The day asked for, in days after today's date ("quinta", "dia 25",
  // "daqui a 2 dias", "depois de amanhã"); -1 when no day was named.
  int deslocamento = -1;
  bool dataExata = false;      // a calendar date ("dia 25", "25/12"): never moved by a day
  int horaPadrao = -1;         // minutes after midnight of a part of the day ("amanhã cedo")
  bool vago = false;           // "mais tarde", "depois": a time that still has to be asked
  int64_t segundosPadrao = 0;  // "daqui a pouco": a short default delay
};
// `frase` lets "25/12" be read as a date; `agora` fixes which Thursday or
// which 25th is meant.
TDiasPedidos DiasPedidos(TTokens& tokens, std::string_view frase = {}, const TDataHora& agora = TDataHora{});

// Clock time asked for, in minutes after midnight, or -1 ("às 7", "lá pelas 6",
// "umas 8 da noite"). `comParteDoDia` tells whether the morning, afternoon or
// night was said.
int HoraPedida(TTokens& tokens, bool* comParteDoDia = nullptr);
// A clock time written without "às" ("quarta 14:30", "amanhã 9h", "14h30"), or
// -1; a number after a duration lead-in ("daqui a 2h") is left to the durations.
int HoraSemAs(TTokens& tokens, std::string_view frase, bool* comParteDoDia = nullptr);

// Spoken duration in seconds, or -1. With `numeroSolto` a bare digit token
// counts as minutes ("timer de 5"). Totals beyond INT64_MAX saturate there.
int64_t DuracaoPedida(TTokens& tokens, bool numeroSolto);

// The phrase asks the pet program to close ("fecha o programa", "sai do jogo").
bool SairPedido(const TTokens& tokens);

// What is left of the phrase once the time words and fillers are gone, as typed,
// with its first character upper-cased.
std::string TextoDoLembrete(std::string_view frase, const TTokens& tokens);

// Reads a timed request; the record is emptied first. `agora` is the local
// date and time the request is relative to. A duration or delay that does not
// fit a 32-bit signed number of seconds gives false.
bool LerPedidoTempo(std::string_view frase, TPedidoTempo& pedido, const TDataHora& agora);
bool LerPedidoTempo(std::string_view frase, TPedidoTempo& pedido);  // now from the local clock

}  // namespace zelu

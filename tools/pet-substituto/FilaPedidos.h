#pragma once

#include "EstadoPet.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelu::pet {

// One request the pet was asked to carry out.
struct TPedidoPet {
  int id = 0;
  std::string acao;
  std::string arg;  // detail: an item id, a medicine word, a clothes id
  std::string texto;
  std::string origem;
  std::string estado;  // when finished: "feito", "pulado", "parou", "cancelado"
  std::string motivo;
  std::string hora;
  bool pausado = false;
  bool iniciado = false;  // resources taken; a resumed request does not take them again
  double duracao = 0;
  double feito = 0;  // seconds already spent on it
};

// The request queue: the current request, the waiting line and the finished
// ones. Requests run on the pet's clock; starting one checks whether the pet
// can do it and takes what it needs (food from the fridge, money).
class TFilaPedidos {
 public:
  // Buys one unit of an item for the "comprar" action; returns why not, or "".
  using TComprador = std::function<std::string(const std::string& id)>;

  TFilaPedidos(TEstadoPet& estado, TComprador comprador);

  static bool AcaoConhecida(const std::string& acao);
  // The request in words: "tomar banho", "comer banana", "vestir o pijama".
  std::string Descrever(const std::string& acao, const std::string& arg) const;

  // Now, interrupting: the current request waits, paused, at the head of the line.
  bool Pedir(const std::string& acao, const std::string& arg, const std::string& origem, const std::string& hora);
  // At the end of the line.
  bool Enfileirar(const std::string& acao, const std::string& arg, const std::string& origem, const std::string& hora);
  bool Parar(const std::string& motivo);
  bool Subir(int id);
  bool Descer(int id);
  bool Cancelar(int id);
  bool CancelarTodos();
  bool Limpar();
  // Stops whatever runs and empties the line (the pet died).
  void Interromper(const std::string& motivo);

  // Time passes; starts the next request when idle and returns those that
  // ended (done, skipped or stopped), for the chat's "PRONTO".
  std::vector<TPedidoPet> Avancar(double segundos);
  // When idle and a need is pressing, the pet asks itself ("sozinha").
  bool CuidarSozinha(const std::string& hora);

  const std::optional<TPedidoPet>& Atual() const { return FAtual; }
  const std::deque<TPedidoPet>& Fila() const { return FFila; }
  const std::deque<TPedidoPet>& Feitos() const { return FFeitos; }
  bool Ocupada() const { return FAtual.has_value() || !FFila.empty(); }
  std::string AcaoAtual() const { return FAtual ? FAtual->acao : std::string(); }
  std::string Fazendo() const;

  // The "LISTA" document of the interactions window.
  nlohmann::ordered_json Documento() const;
  static nlohmann::ordered_json DocumentoPedido(const TPedidoPet& p);
  // The "PRONTO" payload for the chat.
  static nlohmann::ordered_json Pronto(const TPedidoPet& p);

  static constexpr size_t kMaxFeitos = 30;

 private:
  TPedidoPet Novo(const std::string& acao, const std::string& arg, const std::string& origem, const std::string& hora);
  std::string Verificar(TPedidoPet& p) const;  // why it cannot be done, or ""
  std::string Tomar(TPedidoPet& p);            // takes what it needs; why not, or ""
  void Concluir(const TPedidoPet& p);
  void Terminar(TPedidoPet p, const std::string& estado, const std::string& motivo, std::vector<TPedidoPet>* fim);
  bool IniciarProximo(std::vector<TPedidoPet>& fim);
  void PararDormir(std::vector<TPedidoPet>& fim);

  TEstadoPet& FEstado;
  TComprador FComprador;
  std::optional<TPedidoPet> FAtual;
  std::deque<TPedidoPet> FFila;
  std::deque<TPedidoPet> FFeitos;       // newest first
  std::vector<TPedidoPet> FTerminados;  // ended by a command, reported by the next Avancar
  int FProximoId = 1;
};

}  // namespace zelu::pet

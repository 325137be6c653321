#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/contrato/Despacho.h"

namespace zelu {

// The window link: a non-blocking UDP socket bound to 127.0.0.1 at the own
// port, and the pet's address 127.0.0.1 at the pet port.
class TLinkPet {
 public:
  TLinkPet() = default;
  ~TLinkPet();
  TLinkPet(const TLinkPet&) = delete;
  TLinkPet& operator=(const TLinkPet&) = delete;

  // On a bind failure the socket stays -1: nothing is sent or received. False
  // then, with the reason in Erro().
  bool AbrirSocket(uint16_t portaPropria, uint16_t portaPet);
  // False when there is no socket or the send failed (nothing is retried).
  bool Enviar(std::string_view mensagem) const;
  // How much one call may read: a flood must not hold the window. What is
  // left waits in the socket for the next call, in order.
  struct TOrcamento {
    int datagramas = 256;                 // receives per call, empty and dropped ones included
    std::chrono::milliseconds tempo{20};  // checked after each datagram handed on
  };
  void DefinirOrcamento(TOrcamento orcamento) { FOrcamento = orcamento; }

  // Reads the waiting datagrams, within the budget, and hands each to the
  // dispatch, in order. Stops when nothing is waiting or on an error; an
  // empty datagram is skipped (nothing is dispatched for it). Datagrams from
  // non-loopback senders are dropped. Returns the number handed on.
  int LerSocket(const TDespacho& despacho);
  // The same with a buffer of `limite` bytes: a longer datagram is dropped
  // whole, never read as its first bytes.
  int LerSocket(const std::function<void(std::string_view)>& aoReceber, size_t limite);
  // The same reading loop with a plain callback.
  int LerSocket(const std::function<void(std::string_view)>& aoReceber);
  void Fechar();

  int Socket() const { return FSocket; }
  bool Aberto() const { return FSocket != -1; }
  uint16_t PortaPet() const { return FPortaPet; }
  const std::string& Erro() const { return FErro; }

 private:
  int FSocket = -1;
  uint16_t FPortaPet = 0;
  std::string FErro;
  TOrcamento FOrcamento;
};

// An unbound UDP socket that sends to 127.0.0.1 at the pet's port (the
// tracker's reports). Nothing is retried; Enviar says whether it sent.
class TEmissorPet {
 public:
  explicit TEmissorPet(uint16_t portaPet);
  ~TEmissorPet();
  TEmissorPet(const TEmissorPet&) = delete;
  TEmissorPet& operator=(const TEmissorPet&) = delete;
  bool Enviar(std::string_view mensagem) const;
  uint16_t PortaPet() const { return FPortaPet; }

 private:
  int FSocket = -1;
  uint16_t FPortaPet;
};

// The updater's one-shot sender: an unbound UDP socket, one datagram to
// 127.0.0.1 at the port, closed again. False when it could not be sent.
bool EnviarUmaVez(uint16_t portaPet, std::string_view mensagem);

// True for an IPv4 sender in 127.0.0.0/8: the pet is named by its address.
bool RemetenteLocal(uint32_t enderecoEmOrdemDeRede);

}  // namespace zelu

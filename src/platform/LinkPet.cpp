/*
 * Exchanges UDP datagrams with the pet over the loopback address. TLinkPet binds its own port and
 * both sends and receives; TEmissorPet binds none and just sends. AbrirSocket must succeed before
 * Enviar or LerSocket do anything, and the LerSocket overloads end in one loop, which filters by
 * size and sender before handing a datagram on.
 */
#include "platform/LinkPet.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zelu {

namespace {
sockaddr_in Loopback(uint16_t porta) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(porta);
  return a;
}
}  // namespace

bool RemetenteLocal(uint32_t enderecoEmOrdemDeRede) { return (ntohl(enderecoEmOrdemDeRede) >> 24) == 127; }

TLinkPet::~TLinkPet() { Fechar(); }

bool TLinkPet::AbrirSocket(uint16_t portaPropria, uint16_t portaPet) {
  // Frees the old port first, so reopening on the same port does not collide with itself.
  Fechar();
  FPortaPet = portaPet;
  FErro.clear();
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (s < 0) {
    FErro = std::strerror(errno);
    return false;
  }
  sockaddr_in a = Loopback(portaPropria);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    FErro = std::strerror(errno);
    close(s);
    return false;
  }
  int f = fcntl(s, F_GETFL, 0);
  fcntl(s, F_SETFL, f | O_NONBLOCK);
  FSocket = s;
  return true;
}

bool TLinkPet::Enviar(std::string_view mensagem) const {
  if (FSocket == -1) return false;
  sockaddr_in a = Loopback(FPortaPet);
  return sendto(FSocket, mensagem.data(), mensagem.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
         static_cast<ssize_t>(mensagem.size());
}

int TLinkPet::LerSocket(const std::function<void(std::string_view)>& aoReceber) { return LerSocket(aoReceber, 65536); }

int TLinkPet::LerSocket(const std::function<void(std::string_view)>& aoReceber, size_t limite) {
  if (FSocket == -1) return 0;
  char buf[65536];
  // Capped at the buffer size, since recvfrom may write this many bytes. With limite 512, a
  // 600-byte datagram returns 600 and is skipped below.
  limite = std::min(limite, sizeof buf);
  const auto fim = std::chrono::steady_clock::now() + FOrcamento.tempo;
  int n = 0;
  for (int lidos = 0; lidos < FOrcamento.datagramas; ++lidos) {
    sockaddr_in de{};
    socklen_t tam = sizeof de;
    // MSG_TRUNC: the datagram's real length, so an oversized one is seen as such.
    ssize_t r = recvfrom(FSocket, buf, limite, MSG_TRUNC, reinterpret_cast<sockaddr*>(&de), &tam);
    if (r < 0) break;  // nothing waiting, or an error
    // An empty datagram carries nothing to dispatch, but the ones behind it do.
    if (r == 0 || static_cast<size_t>(r) > limite) continue;
    // The pet is named by its address: only local programs may speak to a tool.
    if (de.sin_family != AF_INET || !RemetenteLocal(de.sin_addr.s_addr)) continue;
    ++n;
    // The view points into buf, which the next receive overwrites: a callback that keeps the text
    // must copy it.
    aoReceber(std::string_view(buf, static_cast<size_t>(r)));
    // The callback's own running time counts too, so a slow one may get a single datagram per
    // call.
    if (std::chrono::steady_clock::now() >= fim) break;
  }
  return n;
}

int TLinkPet::LerSocket(const TDespacho& despacho) {
  return LerSocket([&](std::string_view m) { despacho.Despachar(m); });
}

void TLinkPet::Fechar() {
  if (FSocket != -1) {
    close(FSocket);
    FSocket = -1;
  }
}

TEmissorPet::TEmissorPet(uint16_t portaPet) : FPortaPet(portaPet) {
  FSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
}

TEmissorPet::~TEmissorPet() {
  if (FSocket >= 0) close(FSocket);
}

bool TEmissorPet::Enviar(std::string_view mensagem) const {
  if (FSocket < 0) return false;
  sockaddr_in a = Loopback(FPortaPet);
  return sendto(FSocket, mensagem.data(), mensagem.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
         static_cast<ssize_t>(mensagem.size());
}

// The temporary lives until Enviar has returned, then its destructor closes the socket.
bool EnviarUmaVez(uint16_t portaPet, std::string_view mensagem) { return TEmissorPet(portaPet).Enviar(mensagem); }

}  // namespace zelu

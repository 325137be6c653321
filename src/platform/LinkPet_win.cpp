// The UDP link on Windows: Winsock 2.2, non-blocking, bound to 127.0.0.1.
#include <mswsock.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

#include "platform/ApoioWin.h"
#include "platform/LinkPet.h"

namespace zelu {

namespace {

// The socket library is started once per process and left to process exit.
bool IniciarWinsock() {
  static const bool pronto = [] {
    WSADATA d;
    return WSAStartup(MAKEWORD(2, 2), &d) == 0;
  }();
  return pronto;
}

sockaddr_in Loopback(uint16_t porta) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(porta);
  return a;
}

std::string TextoDoErro(int e) {
  wchar_t* p = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 static_cast<DWORD>(e), 0, reinterpret_cast<wchar_t*>(&p), 0, nullptr);
  std::string t = p ? win::Utf8(p) : "erro " + std::to_string(e);
  LocalFree(p);
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
  return t;
}

SOCKET Nativo(int s) { return static_cast<SOCKET>(static_cast<unsigned>(s)); }

SOCKET NovoSocket() {
  if (!IniciarWinsock()) return INVALID_SOCKET;
  SOCKET s = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) return s;
  // A send to a port nobody listens on would make the next receive fail
  // with a reset; for a datagram link that is noise, not an error.
  BOOL nao = FALSE;
  DWORD n = 0;
  WSAIoctl(s, SIO_UDP_CONNRESET, &nao, sizeof nao, nullptr, 0, &n, nullptr, nullptr);
  return s;
}

bool EnviarDe(SOCKET s, uint16_t porta, std::string_view m) {
  sockaddr_in a = Loopback(porta);
  return sendto(s, m.data(), static_cast<int>(m.size()), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
         static_cast<int>(m.size());
}

}  // namespace

bool RemetenteLocal(uint32_t enderecoEmOrdemDeRede) { return (ntohl(enderecoEmOrdemDeRede) >> 24) == 127; }

TLinkPet::~TLinkPet() { Fechar(); }

bool TLinkPet::AbrirSocket(uint16_t portaPropria, uint16_t portaPet) {
  Fechar();
  FPortaPet = portaPet;
  FErro.clear();
  SOCKET s = NovoSocket();
  if (s == INVALID_SOCKET) {
    FErro = TextoDoErro(WSAGetLastError());
    return false;
  }
  // Otherwise another program binding with SO_REUSEADDR could take the
  // port from under us and read what the pet sends to this tool.
  BOOL sim = TRUE;
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&sim), sizeof sim);
  sockaddr_in a = Loopback(portaPropria);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    FErro = TextoDoErro(WSAGetLastError());
    closesocket(s);
    return false;
  }
  u_long naoBloqueia = 1;
  ioctlsocket(s, FIONBIO, &naoBloqueia);
  FSocket = static_cast<int>(s);
  return true;
}

bool TLinkPet::Enviar(std::string_view mensagem) const {
  if (FSocket == -1) return false;
  return EnviarDe(Nativo(FSocket), FPortaPet, mensagem);
}

int TLinkPet::LerSocket(const std::function<void(std::string_view)>& aoReceber) { return LerSocket(aoReceber, 65536); }

int TLinkPet::LerSocket(const std::function<void(std::string_view)>& aoReceber, size_t limite) {
  if (FSocket == -1) return 0;
  char buf[65536];
  limite = std::min(limite, sizeof buf);
  const auto fim = std::chrono::steady_clock::now() + FOrcamento.tempo;
  int n = 0;
  for (int lidos = 0; lidos < FOrcamento.datagramas; ++lidos) {
    sockaddr_in de{};
    int tam = sizeof de;
    int r = recvfrom(Nativo(FSocket), buf, static_cast<int>(limite), 0, reinterpret_cast<sockaddr*>(&de), &tam);
    if (r < 0) {
      // Longer than the buffer: Winsock drops the rest, so the whole datagram
      // is dropped, never read as its first bytes.
      if (WSAGetLastError() == WSAEMSGSIZE) continue;
      break;  // nothing waiting, or an error
    }
    if (r == 0) continue;
    if (de.sin_family != AF_INET || !RemetenteLocal(de.sin_addr.s_addr)) continue;
    ++n;
    aoReceber(std::string_view(buf, static_cast<size_t>(r)));
    if (std::chrono::steady_clock::now() >= fim) break;
  }
  return n;
}

int TLinkPet::LerSocket(const TDespacho& despacho) {
  return LerSocket([&](std::string_view m) { despacho.Despachar(m); });
}

void TLinkPet::Fechar() {
  if (FSocket != -1) {
    closesocket(Nativo(FSocket));
    FSocket = -1;
  }
}

TEmissorPet::TEmissorPet(uint16_t portaPet) : FPortaPet(portaPet) {
  SOCKET s = NovoSocket();
  FSocket = s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}

TEmissorPet::~TEmissorPet() {
  if (FSocket != -1) closesocket(Nativo(FSocket));
}

bool TEmissorPet::Enviar(std::string_view mensagem) const {
  if (FSocket == -1) return false;
  return EnviarDe(Nativo(FSocket), FPortaPet, mensagem);
}

bool EnviarUmaVez(uint16_t portaPet, std::string_view mensagem) { return TEmissorPet(portaPet).Enviar(mensagem); }

}  // namespace zelu

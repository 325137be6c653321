/*
 * Keeps a program to one running copy and lets a newer one ask the holder to close. The lock is a
 * flock on a file in PastaExecucao(), held through a descriptor that the object closes on
 * destruction. The close channel is a datagram socket whose abstract address Abrir and Sinalizar
 * compute with the same helper, so both sides meet by name alone.
 */
#include "platform/Instancia.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/base/Log.h"
#include "platform/Pastas.h"

namespace zelu {

std::unique_ptr<TInstanciaUnica> TInstanciaUnica::Tomar(const std::string& nome) {
  std::string caminho = PastaExecucao() + "/" + nome + ".lock";
  int fd = open(caminho.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Not a second start: say why, or the tool vanishes like one.
    Logar("não foi possível criar a trava " + caminho + ": " + std::strerror(errno));
    return nullptr;
  }
  // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this open of
  // the file, so a second Tomar in the same process fails too.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<TInstanciaUnica>(new TInstanciaUnica(fd));
}

// Polls with Tomar, trying before it looks at the clock, so ms = 0 still makes one attempt.
std::unique_ptr<TInstanciaUnica> TInstanciaUnica::TomarEsperando(const std::string& nome, int ms) {
  auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (auto t = Tomar(nome)) return t;
    if (std::chrono::steady_clock::now() >= limite) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TInstanciaUnica::~TInstanciaUnica() {
  // Closing drops the lock. The file stays: removing it could let two processes lock different
  // files under one name.
  if (FDescritor >= 0) close(FDescritor);
}

namespace {

// Abstract names need no file and vanish with the last descriptor. The user id
// and the runtime folder (where the locks live) scope the name to one user's
// session, like the named objects it stands in for.
socklen_t EnderecoAbstrato(const std::string& nome, sockaddr_un& a) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  uint32_t h = 2166136261u;
  for (unsigned char c : PastaExecucao()) h = (h ^ c) * 16777619u;
  char sessao[9];
  std::snprintf(sessao, sizeof sessao, "%08x", h);
  std::string n = nome + "." + std::to_string(getuid()) + "." + sessao;
  size_t tam = std::min(n.size(), sizeof(a.sun_path) - 1);
  std::memcpy(a.sun_path + 1, n.data(), tam);  // sun_path[0] == 0: abstract
  // The length takes in the leading zero byte and no terminator, as each byte counts in an
  // abstract name: 15 name bytes give 2 + 1 + 15 = 18.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + tam);
}

}  // namespace

std::unique_ptr<TCanalFecho> TCanalFecho::Abrir(const std::string& nome) {
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  sockaddr_un a;
  socklen_t tam = EnderecoAbstrato(nome, a);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), tam) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<TCanalFecho>(new TCanalFecho(fd));
}

bool TCanalFecho::Sinalizar(const std::string& nome) {
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un a;
  socklen_t tam = EnderecoAbstrato(nome, a);
  char c = 'F';
  bool ok = sendto(fd, &c, 1, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), tam) == 1;
  close(fd);
  return ok;
}

TCanalFecho::~TCanalFecho() {
  if (FDescritor >= 0) close(FDescritor);
}

// Reads until the socket is empty, so several waiting signals count as one.
bool TCanalFecho::Sinalizado() {
  bool algum = false;
  char buf[16];
  while (recv(FDescritor, buf, sizeof buf, MSG_DONTWAIT) >= 0) algum = true;
  return algum;
}

}  // namespace zelu

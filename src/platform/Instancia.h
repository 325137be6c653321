#pragma once

#include <memory>
#include <string>

namespace zelu {

// A named single-instance lock held for the life of the object (normally the
// process): flock on "<name>.lock" in PastaExecucao(), or on Windows the named
// mutex itself. The system releases it when the process ends, however it ends.
class TInstanciaUnica {
 public:
  // nullptr when another process holds the lock (or it cannot be taken).
  static std::unique_ptr<TInstanciaUnica> Tomar(const std::string& nome);
  // Waits up to `ms` milliseconds for the lock to become free.
  static std::unique_ptr<TInstanciaUnica> TomarEsperando(const std::string& nome, int ms);
  ~TInstanciaUnica();
  TInstanciaUnica(const TInstanciaUnica&) = delete;
  TInstanciaUnica& operator=(const TInstanciaUnica&) = delete;

 private:
  explicit TInstanciaUnica(int fd) : FDescritor(fd) {}
  int FDescritor;
};

// The tracker's close event: an abstract-namespace Unix datagram socket named
// after the event, the user id and the runtime folder of PastaExecucao(); on
// Windows the named auto-reset event (Descritor() is its handle). The running tracker holds it and polls
// Descritor(); a newer tracker calls Sinalizar.
class TCanalFecho {
 public:
  static std::unique_ptr<TCanalFecho> Abrir(const std::string& nome);
  // Sends one datagram to the holder; false when nobody holds the channel.
  static bool Sinalizar(const std::string& nome);
  ~TCanalFecho();
  int Descritor() const { return FDescritor; }
  // Drains the socket; true when at least one signal had arrived.
  bool Sinalizado();
  TCanalFecho(const TCanalFecho&) = delete;
  TCanalFecho& operator=(const TCanalFecho&) = delete;

 private:
  explicit TCanalFecho(int fd) : FDescritor(fd) {}
  int FDescritor;
};

}  // namespace zelu

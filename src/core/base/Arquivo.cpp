#include "core/base/Arquivo.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/base/Log.h"

namespace zelu {

namespace {
TLeitorArquivo& Leitor() {
  static TLeitorArquivo leitor;
  return leitor;
}

constexpr std::string_view kSufixoTemp = ".tmp";
constexpr size_t kLetrasTemp = 6;  // mkstemp's XXXXXX
}  // namespace

void DefinirLeitorArquivo(TLeitorArquivo leitor) { Leitor() = std::move(leitor); }

int AbrirArquivoRegular(const std::string& caminho) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> LerArquivo(const std::string& caminho) {
  if (Leitor()) return Leitor()(caminho);
  int fd = AbrirArquivoRegular(caminho);
  if (fd < 0) return std::nullopt;
  std::string s;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return s;
}

std::string DestinoDaEscrita(const std::string& caminho) {
  std::string atual = caminho;
  for (int nivel = 0; nivel < 16; ++nivel) {
    char alvo[PATH_MAX];
    ssize_t n = ::readlink(atual.c_str(), alvo, sizeof alvo - 1);
    if (n < 0) return atual;  // not a link (or missing): written where named
    std::string t(alvo, static_cast<size_t>(n));
    if (t.empty()) return atual;
    if (t.front() != '/') {
      const size_t barra = atual.rfind('/');
      if (barra != std::string::npos) t = atual.substr(0, barra + 1) + t;
    }
    atual = std::move(t);
  }
  return atual;
}

bool EscreverArquivoAtomico(const std::string& caminho, std::string_view conteudo) {
  // Renaming over a link would replace the link by a plain file and cut the
  // user's synced copy off; the rename goes next to the file it points to.
  const std::string destino = DestinoDaEscrita(caminho);
  mode_t modo = 0644;
  struct stat antes {};
  if (::lstat(destino.c_str(), &antes) == 0) {
    // Only a regular file is replaced: renaming over a device, a FIFO or a
    // folder (or a link loop) would destroy something that is not ours.
    if (!S_ISREG(antes.st_mode)) {
      Logar("não gravei " + caminho + ": " + destino + " não é um arquivo comum");
      return false;
    }
    modo = antes.st_mode & 07777;
  }
  std::string modelo = destino + ".tmpXXXXXX";
  int fd = mkostemp(modelo.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const char* p = conteudo.data();
  size_t resta = conteudo.size();
  bool ok = true;
  while (resta > 0) {
    ssize_t n = write(fd, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    resta -= static_cast<size_t>(n);
  }
  // The mode is set before the rename, so the file never shows with mkstemp's 0600.
  if (ok && fchmod(fd, modo) != 0) ok = false;
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(modelo.c_str(), destino.c_str()) != 0) ok = false;
  if (!ok) std::remove(modelo.c_str());
  return ok;
}

int RemoverTemporarios(const std::string& pasta, std::initializer_list<std::string_view> nomes) {
  if (pasta.empty()) return 0;
  DIR* d = ::opendir(pasta.c_str());
  if (!d) return 0;
  int removidos = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string_view n(e->d_name);
    for (std::string_view nome : nomes) {
      if (nome.empty() || n.size() != nome.size() + kSufixoTemp.size() + kLetrasTemp) continue;
      if (n.substr(0, nome.size()) != nome || n.substr(nome.size(), kSufixoTemp.size()) != kSufixoTemp) continue;
      const std::string caminho = pasta + "/" + std::string(n);
      struct stat info {};
      if (::lstat(caminho.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(caminho.c_str()) == 0) ++removidos;
      break;
    }
  }
  ::closedir(d);
  return removidos;
}

}  // namespace zelu

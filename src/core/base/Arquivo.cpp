#include "base/Arquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zelu {

namespace {
TLeitorArquivo& Leitor() {
  static TLeitorArquivo leitor;
  return leitor;
}
}  // namespace

void DefinirLeitorArquivo(TLeitorArquivo leitor) { Leitor() = std::move(leitor); }

std::optional<std::string> LerArquivo(const std::string& caminho) {
  if (Leitor()) return Leitor()(caminho);
  std::ifstream f(caminho, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return std::move(s).str();
}

bool EscreverArquivoAtomico(const std::string& caminho, std::string_view conteudo) {
  std::string modelo = caminho + ".tmpXXXXXX";
  int fd = mkstemp(modelo.data());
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
  if (ok && fsync(fd) != 0) ok = false;
  // mkstemp makes the file 0600; user data files are normal 0644-style files.
  if (ok) fchmod(fd, 0644);
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(modelo.c_str(), caminho.c_str()) != 0) ok = false;
  if (!ok) std::remove(modelo.c_str());
  return ok;
}

}  // namespace zelu

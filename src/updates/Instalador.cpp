#include "updates/Instalador.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Sinais.h"

extern char** environ;

namespace zelu {
namespace {

[[noreturn]] void Falhar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

bool EscreverTudo(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

QString Sha1DoDescritor(int fd) {
  QCryptographicHash resumo(QCryptographicHash::Sha1);
  std::vector<char> bloco(65536);
  for (off_t pos = 0;;) {
    const ssize_t n = ::pread(fd, bloco.data(), bloco.size(), pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    if (n == 0) break;
    resumo.addData(QByteArrayView(bloco.data(), n));
    pos += n;
  }
  return QString::fromLatin1(resumo.result().toHex());
}

}  // namespace

TInstalador::TInstalador(const QString& caminho, const QString& resumo) : FCaminho(caminho) {
  const QByteArray nome = QFile::encodeName(caminho);
  const int origem = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (origem < 0) Falhar(QStringLiteral("Não foi possível ler o instalador %1.").arg(caminho));
  const int mem = ::memfd_create("Vopel-Setup.exe", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  bool ok = mem >= 0;
  std::vector<char> bloco(65536);
  while (ok) {
    const ssize_t n = ::read(origem, bloco.data(), bloco.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = EscreverTudo(mem, bloco.data(), static_cast<size_t>(n));
  }
  ::close(origem);
  // Sealed, the bytes can no longer change; the descriptor kept is read-only,
  // so nothing holds the copy open for writing when it is started.
  if (ok) ok = ::fcntl(mem, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
  if (ok) {
    FFd = ::open(("/proc/self/fd/" + std::to_string(mem)).c_str(), O_RDONLY | O_CLOEXEC);
    ok = FFd >= 0;
  }
  if (mem >= 0) ::close(mem);
  if (!ok) Falhar(QStringLiteral("Não foi possível ler o instalador %1.").arg(caminho));
  if (Sha1DoDescritor(FFd) != resumo) Falhar(QStringLiteral("O instalador mudou depois de conferido: %1").arg(caminho));
  char inicio[2] = {};
  FScript = ::pread(FFd, inicio, 2, 0) == 2 && inicio[0] == '#' && inicio[1] == '!';
}

TInstalador::~TInstalador() {
  if (FFd >= 0) ::close(FFd);
}

bool TInstalador::Iniciar(const QStringList& parametros, const QString& pasta) const {
  // Everything the children need is made before fork: after it only
  // async-signal-safe calls.
  std::vector<std::string> textos{QFile::encodeName(FCaminho).toStdString()};
  for (const QString& p : parametros) textos.push_back(p.toStdString());
  std::vector<char*> argv;
  for (auto& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);
  const std::string dir = QFile::encodeName(pasta).toStdString();
  int canal[2];
  if (::pipe2(canal, O_CLOEXEC) != 0) return false;
  const pid_t filho = ::fork();
  if (filho < 0) {
    ::close(canal[0]);
    ::close(canal[1]);
    return false;
  }
  if (filho == 0) {
    // Detached: a new session, and the grandchild is adopted by init.
    ::close(canal[0]);
    ::setsid();
    const pid_t neto = ::fork();
    if (neto != 0) ::_exit(neto < 0 ? 1 : 0);
    (void)!::chdir(dir.c_str());  // else it starts where we are
    if (FScript) ::fcntl(FFd, F_SETFD, 0);
    DevolverSinaisAoFilho();  // the installer can be ended as usual
    ::fexecve(FFd, argv.data(), environ);
    const int e = errno;
    (void)!::write(canal[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(canal[1]);
  int status = 0;
  while (::waitpid(filho, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when the exec went through.
  int e = 0;
  ssize_t n;
  while ((n = ::read(canal[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  ::close(canal[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

}  // namespace zelu

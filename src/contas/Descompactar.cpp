// TZelu::Descompactar: libzip, with every entry checked before anything is written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "contas/TPonteZip.h"
#include "contas/ZeluContas.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

struct TEntrada {
  zip_uint64_t indice;
  std::string caminho;  // relative, normalised, '/' separated
  bool pasta = false;
  bool link = false;
  std::string alvoLink;
  mode_t modo = 0;
  zip_uint64_t tamanho = 0;
};

[[noreturn]] void Falhar(const std::string& texto) { throw std::runtime_error(texto); }

// Lexical normalisation of a path inside the destination; false when it is
// absolute or climbs out of it.
bool Normalizar(std::string nome, std::string& saida) {
  for (char& c : nome)
    if (c == '\\') c = '/';  // archives made on Windows
  if (nome.empty() || nome[0] == '/' || (nome.size() >= 2 && nome[1] == ':')) return false;
  std::vector<std::string> partes;
  size_t i = 0;
  while (i <= nome.size()) {
    size_t j = nome.find('/', i);
    if (j == std::string::npos) j = nome.size();
    const std::string p = nome.substr(i, j - i);
    if (p == "..") {
      if (partes.empty()) return false;
      partes.pop_back();
    } else if (!p.empty() && p != ".") {
      partes.push_back(p);
    }
    i = j + 1;
  }
  saida.clear();
  for (const auto& p : partes) saida += (saida.empty() ? "" : "/") + p;
  return true;
}

std::string Pai(const std::string& caminho) {
  const auto b = caminho.rfind('/');
  return b == std::string::npos ? std::string() : caminho.substr(0, b);
}

std::string Folha(const std::string& caminho) {
  const auto b = caminho.rfind('/');
  return b == std::string::npos ? caminho : caminho.substr(b + 1);
}

std::string LerTudo(zip_t* z, zip_uint64_t indice, zip_uint64_t limite) {
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, indice, 0), &zip_fclose);
  if (!f) Falhar(std::string("Não foi possível ler o arquivo compactado: ") + zip_strerror(z));
  std::string s(limite, '\0');
  const zip_int64_t n = zip_fread(f.get(), s.data(), limite);
  if (n < 0) Falhar(std::string("Não foi possível ler o arquivo compactado: ") + zip_file_strerror(f.get()));
  s.resize(static_cast<size_t>(n));
  return s;
}

bool Dentro(const fs::path& raiz, const fs::path& p) {
  auto r = raiz.begin();
  auto q = p.begin();
  for (; r != raiz.end(); ++r, ++q)
    if (q == p.end() || *r != *q) return false;
  return true;
}

}  // namespace

void TZelu::Descompactar(const QString& zip, const QString& destino, const TProgresso& progresso) const {
  TPonteZip ponte(progresso, QFileInfo(zip).fileName().toStdString());
  const std::string arquivo = zip.toStdString();
  int erro = 0;
  std::unique_ptr<zip_t, void (*)(zip_t*)> z(zip_open(arquivo.c_str(), ZIP_RDONLY, &erro), &zip_discard);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, erro);
    const std::string motivo = zip_error_strerror(&e);
    zip_error_fini(&e);
    Falhar("Não foi possível abrir o arquivo compactado " + arquivo + ": " + motivo);
  }

  // Every entry is checked first: a hostile archive leaves nothing behind.
  std::vector<TEntrada> entradas;
  zip_uint64_t total = 0;
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      Falhar(std::string("Não foi possível ler o arquivo compactado: ") + zip_strerror(z.get()));
    TEntrada e;
    e.indice = static_cast<zip_uint64_t>(i);
    const std::string nome = st.name;
    if (!Normalizar(nome, e.caminho))
      Falhar("O arquivo compactado " + arquivo + " foi recusado: a entrada \"" + nome + "\" sai da pasta de destino.");
    e.pasta = !nome.empty() && (nome.back() == '/' || nome.back() == '\\');
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z.get(), e.indice, 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX)
      e.modo = static_cast<mode_t>(atributos >> 16);
    if (S_ISDIR(e.modo)) e.pasta = true;
    e.tamanho = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    if (S_ISLNK(e.modo)) {
      e.link = true;
      e.alvoLink = LerTudo(z.get(), e.indice, std::min<zip_uint64_t>(e.tamanho, 4096));
      std::string resolvido;
      const std::string base = Pai(e.caminho);
      if (e.alvoLink.empty() || e.alvoLink[0] == '/' ||
          !Normalizar((base.empty() ? "" : base + "/") + e.alvoLink, resolvido))
        Falhar("O arquivo compactado " + arquivo + " foi recusado: o atalho \"" + nome +
               "\" aponta para fora da pasta de destino.");
    }
    if (e.caminho.empty()) continue;  // "./" and the like
    if (!e.link && !e.pasta) total += e.tamanho;
    entradas.push_back(std::move(e));
  }

  std::error_code ec;
  const fs::path raizTexto = fs::path(destino.toStdString());
  fs::create_directories(raizTexto, ec);
  const fs::path raiz = fs::canonical(raizTexto, ec);
  if (ec) Falhar("Não foi possível criar a pasta " + raizTexto.string() + ": " + ec.message());

  zip_uint64_t feito = 0;
  int ultimo = -1;
  std::vector<char> bloco(65536);
  for (const TEntrada& e : entradas) {
    ponte.AoIniciarEntrada(Folha(e.caminho));
    const fs::path alvo = raiz / e.caminho;
    fs::create_directories(e.pasta ? alvo : alvo.parent_path(), ec);
    if (ec) Falhar("Não foi possível criar a pasta " + alvo.parent_path().string() + ": " + ec.message());
    // Links inside the archive may only lead inside; check where it really lands.
    const fs::path pai = fs::canonical(e.pasta ? alvo : alvo.parent_path(), ec);
    if (ec || !Dentro(raiz, pai))
      Falhar("O arquivo compactado " + arquivo + " foi recusado: a entrada \"" + e.caminho +
             "\" sai da pasta de destino.");
    if (e.pasta) continue;
    fs::remove(alvo, ec);  // never write through whatever was there
    if (e.link) {
      fs::create_symlink(e.alvoLink, alvo, ec);
      if (ec) Falhar("Não foi possível criar " + alvo.string() + ": " + ec.message());
      continue;
    }
    const mode_t modo = (e.modo & 0777) ? (e.modo & 0777) : 0644;
    const int fd = ::open(alvo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0) Falhar("Não foi possível criar " + alvo.string() + ": " + std::strerror(errno));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z.get(), e.indice, 0), &zip_fclose);
    if (!f) {
      ::close(fd);
      Falhar(std::string("Não foi possível ler o arquivo compactado: ") + zip_strerror(z.get()));
    }
    for (;;) {
      const zip_int64_t lidos = zip_fread(f.get(), bloco.data(), bloco.size());
      if (lidos < 0) {
        ::close(fd);
        Falhar("Não foi possível ler " + e.caminho + " do arquivo compactado: " + zip_file_strerror(f.get()));
      }
      if (lidos == 0) break;
      for (zip_int64_t escrito = 0; escrito < lidos;) {
        const ssize_t w = ::write(fd, bloco.data() + escrito, static_cast<size_t>(lidos - escrito));
        if (w < 0) {
          const std::string motivo = std::strerror(errno);
          ::close(fd);
          Falhar("Não foi possível gravar " + alvo.string() + ": " + motivo);
        }
        escrito += w;
      }
      feito += static_cast<zip_uint64_t>(lidos);
      const double pct = total ? 100.0 * static_cast<double>(feito) / static_cast<double>(total) : 100.0;
      if (static_cast<int>(pct) != ultimo) {
        ultimo = static_cast<int>(pct);
        ponte.AoProgredir(pct);
      }
    }
    if (::close(fd) != 0) Falhar("Não foi possível gravar " + alvo.string() + ": " + std::strerror(errno));
    ::chmod(alvo.c_str(), modo);  // the umask is not the archive's business
  }
  if (ultimo < 100) ponte.AoProgredir(100.0);
}

}  // namespace zelu

// The extraction behind TZelu::Descompactar: libzip. Every entry is placed on a model of the tree
// the archive makes (its own links followed as the system would follow them)
// before anything is written; the archive is then unpacked into a private
// folder and moved into place only when all of it came out.
#include "contas/Descompactar.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "contas/TPonteZip.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

using TPartes = std::vector<std::string>;

enum class TTipo { Pasta, Arquivo, Link };

// One entry, planned: where it lands (inside the destination, no link on the way).
struct TPlano {
  zip_uint64_t indice = 0;
  std::string nome;     // as the archive names it
  std::string caminho;  // resolved, '/' separated, relative
  TTipo tipo = TTipo::Arquivo;
  std::string alvoLink;
  mode_t modo = 0;
  zip_uint64_t tamanho = 0;
};

constexpr int kSaltosMaximos = 40;  // as the system's own limit on chained links
constexpr zip_uint64_t kRazaoAPartirDe = zip_uint64_t{1} << 20;
constexpr zip_uint64_t kAlvoMaximo = 4096;

[[noreturn]] void Falhar(const std::string& texto) { throw std::runtime_error(texto); }

// Splits at '/' (and '\\', for archives made on Windows), dropping empty and
// "." parts; ".." is kept for the resolver. False for an absolute name.
bool Partir(std::string nome, TPartes& partes) {
  for (char& c : nome)
    if (c == '\\') c = '/';
  partes.clear();
  if (!nome.empty() && nome[0] == '/') return false;
  if (nome.size() >= 2 && nome[1] == ':') return false;
  size_t i = 0;
  while (i <= nome.size()) {
    size_t j = nome.find('/', i);
    if (j == std::string::npos) j = nome.size();
    std::string p = nome.substr(i, j - i);
    if (!p.empty() && p != ".") partes.push_back(std::move(p));
    i = j + 1;
  }
  return true;
}

std::string Juntar(const TPartes& partes, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += (i ? "/" : "") + partes[i];
  return s;
}
std::string Juntar(const TPartes& partes) { return Juntar(partes, partes.size()); }

// The tree the archive has made so far, by resolved path.
class TArvore {
 public:
  // Resolves `partes` from the folder `base` the way the system would, through
  // the links made so far; false when it leaves the root or loops. The last
  // part is followed only when `seguirUltimo`.
  bool Resolver(const TPartes& partes, TPartes base, bool seguirUltimo, TPartes& saida, int& saltos) const {
    for (size_t i = 0; i < partes.size(); ++i) {
      const std::string& p = partes[i];
      if (p == "..") {
        if (base.empty()) return false;
        base.pop_back();
        continue;
      }
      base.push_back(p);
      const auto no = FNos.find(Juntar(base));
      if (no == FNos.end()) continue;
      const bool ultimo = i + 1 == partes.size();
      if (no->second.tipo == TTipo::Link && (!ultimo || seguirUltimo)) {
        if (++saltos > kSaltosMaximos) return false;
        base.pop_back();
        TPartes alvo, resolvido;
        if (!Partir(no->second.alvo, alvo) || !Resolver(alvo, base, true, resolvido, saltos)) return false;
        base = std::move(resolvido);
      } else if (no->second.tipo == TTipo::Arquivo && !ultimo) {
        return false;  // a file is not a folder
      }
    }
    saida = std::move(base);
    return true;
  }

  const TTipo* Tipo(const std::string& caminho) const {
    const auto no = FNos.find(caminho);
    return no == FNos.end() ? nullptr : &no->second.tipo;
  }

  // The parents of a resolved path become folders; false when one is a file.
  bool CriarPais(const TPartes& caminho) {
    for (size_t n = 1; n < caminho.size(); ++n) {
      auto [no, novo] = FNos.try_emplace(Juntar(caminho, n), TNo{TTipo::Pasta, {}});
      if (!novo && no->second.tipo != TTipo::Pasta) return false;
    }
    return true;
  }

  void Por(const std::string& caminho, TTipo tipo, std::string alvo = {}) {
    FNos[caminho] = TNo{tipo, std::move(alvo)};
  }

  template <typename F>
  void ParaCadaLink(F f) const {
    for (const auto& [caminho, no] : FNos)
      if (no.tipo == TTipo::Link) f(caminho, no.alvo);
  }

 private:
  struct TNo {
    TTipo tipo;
    std::string alvo;
  };
  std::map<std::string, TNo> FNos;
};

std::string ErroZip(zip_t* z) { return std::string("Não foi possível ler o arquivo compactado: ") + zip_strerror(z); }

std::string LerAlvo(zip_t* z, zip_uint64_t indice, zip_uint64_t tamanho) {
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, indice, 0), &zip_fclose);
  if (!f) Falhar(ErroZip(z));
  std::string s(tamanho, '\0');
  const zip_int64_t n = zip_fread(f.get(), s.data(), tamanho);
  if (n < 0) Falhar(std::string("Não foi possível ler o arquivo compactado: ") + zip_file_strerror(f.get()));
  s.resize(static_cast<size_t>(n));
  return s;
}

std::string Folha(const std::string& caminho) {
  const auto b = caminho.rfind('/');
  return b == std::string::npos ? caminho : caminho.substr(b + 1);
}

// Every entry checked and placed on the model; throws at the first refusal.
std::vector<TPlano> Planejar(zip_t* z, const std::string& arquivo, const TLimitesZip& limites) {
  const std::string recusa = "O arquivo compactado " + arquivo + " foi recusado: ";
  const zip_int64_t n = zip_get_num_entries(z, 0);
  if (n < 0) Falhar(ErroZip(z));
  if (static_cast<uint64_t>(n) > limites.entradas)
    Falhar(recusa + "tem mais de " + std::to_string(limites.entradas) + " entradas.");
  TArvore arvore;
  std::vector<TPlano> planos;
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) Falhar(ErroZip(z));
    TPlano e;
    e.indice = static_cast<zip_uint64_t>(i);
    e.nome = st.name;
    const std::string fora = recusa + "a entrada \"" + e.nome + "\" sai da pasta de destino.";
    TPartes partes;
    if (!Partir(e.nome, partes)) Falhar(fora);
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z, e.indice, 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX)
      e.modo = static_cast<mode_t>(atributos >> 16);
    const bool barra = !e.nome.empty() && (e.nome.back() == '/' || e.nome.back() == '\\');
    e.tipo = S_ISLNK(e.modo) ? TTipo::Link : (barra || S_ISDIR(e.modo)) ? TTipo::Pasta : TTipo::Arquivo;
    e.tamanho = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;

    if (e.tipo == TTipo::Arquivo) {
      const zip_uint64_t compactado = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
      if (e.tamanho > kRazaoAPartirDe && e.tamanho / std::max<zip_uint64_t>(compactado, 1) > limites.razao)
        Falhar(recusa + "a entrada \"" + e.nome + "\" se expande demais (" + std::to_string(e.tamanho) + " bytes de " +
               std::to_string(compactado) + " compactados).");
      total += e.tamanho;
      if (total > limites.total) Falhar(recusa + "o conteúdo passa de " + std::to_string(limites.total) + " bytes.");
    }
    if (e.tipo == TTipo::Link) {
      if (e.tamanho == 0 || e.tamanho > kAlvoMaximo) Falhar(recusa + "o atalho \"" + e.nome + "\" não é válido.");
      e.alvoLink = LerAlvo(z, e.indice, e.tamanho);
    }

    // Where it really lands: the folders on the way through the links so far.
    int saltos = 0;
    TPartes caminho;
    if (!arvore.Resolver(partes, {}, e.tipo == TTipo::Pasta, caminho, saltos)) Falhar(fora);
    if (caminho.empty()) {
      if (e.tipo == TTipo::Pasta) continue;  // "./" and the like
      Falhar(fora);
    }
    if (e.tipo != TTipo::Pasta && partes.back() == "..") Falhar(fora);
    e.caminho = Juntar(caminho);
    const TTipo* antes = arvore.Tipo(e.caminho);
    if (!arvore.CriarPais(caminho) || (antes && *antes == TTipo::Pasta && e.tipo != TTipo::Pasta) ||
        (antes && *antes != TTipo::Pasta && e.tipo == TTipo::Pasta))
      Falhar(recusa + "a entrada \"" + e.nome + "\" ocupa o lugar de outra.");
    arvore.Por(e.caminho, e.tipo, e.alvoLink);
    planos.push_back(std::move(e));
  }
  // With the whole tree known, no link may lead out of it, alone or chained.
  arvore.ParaCadaLink([&](const std::string& caminho, const std::string& alvo) {
    TPartes partes, base, resolvido;
    Partir(caminho, base);
    base.pop_back();
    int saltos = 0;
    if (!Partir(alvo, partes) || !arvore.Resolver(partes, base, true, resolvido, saltos))
      Falhar(recusa + "o atalho \"" + caminho + "\" aponta para fora da pasta de destino.");
  });
  return planos;
}

// The private folder the archive comes out in; removed with what is in it
// unless Entregar moved it all into place.
class TPastaTemporaria {
 public:
  explicit TPastaTemporaria(const fs::path& dentro) {
    std::string modelo = (dentro / ".descompactando-XXXXXX").string();
    if (!::mkdtemp(modelo.data()))
      Falhar("Não foi possível criar uma pasta em " + dentro.string() + ": " + std::strerror(errno));
    FCaminho = modelo;
  }
  ~TPastaTemporaria() {
    std::error_code ec;
    fs::remove_all(FCaminho, ec);  // links are removed, never followed
  }
  const fs::path& Caminho() const { return FCaminho; }

 private:
  fs::path FCaminho;
};

bool PastaDeVerdade(const fs::path& p) {
  struct stat s {};
  return ::lstat(p.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// Moves what came out into the destination: folders merge, files and links
// take the place of what had their name (a link there is replaced, never followed).
void Mover(const fs::path& de, const fs::path& para) {
  for (const auto& e : fs::directory_iterator(de)) {
    const fs::path alvo = para / e.path().filename();
    const bool pasta = e.is_directory() && !e.is_symlink();
    if (pasta && PastaDeVerdade(alvo)) {
      Mover(e.path(), alvo);
      continue;
    }
    if (PastaDeVerdade(alvo))
      Falhar("Não foi possível pôr " + alvo.string() + " no lugar: já existe uma pasta com esse nome.");
    if (pasta) ::unlink(alvo.c_str());  // a file or link where the folder goes
    if (::rename(e.path().c_str(), alvo.c_str()) != 0)
      Falhar("Não foi possível pôr " + alvo.string() + " no lugar: " + std::strerror(errno));
  }
}

void Gravar(zip_t* z, const TPlano& e, const fs::path& alvo, TPonteZip& ponte, uint64_t& feito, uint64_t total,
            int& ultimo, std::vector<char>& bloco) {
  const mode_t modo = (e.modo & 0777) ? (e.modo & 0777) : 0644;
  ::unlink(alvo.c_str());  // an entry repeated: the last one counts
  const int fd = ::open(alvo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) Falhar("Não foi possível criar " + e.caminho + ": " + std::strerror(errno));
  struct TFechar {
    int fd;
    ~TFechar() {
      if (fd >= 0) ::close(fd);
    }
  } guarda{fd};
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, e.indice, 0), &zip_fclose);
  if (!f) Falhar(ErroZip(z));
  uint64_t daEntrada = 0;
  for (;;) {
    const zip_int64_t lidos = zip_fread(f.get(), bloco.data(), bloco.size());
    if (lidos < 0) Falhar("Não foi possível ler " + e.nome + " do arquivo compactado: " + zip_file_strerror(f.get()));
    if (lidos == 0) break;
    daEntrada += static_cast<uint64_t>(lidos);
    // The sizes were checked against the limits; the data may not exceed them.
    if (daEntrada > e.tamanho)
      Falhar("O arquivo compactado foi recusado: a entrada \"" + e.nome + "\" tem mais dados do que diz.");
    for (zip_int64_t escrito = 0; escrito < lidos;) {
      const ssize_t w = ::write(fd, bloco.data() + escrito, static_cast<size_t>(lidos - escrito));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) Falhar("Não foi possível gravar " + e.caminho + ": " + std::strerror(errno));
      escrito += w;
    }
    feito += static_cast<uint64_t>(lidos);
    const double pct = total ? 100.0 * static_cast<double>(feito) / static_cast<double>(total) : 100.0;
    if (static_cast<int>(pct) != ultimo) {
      ultimo = static_cast<int>(pct);
      ponte.AoProgredir(pct);
    }
  }
  if (::fchmod(fd, modo) != 0 || ::close(fd) != 0) {
    guarda.fd = -1;
    Falhar("Não foi possível gravar " + e.caminho + ": " + std::strerror(errno));
  }
  guarda.fd = -1;
}

}  // namespace

void ExtrairZip(const std::string& arquivo, const std::string& destino, const TProgresso& progresso,
                const TLimitesZip& limites) {
  TPonteZip ponte(progresso, Folha(arquivo));
  int erro = 0;
  std::unique_ptr<zip_t, void (*)(zip_t*)> z(zip_open(arquivo.c_str(), ZIP_RDONLY, &erro), &zip_discard);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, erro);
    const std::string motivo = zip_error_strerror(&e);
    zip_error_fini(&e);
    Falhar("Não foi possível abrir o arquivo compactado " + arquivo + ": " + motivo);
  }
  const std::vector<TPlano> planos = Planejar(z.get(), arquivo, limites);
  uint64_t total = 0;
  for (const TPlano& e : planos)
    if (e.tipo == TTipo::Arquivo) total += e.tamanho;

  std::error_code ec;
  const fs::path raizTexto = fs::path(destino);
  fs::create_directories(raizTexto, ec);
  const fs::path raiz = fs::canonical(raizTexto, ec);
  if (ec) Falhar("Não foi possível criar a pasta " + raizTexto.string() + ": " + ec.message());

  TPastaTemporaria temporaria(raiz);
  uint64_t feito = 0;
  int ultimo = -1;
  std::vector<char> bloco(65536);
  for (const TPlano& e : planos) {
    ponte.AoIniciarEntrada(Folha(e.caminho));
    const fs::path alvo = temporaria.Caminho() / e.caminho;
    // Every folder on the way is one this extraction made, never a link.
    fs::create_directories(e.tipo == TTipo::Pasta ? alvo : alvo.parent_path(), ec);
    if (ec) Falhar("Não foi possível criar a pasta " + e.caminho + ": " + ec.message());
    if (e.tipo == TTipo::Pasta) continue;
    if (e.tipo == TTipo::Link) {
      ::unlink(alvo.c_str());
      if (::symlink(e.alvoLink.c_str(), alvo.c_str()) != 0)
        Falhar("Não foi possível criar " + e.caminho + ": " + std::strerror(errno));
      continue;
    }
    Gravar(z.get(), e, alvo, ponte, feito, total, ultimo, bloco);
  }
  Mover(temporaria.Caminho(), raiz);
  if (ultimo < 100) ponte.AoProgredir(100.0);
}

}  // namespace zelu

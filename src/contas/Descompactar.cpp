// The extraction behind TZelu::Descompactar: libzip. Every entry is placed on a model of the tree
// the archive makes (its own links followed as the system would follow them)
// before anything is written; the archive is then unpacked into a private
// folder and moved into place only when all of it came out. Paths are UTF-8
// throughout (wide on Windows).
#include "contas/Descompactar.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>
#include <string>
#include <vector>

#include "contas/TPonteZip.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

using TPartes = std::vector<std::string>;

enum class TTipo { Pasta, Arquivo, Link };

// The Unix file type bits an archive made on Unix carries.
constexpr uint32_t kTipoUnix = 0170000, kLinkUnix = 0120000, kPastaUnix = 0040000;

// One entry, planned: where it lands (inside the destination, no link on the way).
struct TPlano {
  zip_uint64_t indice = 0;
  std::string nome;     // as the archive names it
  std::string caminho;  // resolved, '/' separated, relative
  TTipo tipo = TTipo::Arquivo;
  std::string alvoLink;
  uint32_t modo = 0;
  zip_uint64_t tamanho = 0;
};

constexpr int kSaltosMaximos = 40;  // as the system's own limit on chained links
constexpr zip_uint64_t kRazaoAPartirDe = zip_uint64_t{1} << 20;
constexpr zip_uint64_t kAlvoMaximo = 4096;

[[noreturn]] void Falhar(const std::string& texto) { throw std::runtime_error(texto); }

fs::path Caminho(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string Texto(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// The last system error as text.
std::string ErroDoSistema() {
#ifdef _WIN32
  return std::system_category().message(static_cast<int>(GetLastError()));
#else
  return std::strerror(errno);
#endif
}

#ifdef _WIN32
// Windows refuses these names, or reads them as something else: a device
// ("NUL", "COM1.txt"), a stream of another file ("a:b"), or trims them.
bool NomeDoWindows(const std::string& parte) {
  if (parte.back() == '.' || parte.back() == ' ') return false;
  for (unsigned char c : parte)
    if (c < 0x20 || std::strchr("<>:\"|?*", c)) return false;
  std::string base = parte.substr(0, parte.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* d : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == d) return false;
  return !(base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '0' &&
           base[3] <= '9');
}
#endif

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
      e.modo = atributos >> 16;
    const bool barra = !e.nome.empty() && (e.nome.back() == '/' || e.nome.back() == '\\');
    const uint32_t tipoUnix = e.modo & kTipoUnix;
    e.tipo = tipoUnix == kLinkUnix                  ? TTipo::Link
             : (barra || tipoUnix == kPastaUnix) ? TTipo::Pasta
                                                    : TTipo::Arquivo;
#ifdef _WIN32
    for (const std::string& p : partes)
      if (p != ".." && !NomeDoWindows(p))
        Falhar(recusa + "a entrada \"" + e.nome + "\" tem um nome que o Windows não aceita.");
#endif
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
#ifdef _WIN32
    // Only an administrator (or developer mode) may make links on Windows.
    Falhar(recusa + "o atalho \"" + caminho + "\" não pode ser criado no Windows.");
#endif
  });
  return planos;
}

// The private folder the archive comes out in; removed with what is in it
// unless Entregar moved it all into place.
class TPastaTemporaria {
 public:
  explicit TPastaTemporaria(const fs::path& dentro) {
#ifdef _WIN32
    std::mt19937 g{std::random_device{}() ^ static_cast<unsigned>(GetCurrentProcessId())};
    for (int i = 0; i < 100 && FCaminho.empty(); ++i) {
      const fs::path p = dentro / (".descompactando-" + std::to_string(g()));
      if (CreateDirectoryW(p.c_str(), nullptr))
        FCaminho = p;
      else if (GetLastError() != ERROR_ALREADY_EXISTS)
        break;
    }
    if (FCaminho.empty()) Falhar("Não foi possível criar uma pasta em " + Texto(dentro) + ": " + ErroDoSistema());
#else
    std::string modelo = (dentro / ".descompactando-XXXXXX").string();
    if (!::mkdtemp(modelo.data()))
      Falhar("Não foi possível criar uma pasta em " + dentro.string() + ": " + std::strerror(errno));
    FCaminho = modelo;
#endif
  }
  ~TPastaTemporaria() {
    std::error_code ec;
    fs::remove_all(FCaminho, ec);  // links are removed, never followed
  }
  const fs::path& Caminho() const { return FCaminho; }

 private:
  fs::path FCaminho;
};

// A folder, not a link to one.
bool PastaDeVerdade(const fs::path& p) {
#ifdef _WIN32
  const DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT);
#else
  struct stat s {};
  return ::lstat(p.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
#endif
}

// Removes a file or link by its name, never what a link leads to.
void Apagar(const fs::path& p) {
#ifdef _WIN32
  if (!DeleteFileW(p.c_str())) RemoveDirectoryW(p.c_str());  // a link to a folder
#else
  ::unlink(p.c_str());
#endif
}

// Puts `de` in the place of `para`, replacing a file or link there.
bool Renomear(const fs::path& de, const fs::path& para) {
#ifdef _WIN32
  return MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
  return ::rename(de.c_str(), para.c_str()) == 0;
#endif
}

// Moves what came out into the destination: folders merge, files and links
// take the place of what had their name (a link there is replaced, never
// followed). What had the name is first put aside in `guardados`; when one
// move fails (on Windows a file in use cannot be replaced) the moves made are
// undone and what was there comes back.
class TMudanca {
 public:
  explicit TMudanca(const fs::path& guardados) : FGuardados(guardados) {}
  ~TMudanca() {
    if (!FConcluida) Desfazer();
  }
  TMudanca(const TMudanca&) = delete;
  TMudanca& operator=(const TMudanca&) = delete;

  void Mover(const fs::path& de, const fs::path& para) {
    std::vector<fs::directory_entry> entradas(fs::directory_iterator(de), fs::directory_iterator{});
    for (const auto& e : entradas) {
      const fs::path alvo = para / e.path().filename();
      const bool pasta = e.is_directory() && !e.is_symlink();
      if (pasta && PastaDeVerdade(alvo)) {
        Mover(e.path(), alvo);
        continue;
      }
      if (PastaDeVerdade(alvo))
        Falhar("Não foi possível pôr " + Texto(alvo) + " no lugar: já existe uma pasta com esse nome.");
      TPasso passo{e.path(), alvo, {}};
      std::error_code ec;
      if (fs::exists(fs::symlink_status(alvo, ec))) {
        passo.guardado = FGuardados / std::to_string(FPassos.size());
        if (!Renomear(alvo, passo.guardado))
          Falhar("Não foi possível pôr " + Texto(alvo) + " no lugar: " + ErroDoSistema());
      }
      if (!Renomear(e.path(), alvo)) {
        const std::string motivo = ErroDoSistema();
        if (!passo.guardado.empty()) Renomear(passo.guardado, alvo);
        Falhar("Não foi possível pôr " + Texto(alvo) + " no lugar: " + motivo);
      }
      FPassos.push_back(std::move(passo));
    }
  }

  void Concluir() { FConcluida = true; }

 private:
  struct TPasso {
    fs::path novo, alvo, guardado;  // guardado: empty when nothing had the name
  };

  void Desfazer() {
    for (auto p = FPassos.rbegin(); p != FPassos.rend(); ++p) {
      Renomear(p->alvo, p->novo);
      if (!p->guardado.empty()) Renomear(p->guardado, p->alvo);
    }
  }

  fs::path FGuardados;
  std::vector<TPasso> FPassos;
  bool FConcluida = false;
};

// A file this extraction creates: never one that was there, never through a link.
class TArquivoNovo {
 public:
  TArquivoNovo(const fs::path& alvo, const std::string& nome) : FNome(nome) {
    Apagar(alvo);  // an entry repeated: the last one counts
#ifdef _WIN32
    FH = CreateFileW(alvo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (FH == INVALID_HANDLE_VALUE) Falhar("Não foi possível criar " + nome + ": " + ErroDoSistema());
#else
    FFd = ::open(alvo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (FFd < 0) Falhar("Não foi possível criar " + nome + ": " + ErroDoSistema());
#endif
  }
  ~TArquivoNovo() {
#ifdef _WIN32
    if (FH != INVALID_HANDLE_VALUE) CloseHandle(FH);
#else
    if (FFd >= 0) ::close(FFd);
#endif
  }
  TArquivoNovo(const TArquivoNovo&) = delete;
  TArquivoNovo& operator=(const TArquivoNovo&) = delete;

  void Escrever(const char* dados, size_t n) {
    while (n > 0) {
#ifdef _WIN32
      DWORD w = 0;
      const DWORD pedido = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
      if (!WriteFile(FH, dados, pedido, &w, nullptr) || w == 0)
        Falhar("Não foi possível gravar " + FNome + ": " + ErroDoSistema());
#else
      const ssize_t w = ::write(FFd, dados, n);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) Falhar("Não foi possível gravar " + FNome + ": " + ErroDoSistema());
#endif
      dados += w;
      n -= static_cast<size_t>(w);
    }
  }

  // Closes with the entry's permissions (Windows keeps none of them).
  void Fechar([[maybe_unused]] uint32_t modo) {
#ifdef _WIN32
    const bool ok = CloseHandle(FH);
    FH = INVALID_HANDLE_VALUE;
#else
    const bool ok = ::fchmod(FFd, static_cast<mode_t>(modo)) == 0 && ::close(FFd) == 0;
    FFd = -1;
#endif
    if (!ok) Falhar("Não foi possível gravar " + FNome + ": " + ErroDoSistema());
  }

 private:
  std::string FNome;
#ifdef _WIN32
  HANDLE FH = INVALID_HANDLE_VALUE;
#else
  int FFd = -1;
#endif
};

void Gravar(zip_t* z, const TPlano& e, const fs::path& alvo, TPonteZip& ponte, uint64_t& feito, uint64_t total,
            int& ultimo, std::vector<char>& bloco) {
  TArquivoNovo arquivo(alvo, e.caminho);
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
    arquivo.Escrever(bloco.data(), static_cast<size_t>(lidos));
    feito += static_cast<uint64_t>(lidos);
    const double pct = total ? 100.0 * static_cast<double>(feito) / static_cast<double>(total) : 100.0;
    if (static_cast<int>(pct) != ultimo) {
      ultimo = static_cast<int>(pct);
      ponte.AoProgredir(pct);
    }
  }
  arquivo.Fechar((e.modo & 0777) ? (e.modo & 0777) : 0644);
}

}  // namespace

void ExtrairZip(const std::string& arquivo, const std::string& destino, const TProgresso& progresso,
                const TLimitesZip& limites) {
  TPonteZip ponte(progresso, Folha(arquivo));
  std::unique_ptr<zip_t, void (*)(zip_t*)> z(nullptr, &zip_discard);
  zip_error_t falha;
#ifdef _WIN32
  zip_error_init(&falha);
  if (zip_source_t* fonte = zip_source_win32w_create(Caminho(arquivo).c_str(), 0, -1, &falha)) {
    z.reset(zip_open_from_source(fonte, ZIP_RDONLY, &falha));
    if (!z) zip_source_free(fonte);
  }
#else
  int erro = 0;
  z.reset(zip_open(arquivo.c_str(), ZIP_RDONLY, &erro));
  zip_error_init_with_code(&falha, erro);
#endif
  if (!z) {
    const std::string motivo = zip_error_strerror(&falha);
    zip_error_fini(&falha);
    Falhar("Não foi possível abrir o arquivo compactado " + arquivo + ": " + motivo);
  }
  zip_error_fini(&falha);
  const std::vector<TPlano> planos = Planejar(z.get(), arquivo, limites);
  uint64_t total = 0;
  for (const TPlano& e : planos)
    if (e.tipo == TTipo::Arquivo) total += e.tamanho;

  std::error_code ec;
  const fs::path raizTexto = Caminho(destino);
  fs::create_directories(raizTexto, ec);
  const fs::path raiz = fs::canonical(raizTexto, ec);
  if (ec) Falhar("Não foi possível criar a pasta " + destino + ": " + ec.message());

  TPastaTemporaria temporaria(raiz);
  uint64_t feito = 0;
  int ultimo = -1;
  std::vector<char> bloco(65536);
  for (const TPlano& e : planos) {
    ponte.AoIniciarEntrada(Folha(e.caminho));
    const fs::path alvo = temporaria.Caminho() / Caminho(e.caminho);
    // Every folder on the way is one this extraction made, never a link.
    fs::create_directories(e.tipo == TTipo::Pasta ? alvo : alvo.parent_path(), ec);
    if (ec) Falhar("Não foi possível criar a pasta " + e.caminho + ": " + ec.message());
    if (e.tipo == TTipo::Pasta) continue;
#ifndef _WIN32
    if (e.tipo == TTipo::Link) {
      ::unlink(alvo.c_str());
      if (::symlink(e.alvoLink.c_str(), alvo.c_str()) != 0)
        Falhar("Não foi possível criar " + e.caminho + ": " + std::strerror(errno));
      continue;
    }
#endif
    Gravar(z.get(), e, alvo, ponte, feito, total, ultimo, bloco);
  }
  TPastaTemporaria guardados(raiz);  // removed with what it holds once all is in place
  TMudanca mudanca(guardados.Caminho());
  mudanca.Mover(temporaria.Caminho(), raiz);
  mudanca.Concluir();
  if (ultimo < 100) ponte.AoProgredir(100.0);
}

}  // namespace zelu

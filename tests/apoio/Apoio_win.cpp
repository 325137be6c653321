// The test helpers on Windows (run under wine here): the same contract as the
// POSIX file beside this one.
#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include "Apoio.h"

namespace zelu::teste {

namespace {

// The first call only measures, the second fills. The length is passed explicitly, so no
// terminator is counted in n. An empty string returns early because the conversion call treats a
// length of zero as an error.
std::wstring Largo(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// The static initialiser runs WSAStartup once per process, at the first socket. Its result isn't
// acted on here: if it failed, the socket call in SocketEm fails too.
void IniciarWinsock() {
  static const bool pronto = [] {
    WSADATA d;
    return WSAStartup(MAKEWORD(2, 2), &d) == 0;
  }();
  (void)pronto;
}

// Returns a bound loopback socket that the caller must close, or INVALID_SOCKET when creating or
// binding fails.
SOCKET SocketEm(uint16_t porta, uint16_t* obtida) {
  IniciarWinsock();
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) return INVALID_SOCKET;
  // Without this a socket of another process bound with SO_REUSEADDR could
  // share the port: Windows hands the port out exclusively only when asked.
  BOOL sim = TRUE;
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&sim), sizeof sim);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(porta);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  // With port 0 the system picks the number at bind, so it's read back from the socket; for
  // another port this returns the same number.
  int t = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &t);
  if (obtida) *obtida = ntohs(a.sin_port);
  return s;
}

// One lock file per port handed out, held open without sharing for the life
// of the process, so test processes side by side never get the same port.
std::vector<HANDLE>& TravasDePorta() {
  // The handles stay open here until the process ends, when the system closes them and so frees
  // the ports for other tests.
  static std::vector<HANDLE> travas;
  return travas;
}

// The lock is the open handle, not the file: share mode 0 makes a second open fail, even from this
// same process. OPEN_ALWAYS accepts a file left by an earlier run.
HANDLE TravarPorta(const std::wstring& pasta, int porta) {
  const std::wstring nome = pasta + L"\\" + std::to_wstring(porta);
  return CreateFileW(nome.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// argv quoted the way the C runtime splits it again.
std::wstring Citar(const std::wstring& a) {
  // An empty argument must still be quoted, or it would vanish from the command line. Backslashes
  // alone need no quoting.
  if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
  std::wstring r = L"\"";
  size_t barras = 0;
  for (wchar_t c : a) {
    if (c == L'\\') {
      ++barras;
      continue;
    }
    // Backslashes are special only in front of a quote. There they are doubled and one more
    // escapes the quote: one backslash and a quote become three backslashes and a quote. Before
    // other characters the count is written unchanged.
    if (c == L'"')
      r.append(barras * 2 + 1, L'\\');
    else
      r.append(barras, L'\\');
    barras = 0;
    r += c;
  }
  // Trailing backslashes now stand before the closing quote, so they are doubled; otherwise the
  // last one would escape it.
  r.append(barras * 2, L'\\');
  return r + L"\"";
}

}  // namespace

TPastaTemp::TPastaTemp() {
  std::error_code e;
  const auto base = std::filesystem::temp_directory_path(e);
  // Mixing in the process ID keeps the names of parallel processes apart even if random_device
  // gave them the same value.
  std::mt19937 g{std::random_device{}() ^ static_cast<unsigned>(GetCurrentProcessId())};
  for (int i = 0; i < 100; ++i) {
    auto p = base / ("zelu-teste-" + std::to_string(g()));
    // create_directory returns false for a folder that already exists, so a name collision just
    // tries the next number.
    if (std::filesystem::create_directory(p, e)) {
      FCaminho = Utf8(p.wstring());
      return;
    }
  }
  throw std::runtime_error("create_directory");
}

// The error_code overload keeps the destructor from throwing; what can't be removed stays behind.
TPastaTemp::~TPastaTemp() {
  std::error_code e;
  std::filesystem::remove_all(std::filesystem::path(Largo(FCaminho)), e);
}

uint16_t PortasLivres(int quantas) {
  std::error_code e;
  const auto pasta = std::filesystem::temp_directory_path(e) / "zelu-teste-portas";
  std::filesystem::create_directories(pasta, e);
  // Below the system's range for port 0 (49152 and up).
  const int de = 20000, ate = 49151;
  // Limits the first port so that the whole block fits. For 13 ports it is 29139, so the highest
  // base is 49138 and its last port 49150.
  const int largura = ate - de + 1 - quantas;
  if (quantas < 1 || largura <= 0) throw std::runtime_error("no free port range");
  // The multiplication, which wraps at 32 bits, spreads nearby process IDs over the range so
  // parallel tests rarely probe the same ports. Process 100 asking for one port gets offset 25476
  // and starts at 45476.
  int inicio =
      static_cast<int>((static_cast<unsigned>(GetCurrentProcessId()) * 2654435761u) % static_cast<unsigned>(largura));
  for (int passo = 0; passo < largura; passo += quantas) {
    const int base = de + (inicio + passo) % largura;
    std::vector<HANDLE> travas;
    bool livres = true;
    for (int d = 0; d < quantas && livres; ++d) {
      // The lock comes before the bind, so two test processes never probe one port together. The
      // bind then finds ports held by programs that take no lock. The probe socket is closed at
      // once, leaving the port for the caller to bind.
      HANDLE h = TravarPorta(pasta.wstring(), base + d);
      SOCKET s = h != INVALID_HANDLE_VALUE ? SocketEm(static_cast<uint16_t>(base + d), nullptr) : INVALID_SOCKET;
      if (s != INVALID_SOCKET) closesocket(s);
      if (h != INVALID_HANDLE_VALUE) travas.push_back(h);
      livres = h != INVALID_HANDLE_VALUE && s != INVALID_SOCKET;
    }
    if (livres) {
      TravasDePorta().insert(TravasDePorta().end(), travas.begin(), travas.end());
      return static_cast<uint16_t>(base);
    }
    // One busy port rejects the block; the locks already taken for it are released before the next
    // block is tried.
    for (HANDLE h : travas) CloseHandle(h);
  }
  throw std::runtime_error("no free port range");
}

uint16_t PortaLivre(bool pares) { return PortasLivres(pares ? 2 : 1); }

TSocketUdp::TSocketUdp(uint16_t porta) {
  SOCKET s = SocketEm(porta, &FPorta);
  if (s == INVALID_SOCKET) throw std::runtime_error("bind 127.0.0.1:" + std::to_string(porta));
  FSocket = static_cast<int>(s);
}

TSocketUdp::~TSocketUdp() {
  if (FSocket >= 0) closesocket(static_cast<SOCKET>(FSocket));
}

void TSocketUdp::EnviarPara(uint16_t porta, std::string_view msg) const {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(porta);
  sendto(static_cast<SOCKET>(FSocket), msg.data(), static_cast<int>(msg.size()), 0, reinterpret_cast<sockaddr*>(&a),
         sizeof a);
}

// A time-out and a failed poll or receive all give nullopt, while an empty datagram gives an empty
// string. The buffer exceeds the largest UDP payload over IPv4, so no message is cut.
std::optional<std::string> TSocketUdp::Receber(std::chrono::milliseconds espera) const {
  WSAPOLLFD p{static_cast<SOCKET>(FSocket), POLLRDNORM, 0};
  if (WSAPoll(&p, 1, static_cast<int>(espera.count())) <= 0) return std::nullopt;
  std::string buf(65536, '\0');
  int n = recv(static_cast<SOCKET>(FSocket), buf.data(), static_cast<int>(buf.size()), 0);
  if (n < 0) return std::nullopt;
  buf.resize(static_cast<size_t>(n));
  return buf;
}

std::optional<std::string> TSocketUdp::EsperarPrefixo(std::string_view prefixo, std::chrono::milliseconds espera,
                                                      std::vector<std::string>* outros) const {
  // The deadline is fixed once, so unrelated datagrams don't lengthen the wait; each round waits
  // only for the time left.
  auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    auto agora = std::chrono::steady_clock::now();
    if (agora >= limite) return std::nullopt;
    auto m = Receber(std::chrono::duration_cast<std::chrono::milliseconds>(limite - agora));
    if (!m) return std::nullopt;
    if (m->compare(0, prefixo.size(), prefixo) == 0) return m;
    if (outros) outros->push_back(*m);
  }
}

TProcessoFilho::TProcessoFilho(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente,
                               const TArquivosPadrao& arquivos) {
  if (argv.empty()) throw std::runtime_error("argv");
  std::wstring linha;
  for (const auto& a : argv) linha += (linha.empty() ? L"" : L" ") + Citar(Largo(a));
  // The environment block: ours, with the additions replacing same-named entries.
  std::vector<std::wstring> amb;
  if (wchar_t* bloco = GetEnvironmentStringsW()) {
    for (wchar_t* p = bloco; *p; p += wcslen(p) + 1) amb.emplace_back(p);
    FreeEnvironmentStringsW(bloco);
  }
  for (const auto& s8 : ambiente) {
    const std::wstring s = Largo(s8);
    // The name keeps its '=', so replacing PATH= leaves PATHEXT= alone. Additions must have the
    // form NAME=value. Case is ignored, as Windows does for variable names, and a later addition
    // replaces an earlier one.
    const std::wstring nome = s.substr(0, s.find(L'=') + 1);
    std::erase_if(amb, [&](const std::wstring& x) { return _wcsnicmp(x.c_str(), nome.c_str(), nome.size()) == 0; });
    amb.push_back(s);
  }
  std::wstring bloco;
  for (const auto& s : amb) bloco += s + L'\0';
  // The block is a run of null-terminated strings closed by one more null.
  bloco += L'\0';
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // Only these two handles are made inheritable, and only for this start.
  SECURITY_ATTRIBUTES herdavel{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto abrir = [&](const std::string& caminho, DWORD acesso, DWORD criacao) {
    if (caminho.empty()) return INVALID_HANDLE_VALUE;
    // Sharing for read and write lets the test open the output file while the child is still
    // writing it.
    HANDLE h = CreateFileW(Largo(caminho).c_str(), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, &herdavel, criacao,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateFile " + caminho);
    return h;
  };
  HANDLE entrada = abrir(arquivos.entrada, GENERIC_READ, OPEN_EXISTING);
  HANDLE saida = abrir(arquivos.saida, GENERIC_WRITE, CREATE_ALWAYS);
  // STARTF_USESTDHANDLES replaces all three streams together, so those without a file are filled
  // with this process's own handles.
  const bool redirigir = entrada != INVALID_HANDLE_VALUE || saida != INVALID_HANDLE_VALUE;
  if (redirigir) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = entrada != INVALID_HANDLE_VALUE ? entrada : GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = saida != INVALID_HANDLE_VALUE ? saida : GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, hence the mutable buffer. Handles are
  // inherited only when a stream is redirected.
  const BOOL ok = CreateProcessW(Largo(argv[0]).c_str(), linha.data(), nullptr, nullptr, redirigir ? TRUE : FALSE,
                                 CREATE_UNICODE_ENVIRONMENT, bloco.data(), nullptr, &si, &pi);
  if (entrada != INVALID_HANDLE_VALUE) CloseHandle(entrada);
  if (saida != INVALID_HANDLE_VALUE) CloseHandle(saida);
  if (!ok) throw std::runtime_error("CreateProcess " + argv[0]);
  CloseHandle(pi.hThread);
  // The open process handle keeps the exit code readable and the process ID from being reused
  // until the destructor closes it.
  FProcesso = pi.hProcess;
  FPid = static_cast<pid_t>(pi.dwProcessId);
}

TProcessoFilho::~TProcessoFilho() {
  if (FProcesso) {
    if (!FStatus) {
      // 137 is 128 + 9, the status a SIGKILL gives on POSIX. Termination is asynchronous, so the
      // wait lets the child release its files before a temporary folder is removed.
      TerminateProcess(FProcesso, 137);
      WaitForSingleObject(FProcesso, 5000);
    }
    CloseHandle(FProcesso);
  }
}

std::optional<int> TProcessoFilho::Esperar(std::chrono::milliseconds espera) {
  // Once the exit code has been seen it is kept, so later calls answer without waiting.
  if (FStatus) return FStatus;
  if (WaitForSingleObject(FProcesso, static_cast<DWORD>(espera.count())) != WAIT_OBJECT_0) return std::nullopt;
  DWORD codigo = 0;
  GetExitCodeProcess(FProcesso, &codigo);
  FStatus = static_cast<int>(codigo);
  return FStatus;
}

bool TProcessoFilho::Rodando() { return !Esperar(std::chrono::milliseconds(0)); }

// Windows has no polite signal for a program without a console: it is ended.
void TProcessoFilho::Terminar() {
  if (!Rodando()) return;
  // 143 is 128 + 15, the SIGTERM status. The wait that follows stores it in FStatus, so the
  // destructor doesn't end the process again.
  TerminateProcess(FProcesso, 143);
  Esperar(std::chrono::seconds(2));
}

void AplicarAmbienteDoTeste(const char* linhas) {
  std::string t = linhas ? linhas : "";
  size_t pos = 0;
  while (pos < t.size()) {
    size_t fim = t.find('\n', pos);
    if (fim == std::string::npos) fim = t.size();
    std::string linha = t.substr(pos, fim - pos);
    pos = fim + 1;
    size_t igual = linha.find('=');
    // Only the first '=' splits, so "A=b=c" sets A to "b=c". Lines with no '=' or no name are
    // skipped.
    if (igual == std::string::npos || igual == 0) continue;
    const std::wstring nome = Largo(linha.substr(0, igual));
    if (_wgetenv(nome.c_str())) continue;
    _wputenv_s(nome.c_str(), Largo(linha.substr(igual + 1)).c_str());
  }
}

std::string Binario(const std::string& nome) { return std::string(ZELU_BUILD_DIR) + "/" + nome + ".exe"; }

// ZeluPet.exe has every mode linked in: the program alone is the whole copy.
void CopiarPrograma(const std::string& pasta) {
  // copy_file throws if the folder already holds a ZeluPet.exe.
  std::filesystem::copy_file(std::filesystem::path(Largo(Binario("ZeluPet"))),
                             std::filesystem::path(Largo(pasta)) / L"ZeluPet.exe");
}

std::string ProgramaLinux(const std::string& caminho) {
  std::string r = "Z:" + caminho;
  for (char& c : r)
    if (c == '/') c = '\\';
  return r;
}

std::string NomeLinux(const std::string& caminho) {
  using TNomeUnix = char* (*)(const wchar_t*);
  // Only wine's kernel32 exports this function; on real Windows the lookup gives null and the call
  // below throws.
  static const auto nomeUnix = reinterpret_cast<TNomeUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (!nomeUnix) throw std::runtime_error("um programa Linux só é iniciado sob o wine");
  char* unix = nomeUnix(Largo(caminho).c_str());
  if (!unix) throw std::runtime_error("sem nome Linux para " + caminho);
  std::string r = unix;
  // The name was allocated on the process heap, so it is copied first and then freed there.
  HeapFree(GetProcessHeap(), 0, unix);
  return r;
}

double CpuDoProcesso(pid_t pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!h) return 0;
  FILETIME criado, fim, nucleo, usuario;
  double s = 0;
  if (GetProcessTimes(h, &criado, &fim, &nucleo, &usuario)) {
    // FILETIME counts 100 ns units in two 32-bit halves: a low half of 15000000 with a zero high
    // half is 1.5 s. A process that can't be opened or queried counts as 0.
    auto seg = [](FILETIME f) { return ((uint64_t(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e7; };
    s = seg(nucleo) + seg(usuario);
  }
  CloseHandle(h);
  return s;
}

}  // namespace zelu::teste

// The pet's system layer on Windows. The console is read by a thread of its
// own (a console handle cannot wait beside sockets) and handed to the loop
// through a loopback socket, so the loop and the window's socket notifiers
// wait on it as on the POSIX console.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <shellapi.h>

#include "Sistema.h"
#include "platform/ApoioWin.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace zelu::pet {
namespace {

std::atomic<bool> gParar{false};

BOOL WINAPI AoEventoDoConsole(DWORD evento) {
  gParar = true;
  // Closing the console ends the process when this returns: the loop gets
  // a moment to log its end first.
  if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT) Sleep(500);
  return TRUE;
}

SOCKET Nativo(int s) { return static_cast<SOCKET>(static_cast<unsigned>(s)); }

// Reads the console (wide characters, made UTF-8) or a pipe (bytes as they
// come) and sends each piece; an empty datagram says the input ended.
void LerEntrada(SOCKET escritor) {
  HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
  DWORD modo = 0;
  const bool console = entrada && entrada != INVALID_HANDLE_VALUE && GetConsoleMode(entrada, &modo);
  for (;;) {
    std::string pedaco;
    if (console) {
      wchar_t buf[1024];
      DWORD n = 0;
      if (!ReadConsoleW(entrada, buf, 1024, &n, nullptr) || n == 0) break;
      pedaco = win::Utf8(std::wstring(buf, n));
    } else {
      char buf[4096];
      DWORD n = 0;
      if (!entrada || !ReadFile(entrada, buf, sizeof buf, &n, nullptr) || n == 0) break;
      pedaco.assign(buf, n);
    }
    // At most the loop's buffer per datagram.
    for (size_t i = 0; i < pedaco.size(); i += 4096) {
      const std::string parte = pedaco.substr(i, 4096);
      send(escritor, parte.data(), static_cast<int>(parte.size()), 0);
    }
  }
  send(escritor, "", 0, 0);
}

int AbrirConsole() {
  SOCKET leitor, escritor;
  if (!win::ParDeAviso(leitor, escritor)) return -1;
  std::thread(LerEntrada, escritor).detach();
  return static_cast<int>(leitor);
}

}  // namespace

void PrepararProcesso() {
  // What is not written as wide characters (the usage text) is UTF-8 too.
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

bool ParadaPedida() { return gParar; }

std::vector<std::string> Argumentos(int, char**) {
  int n = 0;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  std::vector<std::string> r;
  for (int i = 1; w && i < n; ++i) r.push_back(win::Utf8(w[i]));
  LocalFree(w);
  return r;
}

uint32_t PidProprio() { return static_cast<uint32_t>(GetCurrentProcessId()); }

std::string ProgramaPadrao() {
  std::wstring eu(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, eu.data(), static_cast<DWORD>(eu.size()));
    if (n == 0) return "ZeluPet.exe";
    if (n < eu.size()) {
      eu.resize(n);
      break;
    }
    eu.resize(eu.size() * 2);
  }
  const auto p = std::filesystem::path(eu).parent_path() / L"ZeluPet.exe";
  return win::Utf8(p.wstring());
}

bool TemTela() { return true; }

int DescritorDoConsole() {
  static const int console = AbrirConsole();
  return console;
}

size_t LerDoConsole(char* buf, size_t tamanho) {
  const int s = DescritorDoConsole();
  if (s < 0) return 0;
  const int n = recv(Nativo(s), buf, static_cast<int>(tamanho), 0);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

void EscreverLinha(const std::string& linha) {
  HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD modo = 0;
  if (saida && saida != INVALID_HANDLE_VALUE && GetConsoleMode(saida, &modo)) {
    const std::wstring w = win::Largo(linha + "\n");
    DWORD escritos = 0;
    WriteConsoleW(saida, w.data(), static_cast<DWORD>(w.size()), &escritos, nullptr);
    return;
  }
  std::fputs((linha + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int Esperar(const std::vector<int>& descritores, int ms, std::vector<bool>& prontos) {
  prontos.assign(descritores.size(), false);
  if (descritores.empty()) {
    Sleep(static_cast<DWORD>(ms));
    return 0;
  }
  std::vector<WSAPOLLFD> fds;
  for (int d : descritores) fds.push_back({Nativo(d), POLLRDNORM, 0});
  const int n = WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), ms);
  if (n < 0) return -1;
  for (size_t i = 0; i < fds.size(); ++i) prontos[i] = (fds[i].revents & (POLLRDNORM | POLLHUP | POLLERR)) != 0;
  return n;
}

TFilhos::~TFilhos() {
  for (auto& [pid, h] : FVivos) CloseHandle(h);
}

uint32_t TFilhos::Iniciar(const std::vector<std::string>& argv, std::string& erro) {
  std::wstring linha = win::LinhaDeComando(argv);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(win::Largo(argv[0]).c_str(), linha.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      nullptr, nullptr, &si, &pi)) {
    erro = "erro " + std::to_string(GetLastError()) + " do Windows";
    return 0;
  }
  CloseHandle(pi.hThread);
  FVivos[pi.dwProcessId] = pi.hProcess;
  return pi.dwProcessId;
}

namespace {

struct TFechamento {
  DWORD pid;
  int janelas = 0;
};

BOOL CALLBACK FecharJanela(HWND h, LPARAM p) {
  auto* f = reinterpret_cast<TFechamento*>(p);
  DWORD dono = 0;
  GetWindowThreadProcessId(h, &dono);
  if (dono == f->pid && IsWindowVisible(h) && !GetWindow(h, GW_OWNER)) {
    PostMessageW(h, WM_CLOSE, 0, 0);
    ++f->janelas;
  }
  return TRUE;
}

}  // namespace

// A window program is asked to close by its windows; one that shows none
// has no other polite way in, and is ended.
void TFilhos::PedirFim(uint32_t pid) {
  auto it = FVivos.find(pid);
  if (it == FVivos.end()) return;
  TFechamento f{pid};
  EnumWindows(FecharJanela, reinterpret_cast<LPARAM>(&f));
  if (f.janelas == 0) TerminateProcess(it->second, 1);
}

std::vector<std::pair<uint32_t, std::string>> TFilhos::Colher() {
  std::vector<std::pair<uint32_t, std::string>> r;
  for (auto it = FVivos.begin(); it != FVivos.end();) {
    if (WaitForSingleObject(it->second, 0) != WAIT_OBJECT_0) {
      ++it;
      continue;
    }
    DWORD codigo = 0;
    GetExitCodeProcess(it->second, &codigo);
    CloseHandle(it->second);
    r.emplace_back(it->first, "status " + std::to_string(codigo));
    it = FVivos.erase(it);
  }
  return r;
}

}  // namespace zelu::pet

// The engine on Windows: only the embedded engine the bills tool downloads
// into its folder. Its client, fbclient.dll, is loaded from there by full
// path before Qt's Firebird driver, whose own import of fbclient.dll then
// resolves to that module.
#include "contas/db/TMotorBanco.h"

#include <windows.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "contas/db/FuncoesCliente.h"
#include "core/base/Arquivo.h"
#include "platform/ApoioWin.h"
#include "platform/Pastas.h"

namespace zelu {

namespace fs = std::filesystem;

namespace {

TMotorBanco::TOrigem gEscolhida = TMotorBanco::TOrigem::Nenhuma;
std::string gPastaEscolhida;
std::mutex gTrava;

bool Existe(const std::string& caminho) {
  std::error_code e;
  return fs::is_regular_file(CaminhoNativo(caminho), e);
}

std::string Nativo(std::string caminho) {
  for (char& c : caminho)
    if (c == '/') c = '\\';
  return caminho;
}

std::string PastaMotor() { return PastaExecucao() + "\\firebird"; }

std::string TextoDoSistema(DWORD erro) {
  wchar_t* buf = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, erro, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::wstring w = n && buf ? std::wstring(buf, n) : std::wstring();
  if (buf) LocalFree(buf);
  while (!w.empty() && (w.back() == L'\r' || w.back() == L'\n' || w.back() == L' ' || w.back() == L'.')) w.pop_back();
  return win::Utf8(w);
}

// Why LoadLibrary refused the client, in the user's words.
std::string MotivoDaFalha(DWORD erro) {
  std::string motivo;
  switch (erro) {
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT: motivo = "o arquivo não é uma biblioteca válida do Windows de 64 bits"; break;
    case ERROR_MOD_NOT_FOUND: motivo = "falta uma biblioteca de que ele precisa"; break;
    case ERROR_PROC_NOT_FOUND: motivo = "uma biblioteca de que ele precisa não tem as funções esperadas"; break;
    case ERROR_DLL_INIT_FAILED: motivo = "a biblioteca falhou ao iniciar"; break;
    default:
      motivo = TextoDoSistema(erro);
      if (motivo.empty()) motivo = "erro desconhecido";
  }
  return motivo + " (erro do Windows " + std::to_string(erro) + ")";
}

std::string Falha(const std::string& caminho, const std::string& motivo) {
  return "O motor do banco de dados não pôde ser carregado: " + motivo + ".\nArquivo: " + Nativo(caminho) +
         "\nApague esse arquivo para que o motor seja baixado de novo na próxima abertura.";
}

// Loads the client by full path (its own DLLs come from its folder) and
// checks that it has every function the driver calls: a client without one
// would otherwise only fail inside the driver's load, with no word of why.
void CarregarCliente(const std::string& pasta) {
  const std::string caminho = pasta + "\\fbclient.dll";
  if (!Existe(caminho)) throw std::runtime_error("Arquivo do banco de dados não encontrado: " + Nativo(caminho));
  // No system box about a bad image or a missing entry point: the reason
  // goes into the tool's own message.
  DWORD antes = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &antes);
  HMODULE cliente = LoadLibraryExW(win::Largo(Nativo(caminho)).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD erro = GetLastError();
  SetThreadErrorMode(antes, nullptr);
  if (!cliente) throw std::runtime_error(Falha(caminho, MotivoDaFalha(erro)));
  for (const char* funcao : kFuncoesCliente) {
    if (!GetProcAddress(cliente, funcao)) {
      FreeLibrary(cliente);
      throw std::runtime_error(
          Falha(caminho, std::string("a biblioteca não tem a função ") + funcao + ", de que o banco de dados precisa"));
    }
  }
  // Kept for the life of the process.
}

}  // namespace

// The Firebird embedded set for Windows.
const std::vector<std::string>& TMotorBanco::ArquivosDaPasta() {
  static const std::vector<std::string> arquivos = {
      "plugins/engine13.dll",
      "tzdata/ids.dat",
      "tzdata/metaZones.res",
      "tzdata/timezoneTypes.res",
      "tzdata/windowsZones.res",
      "tzdata/zoneinfo64.res",
      "fbclient.dll",
      "firebird.conf",
      "firebird.msg",
      "gbak.exe",
      "icudt63.dll",
      "icudt63l.dat",
      "icuin63.dll",
      "icuuc63.dll",
      "msvcp140.dll",
      "plugins.conf",
      "vcruntime140.dll",
      "zlib1.dll",
      "ib_util.dll",
      "msvcp140_1.dll",
      "intl/fbintl.dll",
      "intl/fbintl.conf",
  };
  return arquivos;
}

// Windows has no engine installed with the system: only the folder counts.
const std::vector<std::string>& TMotorBanco::ArquivosDoSistema() {
  static const std::vector<std::string> nenhum;
  return nenhum;
}

bool TMotorBanco::SistemaDisponivel() { return false; }

bool TMotorBanco::PastaCompleta(const std::string& pasta) {
  for (const auto& a : ArquivosDaPasta())
    if (!Existe(pasta + "/" + a)) return false;
  return true;
}

TMotorBanco::TOrigem TMotorBanco::Origem(const std::string& pasta) {
  return PastaCompleta(pasta) ? TOrigem::Pasta : TOrigem::Nenhuma;
}

TMotorBanco::TOrigem TMotorBanco::Escolhida() {
  std::lock_guard<std::mutex> t(gTrava);
  return gEscolhida;
}

std::vector<std::pair<std::string, std::string>> TMotorBanco::Ambiente(TOrigem origem, const std::string& pasta) {
  if (origem != TOrigem::Pasta)
    throw std::runtime_error("Os arquivos do motor do banco de dados não foram encontrados em " + Nativo(pasta) + "!");
  // Lock and sort files in the user's own temporary folder, shared by the
  // tool and the SQL tool it runs.
  const std::string motor = PastaMotor();
  if (!CriarPastas(motor + "\\trava") || !CriarPastas(motor + "\\temp"))
    throw std::runtime_error("Não foi possível criar a pasta " + motor + "!");
  return {
      {"FIREBIRD", Nativo(pasta)},
      {"FIREBIRD_LOCK", motor + "\\trava"},
      {"FIREBIRD_TMP", motor + "\\temp"},
  };
}

TMotorBanco::TOrigem TMotorBanco::Preparar(const std::string& pasta) {
  std::lock_guard<std::mutex> t(gTrava);
  if (gEscolhida != TOrigem::Nenhuma) {
    if (pasta == gPastaEscolhida) return gEscolhida;
    throw std::runtime_error("O motor do banco de dados já foi carregado de " + Nativo(gPastaEscolhida) +
                             " nesta execução.");
  }
  const TOrigem origem = Origem(pasta);
  const auto ambiente = Ambiente(origem, pasta);
  for (const auto& [nome, valor] : ambiente) {
    SetEnvironmentVariableW(win::Largo(nome).c_str(), win::Largo(valor).c_str());
    _wputenv_s(win::Largo(nome).c_str(), win::Largo(valor).c_str());
  }
  // The folder joins the library search path before anything loads the
  // driver: the client's own DLLs (runtime, ICU, zlib) are found there.
  SetDllDirectoryW(win::Largo(Nativo(pasta)).c_str());
  CarregarCliente(pasta);
  gEscolhida = origem;
  gPastaEscolhida = pasta;
  return origem;
}

std::string TMotorBanco::CaminhoIsql(const std::string& pasta) { return pasta + "\\" + NomeIsql(); }

std::vector<std::pair<std::string, std::string>> TMotorBanco::AmbienteIsql(const std::string& pasta) {
  // The tool sits beside the client and finds it there.
  return Ambiente(Origem(pasta), pasta);
}

const char* TMotorBanco::NomeIsql() { return "isql.exe"; }

bool TMotorBanco::CriaSemIsql() { return true; }

std::optional<std::pair<uint64_t, uint64_t>> TMotorBanco::IdDoArquivo(const std::string& caminho) {
  HANDLE h = CreateFileW(win::Largo(Nativo(caminho)).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return std::pair<uint64_t, uint64_t>{info.dwVolumeSerialNumber,
                                       (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

void* TMotorBanco::FuncaoDoCliente(const char* nome) {
  HMODULE cliente = GetModuleHandleW(L"fbclient.dll");
  return cliente ? reinterpret_cast<void*>(GetProcAddress(cliente, nome)) : nullptr;
}

void TMotorBanco::Desligar() {
  using TFbShutdown = int(WINAPI*)(unsigned int, int);
  if (HMODULE cliente = GetModuleHandleW(L"fbclient.dll"))
    if (auto desligar = reinterpret_cast<TFbShutdown>(reinterpret_cast<void*>(GetProcAddress(cliente, "fb_shutdown"))))
      desligar(0, 0);
}

void TMotorBanco::PrepararProcesso(QProcess& processo) {
  processo.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) { a->flags |= CREATE_NO_WINDOW; });
}

// The bills folder is under the user's profile, which only the user reads.
bool TMotorBanco::EscreverPrivado(const std::string& caminho, const std::string& texto) {
  std::error_code ec;
  fs::remove(CaminhoNativo(caminho), ec);
  std::ofstream f(CaminhoNativo(caminho), std::ios::binary | std::ios::trunc);
  f << texto;
  f.close();
  if (f) return true;
  fs::remove(CaminhoNativo(caminho), ec);
  return false;
}

}  // namespace zelu

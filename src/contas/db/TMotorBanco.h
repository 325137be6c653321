#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QProcess;

namespace zelu {

// Where the embedded Firebird engine comes from and how the client library is
// pointed at it. Two sources: the system-wide Debian packages, or the files the
// engine download unpacks into the bills folder (the only one on Windows:
// TMotorBanco_win.cpp). The client reads its environment once, on first use,
// so the choice is made once per process.
class TMotorBanco {
 public:
  enum class TOrigem { Nenhuma, Sistema, Pasta };

  // Files (relative to the bills folder) that make a folder engine complete.
  static const std::vector<std::string>& ArquivosDaPasta();
  // Absolute paths that make the system engine complete.
  static const std::vector<std::string>& ArquivosDoSistema();

  // The system engine counts only when complete and not hidden by the
  // setting ZELU_MOTOR_SISTEMA=0.
  static bool SistemaDisponivel();
  static bool PastaCompleta(const std::string& pasta);
  // System first, then the folder; Nenhuma when neither is complete.
  static TOrigem Origem(const std::string& pasta);

  // Puts the client's environment in place (configuration root, lock and
  // temporary folders) and, for a folder engine, loads the folder's client
  // library before the SQL driver does. Safe to call again; raises when no
  // engine is complete or when a different engine was already chosen.
  static TOrigem Preparar(const std::string& pasta);
  static TOrigem Escolhida();

  // The client's environment for an engine source (creates the lock and
  // temporary folders; raises for Nenhuma).
  static std::vector<std::pair<std::string, std::string>> Ambiente(TOrigem origem, const std::string& pasta);
  // The command-line SQL tool of the engine the folder would use, and the
  // environment it needs to reach that same engine.
  static std::string CaminhoIsql(const std::string& pasta);
  static std::vector<std::pair<std::string, std::string>> AmbienteIsql(const std::string& pasta);
  static const char* NomeIsql();
  // Whether a folder without the SQL tool still gets its database, made
  // through the client (CriarPeloCliente): on Windows, where no isql.exe
  // comes with the program.
  static bool CriaSemIsql();

  // What differs between the systems around the engine.
  // The file a path names (device and file number), to tell a replaced file
  // from the one seen before; nullopt when it cannot be read.
  static std::optional<std::pair<uint64_t, uint64_t>> IdDoArquivo(const std::string& caminho);
  // Shuts the loaded client's engine down (nothing when no client is loaded).
  static void Desligar();
  // The SQL tool's process: the ordinary signal handling back in the child,
  // and no console window on Windows.
  static void PrepararProcesso(QProcess& processo);
  // A function of the loaded client library; nullptr when there is none.
  static void* FuncaoDoCliente(const char* nome);
  // Creates the database file through the client (no SQL tool): user SYSDBA
  // with the password, UTF8 by default, dialect 3. Raises with the engine's
  // text.
  static void CriarPeloCliente(const std::string& banco, const std::string& senha);
  // Writes a file only its owner may read (it holds the password); false on
  // failure.
  static bool EscreverPrivado(const std::string& caminho, const std::string& texto);
};

}  // namespace zelu

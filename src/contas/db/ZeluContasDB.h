#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelu {

// Named parameters of one statement, in order (":NOME" -> value).
using TParametros = std::vector<std::pair<QString, QVariant>>;

// A statement the engine refused; what() is the engine's own text.
class TErroBanco : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "%s - %s: Linha: %s", the sentence and "Erro: %s", one per line: the form of
// every error raised by the bills database and model.
std::string MensagemTresLinhas(const std::string& classe, const std::string& metodo, const std::string& linha,
                               const std::string& frase, const std::string& erro);

// One connection to the bills database, opened on first use, with its own
// transaction: nothing is written until Confirmar, and a rollback or the
// destructor throws away what was not confirmed.
class TZeluDB {
 public:
  TZeluDB();
  ~TZeluDB();
  TZeluDB(const TZeluDB&) = delete;
  TZeluDB& operator=(const TZeluDB&) = delete;

  // The bills folder (PastaContas) as UTF-8, and the database file in it.
  static std::string Pasta();
  static std::string CaminhoBanco();

  bool ExecuteSQL(const QString& sql, bool confirmar, const TParametros& parametros = {});
  bool OpenSQL(const QString& sql, const TParametros& parametros = {});
  bool TabelaExiste(const std::string& nome);
  bool CriarTabelas();
  // How long the engine keeps the database loaded after the last operation.
  static constexpr int kSegundosAberto = 60;
  // Hands the database to another process: this process's engine otherwise
  // keeps it loaded, and locked, for kSegundosAberto after the last detach.
  // A database this process never attached is not touched: another process
  // may be opening it. The engine of this process is shut down; nothing here
  // may use the database afterwards (tests that start a ZeluPet on their
  // database).
  static void Soltar();
  void ManterAberto();

  // Creates the database file with the command-line SQL tool; saida gets
  // the tool's output.
  static void CriarBanco(std::string& saida);
  static bool FaltaMotor();
  // Fetches and unpacks the engine; given by the start-up (download client
  // and progress window).
  using TBaixarMotor = std::function<void()>;
  // The engine and the database file (PrepararMotor), then the first attach:
  // tables checked and the linger set (AbrirBanco). PrepararBanco does both.
  static void PrepararBanco(const TBaixarMotor& baixarMotor);
  static void PrepararMotor(const TBaixarMotor& baixarMotor);
  static void AbrirBanco();

  // For the model: runs one statement on FConsulta, raising TErroBanco with
  // the engine's text; the rows are then read from Consulta().
  void Rodar(const QString& sql, const TParametros& parametros = {});
  QSqlQuery& Consulta();
  // The next row; false at the end. An error the engine raises while a row
  // is fetched (an overflowing sum, a lost connection) is thrown as
  // TErroBanco, never taken for the end of the rows.
  static bool Proxima(QSqlQuery& q);
  void Confirmar();
  void Desfazer();
  bool Conectado() const;

 private:
  void Conectar();
  void Descarregar();
  void GarantirTransacao();

  QString FNome;
  QSqlDatabase FConexao;
  std::unique_ptr<QSqlQuery> FConsulta;
  std::unique_ptr<QSqlQuery> FComando;
  bool FEmTransacao = false;
};

}  // namespace zelu

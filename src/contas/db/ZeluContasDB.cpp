#include "contas/db/ZeluContasDB.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "contas/ZeluContas.h"
#include "contas/db/TMotorBanco.h"
#include "core/base/Arquivo.h"

namespace zelu {

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> gConexoes{0};

// The database file each path pointed to at its last attach in this process.
using TIdArquivo = std::pair<uint64_t, uint64_t>;
std::mutex gVistosTrava;
std::map<std::string, TIdArquivo> gVistos;

std::string TextoDoErro(const QSqlError& e) {
  QString t = e.databaseText().trimmed();
  if (t.isEmpty()) t = e.text().trimmed();
  if (t.isEmpty()) t = QStringLiteral("erro desconhecido do banco de dados");
  return t.toStdString();
}

// SQL string literal: a quote inside is doubled, so a folder name or a
// password can never end the literal early.
std::string Literal(const std::string& texto) {
  std::string r = "'";
  for (char c : texto) {
    r += c;
    if (c == '\'') r += '\'';
  }
  return r + "'";
}

std::string AsciiMaiusculo(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string MensagemTresLinhas(const std::string& classe, const std::string& metodo, const std::string& linha,
                               const std::string& frase, const std::string& erro) {
  return classe + " - " + metodo + ": Linha: " + linha + "\n" + frase + "\nErro: " + erro;
}

TZeluDB::TZeluDB() {
  FNome = QStringLiteral("zelu_contas_%1").arg(++gConexoes);
  FConexao = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FNome);
  FConexao.setHostName(QString());
  FConexao.setDatabaseName(QString::fromStdString(CaminhoBanco()));
  FConexao.setUserName(QStringLiteral("SYSDBA"));
  FConexao.setPassword(QString::fromStdString(Zelu().Configuracao().senhaBanco));
  FConexao.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

TZeluDB::~TZeluDB() {
  if (FConsulta) FConsulta->finish();
  if (FComando) FComando->finish();
  FConsulta.reset();
  FComando.reset();
  // Whatever was not confirmed is thrown away.
  if (FEmTransacao && FConexao.isOpen()) FConexao.rollback();
  if (FConexao.isOpen()) FConexao.close();
  FConexao = QSqlDatabase();
  QSqlDatabase::removeDatabase(FNome);
}

std::string TZeluDB::Pasta() { return TZelu::PastaContas().toStdString(); }

std::string TZeluDB::CaminhoBanco() { return Pasta() + "/CONTAS.FDB"; }

bool TZeluDB::Conectado() const { return FConexao.isOpen(); }

void TZeluDB::Conectar() {
  if (FConexao.isOpen()) return;
  TMotorBanco::Preparar(Pasta());
  if (!FConexao.isValid()) throw TErroBanco("O driver QIBASE do Qt não está disponível.");
  // The engine keeps a database loaded for a while after its last detach and
  // finds it again by path: a file deleted or replaced in the meantime must
  // never be answered (or written) from the old one.
  const std::string caminho = CaminhoBanco();
  const auto id = TMotorBanco::IdDoArquivo(caminho);
  if (!id) throw TErroBanco("O arquivo do banco de dados não foi encontrado: " + caminho);
  bool trocado = false;
  {
    std::lock_guard<std::mutex> t(gVistosTrava);
    const auto it = gVistos.find(caminho);
    trocado = it != gVistos.end() && it->second != *id;
  }
  if (trocado) Descarregar();
  if (!FConexao.open()) throw TErroBanco(TextoDoErro(FConexao.lastError()));
  {
    std::lock_guard<std::mutex> t(gVistosTrava);
    gVistos[caminho] = *id;
  }
  // Query objects take the connection's handle when created, so they come
  // after the connection is open.
  FConsulta = std::make_unique<QSqlQuery>(FConexao);
  FComando = std::make_unique<QSqlQuery>(FConexao);
  // Scaled numbers come as decimal text, which the model reads exactly.
  FConsulta->setNumericalPrecisionPolicy(QSql::HighPrecision);
  FComando->setNumericalPrecisionPolicy(QSql::HighPrecision);
  FEmTransacao = false;
}

void TZeluDB::Soltar() {
  // Only a database this process attached can be held here. Attaching one it
  // never opened would take the file (the engine locks it whole) from the
  // ZeluPet that may be opening it at this very moment.
  bool anexado = false;
  {
    std::lock_guard<std::mutex> t(gVistosTrava);
    anexado = gVistos.count(CaminhoBanco()) > 0;
  }
  if (anexado) {
    TMotorBanco::Preparar(Pasta());
    TZeluDB db;
    db.Descarregar();
  }
  // Detaching only starts the engine's closing of the file; shutting it down
  // waits until the file is free.
  TMotorBanco::Desligar();
  // The engine is down: it holds no database now.
  std::lock_guard<std::mutex> t(gVistosTrava);
  gVistos.clear();
}

void TZeluDB::Descarregar() {
  // Attaches to what the engine holds for the path, turns its linger off and
  // detaches, so the engine closes it and the next attach opens the file.
  const QString nome = FNome + QStringLiteral("_descarga");
  {
    QSqlDatabase c = QSqlDatabase::cloneDatabase(FConexao, nome);
    if (c.open()) {
      if (c.transaction()) {
        QSqlQuery q(c);
        q.exec(QStringLiteral("ALTER DATABASE SET LINGER TO 0"));
        q.finish();
        c.commit();
      }
      c.close();
    }
  }
  QSqlDatabase::removeDatabase(nome);
}

void TZeluDB::GarantirTransacao() {
  if (FEmTransacao) return;
  if (!FConexao.transaction()) throw TErroBanco(TextoDoErro(FConexao.lastError()));
  FEmTransacao = true;
}

QSqlQuery& TZeluDB::Consulta() {
  Conectar();
  return *FConsulta;
}

void TZeluDB::Rodar(const QString& sql, const TParametros& parametros) {
  Conectar();
  GarantirTransacao();
  QSqlQuery& q = *FConsulta;
  q.finish();
  q.setForwardOnly(true);
  if (!q.prepare(sql)) throw TErroBanco(TextoDoErro(q.lastError()));
  for (const auto& [nome, valor] : parametros) q.bindValue(nome, valor);
  if (!q.exec()) throw TErroBanco(TextoDoErro(q.lastError()));
}

bool TZeluDB::Proxima(QSqlQuery& q) {
  if (q.next()) return true;
  if (q.lastError().type() != QSqlError::NoError) throw TErroBanco(TextoDoErro(q.lastError()));
  return false;
}

void TZeluDB::Confirmar() {
  if (!FEmTransacao) return;
  if (FConsulta) FConsulta->finish();
  if (FComando) FComando->finish();
  if (!FConexao.commit()) throw TErroBanco(TextoDoErro(FConexao.lastError()));
  FEmTransacao = false;
}

void TZeluDB::Desfazer() {
  if (!FEmTransacao || !FConexao.isOpen()) return;
  if (FConsulta) FConsulta->finish();
  if (FComando) FComando->finish();
  FConexao.rollback();
  FEmTransacao = false;
}

bool TZeluDB::ExecuteSQL(const QString& sql, bool confirmar, const TParametros& parametros) {
  try {
    Conectar();
    GarantirTransacao();
    QSqlQuery& q = *FComando;
    q.finish();
    if (!q.prepare(sql)) throw TErroBanco(TextoDoErro(q.lastError()));
    for (const auto& [nome, valor] : parametros) q.bindValue(nome, valor);
    if (!q.exec()) throw TErroBanco(TextoDoErro(q.lastError()));
    q.finish();
    if (confirmar) Confirmar();
    return true;
  } catch (const std::exception& e) {
    Desfazer();
    throw std::runtime_error(
        MensagemTresLinhas("TZeluDB", "ExecuteSQL", "93", "Erro ao executar comando SQL!", e.what()));
  }
}

bool TZeluDB::OpenSQL(const QString& sql, const TParametros& parametros) {
  try {
    Rodar(sql, parametros);
    return true;
  } catch (const std::exception& e) {
    Desfazer();
    throw std::runtime_error(MensagemTresLinhas("TZeluDB", "OpenSQL", "113", "Erro ao abrir a consulta!", e.what()));
  }
}

bool TZeluDB::TabelaExiste(const std::string& nome) {
  // The name goes as a parameter, never into the statement text.
  OpenSQL(QStringLiteral("SELECT COUNT(*) QTD FROM RDB$RELATIONS WHERE RDB$FLAGS=1 AND RDB$RELATION_NAME=:NOME"),
          {{QStringLiteral(":NOME"), QString::fromStdString(AsciiMaiusculo(nome))}});
  QSqlQuery& q = Consulta();
  const bool existe = Proxima(q) && q.value(QStringLiteral("QTD")).toLongLong() > 0;
  q.finish();
  return existe;
}

bool TZeluDB::CriarTabelas() {
  if (!TabelaExiste("CONTAS_PAGAR")) {
    ExecuteSQL(QStringLiteral("CREATE TABLE CONTAS_PAGAR (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                              "DESCR VARCHAR(100) CHARACTER SET UTF8 COLLATE UNICODE_CI_AI, VALOR NUMERIC(15,4), "
                              "VENCIMENTO DATE, OPERACAO DATE)"),
               true);
    ExecuteSQL(QStringLiteral("CREATE INDEX IDX_CONTAS_PAGAR_VENC ON CONTAS_PAGAR(VENCIMENTO)"), true);
    ExecuteSQL(QStringLiteral("CREATE INDEX IDX_CONTAS_PAGAR_DESCR ON CONTAS_PAGAR(DESCR)"), true);
  }
  if (!TabelaExiste("CONTAS_PAGAR_DET")) {
    ExecuteSQL(QStringLiteral("CREATE TABLE CONTAS_PAGAR_DET (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY "
                              "KEY, ID_CONTAS_PAGAR INTEGER, DESCR VARCHAR(100) CHARACTER SET UTF8 COLLATE "
                              "UNICODE_CI_AI, VALOR NUMERIC(15,4), OPERACAO DATE, CONSTRAINT FK_CONTAS_PAGAR "
                              "FOREIGN KEY(ID_CONTAS_PAGAR) REFERENCES CONTAS_PAGAR(ID) ON DELETE CASCADE)"),
               true);
  }
  return true;
}

void TZeluDB::CriarBanco(std::string& saida) {
  saida.clear();
  const std::string pasta = Pasta();
  const std::string banco = CaminhoBanco();
  std::error_code ec;
  if (fs::exists(CaminhoNativo(banco), ec)) throw std::runtime_error("O banco \"" + banco + "\" já existe!");

  const std::string isql = TMotorBanco::CaminhoIsql(pasta);
  if (!fs::is_regular_file(CaminhoNativo(isql), ec) && TMotorBanco::CriaSemIsql()) {
    TMotorBanco::Preparar(pasta);
    TMotorBanco::CriarPeloCliente(banco, Zelu().Configuracao().senhaBanco);
    if (!fs::exists(CaminhoNativo(banco), ec)) throw std::runtime_error("O banco de dados não foi criado: " + banco);
    return;
  }
  if (!fs::is_regular_file(CaminhoNativo(isql), ec)) {
    const std::string onde = isql.substr(0, isql.find_last_of("/\\"));
    throw std::runtime_error(std::string("É necessário ter o arquivo \"") + TMotorBanco::NomeIsql() + "\" na pasta " +
                             onde + " para se criar o banco de dados!");
  }
  const auto adicoes = TMotorBanco::AmbienteIsql(pasta);

  // The script holds the password: only its owner may read it, and it is
  // removed as soon as the tool has run.
  const std::string script = pasta + "/cria_banco.sql";
  const std::string texto = "CREATE DATABASE " + Literal(banco) + "\nUSER 'SYSDBA'\nPASSWORD " +
                            Literal(Zelu().Configuracao().senhaBanco) +
                            "\nDEFAULT CHARACTER SET UTF8;\nCOMMIT;\nQUIT;\n";
  if (!TMotorBanco::EscreverPrivado(script, texto))
    throw std::runtime_error("Erro ao criar o banco de dados!\nNão foi possível escrever " + script);

  QProcess processo;
  processo.setWorkingDirectory(QString::fromStdString(pasta));
  processo.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  for (const auto& [nome, valor] : adicoes)
    ambiente.insert(QString::fromStdString(nome), QString::fromStdString(valor));
  processo.setProcessEnvironment(ambiente);
  processo.setStandardInputFile(QProcess::nullDevice());
  TMotorBanco::PrepararProcesso(processo);
  processo.start(QString::fromStdString(isql),
                 {QStringLiteral("-q"), QStringLiteral("-i"), QString::fromStdString(script)});
  const bool iniciou = processo.waitForStarted(30000);
  bool terminou = iniciou && processo.waitForFinished(120000);
  if (iniciou && !terminou) {
    processo.kill();
    processo.waitForFinished(5000);
  }
  saida = QString::fromUtf8(processo.readAll()).toStdString();
  fs::remove(CaminhoNativo(script), ec);

  if (!iniciou || !terminou || processo.exitStatus() != QProcess::NormalExit) {
    std::string detalhe = saida;
    if (detalhe.empty()) detalhe = processo.errorString().toStdString();
    throw std::runtime_error("Erro ao criar o banco de dados!\n" + detalhe);
  }
  if (!fs::exists(CaminhoNativo(banco), ec)) throw std::runtime_error("O isql não criou o banco de dados!\n" + saida);
}

bool TZeluDB::FaltaMotor() { return TMotorBanco::Origem(Pasta()) == TMotorBanco::TOrigem::Nenhuma; }

void TZeluDB::PrepararBanco(const TBaixarMotor& baixarMotor) {
  PrepararMotor(baixarMotor);
  AbrirBanco();
}

void TZeluDB::PrepararMotor(const TBaixarMotor& baixarMotor) {
  if (FaltaMotor()) {
    if (!baixarMotor) throw std::runtime_error("O motor do banco de dados não está instalado.");
    baixarMotor();
  }
  TMotorBanco::Preparar(Pasta());
  std::error_code ec;
  if (!fs::exists(CaminhoNativo(CaminhoBanco()), ec)) {
    std::string saida;
    CriarBanco(saida);
  }
}

void TZeluDB::AbrirBanco() {
  TZeluDB db;
  db.CriarTabelas();
  db.ManterAberto();
}

void TZeluDB::ManterAberto() {
  // Every operation attaches and detaches; the engine keeps the database and
  // its metadata loaded for a while after the last detach, instead of
  // opening the file afresh for each query.
  OpenSQL(QStringLiteral("SELECT COALESCE(RDB$LINGER, 0) FROM RDB$DATABASE"));
  const int atual = Proxima(Consulta()) ? Consulta().value(0).toInt() : 0;
  Consulta().finish();
  if (atual != kSegundosAberto)
    ExecuteSQL(QStringLiteral("ALTER DATABASE SET LINGER TO %1").arg(kSegundosAberto), true);
}

}  // namespace zelu

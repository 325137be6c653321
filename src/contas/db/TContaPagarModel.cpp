/*
 * Turns each bill operation into one short database session: the method opens a TZeluDB, runs its
 * SQL, then reads the result, commits with Confirmar, or does both. Saving goes from modo and
 * conta into salvar and on to salvarTodas, which puts every bill through Validar before Gravar
 * writes the first one. FModo and FConta keep their values between calls, so a save uses whatever
 * was set last. Listings are copied into a TBufDados while the connection is still open. Missing
 * input is reported through AvisoContas and returns false, while exceptions caught here leave
 * through Falhar.
 */
#include "contas/db/TContaPagarModel.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "contas/db/TBufDados.h"
#include "contas/db/TContaPagar.h"
#include "contas/db/TextoContas.h"
#include "contas/db/ZeluContasDB.h"
#include "core/base/Arquivo.h"
#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {

namespace {

const std::string kClasse = "TContaPagarModel";

QString Sql(std::initializer_list<const char*> linhas) {
  QStringList l;
  for (const char* s : linhas) l << QString::fromUtf8(s);
  return l.join(QLatin1Char('\n'));
}

// linha is fixed text handed in by each caller; it does not follow the position of the code.
std::string Titulo(const std::string& metodo, const std::string& linha) {
  return kClasse + " - " + metodo + ": Linha: " + linha;
}

// Keeps only the text of the caught exception, so callers see a std::runtime_error whatever type
// was thrown. Being noreturn, it lets a method with a result end in its catch block without a
// return.
[[noreturn]] void Falhar(const std::string& metodo, const std::string& linha, const std::string& frase,
                         const std::exception& e) {
  throw std::runtime_error(MensagemTresLinhas(kClasse, metodo, linha, frase, e.what()));
}

// Amounts go to the driver as exact decimal text, and dates as a typed null
// when not given (an invalid QDate would be written as a real date).
QVariant ParamMoeda(TMoeda v) { return QString::fromStdString(v.TextoDecimal()); }
QVariant ParamData(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
QVariant ParamTexto(const std::string& s) { return QString::fromStdString(s); }

// The value is read through its text, not as a double. Null and text that does not parse both give
// a default TMoeda.
TMoeda LerMoeda(const QVariant& v) {
  if (v.isNull()) return TMoeda();
  const auto m = TMoeda::DeTexto(v.toString().toStdString());
  return m ? *m : TMoeda();
}

// The type comes from the column as the driver reports it, not from the values, and decides how
// CopiarConsulta stores every cell of that column.
TBufDados::TTipoCampo TipoDe(const QSqlField& f) {
  switch (f.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: return TBufDados::TTipoCampo::Texto;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return TBufDados::TTipoCampo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
      // Every scaled number of the bills tables is an amount.
      return TBufDados::TTipoCampo::Moeda;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return TBufDados::TTipoCampo::Data;
    default: return TBufDados::TTipoCampo::Texto;
  }
}

// Copies every row of the open query, with its field definitions, into the
// dataset, replacing what it held.
void CopiarConsulta(QSqlQuery& q, TBufDados& destino) {
  const QSqlRecord r = q.record();
  std::vector<TBufDados::TCampo> campos;
  // Names are put in upper case and types settled once, before the first row is read.
  for (int i = 0; i < r.count(); ++i) campos.push_back({r.fieldName(i).toUpper(), TipoDe(r.field(i))});
  std::vector<TBufDados::TLinha> linhas;
  while (TZeluDB::Proxima(q)) {
    TBufDados::TLinha l(campos.size());
    for (size_t i = 0; i < campos.size(); ++i) {
      const QVariant v = q.value(static_cast<int>(i));
      switch (campos[i].FTipo) {
        case TBufDados::TTipoCampo::Moeda:
          // A null amount stays null in the dataset instead of becoming 0.
          l[i] = v.isNull() ? QVariant() : QVariant(static_cast<qlonglong>(LerMoeda(v).DezMilesimos()));
          break;
        case TBufDados::TTipoCampo::Inteiro: l[i] = v.isNull() ? QVariant() : QVariant(v.toInt()); break;
        case TBufDados::TTipoCampo::Data: l[i] = v.isNull() ? QVariant() : QVariant(v.toDate()); break;
        case TBufDados::TTipoCampo::Texto: l[i] = v.isNull() ? QVariant(QString()) : QVariant(v.toString()); break;
      }
    }
    linhas.push_back(std::move(l));
  }
  // destino is touched only after the last row was read, so an exception while reading leaves its
  // old contents in place.
  q.finish();
  destino.Substituir(std::move(campos), std::move(linhas));
}

// Trimmed, ASCII letters upper-cased, at most `tamanho` characters.
std::string LimparDetalhe(const std::string& texto, int tamanho) {
  std::string r(Aparar(texto));
  // Only single-byte letters change: the bytes of an accented UTF-8 letter lie outside a to z, so
  // it keeps its case.
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  int n = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only first bytes are counted and
    // the cut never splits one. With tamanho 2, "ção" is cut at the third first byte, index 4, and
    // leaves "çã".
    if ((static_cast<unsigned char>(r[i]) & 0xC0) != 0x80 && n++ == tamanho) {
      r.resize(i);
      break;
    }
  }
  // The cut may have left a space at the end, so the text is trimmed again.
  return std::string(Aparar(r));
}

}  // namespace

TContaPagarModel::TContaPagarModel() : FAgora([] { return QDateTime::currentDateTime(); }) {}

PContaPagarModel TContaPagarModel::Novo() { return std::make_shared<TContaPagarModel>(); }

void TContaPagarModel::DefinirRelogio(std::function<QDateTime()> agora) {
  // An empty function restores the system clock, since calling an empty std::function would throw.
  FAgora = agora ? std::move(agora) : [] { return QDateTime::currentDateTime(); };
}

QDate TContaPagarModel::Hoje() const { return FAgora().date(); }

IContaPagarModel& TContaPagarModel::modo(int modo) {
  // Any number is accepted here; Validar turns away those outside 1 to 3 when saving.
  FModo = modo;
  return *this;
}

IContaPagarModel& TContaPagarModel::conta(PContaPagar conta) {
  // The bill is shared, not copied: changes made to it before salvar are saved too.
  FConta = std::move(conta);
  return *this;
}

bool TContaPagarModel::salvar() {
  int id = 0;
  return salvar(id);
}

bool TContaPagarModel::salvar(int& id) {
  if (!FConta) {
    AvisoContas(Titulo("salvar", "234"), "A conta à pagar não foi informada para salvar!");
    return false;
  }
  // One bill takes the same path as many, so checks, transaction and error text are the same.
  return salvarTodas({FConta}, id);
}

// Insert needs a description and a due date, update needs these and an id, delete needs only an
// id. The first rule that fails is reported and ends the check.
bool TContaPagarModel::Validar(const PContaPagar& conta) const {
  const bool gravando = FModo == 1 || FModo == 2;
  const bool comId = FModo == 2 || FModo == 3;
  if (!conta) {
    AvisoContas(Titulo("salvar", "234"), "A conta à pagar não foi informada para salvar!");
    return false;
  }
  if (gravando && conta->GetDescr().empty()) {
    AvisoContas(Titulo("salvar", "243"), "Não foi informada a descrição para salvar a conta à pagar!");
    return false;
  }
  if (gravando && !conta->GetVencimento().isValid()) {
    AvisoContas(Titulo("salvar", "250"), "Não foi informado o vencimento para salvar a conta à pagar!");
    return false;
  }
  if (comId && conta->GetId() == 0) {
    AvisoContas(Titulo("salvar", "257"), "Não foi informado o ID para salvar a conta à pagar!");
    return false;
  }
  // Another mode, such as the initial 0, skips the checks above and is refused here without a
  // notice.
  return FModo >= 1 && FModo <= 3;
}

// Writes one bill in the transaction of db and leaves the commit to the caller. It relies on
// Validar: a mode other than 1 or 3 ends in the UPDATE. The bill is read-only here, so a new id
// reaches the caller through the return value and is not set on the bill.
int TContaPagarModel::Gravar(TZeluDB& db, const IContaPagar& c) {
  if (FModo == 3) {
    db.Rodar(Sql({"DELETE FROM CONTAS_PAGAR WHERE ID = :ID"}), {{":ID", c.GetId()}});
    return c.GetId();
  }
  if (FModo == 1) {
    db.Rodar(Sql({"INSERT INTO CONTAS_PAGAR(DESCR, VALOR, VENCIMENTO, OPERACAO)",
                  "VALUES(:DESCR, :VALOR, :VENCIMENTO, :OPERACAO) RETURNING(ID)"}),
             {{":DESCR", ParamTexto(c.GetDescr())},
              {":VALOR", ParamMoeda(c.GetValor())},
              {":VENCIMENTO", ParamData(c.GetVencimento())},
              {":OPERACAO", ParamData(c.GetOperacao())}});
    QSqlQuery& q = db.Consulta();
    // The INSERT returns its new id as a result row; without one the exception keeps salvarTodas
    // from reaching Confirmar.
    if (!TZeluDB::Proxima(q)) throw TErroBanco("O banco não devolveu o ID da conta gravada.");
    return q.value(0).toInt();
  }
  db.Rodar(Sql({"UPDATE CONTAS_PAGAR SET DESCR = :DESCR, VALOR = :VALOR,",
                "  VENCIMENTO = :VENCIMENTO, OPERACAO = :OPERACAO", "WHERE ID = :ID"}),
           {{":DESCR", ParamTexto(c.GetDescr())},
            {":VALOR", ParamMoeda(c.GetValor())},
            {":VENCIMENTO", ParamData(c.GetVencimento())},
            {":OPERACAO", ParamData(c.GetOperacao())},
            {":ID", c.GetId()}});
  return c.GetId();
}

bool TContaPagarModel::salvarTodas(const std::vector<PContaPagar>& contas, int& id) {
  if (contas.empty()) {
    AvisoContas(Titulo("salvar", "234"), "A conta à pagar não foi informada para salvar!");
    return false;
  }
  // The whole list is checked before a connection is opened, so one bad bill stops the save with
  // nothing written.
  for (const PContaPagar& c : contas)
    if (!Validar(c)) return false;
  try {
    TZeluDB db;
    int ultimo = id;
    for (const PContaPagar& c : contas) ultimo = Gravar(db, *c);
    db.Confirmar();
    // id changes only after the commit, so a failure leaves the caller's value alone. Three
    // inserts that got 7, 8 and 9 give 9.
    id = ultimo;
    return true;
  } catch (const std::exception& e) {
    Falhar("salvar", "317", "Erro ao salvar a conta à pagar!", e);
  }
}

void TContaPagarModel::find(int id, PContaPagar& conta) {
  // The caller's pointer moves to a new record before the query, so an unknown id or an error
  // leaves it empty, and other holders of the previous bill are not affected.
  conta = TContaPagar::Nova();
  try {
    TZeluDB db;
    db.Rodar(Sql({"SELECT ID, DESCR, VALOR, VENCIMENTO, OPERACAO FROM CONTAS_PAGAR WHERE ID = :ID"}), {{":ID", id}});
    QSqlQuery& q = db.Consulta();
    if (TZeluDB::Proxima(q)) {
      conta->SetId(q.value(0).toInt());
      // SetDescr cleans the stored text again, so the description in memory follows the same rules
      // as a typed one.
      conta->SetDescr(q.value(1).toString().toStdString());
      conta->SetValor(LerMoeda(q.value(2)));
      conta->SetVencimento(q.value(3).isNull() ? QDate() : q.value(3).toDate());
      conta->SetOperacao(q.value(4).isNull() ? QDate() : q.value(4).toDate());
    }
    q.finish();
  } catch (const std::exception& e) {
    Falhar("find", "465", "Erro ao carregar a conta à pagar!", e);
  }
}

int TContaPagarModel::quantidade() {
  TZeluDB db;
  db.OpenSQL(Sql({"SELECT COUNT(ID) T FROM CONTAS_PAGAR"}));
  QSqlQuery& q = db.Consulta();
  const int n = TZeluDB::Proxima(q) ? q.value(0).toInt() : 0;
  q.finish();
  return n;
}

TMoeda TContaPagarModel::totalDetalhes(int id) {
  try {
    TZeluDB db;
    // SUM over no rows is null, hence the COALESCE. The bill's own amount is not included: details
    // of 20 and 5 give 25 whatever the bill's VALOR is.
    db.Rodar(Sql({"SELECT COALESCE(SUM(VALOR), 0) T FROM CONTAS_PAGAR_DET WHERE ID_CONTAS_PAGAR = :ID"}),
             {{":ID", id}});
    QSqlQuery& q = db.Consulta();
    const TMoeda t = TZeluDB::Proxima(q) ? LerMoeda(q.value(0)) : TMoeda();
    q.finish();
    return t;
  } catch (const std::exception& e) {
    Falhar("totalDetalhes", "209", "Erro ao somar os detalhes da conta à pagar!", e);
  }
}

bool TContaPagarModel::salvarDetalhe(int modo, int id, int idConta, const std::string& descr, TMoeda valor,
                                     const QDate& operacao, int& novoId) {
  // Update and delete report the id they were given; only an insert replaces it further down.
  novoId = id;
  const std::string texto = LimparDetalhe(descr, 100);
  // The mode is this method's own argument; FModo plays no part for details.
  const bool gravando = modo == 1 || modo == 2;
  if (gravando && texto.empty()) {
    AvisoContas(Titulo("salvarDetalhe", "355"), "Não foi informada a descrição para salvar o detalhe!");
    return false;
  }
  // The owning bill matters only on insert: the UPDATE does not touch ID_CONTAS_PAGAR, so a detail
  // stays with its bill.
  if (modo == 1 && idConta == 0) {
    AvisoContas(Titulo("salvarDetalhe", "362"), "Não foi informada a conta à pagar do detalhe!");
    return false;
  }
  if ((modo == 2 || modo == 3) && id == 0) {
    AvisoContas(Titulo("salvarDetalhe", "369"), "Não foi informado o ID para salvar o detalhe!");
    return false;
  }
  // An unknown mode is refused without a notice, before any connection is opened; the last branch
  // below can therefore take mode 2 for granted.
  if (modo < 1 || modo > 3) return false;

  try {
    TZeluDB db;
    if (modo == 3) {
      db.Rodar(Sql({"DELETE FROM CONTAS_PAGAR_DET WHERE ID = :ID"}), {{":ID", id}});
    } else if (modo == 1) {
      db.Rodar(Sql({"INSERT INTO CONTAS_PAGAR_DET(ID_CONTAS_PAGAR, DESCR, VALOR, OPERACAO)",
                    "VALUES(:ID_CONTAS_PAGAR, :DESCR, :VALOR, :OPERACAO) RETURNING(ID)"}),
               {{":ID_CONTAS_PAGAR", idConta},
                {":DESCR", ParamTexto(texto)},
                {":VALOR", ParamMoeda(valor)},
                {":OPERACAO", ParamData(operacao)}});
      QSqlQuery& q = db.Consulta();
      if (!TZeluDB::Proxima(q)) throw TErroBanco("O banco não devolveu o ID do detalhe gravado.");
      novoId = q.value(0).toInt();
    } else {
      db.Rodar(
          Sql({"UPDATE CONTAS_PAGAR_DET SET DESCR = :DESCR, VALOR = :VALOR, OPERACAO = :OPERACAO", "WHERE ID = :ID"}),
          {{":DESCR", ParamTexto(texto)},
           {":VALOR", ParamMoeda(valor)},
           {":OPERACAO", ParamData(operacao)},
           {":ID", id}});
    }
    db.Confirmar();
    return true;
  } catch (const std::exception& e) {
    Falhar("salvarDetalhe", "427", "Erro ao salvar o detalhe da conta à pagar!", e);
  }
}

void TContaPagarModel::get(TBufDados& destino, const std::string& busca, const QDate& inicio, const QDate& fim,
                           bool vencidas) {
  try {
    // The search text is cleaned as descriptions are, but without upper-casing, since CONTAINING
    // ignores case.
    const std::string filtro = PadronizarTexto(busca, false, 100);
    // The detail sum is written out twice because a select list cannot refer to its own alias
    // DETALHES. A bill of 100 with details of 20 and 5 gives DETALHES 25, TOTAL 125 and QTD_DET 2.
    // SEL starts as a blank, ready for the window's mark.
    QStringList sql;
    sql << "SELECT CAST(' ' AS VARCHAR(1)) AS SEL,"
        << "  C.ID, C.DESCR, C.VALOR, C.VENCIMENTO, C.OPERACAO,"
        << "  COALESCE((SELECT SUM(D.VALOR) FROM CONTAS_PAGAR_DET D WHERE D.ID_CONTAS_PAGAR = C.ID), 0) AS DETALHES,"
        << "  C.VALOR + COALESCE((SELECT SUM(D.VALOR) FROM CONTAS_PAGAR_DET D WHERE D.ID_CONTAS_PAGAR = C.ID), 0) AS "
           "TOTAL,"
        << "  (SELECT COUNT(D.ID) FROM CONTAS_PAGAR_DET D WHERE D.ID_CONTAS_PAGAR = C.ID) AS QTD_DET"
        << "FROM CONTAS_PAGAR C";
    // Each condition adds its text and its parameters together, so the list matches the
    // placeholders in the final SQL.
    TParametros p;
    if (vencidas) {
      // Strictly before today: a bill due today is not overdue. inicio and fim are ignored in this
      // case.
      sql << "WHERE C.VENCIMENTO < :HOJE";
      p.push_back({":HOJE", Hoje()});
    } else {
      // Both end dates are included. A date not given is bound as null, which makes the comparison
      // match no row.
      sql << "WHERE C.VENCIMENTO BETWEEN :INICIO AND :FIM";
      p.push_back({":INICIO", ParamData(inicio)});
      p.push_back({":FIM", ParamData(fim)});
    }
    if (!filtro.empty()) {
      sql << "AND C.DESCR CONTAINING :BUSCA";
      p.push_back({":BUSCA", ParamTexto(filtro)});
    }
    sql << "ORDER BY C.VENCIMENTO, C.DESCR";
    TZeluDB db;
    db.Rodar(sql.join(QLatin1Char('\n')), p);
    // The query belongs to db, so the rows are copied before db goes out of scope.
    CopiarConsulta(db.Consulta(), destino);
  } catch (const std::exception& e) {
    Falhar("get", "126", "Erro ao listar as contas à pagar!", e);
  }
}

void TContaPagarModel::getDetalhes(TBufDados& destino, int id) {
  try {
    TZeluDB db;
    // ORDEM puts the bill ahead of its details; positions 5 and 2 then sort these by OPERACAO and
    // ID. The same id is bound under two names, one for each half of the UNION.
    db.Rodar(Sql({"SELECT 0 AS ORDEM, C.ID, C.DESCR, C.VALOR, C.OPERACAO", "FROM CONTAS_PAGAR C",
                  "WHERE C.ID = :ID_CONTA", "UNION ALL", "SELECT 1 AS ORDEM, D.ID, D.DESCR, D.VALOR, D.OPERACAO",
                  "FROM CONTAS_PAGAR_DET D", "WHERE D.ID_CONTAS_PAGAR = :ID_DET", "ORDER BY 1, 5, 2"}),
             {{":ID_CONTA", id}, {":ID_DET", id}});
    CopiarConsulta(db.Consulta(), destino);
  } catch (const std::exception& e) {
    Falhar("getDetalhes", "173", "Erro ao listar os detalhes da conta à pagar!", e);
  }
}

void TContaPagarModel::gerarVencimentos() {
  const std::string caminho = TZeluDB::Pasta() + "/vencimentos.json";
  nlohmann::ordered_json doc;
  try {
    // The clock is read once, so the date filter and the "gerado" stamp agree even when the run
    // crosses midnight.
    const QDateTime agora = FAgora();
    TZeluDB db;
    // Bills due today are included, which makes this filter the exact counterpart of the overdue
    // one in get.
    db.Rodar(Sql({"SELECT C.ID, C.DESCR, C.VENCIMENTO,",
                  "  C.VALOR + COALESCE((SELECT SUM(D.VALOR) FROM CONTAS_PAGAR_DET D WHERE D.ID_CONTAS_PAGAR = C.ID), "
                  "0) AS TOTAL",
                  "FROM CONTAS_PAGAR C", "WHERE C.VENCIMENTO >= :HOJE", "ORDER BY C.VENCIMENTO, C.DESCR"}),
             {{":HOJE", agora.date()}});
    doc["gerado"] = agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    auto contas = nlohmann::ordered_json::array();
    QSqlQuery& q = db.Consulta();
    while (TZeluDB::Proxima(q)) {
      nlohmann::ordered_json c;
      c["id"] = q.value(0).toInt();
      c["descr"] = q.value(1).toString().toStdString();
      // The nearest double to a four-place amount prints back as exactly
      // those digits, so the pet reads the amount the database holds.
      c["total"] = static_cast<double>(LerMoeda(q.value(3)).DezMilesimos()) / 10000.0;
      c["vencimento"] = q.value(2).toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
      contas.push_back(std::move(c));
    }
    q.finish();
    // contas began as an array, so with no bills due the file holds an empty list, not null.
    doc["contas"] = std::move(contas);
  } catch (const std::exception& e) {
    Falhar("gerarVencimentos", "510", "Erro ao gerar o arquivo de vencimentos!", e);
  }
  // Written beside and renamed over the old file: the pet sees the old file
  // or the new one, never a missing or half-written one.
  const std::string texto = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // The document is complete by now, so a database error leaves the old file untouched. This
  // failure lies outside the try block and builds its own three-line message.
  if (!EscreverArquivoAtomico(caminho, texto))
    throw std::runtime_error(MensagemTresLinhas(kClasse, "gerarVencimentos", "510",
                                                "Erro ao gerar o arquivo de vencimentos!",
                                                "não foi possível gravar " + caminho));
}

}  // namespace zelu

/*
 * Exercises the bills model against a real Firebird database in a temporary folder. The fixture
 * fixes the clock at 15 March 2026 and inserts bills and details through the model itself; the
 * tests then read them back as records, as list rows in TBufDados or as the due-date JSON file.
 * Refused input is checked through the captured message boxes, while database failures are checked
 * through the text of the exception. Several expected texts carry a line number that is part of
 * the message, so they must match the model's strings exactly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "BancoTemp.h"
#include "contas/db/TBufDados.h"
#include "contas/db/TContaPagar.h"
#include "contas/db/TContaPagarModel.h"
#include "contas/db/ZeluContasDB.h"
#include "core/base/Arquivo.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;
using teste::TBancoTemp;

// The text must be one that DeTexto accepts, because its result is dereferenced directly.
TMoeda Reais(const char* texto) { return *TMoeda::DeTexto(texto); }

// 130 accented characters: "ÁÉÍÓÚ" 26 times.
std::string Acentuado130() {
  std::string s;
  for (int i = 0; i < 26; ++i) s += "ÁÉÍÓÚ";
  return s;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "Á" is C3
// 81: C3 is counted and 81 is not, so the letter adds one.
int Caracteres(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

class ContaPagar : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model asks this function for the time, so "today" is FHoje and the results do not depend
    // on the day the tests run. The seconds are there for the file's "gerado" stamp.
    FModelo.DefinirRelogio([this] { return QDateTime(FHoje, QTime(9, 30, 5)); });
  }

  // Inserts through the model in mode 1 and returns the new id. The check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value; a refused save therefore goes on
  // with whatever id salvar left.
  int Inserir(const std::string& descr, const char* valor, QDate vencimento, QDate operacao = QDate(2026, 1, 2)) {
    PContaPagar c = TContaPagar::Nova();
    c->SetDescr(descr);
    c->SetValor(Reais(valor));
    c->SetVencimento(vencimento);
    c->SetOperacao(operacao);
    int id = 0;
    EXPECT_TRUE(FModelo.modo(1).conta(c).salvar(id));
    return id;
  }
  // Mode 1 with id 0 asks for a new detail; the id given to it comes back in the last argument.
  int Detalhe(int idConta, const std::string& descr, const char* valor, QDate operacao) {
    int novo = 0;
    EXPECT_TRUE(FModelo.salvarDetalhe(1, 0, idConta, descr, Reais(valor), operacao, novo));
    return novo;
  }
  std::vector<int> Ids(const TBufDados& d) {
    std::vector<int> r;
    for (int i = 0; i < d.Quantidade(); ++i) r.push_back(d.Inteiro(i, "ID"));
    return r;
  }

  // Declared before the model, so the temporary database is ready when the model is built and is
  // still there when the model is destroyed.
  TBancoTemp FBanco;
  QDate FHoje{2026, 3, 15};
  TContaPagarModel FModelo;
};

TEST(ContaPagarRegistro, ValorNegativoIgnoradoELimpar) {
  TContaPagar c;
  EXPECT_EQ(c.GetId(), 0);
  EXPECT_FALSE(c.GetVencimento().isValid());
  c.SetValor(Reais("12.5"));
  // A negative amount leaves the earlier 12.5 in place instead of clearing it or raising an error.
  // Zero, set below, is not negative and does replace it.
  c.SetValor(Reais("-5"));
  EXPECT_EQ(c.GetValor(), Reais("12.5"));
  c.SetValor(TMoeda());
  EXPECT_EQ(c.GetValor(), TMoeda());
  c.SetId(4);
  c.SetDescr("  conta   de luz ");
  // The setter trims the ends, reduces inner runs of spaces to one and converts to upper case, so
  // the stored text differs from what was typed.
  EXPECT_EQ(c.GetDescr(), "CONTA DE LUZ");
  c.SetVencimento(QDate(2026, 1, 1));
  c.Limpar();
  EXPECT_EQ(c.GetId(), 0);
  EXPECT_EQ(c.GetDescr(), "");
  EXPECT_FALSE(c.GetVencimento().isValid());
}

TEST_F(ContaPagar, DescricaoLongaGuardaOsPrimeiros100Caracteres) {
  const int id = Inserir(Acentuado130(), "10", FHoje);
  PContaPagar lida;
  FModelo.find(id, lida);
  // The limit is in characters, not bytes. The input has 130 letters in 260 bytes; the kept 100
  // letters take 200 bytes, whereas a cut at 100 bytes would leave only 50 letters.
  EXPECT_EQ(Caracteres(lida->GetDescr()), 100);
  EXPECT_EQ(lida->GetDescr(), Acentuado130().substr(0, 200));  // two bytes per letter

  Detalhe(id, Acentuado130(), "1", FHoje);
  TBufDados d;
  FModelo.getDetalhes(d, id);
  // Row 0 is the bill itself and row 1 its detail; tests that read details start at row 1 for this
  // reason.
  ASSERT_EQ(d.Quantidade(), 2);
  EXPECT_EQ(d.Texto(1, "DESCR").toStdString(), Acentuado130().substr(0, 200));
}

TEST_F(ContaPagar, ValoresExatosDoBancoAoRegistro) {
  // Across the whole NUMERIC(15,4) range, and through the sums of the list.
  const char* valores[] = {"0", "0.0001", "0.1", "1234.5", "12345678901.2345", "99999999999.9999", "0.0003"};
  for (const char* v : valores) {
    const int id = Inserir("VALOR " + std::string(v), v, FHoje);
    PContaPagar lida;
    FModelo.find(id, lida);
    EXPECT_EQ(lida->GetValor(), Reais(v)) << v;
  }
  // The sums expected below are 0.2 + 11111111111.1111 = 11111111111.3111 for the details, and 0.1
  // more, 11111111111.4111, for the total. Binary floating point could not be relied on to keep
  // these exact.
  const int id = Inserir("COM DETALHES", "0.1", FHoje.addDays(1));
  Detalhe(id, "JUROS", "0.2", FHoje);
  Detalhe(id, "MULTA", "11111111111.1111", FHoje);
  EXPECT_EQ(FModelo.totalDetalhes(id), Reais("11111111111.3111"));
  TBufDados d;
  // The bills inserted by the loop are due today and so fall in this period too; the search text
  // is what narrows the list to one row, and it matches although typed in lower case.
  FModelo.get(d, "com detalhes", FHoje, FHoje.addDays(1), false);
  ASSERT_EQ(d.Quantidade(), 1);
  EXPECT_EQ(d.Moeda(0, "VALOR"), Reais("0.1"));
  EXPECT_EQ(d.Moeda(0, "DETALHES"), Reais("11111111111.3111"));
  EXPECT_EQ(d.Moeda(0, "TOTAL"), Reais("11111111111.4111"));
  EXPECT_EQ(d.Inteiro(0, "QTD_DET"), 2);
  EXPECT_EQ(d.Texto(0, "SEL"), " ");
}

TEST_F(ContaPagar, ValoresSorteadosVoltamIguais) {
  // Amounts over the whole column range, with every digit position used.
  const int conta = Inserir("SORTEIO", "0", FHoje);
  // The seed is fixed so that a failing amount comes back on the next run.
  std::mt19937_64 gerador(20261221);
  // The unit is a ten-thousandth: the upper end, fifteen nines, is 99999999999.9999, the largest
  // amount with fifteen digits and four decimals.
  std::uniform_int_distribution<std::int64_t> faixa(0, 999999999999999);
  std::vector<TMoeda> esperados;
  for (int i = 0; i < 60; ++i) {
    // Nearly all amounts drawn from the whole range are very large, so every third one is reduced
    // to below 10000.0000 to cover small values as well.
    const TMoeda v = TMoeda::DeDezMilesimos(i % 3 == 0 ? faixa(gerador) % 100000000 : faixa(gerador));
    esperados.push_back(v);
    Detalhe(conta, QString("D%1").arg(i).toStdString(), v.TextoDecimal().c_str(), FHoje);
  }
  TBufDados d;
  FModelo.getDetalhes(d, conta);
  ASSERT_EQ(d.Quantidade(), 61);
  // Details with the same operation date come back in id order, which is the order of insertion,
  // so detail i is at row i + 1, after the bill.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(d.Moeda(i + 1, "VALOR"), esperados[i]) << esperados[i].TextoDecimal();
}

// One refused save and the box it must show. FModo is 1 to insert, 2 to change and 3 to delete.
// FId -1 stands for the id of the bill the test inserts, which is not known when the table is
// built.
struct TCasoValidacao {
  const char* FNome;
  int FModo;
  bool FComConta;
  const char* FDescr;
  bool FComVencimento;
  int FId;
  const char* FTitulo;
  const char* FTexto;
};

// ContaPagar already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ValidacaoSalvar : public ContaPagar, public ::testing::WithParamInterface<TCasoValidacao> {};

TEST_P(ValidacaoSalvar, MostraAvisoENaoGrava) {
  const auto& c = GetParam();
  const int existente = Inserir("EXISTENTE", "1", FHoje);
  FBanco.FCaixas.clear();
  PContaPagar conta;
  if (c.FComConta) {
    conta = TContaPagar::Nova();
    conta->SetDescr(c.FDescr);
    if (c.FComVencimento) conta->SetVencimento(FHoje);
    conta->SetId(c.FId == -1 ? existente : c.FId);
  }
  int id = 77;
  EXPECT_FALSE(FModelo.modo(c.FModo).conta(conta).salvar(id));
  ASSERT_EQ(FBanco.FCaixas.size(), 1u);
  EXPECT_EQ(FBanco.FCaixas[0].FTitulo.toStdString(), c.FTitulo);
  EXPECT_EQ(FBanco.FCaixas[0].FTexto.toStdString(), c.FTexto);
  // One row still there and its description unchanged together rule out an insert, a change and a
  // delete, so the same checks serve all three modes.
  EXPECT_EQ(FModelo.quantidade(), 1);
  PContaPagar lida;
  FModelo.find(existente, lida);
  EXPECT_EQ(lida->GetDescr(), "EXISTENTE");
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ValidacaoSalvar,
    ::testing::Values(
        TCasoValidacao{"SemConta", 1, false, "", false, 0, "TContaPagarModel - salvar: Linha: 234",
                       "A conta à pagar não foi informada para salvar!"},
        TCasoValidacao{"InsercaoSemDescricao", 1, true, "   ", true, 0, "TContaPagarModel - salvar: Linha: 243",
                       "Não foi informada a descrição para salvar a conta à pagar!"},
        // The description is tested before the id.
        TCasoValidacao{"AlteracaoSemDescricaoNemId", 2, true, "", true, 0, "TContaPagarModel - salvar: Linha: 243",
                       "Não foi informada a descrição para salvar a conta à pagar!"},
        TCasoValidacao{"InsercaoSemVencimento", 1, true, "LUZ", false, 0, "TContaPagarModel - salvar: Linha: 250",
                       "Não foi informado o vencimento para salvar a conta à pagar!"},
        TCasoValidacao{"AlteracaoSemVencimento", 2, true, "LUZ", false, -1, "TContaPagarModel - salvar: Linha: 250",
                       "Não foi informado o vencimento para salvar a conta à pagar!"},
        TCasoValidacao{"AlteracaoSemId", 2, true, "LUZ", true, 0, "TContaPagarModel - salvar: Linha: 257",
                       "Não foi informado o ID para salvar a conta à pagar!"},
        // Deleting looks at neither the description nor the due date.
        TCasoValidacao{"ExclusaoSemId", 3, true, "", false, 0, "TContaPagarModel - salvar: Linha: 257",
                       "Não foi informado o ID para salvar a conta à pagar!"}),
    [](const auto& info) { return std::string(info.param.FNome); });

TEST_F(ContaPagar, ValidacaoDosDetalhes) {
  const int conta = Inserir("LUZ", "1", FHoje);
  const int det = Detalhe(conta, "JUROS", "1", FHoje);
  struct {
    int modo, id, idConta;
    const char* descr;
    const char* titulo;
    const char* texto;
  } casos[] = {
      {1, 0, conta, "  ", "TContaPagarModel - salvarDetalhe: Linha: 355",
       "Não foi informada a descrição para salvar o detalhe!"},
      {2, det, conta, "", "TContaPagarModel - salvarDetalhe: Linha: 355",
       "Não foi informada a descrição para salvar o detalhe!"},
      {1, 0, 0, "MULTA", "TContaPagarModel - salvarDetalhe: Linha: 362",
       "Não foi informada a conta à pagar do detalhe!"},
      {2, 0, conta, "MULTA", "TContaPagarModel - salvarDetalhe: Linha: 369",
       "Não foi informado o ID para salvar o detalhe!"},
      {3, 0, 0, "", "TContaPagarModel - salvarDetalhe: Linha: 369", "Não foi informado o ID para salvar o detalhe!"},
  };
  // The checks run in the order description, bill, id. Deleting skips the first two: the last case
  // has neither text nor bill and is still refused for its missing id.
  for (const auto& c : casos) {
    FBanco.FCaixas.clear();
    int novo = -1;
    EXPECT_FALSE(FModelo.salvarDetalhe(c.modo, c.id, c.idConta, c.descr, Reais("5"), FHoje, novo)) << c.titulo;
    // The output receives the id passed in even when the save is refused: it starts at -1 and must
    // end as 0 or det.
    EXPECT_EQ(novo, c.id);
    ASSERT_EQ(FBanco.FCaixas.size(), 1u) << c.titulo;
    EXPECT_EQ(FBanco.FCaixas[0].FTitulo.toStdString(), c.titulo);
    EXPECT_EQ(FBanco.FCaixas[0].FTexto.toStdString(), c.texto);
  }
  // The refused saves all carried the amount 5, so a total still at 1 shows that the original
  // detail was neither changed nor deleted and no other was added.
  EXPECT_EQ(FModelo.totalDetalhes(conta), Reais("1"));
}

TEST_F(ContaPagar, AlterarEExcluirDetalhe) {
  const int conta = Inserir("LUZ", "100", FHoje);
  const int det = Detalhe(conta, "juros", "2.5", FHoje);
  int novo = 0;
  EXPECT_TRUE(FModelo.salvarDetalhe(2, det, conta, " multa ", Reais("3"), FHoje.addDays(1), novo));
  EXPECT_EQ(novo, det);
  TBufDados d;
  FModelo.getDetalhes(d, conta);
  ASSERT_EQ(d.Quantidade(), 2);
  EXPECT_EQ(d.Texto(1, "DESCR"), "MULTA");
  EXPECT_EQ(d.Moeda(1, "VALOR"), Reais("3"));
  EXPECT_EQ(d.Data(1, "OPERACAO"), FHoje.addDays(1));
  // Deleting needs only the detail's own id; the bill, the text, the amount and the date may all
  // be empty.
  EXPECT_TRUE(FModelo.salvarDetalhe(3, det, 0, "", TMoeda(), QDate(), novo));
  EXPECT_EQ(FModelo.totalDetalhes(conta), TMoeda());
}

TEST_F(ContaPagar, AlterarConta) {
  const int id = Inserir("LUZ", "100", FHoje);
  // Inserir stored 2 January 2026 as the operation date. This record leaves it out, which shows
  // that a change writes the whole record and does not keep old values for fields left unset.
  PContaPagar c = TContaPagar::Nova();
  c->SetId(id);
  c->SetDescr("água");
  c->SetValor(Reais("80.25"));
  c->SetVencimento(FHoje.addDays(3));
  int saida = 0;
  ASSERT_TRUE(FModelo.modo(2).conta(c).salvar(saida));
  EXPECT_EQ(saida, id);
  PContaPagar lida;
  FModelo.find(id, lida);
  EXPECT_EQ(lida->GetDescr(), "ÁGUA");
  EXPECT_EQ(lida->GetValor(), Reais("80.25"));
  EXPECT_EQ(lida->GetVencimento(), FHoje.addDays(3));
  EXPECT_FALSE(lida->GetOperacao().isValid());  // not given: stored as NULL
}

TEST_F(ContaPagar, ExcluirLevaOsDetalhes) {
  const int id = Inserir("LUZ", "100", FHoje);
  const int outra = Inserir("AGUA", "50", FHoje);
  Detalhe(id, "JUROS", "1", FHoje);
  Detalhe(id, "MULTA", "2", FHoje);
  Detalhe(outra, "JUROS", "4", FHoje);
  PContaPagar c = TContaPagar::Nova();
  c->SetId(id);
  ASSERT_TRUE(FModelo.modo(3).conta(c).salvar());
  EXPECT_EQ(FModelo.quantidade(), 1);
  EXPECT_EQ(FModelo.totalDetalhes(id), TMoeda());
  EXPECT_EQ(FModelo.totalDetalhes(outra), Reais("4"));
  // Counts the detail rows directly in the table: the single one left must be that of the other
  // bill, so no orphan rows remain behind the totals.
  TZeluDB db;
  db.OpenSQL("SELECT COUNT(*) FROM CONTAS_PAGAR_DET");
  ASSERT_TRUE(db.Consulta().next());
  EXPECT_EQ(db.Consulta().value(0).toInt(), 1);
}

TEST_F(ContaPagar, FindDeIdInexistenteDevolveRegistroVazio) {
  PContaPagar c;
  FModelo.find(12345, c);
  // The caller gets an empty record, not a null pointer, so a missing bill is recognised by its id
  // of 0.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetId(), 0);
  EXPECT_EQ(c->GetDescr(), "");
  EXPECT_EQ(c->GetValor(), TMoeda());
  EXPECT_FALSE(c->GetVencimento().isValid());
}

TEST_F(ContaPagar, BuscaIgnoraBrancosEIgnoraCaixaEAcentos) {
  const int luz = Inserir("CONTA DE LUZ", "1", FHoje);
  const int agua = Inserir("ÁGUA E ESGOTO", "1", FHoje);
  const int gas = Inserir("GÁS", "1", FHoje.addDays(1));
  TBufDados d;
  struct {
    const char* busca;
    std::vector<int> ids;
  } casos[] = {
      {"   ", {agua, luz, gas}},  // ordered by due date, then description
      {"\t ", {agua, luz, gas}}, {"luz", {luz}}, {"Luz", {luz}},      {"agua", {agua}}, {"gas", {gas}},
      {"ESGOTO", {agua}},        {"nada", {}},   {"' OR 1=1 --", {}},
  };
  // With a blank search the two bills due today come first, and "ÁGUA" precedes "CONTA" because
  // the accent is ignored when sorting; by UTF-8 bytes it would come last of the two. The text
  // with a quote and "OR 1=1" finds nothing: it is searched for as plain text and does not alter
  // the query.
  for (const auto& c : casos) {
    FModelo.get(d, c.busca, FHoje, FHoje.addDays(1), false);
    EXPECT_EQ(Ids(d), c.ids) << c.busca;
  }
}

TEST_F(ContaPagar, PeriodoEVencidas) {
  const QDate inicio(2026, 3, 1), fim(2026, 3, 31);
  const int antes = Inserir("A ANTES", "1", inicio.addDays(-1));
  const int primeiro = Inserir("B PRIMEIRO", "1", inicio);
  const int ontem = Inserir("C ONTEM", "1", FHoje.addDays(-1));
  const int hoje = Inserir("D HOJE", "1", FHoje);
  const int ultimo = Inserir("E ULTIMO", "1", fim);
  Inserir("F DEPOIS", "1", fim.addDays(1));
  TBufDados d;
  FModelo.get(d, "", inicio, fim, false);
  // Both ends of the period are included: the bills of 1 and 31 March are listed, those of 28
  // February and 1 April are not.
  EXPECT_EQ(Ids(d), (std::vector<int>{primeiro, ontem, hoje, ultimo}));
  // Overdue means strictly before today, whatever the period.
  FModelo.get(d, "", QDate(2030, 1, 1), QDate(2030, 1, 31), true);
  EXPECT_EQ(Ids(d), (std::vector<int>{antes, primeiro, ontem}));
  // Asking for overdue bills drops the period but not the search text, so the bill of 28 February
  // is found although it lies outside the dates given.
  FModelo.get(d, "antes", inicio, fim, true);
  EXPECT_EQ(Ids(d), (std::vector<int>{antes}));
}

TEST_F(ContaPagar, CamposDaListaEDosDetalhes) {
  const int id = Inserir("LUZ", "100", FHoje, QDate(2026, 2, 1));
  TBufDados d;
  FModelo.get(d, "", FHoje, FHoje, false);
  std::vector<QString> nomes;
  for (const auto& c : d.Campos()) nomes.push_back(c.FNome);
  EXPECT_EQ(nomes, (std::vector<QString>{"SEL", "ID", "DESCR", "VALOR", "VENCIMENTO", "OPERACAO", "DETALHES", "TOTAL",
                                         "QTD_DET"}));
  ASSERT_EQ(d.Quantidade(), 1);
  // The display text follows the Brazilian format, with a comma and day first, while the typed
  // getters used elsewhere return the value itself.
  EXPECT_EQ(d.data(d.index(0, d.Coluna("TOTAL"))).toString(), "100,00");
  EXPECT_EQ(d.data(d.index(0, d.Coluna("VENCIMENTO"))).toString(), "15/03/2026");
  EXPECT_EQ(d.Data(0, "OPERACAO"), QDate(2026, 2, 1));

  // No details: only the bill itself.
  FModelo.getDetalhes(d, id);
  nomes.clear();
  for (const auto& c : d.Campos()) nomes.push_back(c.FNome);
  EXPECT_EQ(nomes, (std::vector<QString>{"ORDEM", "ID", "DESCR", "VALOR", "OPERACAO"}));
  ASSERT_EQ(d.Quantidade(), 1);
  EXPECT_EQ(d.Inteiro(0, "ORDEM"), 0);
  EXPECT_EQ(d.Inteiro(0, "ID"), id);

  // Details after the bill, by operation date and then id.
  const int tarde = Detalhe(id, "TARDE", "1", QDate(2026, 3, 20));
  const int cedo2 = Detalhe(id, "CEDO B", "1", QDate(2026, 3, 1));
  // "CEDO A" is inserted after "CEDO B" on purpose: both have the same date, so the expected order
  // proves that the id, not the description, breaks the tie.
  const int cedo1 = Detalhe(id, "CEDO A", "1", QDate(2026, 3, 1));
  FModelo.getDetalhes(d, id);
  EXPECT_EQ(Ids(d), (std::vector<int>{id, cedo2, cedo1, tarde}));

  // An unknown bill gives no rows at all, unlike a bill without details, which gives its own row.
  FModelo.getDetalhes(d, 9999);
  EXPECT_EQ(d.Quantidade(), 0);
}

TEST_F(ContaPagar, BufDadosMarcaLocalizaERemove) {
  const int a = Inserir("A", "1", FHoje);
  const int b = Inserir("B", "2", FHoje);
  TBufDados d;
  FModelo.get(d, "", FHoje, FHoje, false);
  EXPECT_EQ(d.Localizar("ID", b), 1);
  EXPECT_EQ(d.Localizar("ID", 999), -1);
  d.DefinirValor(1, "SEL", "X");
  EXPECT_EQ(d.Texto(1, "SEL"), "X");
  // Removes the row from memory only. B moves up to row 0, yet after the reload below it is at row
  // 1 again, because A never left the database.
  d.Remover(0);
  EXPECT_EQ(Ids(d), (std::vector<int>{b}));
  EXPECT_EQ(d.Localizar("ID", a), -1);
  // A reload reads the rows again: the marks are gone.
  FModelo.get(d, "", FHoje, FHoje, false);
  EXPECT_EQ(d.Texto(1, "SEL"), " ");
}

TEST_F(ContaPagar, VencimentosParaOPet) {
  const int conta = Inserir("LUZ", "1234", FHoje, QDate(2026, 1, 1));
  Detalhe(conta, "JUROS", "0.5", FHoje);
  const int agua = Inserir("AGUA", "10", FHoje.addDays(40));
  Inserir("ONTEM", "10", FHoje.addDays(-1));
  FModelo.gerarVencimentos();
  const std::string caminho = FBanco.Pasta() + "/vencimentos.json";
  const auto texto = LerArquivo(caminho);
  ASSERT_TRUE(texto);
  EXPECT_NE(texto->substr(0, 3), "\xEF\xBB\xBF");
  // Looked for in the raw text because parsing would hide how the number is written: 1234 + 0.5
  // must appear as 1234.5, without padding zeros or quotes.
  EXPECT_NE(texto->find("\"total\": 1234.5"), std::string::npos) << *texto;
  const auto j = nlohmann::ordered_json::parse(*texto);
  EXPECT_EQ(j["gerado"], "2026-03-15 09:30:05");
  // Yesterday's bill is left out; today's and the one 40 days ahead stay. From 15 March, 16 days
  // reach the 31st and the other 24 give 24 April.
  ASSERT_EQ(j["contas"].size(), 2u);
  EXPECT_EQ(j["contas"][0]["id"], conta);
  EXPECT_EQ(j["contas"][0]["descr"], "LUZ");
  EXPECT_TRUE(j["contas"][0]["total"].is_number());
  EXPECT_EQ(j["contas"][0]["vencimento"], "2026-03-15");
  EXPECT_EQ(j["contas"][1]["id"], agua);
  EXPECT_EQ(j["contas"][1]["vencimento"], "2026-04-24");
  // ordered_json keeps the keys in file order, so this compares the order as written; the plain
  // json type would sort them by name.
  std::vector<std::string> chaves;
  for (const auto& [k, v] : j["contas"][0].items()) chaves.push_back(k);
  EXPECT_EQ(chaves, (std::vector<std::string>{"id", "descr", "total", "vencimento"}));

  // Due today is in the file but not among the overdue.
  TBufDados d;
  FModelo.get(d, "luz", FHoje, FHoje, true);
  EXPECT_EQ(d.Quantidade(), 0);
  // Writing the file must not leave a temporary one beside it in the bills folder.
  for (const auto& e : fs::directory_iterator(FBanco.Pasta()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(ContaPagar, VencimentosSemContasFuturasTemListaVazia) {
  Inserir("ONTEM", "10", FHoje.addDays(-1));
  const std::string caminho = FBanco.Pasta() + "/vencimentos.json";
  // The old content is not valid JSON, so the parse below succeeds only if the file was really
  // rewritten, even with no bill to list.
  ASSERT_TRUE(EscreverArquivoAtomico(caminho, "antigo"));
  FModelo.gerarVencimentos();
  const auto j = nlohmann::ordered_json::parse(*LerArquivo(caminho));
  ASSERT_TRUE(j["contas"].is_array());
  EXPECT_TRUE(j["contas"].empty());
}

TEST_F(ContaPagar, ErroDoBancoTresLinhasSemNadaGravado) {
  // A detail of a bill that does not exist breaks the foreign key.
  int novo = 0;
  try {
    FModelo.salvarDetalhe(1, 0, 4242, "JUROS", Reais("1"), FHoje, novo);
    FAIL() << "esperava um erro";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    // Only the fixed part before "Erro: " is compared in full. The engine's own wording follows
    // it, and there just the name of the broken key is looked for.
    EXPECT_EQ(m.substr(0, m.find("\nErro: ")),
              "TContaPagarModel - salvarDetalhe: Linha: 427\nErro ao salvar o detalhe da conta à pagar!");
    EXPECT_NE(m.find("FK_CONTAS_PAGAR"), std::string::npos) << m;
  }
  EXPECT_EQ(novo, 0);
  TZeluDB db;
  db.OpenSQL("SELECT COUNT(*) FROM CONTAS_PAGAR_DET");
  ASSERT_TRUE(db.Consulta().next());
  EXPECT_EQ(db.Consulta().value(0).toInt(), 0);
}

// An error the engine raises while a row is fetched (here the bill-plus-
// details sum overflows) is raised, never taken for the end of the rows: the
// list is not cut short and the pet's file is not rewritten from half a read.
TEST_F(ContaPagar, ErroAoLerUmaLinhaELevantadoENaoCortaALista) {
  Inserir("ANTES", "10", FHoje.addDays(1));
  // Stored as a 64-bit count of ten-thousandths, this is 9 x 10^18, just under the limit of about
  // 9.22 x 10^18. The bill alone can be read; adding the equal detail inserted below doubles it
  // and overflows.
  const int grande = Inserir("GRANDE", "900000000000000", FHoje.addDays(2));
  Inserir("DEPOIS", "10", FHoje.addDays(3));
  // Must run before the detail is added: it produces the good file with three bills that has to
  // survive the failed run.
  FModelo.gerarVencimentos();
  const std::string caminho = FBanco.Pasta() + "/vencimentos.json";
  const auto antes = LerArquivo(caminho);
  ASSERT_TRUE(antes);
  ASSERT_EQ(nlohmann::ordered_json::parse(*antes)["contas"].size(), 3u);
  Detalhe(grande, "JUROS", "900000000000000", FHoje);

  const auto inicioDe = [](const std::string& m) { return m.substr(0, m.find("\nErro: ")); };
  TBufDados d;
  try {
    FModelo.get(d, "", FHoje, FHoje.addDays(10), false);
    // ADD_FAILURE does not leave the test, so the due-date file is still checked when this part
    // fails.
    ADD_FAILURE() << "a lista veio com " << d.Quantidade() << " linhas";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(inicioDe(e.what()), "TContaPagarModel - get: Linha: 126\nErro ao listar as contas à pagar!");
    EXPECT_NE(std::string(e.what()).find("overflow"), std::string::npos) << e.what();
  }
  try {
    FModelo.gerarVencimentos();
    ADD_FAILURE() << "gerou o arquivo";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(inicioDe(e.what()),
              "TContaPagarModel - gerarVencimentos: Linha: 510\nErro ao gerar o arquivo de vencimentos!");
  }
  EXPECT_EQ(LerArquivo(caminho), antes);
}

// A repetition is one transaction: a failure at the k-th bill (a trigger of
// the real engine standing for a full disk) keeps none of them.
TEST_F(ContaPagar, SalvarTodasGravaTudoOuNada) {
  {
    TZeluDB db;
    db.ExecuteSQL("CREATE EXCEPTION E_DISCO_CHEIO 'disco cheio'", true);
    // The trigger looks at both the description and the date, so the later "LUZ" series, with the
    // same dates, is not stopped by it.
    db.ExecuteSQL(
        "CREATE TRIGGER T_QUARTA FOR CONTAS_PAGAR BEFORE INSERT AS BEGIN "
        "IF (NEW.DESCR = 'FALHA' AND NEW.VENCIMENTO = '2026-08-10') THEN EXCEPTION E_DISCO_CHEIO; END",
        true);
  }
  const auto contas = [](const char* descr, int n) {
    std::vector<PContaPagar> r;
    for (int k = 0; k < n; ++k) {
      PContaPagar c = TContaPagar::Nova();
      c->SetDescr(descr);
      c->SetValor(Reais("10"));
      // One bill a month from 10 April: k = 4 falls on 10 August, the date the trigger rejects,
      // after four bills have already been inserted.
      c->SetVencimento(QDate(2026, 4, 10).addMonths(k));
      c->SetOperacao(QDate(2026, 4, 1));
      r.push_back(c);
    }
    return r;
  };
  int id = 0;
  try {
    FModelo.modo(1).salvarTodas(contas("FALHA", 6), id);  // the fifth fails
    ADD_FAILURE() << "gravou";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("disco cheio"), std::string::npos) << e.what();
  }
  // The four bills inserted before the failure are rolled back too, and the output id keeps its
  // earlier value.
  EXPECT_EQ(FModelo.quantidade(), 0);
  EXPECT_EQ(id, 0);
  ASSERT_TRUE(FModelo.modo(1).salvarTodas(contas("LUZ", 6), id));
  EXPECT_EQ(FModelo.quantidade(), 6);
  PContaPagar ultima;
  FModelo.find(id, ultima);
  EXPECT_EQ(ultima->GetVencimento(), QDate(2026, 9, 10));  // the id is the last one written
  // A record that fails validation stops everything before anything is written.
  auto invalidas = contas("AGUA", 3);
  // The third record is the bad one, so the count staying at 6 shows that the two valid records
  // ahead of it were not written either.
  invalidas[2]->SetDescr("");
  EXPECT_FALSE(FModelo.modo(1).salvarTodas(invalidas, id));
  EXPECT_EQ(FModelo.quantidade(), 6);
}

TEST_F(ContaPagar, BancoApagadoVoltaVazioNaProximaAbertura) {
  Inserir("LUZ", "1", FHoje);
  ASSERT_EQ(FModelo.quantidade(), 1);
  // The engine may still hold the old file loaded; a new file is a new database.
  fs::remove(FBanco.Banco());
  // A plain query does not create the missing database; it fails until PrepararBanco has built a
  // new one.
  EXPECT_THROW(FModelo.quantidade(), std::runtime_error);
  TZeluDB::PrepararBanco({});
  EXPECT_EQ(FModelo.quantidade(), 0);
  TZeluDB db;
  EXPECT_TRUE(db.TabelaExiste("CONTAS_PAGAR_DET"));
  Inserir("AGUA", "2", FHoje);
  EXPECT_EQ(FModelo.quantidade(), 1);
}

TEST_F(ContaPagar, CadaOperacaoTemSeuNumeroDeErro) {
  const int id = Inserir("LUZ", "1", FHoje);
  {
    TZeluDB db;
    // The detail table goes first, because its foreign key refers to the bills table and would
    // prevent dropping that one.
    db.ExecuteSQL("DROP TABLE CONTAS_PAGAR_DET", true);
    db.ExecuteSQL("DROP TABLE CONTAS_PAGAR", true);
  }
  // The record must pass validation, with an id, a description and a due date; otherwise salvar
  // would show a box and return false without reaching the database.
  PContaPagar c = TContaPagar::Nova();
  c->SetId(id);
  c->SetDescr("LUZ");
  c->SetVencimento(FHoje);
  TBufDados d;
  int novo = 0;
  const std::vector<std::pair<std::string, std::function<void()>>> casos = {
      {"get: Linha: 126\nErro ao listar as contas à pagar!", [&] { FModelo.get(d, "", FHoje, FHoje, false); }},
      {"getDetalhes: Linha: 173\nErro ao listar os detalhes da conta à pagar!", [&] { FModelo.getDetalhes(d, id); }},
      {"totalDetalhes: Linha: 209\nErro ao somar os detalhes da conta à pagar!", [&] { FModelo.totalDetalhes(id); }},
      {"salvar: Linha: 317\nErro ao salvar a conta à pagar!", [&] { FModelo.modo(2).conta(c).salvar(); }},
      {"salvarDetalhe: Linha: 427\nErro ao salvar o detalhe da conta à pagar!",
       [&] { FModelo.salvarDetalhe(1, 0, id, "JUROS", TMoeda(), FHoje, novo); }},
      {"find: Linha: 465\nErro ao carregar a conta à pagar!", [&] { FModelo.find(id, c); }},
      {"gerarVencimentos: Linha: 510\nErro ao gerar o arquivo de vencimentos!", [&] { FModelo.gerarVencimentos(); }},
  };
  for (const auto& [esperado, operacao] : casos) {
    try {
      operacao();
      ADD_FAILURE() << "sem erro: " << esperado;
    } catch (const std::exception& e) {
      const std::string m = e.what();
      // Checking the start of the message ties each operation to its own number and sentence, and
      // leaves the engine's text after "Erro: " open.
      EXPECT_TRUE(m.starts_with("TContaPagarModel - " + esperado + "\nErro: ")) << m;
    }
  }
  // quantidade goes through the connection's own wrapping.
  try {
    FModelo.quantidade();
    ADD_FAILURE() << "sem erro: quantidade";
  } catch (const std::exception& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("TZeluDB - OpenSQL: Linha: 113\nErro ao abrir a consulta!\n"));
  }
}

}  // namespace
}  // namespace zelu

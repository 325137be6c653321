// The bills windows on a real embedded database in a temporary folder,
// driven through their controls, keys and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "BancoTemp.h"
#include "contas/TBotao.h"
#include "contas/db/TBufDados.h"
#include "contas/db/ZeluContasDB.h"
#include "contas/janelas/ContasComum.h"
#include "contas/janelas/PartidaContas.h"
#include "contas/janelas/TColunasGrade.h"
#include "contas/janelas/TContasPagarDetalheView.h"
#include "contas/janelas/TContasPagarView.h"
#include "core/contas/RegrasContas.h"
#include "platform/Caixas.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// These overloads sit in Qt's namespace because GoogleTest finds PrintTo through the namespace of
// the argument's type.
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString("dd/MM/yyyy").toStdString(); }
QT_END_NAMESPACE

using namespace zelu;

namespace {

// One message box as the hook set in SetUp received it; the tests read these records instead of a
// box on the screen.
struct TCaixa {
  TIconeCaixa icone;
  QString titulo;
  QString texto;
};

// Gives each test its own temporary database, records message boxes and answers them with
// FResposta, and drives the buttons' clock by hand. Bills are put in through the model, the window
// is opened by Abrir, and results are read both from the controls and from the database.
class JanelaContas : public ::testing::Test {
 protected:
  void SetUp() override {
    // Remembered so that TearDown can put the working directory back and one test's folder does
    // not carry over to the next.
    FDiretorio = QDir::currentPath();
    FBanco = std::make_unique<teste::TBancoTemp>();
    PrepararContas(FBanco->Pasta(), true, false);
    DefinirGanchoCaixa([this](TIconeCaixa i, const QString& t, const QString& x) {
      FCaixas.push_back({i, t, x});
      return FResposta;
    });
    // Buttons ignore a click that comes too soon after the last one; every
    // click here comes a second later.
    TBotao::DefinirRelogio([this] { return FRelogio; });
  }

  void TearDown() override {
    // The window goes first, while the database and the hooks it may call are still there. The box
    // and clock hooks capture this fixture, so they must be emptied before it is destroyed.
    FJanela.reset();
    TBotao::DefinirRelogio({});
    TRelatorio::DefinirGanchoVisualizacao({});
    DefinirGanchoCaixa({});
    QDir::setCurrent(FDiretorio);
    FBanco.reset();
  }

  // Saves through the model, not the window, so a test can prepare bills before the window exists.
  // The amount is in centavos: 10000 shows as "100,00". The result is the id that salvar fills in,
  // and a failed save is reported here without stopping the test.
  int Inserir(const std::string& descr, int centavos, QDate vencimento, QDate operacao = QDate::currentDate()) {
    PContaPagar c = NovaContaPagar();
    c->SetDescr(descr);
    c->SetValor(TMoeda::DeCentavos(centavos));
    c->SetVencimento(vencimento);
    c->SetOperacao(operacao);
    int id = 0;
    EXPECT_TRUE(ContaPagarModel().modo(1).conta(c).salvar(id));
    return id;
  }

  // Adds a detail to an existing bill, which raises the bill's total: a bill of 2000 centavos with
  // a detail of 550 is listed as R$ 25,50.
  void Detalhe(int idConta, const std::string& descr, int centavos) {
    int novo = 0;
    EXPECT_TRUE(ContaPagarModel().salvarDetalhe(1, 0, idConta, descr, TMoeda::DeCentavos(centavos),
                                                QDate::currentDate(), novo));
  }

  // Every bill in the database, by due date.
  std::unique_ptr<TBufDados> Todas() {
    // Read anew on each call, so it shows what was really saved and not what the window displays.
    // The dates below are wide limits, and a bill due before 2000 or after 2100 would be missed.
    auto d = std::make_unique<TBufDados>();
    ContaPagarModel().get(*d, "", QDate(2000, 1, 1), QDate(2100, 12, 31), false);
    return d;
  }

  // Opens the window and waits until its delayed loading is done. Bills a test wants in the first
  // list have to be inserted before this call. The returned reference is valid until FJanela is
  // reset.
  TContasPagarView& Abrir() {
    FJanela = std::make_unique<TContasPagarView>();
    FJanela->show();
    QApplication::processEvents();
    // The list and the due-date file come just after the first paint.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !FJanela->AberturaPendente(); }, 10000));
    return *FJanela;
  }

  template <class T>
  T* C(const char* nome, QWidget* dentro = nullptr) {
    // Looks the control up by its object name, in the bills window unless another one is given. A
    // miss is reported with EXPECT because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    T* w = (dentro ? dentro : FJanela.get())->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }

  void Clicar(const char* nome, QWidget* dentro = nullptr) {
    // The clock moves before the click, so the button sees a full second since the last one and
    // does not ignore it.
    FRelogio += 1000;
    C<TBotao>(nome, dentro)->Click();
    QApplication::processEvents();
  }

  void Tecla(int tecla, QWidget* alvo = nullptr) {
    FRelogio += 1000;
    // The key goes to the given widget, else to the one with the focus, else to the bills window.
    // A test without a bills window should name the target.
    QWidget* w = alvo ? alvo : QApplication::focusWidget();
    if (!w) w = FJanela.get();
    QTest::keyClick(w, Qt::Key(tecla));
    QApplication::processEvents();
  }

  // Clicks the grid cell of a field on a row, as the user does.
  void ClicarCelula(int linha, const QString& campo) {
    auto* grade = C<QTableView>("DBGridDados");
    // The grid shows its rows through a column model, so the column has to be looked up there by
    // field name; its position in the grid need not be the one in the data.
    auto* colunas = static_cast<TColunasGrade*>(grade->model());
    int coluna = -1;
    for (int i = 0; i < colunas->columnCount(); ++i)
      if (colunas->CampoDaColuna(i) == campo) coluna = i;
    // A failure here leaves this helper only; the test that called it goes on.
    ASSERT_GE(coluna, 0);
    // visualRect answers in the viewport's coordinates, which is why the click is sent to the
    // viewport and not to the grid itself.
    const QRect r = grade->visualRect(colunas->index(linha, coluna));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }

  // Reads the due-date file from the database's folder on each call, so a test sees the latest
  // contents after a reload. Text that is not valid JSON makes parse throw, which fails the test.
  nlohmann::json Vencimentos() {
    QFile f(QString::fromStdString(FBanco->Pasta() + "/vencimentos.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return nlohmann::json::parse(f.readAll().toStdString());
  }

  std::unique_ptr<teste::TBancoTemp> FBanco;
  std::unique_ptr<TContasPagarView> FJanela;
  std::vector<TCaixa> FCaixas;
  // The answer given to every box: true accepts a question, false declines it. Tests change it
  // before the click that asks.
  bool FResposta = true;
  // In milliseconds, and moved only by the helpers and tests, so the real speed of the machine has
  // no effect on which clicks count.
  int64_t FRelogio = 100000;
  QString FDiretorio;
};

QDate Dia(int a, int m, int d) { return QDate(a, m, d); }

}  // namespace

// "+2" means two more bills besides the first, so three in all. February 2027 is cut to the 28th
// but March is back on the 31st: each date has to be counted from the first one, since counting
// from the bill before would give 28/03.
TEST_F(JanelaContas, RepetirMaisDoisDe31DeJaneiroDaTresContasNoFimDoMes) {
  auto& j = Abrir();
  Clicar("btnNovo");
  // Modo is 0 while browsing, 1 while adding and 2 while changing a bill.
  EXPECT_EQ(j.Modo(), 1);
  EXPECT_TRUE(C<QComboBox>("ComboBoxRepetir")->isEnabled());
  EXPECT_EQ(C<QLineEdit>("EditValor")->text(), u"0,00");
  C<QLineEdit>("EditDescr")->setText(QStringLiteral("aluguel"));
  C<QLineEdit>("EditValor")->setText(QStringLiteral("1500,00"));
  C<QDateEdit>("dtpVencimento")->setDate(Dia(2027, 1, 31));
  // The index equals the number of extra bills; index 0 is no repetition. The text is checked next
  // so that a change in the items' order stops the test here.
  C<QComboBox>("ComboBoxRepetir")->setCurrentIndex(2);
  ASSERT_EQ(C<QComboBox>("ComboBoxRepetir")->currentText(), u"+2");
  Clicar("btnSalvar");

  auto d = Todas();
  ASSERT_EQ(d->Quantidade(), 3);
  const QDate esperadas[] = {Dia(2027, 1, 31), Dia(2027, 2, 28), Dia(2027, 3, 31)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d->Data(i, "VENCIMENTO"), esperadas[i]) << i;
    // The description was typed in small letters and is stored in capitals.
    EXPECT_EQ(d->Texto(i, "DESCR"), u"ALUGUEL");
    EXPECT_EQ(d->Moeda(i, "VALOR"), TMoeda::DeCentavos(150000));
  }
  EXPECT_EQ(j.Modo(), 0);
  EXPECT_FALSE(C<QComboBox>("ComboBoxRepetir")->isEnabled());
  // The choice goes back to none after a save, or the next bill would be repeated as well.
  EXPECT_EQ(C<QComboBox>("ComboBoxRepetir")->currentIndex(), 0);
}

TEST_F(JanelaContas, DataDigitadaFicaComoFoiDigitadaOuERecusada) {
  Abrir();
  Clicar("btnNovo");
  auto* venc = C<QDateEdit>("dtpVencimento");
  struct {
    const char* digitado;
    QDate fica;
    bool aviso;
  } casos[] = {
      {"29/02/2028", Dia(2028, 2, 29), false},  // typed over a February of a common year
      {"31/01/2027", Dia(2027, 1, 31), false}, {"30/04/2027", Dia(2027, 4, 30), false},
      {"15", Dia(2026, 2, 15), false},         // only the day, then away
      {"31/02/2027", Dia(2026, 2, 10), true},  // no such day: refused, the date stays
      {"29/02/2027", Dia(2026, 2, 10), true},
  };
  // Each case starts again from 10/02/2026 with the day section selected, so the digits typed
  // replace the day first and then run on into month and year. February has 28 days that year, so
  // "31/01/2027" passes through a day that does not exist yet at the moment it is typed.
  for (const auto& c : casos) {
    FCaixas.clear();
    venc->setDate(Dia(2026, 2, 10));
    venc->setFocus();
    venc->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(venc, QString::fromLatin1(c.digitado));
    // Moving the focus away ends the typing; the date is judged at that point. With "15" the month
    // and year stay, giving 15/02/2026.
    C<QLineEdit>("EditDescr")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(venc->date(), c.fica) << c.digitado;
    ASSERT_EQ(FCaixas.size(), c.aviso ? 1u : 0u) << c.digitado;
    // The message has to quote what was typed, because the field itself has already gone back to
    // the earlier date.
    if (c.aviso) {
      EXPECT_TRUE(FCaixas[0].texto.contains(QString::fromLatin1(c.digitado))) << FCaixas[0].texto.toStdString();
    }
  }
}

TEST_F(JanelaContas, ValorDigitadoAceitoOuRecusado) {
  Abrir();
  struct {
    const char* digitado;
    std::optional<TMoeda> gravado;  // nullopt: refused with a message
  } casos[] = {
      {"1.234,5", TMoeda::DeCentavos(123450)},
      {"9.999.999.999,99", TMoeda::DeCentavos(999999999999)},  // the largest
      {"0", TMoeda()},
      {"10.000.000.000,00", std::nullopt},  // above it
      {"900000000000000", std::nullopt},
      {"não é número", std::nullopt},
      {"-5", std::nullopt},
  };
  // Counts the accepted cases. All cases share one database, so after a refusal the number of
  // bills must still be this one.
  int gravadas = 0;
  for (const auto& c : casos) {
    FCaixas.clear();
    Clicar("btnNovo");
    C<QLineEdit>("EditDescr")->setText(QStringLiteral("água"));
    auto* valor = C<QLineEdit>("EditValor");
    // Points separate thousands and the comma starts the decimals: "1.234,5" is 1234,50, or 123450
    // centavos. Zero is accepted for a bill, unlike for a detail.
    valor->setText(QString::fromUtf8(c.digitado));
    valor->setFocus();
    C<QLineEdit>("EditDescr")->setFocus();  // leaving the field
    QApplication::processEvents();
    // A refused text must survive leaving the field; turned into 0,00 it would be an accepted
    // amount and be saved silently.
    if (!c.gravado) {
      EXPECT_NE(valor->text(), u"0,00") << c.digitado << ": kept, never turned into 0";
    }
    Clicar("btnSalvar");
    auto d = Todas();
    if (c.gravado) {
      ++gravadas;
      EXPECT_TRUE(FCaixas.empty()) << c.digitado;
      ASSERT_EQ(d->Quantidade(), gravadas) << c.digitado;
      // The list is ordered by due date, not by time of saving, so the bill just saved is found as
      // the one with the highest ID.
      int ultima = 0;
      for (int i = 1; i < d->Quantidade(); ++i)
        if (d->Inteiro(i, "ID") > d->Inteiro(ultima, "ID")) ultima = i;
      EXPECT_EQ(d->Moeda(ultima, "VALOR"), *c.gravado) << c.digitado;
    } else {
      EXPECT_EQ(d->Quantidade(), gravadas) << c.digitado;
      ASSERT_EQ(FCaixas.size(), 1u) << c.digitado;
      // The whole title is compared, number included, so the window must keep giving exactly this
      // text.
      EXPECT_EQ(FCaixas[0].titulo, u"TContasPagarView - btnSalvarClick: Linha: 292");
      EXPECT_EQ(FJanela->Modo(), 1);
      // A light red background marks the field that was refused.
      EXPECT_EQ(valor->palette().color(QPalette::Base), QColor(245, 169, 169));
      // Editing is still on after a refusal and "btnNovo" is disabled meanwhile, so the next case
      // can start only after a cancel.
      Clicar("btnCancelar");
    }
  }
}

TEST_F(JanelaContas, RepeticaoQueFalhaNoMeioNaoDeixaNenhumaConta) {
  {
    // The block closes this connection before the window opens; the exception has to exist before
    // the trigger that names it.
    TZeluDB db;
    db.ExecuteSQL("CREATE EXCEPTION E_DISCO_CHEIO 'disco cheio'", true);
    // Refuses the fifth of the nine dates the repetition creates. January to April go in first, so
    // a final count of zero requires the whole series to be undone as one.
    db.ExecuteSQL(
        "CREATE TRIGGER T_FALHA FOR CONTAS_PAGAR BEFORE INSERT AS BEGIN "
        "IF (NEW.VENCIMENTO = '2027-05-10') THEN EXCEPTION E_DISCO_CHEIO; END",
        true);
  }
  auto& j = Abrir();
  Clicar("btnNovo");
  C<QLineEdit>("EditDescr")->setText(QStringLiteral("aluguel"));
  C<QLineEdit>("EditValor")->setText(QStringLiteral("1500"));
  C<QDateEdit>("dtpVencimento")->setDate(Dia(2027, 1, 10));
  C<QComboBox>("ComboBoxRepetir")->setCurrentIndex(8);  // "+8": January to September
  Clicar("btnSalvar");
  ASSERT_EQ(FCaixas.size(), 1u);
  EXPECT_EQ(FCaixas[0].icone, TIconeCaixa::Erro);
  EXPECT_TRUE(FCaixas[0].texto.contains(QStringLiteral("disco cheio"))) << FCaixas[0].texto.toStdString();
  EXPECT_EQ(Todas()->Quantidade(), 0);  // not the four before the failure
  EXPECT_EQ(j.Modo(), 1);               // still editing, with what was typed
  // What was typed is still in the field after the failure, in capitals, so the user can try again
  // without typing it anew.
  EXPECT_EQ(C<QLineEdit>("EditDescr")->text(), u"ALUGUEL");
}

TEST_F(JanelaContas, DescricaoVaziaERecusadaEAJanelaContinuaEditando) {
  auto& j = Abrir();
  Clicar("btnNovo");
  // Spaces alone count as an empty description.
  C<QLineEdit>("EditDescr")->setText(QStringLiteral("   "));
  Clicar("btnSalvar");
  ASSERT_EQ(FCaixas.size(), 1u);
  EXPECT_EQ(FCaixas[0].titulo, u"TContasPagarView - btnSalvarClick: Linha: 291");
  EXPECT_EQ(FCaixas[0].texto, u"Informe a descrição da conta à pagar!");
  EXPECT_EQ(j.Modo(), 1);
  EXPECT_EQ(C<QLineEdit>("EditDescr")->palette().color(QPalette::Base), QColor(245, 169, 169));
  EXPECT_EQ(Todas()->Quantidade(), 0);
}

TEST_F(JanelaContas, AlterarIgnoraARepeticao) {
  // The window opens on the current month, so a bill due today is listed and becomes the row that
  // "btnEditar" changes.
  const QDate venc = QDate::currentDate();  // inside the month shown, whatever the day
  Inserir("LUZ", 10000, venc);
  auto& j = Abrir();
  Clicar("btnEditar");
  EXPECT_EQ(j.Modo(), 2);
  EXPECT_EQ(C<QLineEdit>("EditDescr")->text(), u"LUZ");
  EXPECT_EQ(C<QLineEdit>("EditValor")->text(), u"100,00");
  EXPECT_EQ(C<QDateEdit>("dtpVencimento")->date(), venc);
  EXPECT_FALSE(C<QComboBox>("ComboBoxRepetir")->isEnabled());
  // Setting the index from code works even on a disabled control, so this tests the save itself.
  // If the repetition were used, six bills would exist instead of one.
  C<QComboBox>("ComboBoxRepetir")->setCurrentIndex(5);  // even if set, it is not used
  C<QLineEdit>("EditValor")->setText(QStringLiteral("123,45"));
  Clicar("btnSalvar");
  auto d = Todas();
  ASSERT_EQ(d->Quantidade(), 1);
  EXPECT_EQ(d->Moeda(0, "VALOR"), TMoeda::DeCentavos(12345));
  EXPECT_EQ(d->Data(0, "VENCIMENTO"), venc);
}

TEST_F(JanelaContas, MarcarLinhasSomaSelecionadoEUmaRecargaLimpa) {
  const QDate hoje = QDate::currentDate();
  const QDate inicio(hoje.year(), hoje.month(), 1);
  // Due dates on three consecutive days fix the order of the rows: A is 0, B is 1 and C is 2.
  Inserir("A", 1000, inicio);
  const int comDetalhe = Inserir("B", 2000, inicio.addDays(1));
  Detalhe(comDetalhe, "JUROS", 550);
  Inserir("C", 123456, inicio.addDays(2));
  auto& j = Abrir();
  ASSERT_EQ(j.Quantidade(), 3);
  // 10,00 + (20,00 + 5,50) + 1.234,56 = 1.270,06: the total counts a bill's details too.
  EXPECT_EQ(C<QLabel>("LabelTotal")->text(), u"R$ 1.270,06");
  EXPECT_EQ(C<QLabel>("LabelSelecionado")->text(), u"R$ 0,00");

  ClicarCelula(1, "SEL");
  EXPECT_EQ(j.Dados()->Texto(1, "SEL"), u"X");
  // The selected sum also uses the bill with its details, 20,00 + 5,50. Marking C next adds
  // 1.234,56, and unmarking B takes the 25,50 away again.
  EXPECT_EQ(C<QLabel>("LabelSelecionado")->text(), u"R$ 25,50");
  ClicarCelula(2, "SEL");
  EXPECT_EQ(C<QLabel>("LabelSelecionado")->text(), u"R$ 1.260,06");
  ClicarCelula(1, "SEL");  // unmarks
  EXPECT_EQ(C<QLabel>("LabelSelecionado")->text(), u"R$ 1.234,56");
  ClicarCelula(0, "DESCR");  // another column marks nothing
  // An unmarked row may hold either nothing or a space, hence trimmed().
  EXPECT_EQ(j.Dados()->Texto(0, "SEL").trimmed(), u"");

  // Reloads the list for the period; the marks belong to the loaded rows, so both they and their
  // sum start again from nothing.
  Clicar("btnPeriodo");
  EXPECT_EQ(C<QLabel>("LabelSelecionado")->text(), u"R$ 0,00");
  for (int i = 0; i < j.Dados()->Quantidade(); ++i) EXPECT_EQ(j.Dados()->Texto(i, "SEL").trimmed(), u"") << i;
}

TEST_F(JanelaContas, VencidasEDeVoltaAoPeriodoQuandoUmFiltroMuda) {
  const QDate hoje = QDate::currentDate();
  Inserir("ATRASADA", 1000, hoje.addDays(-1));
  Inserir("DE HOJE", 2000, hoje);
  // Two years back is far outside the month shown: the overdue list must ignore the period, while
  // the search further down must respect it.
  Inserir("ANTIGA", 3000, hoje.addYears(-2));
  auto& j = Abrir();
  Clicar("btnVencidas");
  EXPECT_TRUE(j.Vencidas());
  EXPECT_EQ(C<QLabel>("LabelTitulo")->text(), u"Contas à Pagar (vencidas):");
  QStringList vencidas;
  for (int i = 0; i < j.Dados()->Quantidade(); ++i) vencidas << j.Dados()->Texto(i, "DESCR");
  EXPECT_EQ(vencidas, (QStringList{"ANTIGA", "ATRASADA"}));  // due today is not overdue

  // Typing a search leaves the overdue list and applies the period again. The search ignores the
  // difference between small and capital letters, so "hoje" finds "DE HOJE".
  C<QLineEdit>("EditBusca")->setText(QStringLiteral("hoje"));
  EXPECT_FALSE(j.Vencidas());
  EXPECT_EQ(C<QLabel>("LabelTitulo")->text(), u"Contas à Pagar:");
  ASSERT_EQ(j.Dados()->Quantidade(), 1);
  EXPECT_EQ(j.Dados()->Texto(0, "DESCR"), u"DE HOJE");

  Clicar("btnVencidas");
  EXPECT_TRUE(j.Vencidas());
  C<QDateEdit>("dtpInicio")->setDate(hoje.addYears(-3));  // a date change too
  EXPECT_FALSE(j.Vencidas());
}

TEST_F(JanelaContas, NavegacaoPorMes) {
  auto& j = Abrir();
  const QDate hoje = QDate::currentDate();
  const QDate primeiro(hoje.year(), hoje.month(), 1);
  Clicar("btnProximo");
  EXPECT_EQ(C<QDateEdit>("dtpInicio")->date(), primeiro.addMonths(1));
  // The end is the day before the following month starts, which is right for any month length.
  // From 01/01/2027, for example, the next period is 01/02 to 28/02.
  EXPECT_EQ(C<QDateEdit>("dtpFim")->date(), primeiro.addMonths(2).addDays(-1));
  Clicar("btnAnterior");
  // One month forward and two back land on the month before the current one.
  Clicar("btnAnterior");
  EXPECT_EQ(C<QDateEdit>("dtpInicio")->date(), primeiro.addMonths(-1));
  EXPECT_EQ(C<QDateEdit>("dtpFim")->date(), primeiro.addDays(-1));
  Clicar("btnVencidas");
  // Going to the current month also leaves the overdue list.
  Clicar("btnAtual");
  EXPECT_FALSE(j.Vencidas());
  EXPECT_EQ(C<QDateEdit>("dtpInicio")->date(), primeiro);
}

TEST_F(JanelaContas, EscapeCancelaAEdicaoESemEdicaoFecha) {
  auto& j = Abrir();
  // F1 does the same as "btnNovo".
  Tecla(Qt::Key_F1);
  ASSERT_EQ(j.Modo(), 1);
  C<QLineEdit>("EditDescr")->setFocus();
  QTest::keyClicks(C<QLineEdit>("EditDescr"), "gas");
  Tecla(Qt::Key_Escape);
  EXPECT_EQ(j.Modo(), 0);
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(C<QLineEdit>("EditDescr")->text(), u"");
  EXPECT_EQ(Todas()->Quantidade(), 0);
  // The same key has a second meaning: the first Escape drops the edit and keeps the window, and
  // this one, with nothing being edited, closes it.
  Tecla(Qt::Key_Escape);
  EXPECT_FALSE(j.isVisible());
}

// F1 adds, F2 changes, F3 saves, F4 cancels and F5 deletes. The order of the steps matters: F2 and
// F5 need the bill that F1 and F3 have just put in the list.
TEST_F(JanelaContas, TeclasDeFuncao) {
  auto& j = Abrir();
  Tecla(Qt::Key_F1);
  ASSERT_EQ(j.Modo(), 1);
  C<QLineEdit>("EditDescr")->setText(QStringLiteral("internet"));
  C<QDateEdit>("dtpVencimento")->setDate(QDate::currentDate());  // inside the period shown
  Tecla(Qt::Key_F3);
  EXPECT_EQ(j.Modo(), 0);
  ASSERT_EQ(Todas()->Quantidade(), 1);
  Tecla(Qt::Key_F2);
  EXPECT_EQ(j.Modo(), 2);
  Tecla(Qt::Key_F4);
  EXPECT_EQ(j.Modo(), 0);
  EXPECT_TRUE(j.isVisible());
  // Declines the question that F5 asks; the box must still appear once.
  FResposta = false;
  Tecla(Qt::Key_F5);
  ASSERT_EQ(FCaixas.size(), 1u);
  EXPECT_EQ(Todas()->Quantidade(), 1);  // "No" keeps it
}

TEST_F(JanelaContas, EnterPassaAoProximoCampo) {
  Abrir();
  Clicar("btnNovo");
  auto* descr = C<QLineEdit>("EditDescr");
  descr->setFocus();
  QApplication::processEvents();
  // Sent straight to the description field, so the result does not depend on which widget got the
  // focus when the window opened.
  Tecla(Qt::Key_Return, descr);
  EXPECT_EQ(QApplication::focusWidget(), C<QLineEdit>("EditValor"));
}

TEST_F(JanelaContas, CampoValorFiltraTeclasEFormataAoSair) {
  Abrir();
  Clicar("btnNovo");
  auto* valor = C<QLineEdit>("EditValor");
  // A new bill starts with "0,00" in the field, which would mix with the keys typed below.
  valor->clear();
  valor->setFocus();
  QTest::keyClicks(valor, "12a.5");
  // The letter is dropped and the point becomes a comma; the second decimal is added only on
  // leaving the field.
  EXPECT_EQ(valor->text(), u"12,5");
  C<QLineEdit>("EditDescr")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(valor->text(), u"12,50");
}

TEST_F(JanelaContas, RepetirComBuscaDigitada) {
  Abrir();
  Clicar("btnNovo");
  auto* repetir = C<QComboBox>("ComboBoxRepetir");
  repetir->setFocus();
  QApplication::processEvents();
  // The typed characters add up to a search text, which is why "2" after "+1" leads to "+12" and
  // not to "+2".
  QTest::keyClicks(repetir, "+1");
  EXPECT_EQ(repetir->currentText(), u"+1");  // the first item starting with it, not +10
  QTest::keyClicks(repetir, "2");
  EXPECT_EQ(repetir->currentText(), u"+12");
  QTest::keyClick(repetir, Qt::Key_Backspace);
  // Backspace drops the search and leaves nothing chosen, so the next keys start a new text.
  EXPECT_EQ(repetir->currentIndex(), -1);
  QTest::keyClicks(repetir, "+5");
  EXPECT_EQ(repetir->currentText(), u"+5");
  // Only a whole item is taken: "+120" is refused, not read as "+12".
  QTest::keyClick(repetir, Qt::Key_Backspace);
  QTest::keyClicks(repetir, "+7");
  ASSERT_TRUE(FCaixas.empty());
  QTest::keyClick(repetir, Qt::Key_Backspace);
  // The text passes through "+1" and "+12", both real items, before the last 0 matches none. The
  // refusal has to undo that passing choice, or the bill would be repeated 12 times.
  QTest::keyClicks(repetir, "+120");
  ASSERT_EQ(FCaixas.size(), 1u);
  EXPECT_EQ(FCaixas[0].texto, u"Não há a opção \"+120\" em Repetir: escolha de +1 a +59.");
  EXPECT_NE(repetir->currentText(), u"+12");
  // No Backspace comes first: the refusal must already have emptied the search text.
  QTest::keyClicks(repetir, "+59");
  EXPECT_EQ(repetir->currentText(), u"+59");
}

TEST_F(JanelaContas, ExcluirContaComDetalhesPerguntaComAQuantidade) {
  const QDate hoje = QDate::currentDate();
  const int id = Inserir("CARTÃO", 50000, hoje);
  Detalhe(id, "ANUIDADE", 1000);
  Detalhe(id, "JUROS", 250);
  auto& j = Abrir();
  ASSERT_EQ(j.Quantidade(), 1);

  // Asked twice, first declined and then accepted, so that the question is shown to decide and not
  // just to inform.
  FResposta = false;
  Clicar("btnExcluir");
  ASSERT_EQ(FCaixas.size(), 1u);
  EXPECT_EQ(FCaixas[0].icone, TIconeCaixa::Pergunta);
  EXPECT_EQ(FCaixas[0].titulo, u"Excluir conta à pagar");
  EXPECT_EQ(
      FCaixas[0].texto,
      u"Esta conta possui 2 detalhe(s), que também serão excluídos.\rDeseja realmente excluir a conta selecionada?");
  EXPECT_EQ(Todas()->Quantidade(), 1);

  FResposta = true;
  Clicar("btnExcluir");
  EXPECT_EQ(Todas()->Quantidade(), 0);
  TBufDados detalhes;
  // getDetalhes also returns the bill's own row, so zero rows means that the bill and both of its
  // details are gone.
  ContaPagarModel().getDetalhes(detalhes, id);
  EXPECT_EQ(detalhes.Quantidade(), 0);
  EXPECT_EQ(j.Quantidade(), 0);
  // With the list empty there is no current bill, so deleting is switched off.
  EXPECT_FALSE(C<TBotao>("btnExcluir")->isEnabled());
}

TEST_F(JanelaContas, ExcluirContaSemDetalhesPerguntaSemQuantidade) {
  // Same due date: sorted by description, CELULAR is the current row.
  Inserir("TV", 9990, QDate::currentDate());
  Inserir("CELULAR", 5000, QDate::currentDate());
  auto& j = Abrir();
  Clicar("btnExcluir");
  ASSERT_EQ(FCaixas.size(), 1u);
  // Compared whole, so a count of zero details in the question would fail here.
  EXPECT_EQ(FCaixas[0].texto, u"Deseja realmente excluir a conta selecionada?");
  auto d = Todas();
  ASSERT_EQ(d->Quantidade(), 1);
  EXPECT_EQ(d->Texto(0, "DESCR"), u"TV");
  EXPECT_EQ(j.Quantidade(), 1);
}

// The list fills just after the window shows; until then the totals are
// blank, never a sum of no bills.
TEST_F(JanelaContas, TotaisEmBrancoAteAListaEncher) {
  Inserir("LUZ", 12345, QDate::currentDate());
  // Built by hand instead of through Abrir, which would return only after the list had filled and
  // hide the state being tested.
  FJanela = std::make_unique<TContasPagarView>();
  FJanela->show();
  auto* total = C<QLabel>("LabelTotal");
  auto* selecionado = C<QLabel>("LabelSelecionado");
  // Holds each different pair of texts seen. A passing "R$ 0,00" total would be a third pair and
  // break the comparison at the end.
  std::set<std::pair<QString, QString>> vistos;
  QElapsedTimer relogio;
  relogio.start();
  while (FJanela->AberturaPendente() && relogio.elapsed() < 10000) {
    vistos.insert({total->text(), selecionado->text()});
    // Handles events for at most about 10 ms at a time, so the labels are looked at often while
    // the window loads.
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  ASSERT_FALSE(FJanela->AberturaPendente());
  // The loop can end right after the list fills, before that last state was recorded.
  vistos.insert({total->text(), selecionado->text()});
  const std::set<std::pair<QString, QString>> esperados = {{QString(), QString()},
                                                           {QStringLiteral("R$ 123,45"), QStringLiteral("R$ 0,00")}};
  EXPECT_EQ(vistos, esperados);
  EXPECT_EQ(FJanela->Quantidade(), 1);
  // The due-date file is part of the opening too and must be complete when AberturaPendente turns
  // false.
  EXPECT_EQ(Vencimentos()["contas"].size(), 1u);
}

TEST_F(JanelaContas, VencimentosListaAsContasDeHojeEmDianteAposCadaRecarga) {
  const QDate hoje = QDate::currentDate();
  Inserir("ONTEM", 100, hoje.addDays(-1));
  const int deHoje = Inserir("HOJE", 200, hoje);
  Detalhe(deHoje, "MULTA", 50);
  Inserir("ANO QUE VEM", 300, hoje.addYears(1));
  auto& j = Abrir();
  auto v = Vencimentos();
  ASSERT_EQ(v["contas"].size(), 2u);
  EXPECT_EQ(v["contas"][0]["descr"], "HOJE");
  EXPECT_EQ(v["contas"][0]["vencimento"], hoje.toString("yyyy-MM-dd").toStdString());
  // Written in reais and with the details included: 200 + 50 centavos is 2.5.
  EXPECT_DOUBLE_EQ(v["contas"][0]["total"].get<double>(), 2.5);
  EXPECT_EQ(v["contas"][1]["descr"], "ANO QUE VEM");

  // A bill saved from the window is in the file at once, even outside the period.
  Clicar("btnNovo");
  C<QLineEdit>("EditDescr")->setText(QStringLiteral("seguro"));
  // Two years ahead is outside the month shown, so the bill reaches the file without appearing in
  // the grid. No amount is typed: the field's 0,00 is valid.
  C<QDateEdit>("dtpVencimento")->setDate(hoje.addYears(2));
  Clicar("btnSalvar");
  EXPECT_EQ(Vencimentos()["contas"].size(), 3u);
  Clicar("btnVencidas");
  // The file does not follow the grid's filter. The overdue list holds one bill, ONTEM, while the
  // file keeps the three due from today on.
  EXPECT_EQ(Vencimentos()["contas"].size(), 3u);
  EXPECT_EQ(j.Quantidade(), 1);
}

TEST_F(JanelaContas, ImprimirMostraOsDadosDaListaComZebra) {
  const QDate hoje = QDate::currentDate();
  const QDate inicio(hoje.year(), hoje.month(), 1);
  // Amounts of 10,00 to 50,00 add up to the 150,00 expected below. Five days from the 1st fit in
  // every month, so all the bills are in the period.
  for (int i = 0; i < 5; ++i) Inserir("CONTA " + std::to_string(i + 1), 1000 * (i + 1), inicio.addDays(i));
  Abrir();
  ClicarCelula(0, "SEL");  // marks do not change what is printed
  int paginas = 0;
  QStringList textos;
  QVector<QColor> zebra;
  // Receives the finished report where a preview would open. What is needed is copied into the
  // test's variables, as the report is only lent for the call. The hook refers to those variables
  // and is removed in TearDown.
  TRelatorio::DefinirGanchoVisualizacao([&](const TRelatorio& r) {
    paginas = r.TotalPaginas();
    for (const auto& p : r.Paginas())
      for (const auto& i : p.itens) {
        textos << i.objeto.texto;
        // The shading is one shape for each row, so there must be five, white on even rows and
        // grey on odd ones.
        if (i.objeto.nome == u"ShapeZebra") zebra << i.objeto.corFundo;
      }
  });
  Clicar("btnImprimir");
  EXPECT_EQ(paginas, 1);
  EXPECT_TRUE(textos.contains(u"Total das Contas R$ 150,00"));
  EXPECT_TRUE(textos.contains(u"5 contas encontradas"));
  EXPECT_TRUE(textos.contains(u"Pag: 1/1"));
  EXPECT_TRUE(textos.contains(u"CONTA 1"));
  ASSERT_EQ(zebra.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zebra[i], i % 2 ? QColor(240, 240, 240) : QColor(Qt::white)) << i;
  // Printing twice starts the shading from white again.
  zebra.clear();
  // Five rows end on white, so shading carried over from the first print would begin this one with
  // grey.
  Clicar("btnImprimir");
  ASSERT_FALSE(zebra.isEmpty());
  EXPECT_EQ(zebra[0], QColor(Qt::white));
}

TEST_F(JanelaContas, ComListaVaziaSoNovoEstaHabilitado) {
  Abrir();
  EXPECT_TRUE(C<TBotao>("btnNovo")->isEnabled());
  for (const char* b : {"btnEditar", "btnExcluir", "btnDetalhar", "btnImprimir", "btnSalvar", "btnCancelar"})
    EXPECT_FALSE(C<TBotao>(b)->isEnabled()) << b;
  // With the clock moved on, the delay between clicks cannot be what stops the button; the
  // disabled state has to do it.
  FRelogio += 1000;
  C<TBotao>("btnEditar")->Click();  // a disabled button's handler does nothing
  EXPECT_EQ(FJanela->Modo(), 0);
}

TEST_F(JanelaContas, EnquantoEditaFiltrosGradeENavegacaoFicamDesligados) {
  Inserir("X", 100, QDate::currentDate());
  auto& j = Abrir();
  Clicar("btnNovo");
  for (const char* w : {"DBGridDados", "PanelFiltros", "PanelNav"}) EXPECT_FALSE(C<QWidget>(w)->isEnabled()) << w;
  for (const char* b : {"btnNovo", "btnEditar", "btnExcluir", "btnDetalhar", "btnImprimir"})
    EXPECT_FALSE(C<TBotao>(b)->isEnabled()) << b;
  // Called directly, past the disabled panel, to show that the handler checks for an edit by
  // itself.
  j.btnVencidasClick();  // navigation works only while browsing
  EXPECT_FALSE(j.Vencidas());
  EXPECT_EQ(j.Modo(), 1);
}

// ---- details window --------------------------------------------------------

class JanelaDetalhes : public JanelaContas {
 protected:
  // Opens the details window alone, with no bills window behind it. FJanela is then empty, so the
  // helpers must be given &d. The bill's id has to be set before the window is shown.
  TContasPagarDetalheView& AbrirDetalhes(int id) {
    FDetalhe = std::make_unique<TContasPagarDetalheView>();
    FDetalhe->DefinirIdConta(id);
    FDetalhe->show();
    QApplication::processEvents();
    return *FDetalhe;
  }
  void TearDown() override {
    // The details window goes before the base class takes away the hooks and the database.
    FDetalhe.reset();
    JanelaContas::TearDown();
  }
  std::unique_ptr<TContasPagarDetalheView> FDetalhe;
};

TEST_F(JanelaDetalhes, SemDetalhesMostraSoAContaENaoDeixaMexerNela) {
  const int id = Inserir("CONDOMÍNIO", 45000, QDate::currentDate());
  auto& d = AbrirDetalhes(id);
  ASSERT_EQ(d.Dados()->Quantidade(), 1);
  // The first row is the bill itself, with ORDEM 0; its details follow it.
  EXPECT_EQ(d.Dados()->Inteiro(0, "ORDEM"), 0);
  EXPECT_TRUE(d.EhAConta());
  EXPECT_EQ(d.windowTitle(),
            u"Detalhes da Conta: CONDOMÍNIO   -   Conta: R$ 450,00   +   Detalhes: R$ 0,00   =   Total: R$ 450,00");
  // Both buttons only explain where the bill can be changed. The messages are checked in the order
  // of the clicks, and Modo and Alterou stay as they were.
  Clicar("btnEditar", &d);
  Clicar("btnExcluir", &d);
  ASSERT_EQ(FCaixas.size(), 2u);
  EXPECT_EQ(FCaixas[0].titulo, u"TContasPagarDetalheView - btnEditarClick: Linha: 236");
  EXPECT_EQ(FCaixas[0].texto, u"A conta à pagar é editada na tela de Contas à Pagar, não aqui!");
  EXPECT_EQ(FCaixas[1].titulo, u"TContasPagarDetalheView - btnExcluirClick: Linha: 316");
  EXPECT_EQ(FCaixas[1].texto, u"A conta à pagar é excluída na tela de Contas à Pagar, não aqui!");
  EXPECT_EQ(d.Modo(), 0);
  EXPECT_FALSE(d.Alterou());
}

TEST_F(JanelaDetalhes, ValorZeroNegativoOuNaoNumeroERecusado) {
  const int id = Inserir("MERCADO", 10000, QDate::currentDate());
  auto& d = AbrirDetalhes(id);
  // A missing number, text that is no number and an amount just below zero all get the same
  // message as zero. This is stricter than the bills window, which saves a bill of 0.
  for (const char* valor : {"0,00", "-5,00", "-0,01", "abc", ""}) {
    FCaixas.clear();
    Clicar("btnNovo", &d);
    C<QLineEdit>("EditDescr", &d)->setText(QStringLiteral("frete"));
    C<QLineEdit>("EditValor", &d)->setText(QString::fromUtf8(valor));
    Clicar("btnSalvar", &d);
    ASSERT_EQ(FCaixas.size(), 1u) << valor;
    EXPECT_EQ(FCaixas[0].titulo, u"TContasPagarDetalheView - btnSalvarClick: Linha: 270") << valor;
    EXPECT_EQ(FCaixas[0].texto, u"Informe um valor maior que zero para o detalhe!");
    EXPECT_EQ(d.Modo(), 1) << valor;
    EXPECT_EQ(C<QLineEdit>("EditValor", &d)->palette().color(QPalette::Base), QColor(245, 169, 169));
    Clicar("btnCancelar", &d);
  }
  // After refusals and cancels the window must not report a change.
  EXPECT_FALSE(d.Alterou());
  TBufDados det;
  ContaPagarModel().getDetalhes(det, id);
  EXPECT_EQ(det.Quantidade(), 1);  // only the bill's own row
  // One cent is enough.
  FCaixas.clear();
  Clicar("btnNovo", &d);
  C<QLineEdit>("EditDescr", &d)->setText(QStringLiteral("frete"));
  C<QLineEdit>("EditValor", &d)->setText(QStringLiteral("0,01"));
  Clicar("btnSalvar", &d);
  EXPECT_TRUE(FCaixas.empty());
  EXPECT_TRUE(d.Alterou());
}

TEST_F(JanelaDetalhes, DescricaoVaziaERecusada) {
  const int id = Inserir("MERCADO", 10000, QDate::currentDate());
  auto& d = AbrirDetalhes(id);
  Clicar("btnNovo", &d);
  // A valid amount leaves the description as the only thing to refuse.
  C<QLineEdit>("EditValor", &d)->setText(QStringLiteral("1,00"));
  Clicar("btnSalvar", &d);
  ASSERT_EQ(FCaixas.size(), 1u);
  EXPECT_EQ(FCaixas[0].titulo, u"TContasPagarDetalheView - btnSalvarClick: Linha: 261");
  EXPECT_EQ(FCaixas[0].texto, u"Informe a descrição do detalhe!");
}

TEST_F(JanelaDetalhes, SalvarAlterarEExcluirDetalheMudamALegenda) {
  const int id = Inserir("CARRO", 100000, QDate::currentDate());
  auto& d = AbrirDetalhes(id);
  Clicar("btnNovo", &d);
  C<QLineEdit>("EditDescr", &d)->setText(QStringLiteral("ipva"));
  C<QLineEdit>("EditValor", &d)->setText(QStringLiteral("1234,5"));
  Clicar("btnSalvar", &d);
  EXPECT_TRUE(d.Alterou());
  EXPECT_EQ(d.Modo(), 0);
  ASSERT_EQ(d.Dados()->Quantidade(), 2);
  EXPECT_EQ(d.Dados()->Texto(1, "DESCR"), u"IPVA");
  // The caption is worked out again after each save: 1.000,00 + 1.234,50 = 2.234,50.
  EXPECT_EQ(d.windowTitle(),
            u"Detalhes da Conta: CARRO   -   Conta: R$ 1.000,00   +   Detalhes: R$ 1.234,50   =   Total: R$ 2.234,50");
  EXPECT_FALSE(d.EhAConta());  // the new detail is the current row

  Clicar("btnEditar", &d);
  EXPECT_EQ(d.Modo(), 2);
  // The edit field shows the amount without the point for thousands, unlike the caption.
  EXPECT_EQ(C<QLineEdit>("EditValor", &d)->text(), u"1234,50");
  C<QLineEdit>("EditValor", &d)->setText(QStringLiteral("100"));
  Clicar("btnSalvar", &d);
  EXPECT_TRUE(d.windowTitle().endsWith(u"Detalhes: R$ 100,00   =   Total: R$ 1.100,00"));

  // FResposta is still true, so the question is accepted. Only the bill's own row is left and the
  // details' sum goes back to zero.
  Clicar("btnExcluir", &d);
  ASSERT_FALSE(FCaixas.empty());
  EXPECT_EQ(FCaixas.back().titulo, u"Excluir detalhe");
  EXPECT_EQ(d.Dados()->Quantidade(), 1);
  EXPECT_TRUE(d.windowTitle().endsWith(u"Detalhes: R$ 0,00   =   Total: R$ 1.000,00"));
}

TEST_F(JanelaDetalhes, EscapeCancelaEdicaoESemEdicaoFecha) {
  const int id = Inserir("GÁS", 8000, QDate::currentDate());
  auto& d = AbrirDetalhes(id);
  Tecla(Qt::Key_F1, &d);
  ASSERT_EQ(d.Modo(), 1);
  // Sent to the edit field, not to the window, to show that the key also cancels while the user is
  // typing.
  Tecla(Qt::Key_Escape, C<QLineEdit>("EditDescr", &d));
  EXPECT_EQ(d.Modo(), 0);
  EXPECT_TRUE(d.isVisible());
  Tecla(Qt::Key_Escape, &d);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(JanelaDetalhes, AJanelaDeContasMostraONovoTotalAoFechar) {
  const QDate hoje = QDate::currentDate();
  const int id = Inserir("ESCOLA", 80000, hoje);
  Inserir("OUTRA", 100, hoje);  // after ESCOLA by description
  auto& j = Abrir();
  ASSERT_EQ(j.Dados()->Inteiro(0, "ID"), id);
  bool viu = false;
  // Set up before the click because "btnDetalhar" does not return until the modal window closes.
  // The timer fires inside that window's own event loop and plays the user's part.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TContasPagarDetalheView*>(QApplication::activeModalWidget());
    // A failure here leaves only the lambda, so the test checks viu afterwards to know that the
    // steps were reached.
    ASSERT_NE(d, nullptr);
    viu = true;
    Clicar("btnNovo", d);
    C<QLineEdit>("EditDescr", d)->setText(QStringLiteral("material"));
    C<QLineEdit>("EditValor", d)->setText(QStringLiteral("150,25"));
    Clicar("btnSalvar", d);
    // Closing is what lets the click on "btnDetalhar" return.
    d->close();
  });
  Clicar("btnDetalhar");
  ASSERT_TRUE(viu);
  ASSERT_EQ(j.Dados()->Quantidade(), 2);
  const int linha = j.Dados()->Localizar("ID", id);
  ASSERT_GE(linha, 0);
  // 800,00 + 150,25 = 950,25; with the 1,00 of the other bill the window's total is 951,25.
  EXPECT_EQ(j.Dados()->Moeda(linha, "TOTAL"), TMoeda::DeCentavos(95025));
  EXPECT_EQ(j.Dados()->Inteiro(linha, "QTD_DET"), 1);
  EXPECT_EQ(j.LinhaAtual(), linha);  // the bill stays selected
  EXPECT_EQ(C<QLabel>("LabelTotal")->text(), u"R$ 951,25");
}

// ---- looks -----------------------------------------------------------------

namespace {

// The colour painted in the middle of a row, in a column of the grid that
// holds no text (right of a short description).
QColor CorDaLinha(QTableView* grade, const QImage& img, int linha, int coluna) {
  const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
  // The cell is measured in the viewport but the picture is of the whole grid, headers included,
  // so the point is mapped across. Six pixels in from the right edge keeps clear of the grid line,
  // and the last step scales to the picture's real pixels.
  const QPoint p = grade->viewport()->mapTo(grade, QPoint(r.right() - 6, r.center().y()));
  return img.pixelColor(p * img.devicePixelRatio());
}

// Does nothing unless the variable is set, so normal runs write no pictures.
void Guardar(QWidget* w, const char* nome) {
  // ZELU_GUARDAR_TELAS=folder keeps the pictures to look at.
  if (qEnvironmentVariableIsSet("ZELU_GUARDAR_TELAS"))
    w->grab().save(qEnvironmentVariable("ZELU_GUARDAR_TELAS") + "/" + nome + ".png");
}

}  // namespace

// While a bill is edited the grid is disabled; its rows keep colours that
// read at 4.5:1 (the text's solid pixels against the row's background).
TEST_F(JanelaDetalhes, GradeDesligadaDuranteAEdicaoSegueLegivel) {
  const QDate hoje = QDate::currentDate();
  const int comDet = Inserir("COM DETALHE WWWWWWWWWWWW", 30000, hoje);
  Detalhe(comDet, "PARCELA", 1000);
  Inserir("ATRASADA WWWWWWWWWWWW", 20000, hoje.addDays(-40));
  Inserir("EM DIA WWWWWWWWWWWW", 40000, hoje);
  auto& j = Abrir();
  j.resize(962, 627);
  Clicar("btnNovo");
  auto* grade = C<QTableView>("DBGridDados");
  ASSERT_FALSE(grade->isEnabled());
  QApplication::processEvents();
  // Taken after the events are handled, so the rows are already painted in their disabled colours.
  const QImage img = grade->grab().toImage();
  const int colDescr = j.Dados()->Coluna("DESCR");
  for (int linha = 0; linha < j.Dados()->Quantidade(); ++linha) {
    const QRect r = grade->visualRect(grade->model()->index(linha, colDescr));
    const qreal dpr = img.devicePixelRatio();
    // Two pixels are cut off each side to keep the grid lines and neighbouring cells out of the
    // measure.
    const QRect px(QPoint(int(r.left() * dpr) + 2, int(r.top() * dpr) + 2),
                   QPoint(int(r.right() * dpr) - 2, int(r.bottom() * dpr) - 2));
    // Near the right edge the description has ended, so this pixel is background.
    const QRgb fundo = img.pixel(px.right() - 1, px.center().y());
    // 1 is the contrast of a colour with itself. The highest value in the cell is kept, because
    // the softened edges of letters blend into the background and would score too low; the masks
    // below drop the alpha byte.
    double melhor = 1;
    for (int y = px.top(); y <= px.bottom(); ++y)
      for (int x = px.left(); x <= px.right(); ++x)
        melhor = std::max(melhor, Contraste(fundo & 0xFFFFFF, img.pixel(x, y) & 0xFFFFFF));
    EXPECT_GE(melhor, kContrasteMinimo) << "row " << linha << " background " << std::hex << fundo;
  }
  Guardar(&j, "contas_pagar_editando");
}

// Every amount the ledger takes shows whole at the window's default size:
// the totals, the "Valor" column (right-aligned) and the details' sums.
TEST_F(JanelaDetalhes, ValoresGrandesAparecemInteiros) {
  const QDate hoje = QDate::currentDate();
  // Starts at zero because Inserir takes an int, which cannot hold the largest amount of
  // 999999999999 centavos. The bill is then changed through the model.
  const int maior = Inserir("A MAIOR CONTA", 0, hoje);
  {
    PContaPagar c;
    ContaPagarModel().find(maior, c);
    c->SetValor(kValorMaximo);
    ASSERT_TRUE(ContaPagarModel().modo(2).conta(c).salvar());
  }
  Inserir("UM MILHÃO", 123456789, hoje);
  auto& j = Abrir();
  j.resize(962, 627);
  QApplication::processEvents();
  ClicarCelula(0, "SEL");
  auto* total = C<QLabel>("LabelTotal");
  auto* selecionado = C<QLabel>("LabelSelecionado");
  EXPECT_EQ(total->text(), u"R$ 10.001.234.567,88");
  EXPECT_EQ(selecionado->text(), u"R$ 9.999.999.999,99");
  for (QLabel* l : {total, selecionado}) {
    // Measured against the parent panel, since a label can be wider than the space in which it is
    // seen. Both the text's width and the label's right edge are checked.
    const QRect area = l->parentWidget()->contentsRect();
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), area.width()) << l->text().toStdString();
    EXPECT_LE(l->geometry().right(), area.right() + 1) << l->text().toStdString();
  }
  auto* grade = C<QTableView>("DBGridDados");
  const int colValor = j.Dados()->Coluna("TOTAL");
  EXPECT_EQ(
      grade->model()->index(0, colValor).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
      Qt::AlignRight);
  for (int linha = 0; linha < 2; ++linha) {
    const QString texto = grade->model()->index(linha, colValor).data().toString();
    // Six pixels are left for the cell's margins; without them a text that just fits the column
    // could still be cut.
    EXPECT_LT(grade->fontMetrics().horizontalAdvance(texto), grade->columnWidth(colValor) - 6) << texto.toStdString();
  }
  EXPECT_LE(grade->horizontalHeader()->length(), grade->viewport()->width());  // no column pushed out of sight
  Guardar(&j, "contas_pagar_9999999999");
  // The amount field holds the largest amount whole, typed with its points.
  Clicar("btnNovo");
  auto* campo = C<QLineEdit>("EditValor");
  campo->setText(QStringLiteral("9.999.999.999,99"));
  EXPECT_LT(campo->fontMetrics().horizontalAdvance(campo->text()), campo->contentsRect().width() - 8);
  Clicar("btnCancelar");

  int novo = 0;
  ASSERT_TRUE(ContaPagarModel().salvarDetalhe(1, 0, maior, "JUROS", TMoeda::DeCentavos(99999999999), hoje, novo));
  // A local object with the bills window as parent: it is destroyed when the test ends, before
  // TearDown deletes the parent, so it is not deleted twice.
  TContasPagarDetalheView d(&j);
  d.DefinirIdConta(maior);
  d.show();
  QApplication::processEvents();
  auto* resumo = C<QLabel>("LabelResumo", &d);
  EXPECT_EQ(resumo->text(),
            u"Total: R$ 10.999.999.999,98   =   Conta: R$ 9.999.999.999,99   +   Detalhes: R$ 999.999.999,99");
  EXPECT_TRUE(resumo->isVisible());
  EXPECT_LE(resumo->geometry().right(), d.contentsRect().right());
  // The label must be at least as wide as its text, and its right edge inside the window, for the
  // sums to show whole.
  EXPECT_GE(resumo->width(), resumo->fontMetrics().horizontalAdvance(resumo->text()));
  EXPECT_TRUE(d.windowTitle().startsWith(u"Detalhes da Conta: A MAIOR CONTA"));
  Guardar(&d, "contas_pagar_detalhe_grande");
}

TEST_F(JanelaDetalhes, CoresDasLinhasNaGrade) {
  const QDate hoje = QDate::currentDate();
  const QDate inicio(hoje.year(), hoje.month(), 1);
  // On the 1st of the month these bills are due today and not overdue, so the colours expected for
  // rows 0 and 1 change. The order does not: "ATRASADA" still sorts before the other three.
  const bool haOntem = inicio < hoje;  // bills due on the 1st are overdue
  const int atrasadaComDet = Inserir("ATRASADA COM DETALHE", 10000, inicio);
  Detalhe(atrasadaComDet, "JUROS", 500);
  Inserir("ATRASADA", 20000, inicio);
  const int comDet = Inserir("COM DETALHE", 30000, hoje);
  Detalhe(comDet, "PARCELA", 1000);
  Inserir("EM DIA", 40000, hoje);
  auto& j = Abrir();
  j.resize(962, 627);
  QApplication::processEvents();
  auto* grade = C<QTableView>("DBGridDados");
  const int colDescr = j.Dados()->Coluna("DESCR");
  // The selected row is painted in its own way, so the selection is moved to the last row to let
  // rows 0 to 2 show their normal colours.
  SelecionarLinha(grade, 3);
  QApplication::processEvents();
  const QImage img = grade->grab().toImage();
  struct {
    int linha;
    QColor esperada;
  } casos[] = {
      // Overdue unless today is the 1st; sorted by due date, then description.
      {0, haOntem ? QColor(245, 169, 169) : QColor(239, 251, 239)},
      {1, haOntem ? QColor(245, 201, 169) : QColor(245, 233, 169)},  // with a detail
      {2, QColor(245, 233, 169)},
      {3, QColor(0, 128, 0)},  // selected: the text colour as background
  };
  // The colour is read in the description column, right of the text, so letters do not affect it.
  for (const auto& c : casos) EXPECT_EQ(CorDaLinha(grade, img, c.linha, colDescr), c.esperada) << c.linha;
  Guardar(&j, "contas_pagar");

  TContasPagarDetalheView d(&j);
  d.DefinirIdConta(comDet);
  d.show();
  QApplication::processEvents();
  auto* gradeDet = C<QTableView>("DBGridDados", &d);
  // Selecting the detail leaves row 0, the bill itself, in its normal colour for the check below.
  SelecionarLinha(gradeDet, 1);
  QApplication::processEvents();
  const QImage imgDet = gradeDet->grab().toImage();
  const int colDet = d.Dados()->Coluna("DESCR");
  EXPECT_EQ(CorDaLinha(gradeDet, imgDet, 0, colDet), QColor(245, 233, 169));  // the bill's own row
  EXPECT_NE(CorDaLinha(gradeDet, imgDet, 1, colDet), QColor(245, 233, 169));
  // The window was not resized, so this is the size it opens with.
  EXPECT_EQ(d.size(), QSize(597, 419));
  Guardar(&d, "contas_pagar_detalhe");
}

/*
 * Builds the controls of the bills windows and holds the steps they share around an edit: reading
 * dates and amounts, turning keys into button clicks, checking fields, and showing totals and
 * errors. The editing rules come from TEdicaoContas; the functions here carry text between it and
 * the widgets and mark a refused field in light red. Amounts pass through TMoeda, counted in
 * ten-thousandths, and become double only in EmReais and while typed text is being read.
 * NovasImagens has to run before NovoBotao, because a button finds its glyph by the position its
 * name has in one common list.
 */
#include "contas/janelas/ContasComum.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <cmath>

#include "contas/CoresContas.h"
#include "contas/TBotao.h"
#include "contas/TListaImagens.h"
#include "contas/ZeluContas.h"
#include "contas/db/TContaPagar.h"
#include "contas/db/TContaPagarModel.h"
#include "contas/janelas/IconesContas.h"
#include "core/contas/Numeros.h"
#include "core/contas/RegrasContas.h"
#include "kit/Construtores.h"
#include "platform/Caixas.h"

namespace zelu {
namespace {

// The position in this list is the image index: NovasImagens adds the glyphs in this order and
// NovoBotao looks the name up with indexOf. Each name must also be one that IconeContas draws. A
// name absent from here gives the button the index -1.
const QStringList kIcones = {QStringLiteral("novo"),     QStringLiteral("editar"),  QStringLiteral("salvar"),
                             QStringLiteral("cancelar"), QStringLiteral("excluir"), QStringLiteral("detalhar"),
                             QStringLiteral("imprimir"), QStringLiteral("periodo"), QStringLiteral("vencidas"),
                             QStringLiteral("anterior"), QStringLiteral("atual"),   QStringLiteral("proximo")};

}  // namespace

PContaPagar NovaContaPagar() { return TContaPagar::Nova(); }

IContaPagarModel& ContaPagarModel() {
  // A function-local static: one instance for the whole process, built at the first call and kept
  // until exit. Callers get the same object, so whatever state one leaves in it the other finds.
  static PContaPagarModel modelo = TContaPagarModel::Novo();
  return *modelo;
}

QDate Hoje() { return QDate::currentDate(); }

std::chrono::year_month_day ParaData(const QDate& d) {
  using namespace std::chrono;
  // An invalid QDate reports 0 for its year, month and day, so the result is a date whose ok() is
  // false; DeData turns such a value back into an invalid QDate.
  return year{d.year()} / month{unsigned(d.month())} / day{unsigned(d.day())};
}

QDate DeData(std::chrono::year_month_day d) {
  return QDate(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())));
}

// For example, 12345600 ten-thousandths become 1234.56. The result is a binary fraction, so keep
// sums and comparisons in TMoeda.
double EmReais(TMoeda valor) { return double(valor.DezMilesimos()) / 10000.0; }

std::optional<TMoeda> LerMoeda(const QString& texto) {
  const std::optional<double> v = LerValorTexto(texto.trimmed().toStdString());
  // The limit keeps the scaled number inside 64 bits: 9e14 times 10000 is 9e18, just below the
  // maximum of about 9.22e18. Without it, or with an infinity or NaN, llround would have no
  // defined result.
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 9e14) return std::nullopt;
  // Rounds to the nearest ten-thousandth rather than cutting, since 0.1 and the like have no exact
  // double: 1234.5 gives 12345000.
  return TMoeda::DeDezMilesimos(std::llround(*v * 10000.0));
}

// An amount beyond LerMoeda's limit also comes out as zero, so use LerMoeda where a refusal must
// be told apart from a real 0.
TMoeda ValorDoCampo(const QString& texto) { return LerMoeda(texto).value_or(TMoeda()); }

QGroupBox* NovoGrupo(QWidget* pai, const QString& nome, const QString& titulo) {
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(nome);
  return g;
}

namespace {

// A date typed is taken as typed. The stock field checks each section as it
// is typed against the others still shown, so the day was clamped to the old
// month (29/02/2028 typed over a date of 2026 became 28/02). Here the digits
// are gathered and the date is read whole when the typing ends (the last
// digit of the year, another key, or leaving the field); a date that does
// not exist is refused with a message and the field keeps its date.
class TCampoData final : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QString t = e->text();
    // Ctrl and Alt combinations are left to the stock field, so shortcuts that carry a digit are
    // not gathered as part of a date.
    const bool digito = t.size() == 1 && t[0].isDigit() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (digito) {
      Digitar(t[0]);
      return;
    }
    // Digitar has already moved the cursor past the bar, so a bar typed in the middle of a date is
    // dropped; passing it on would end the typing early.
    if (t == u"/" && !FDigitos.isEmpty()) return;
    // Any other key must act on a complete date, so the pending digits are settled before the
    // stock field sees the key.
    Concluir();
    QDateEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Concluir();
    QDateEdit::focusOutEvent(e);
  }

 private:
  // Where a section begins in the eight digits of ddMMyyyy: day 0, month 2, year 4. Sections other
  // than month and year count as the day.
  static int Inicio(QDateTimeEdit::Section s) {
    return s == QDateTimeEdit::MonthSection ? 2 : s == QDateTimeEdit::YearSection ? 4 : 0;
  }
  static QString ComBarras(const QString& d) { return d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4); }

  void Digitar(QChar c) {
    // The first digit fixes the starting section and a copy of the current date. Later digits are
    // laid over that copy, so what was not typed keeps its old value: 2 typed on the day of
    // 15/03/2026 shows 25/03/2026.
    if (FDigitos.isEmpty()) {
      FInicio = Inicio(currentSection());
      FBase = date().toString(QStringLiteral("ddMMyyyy"));
    }
    FDigitos += c;
    QString d = FBase;
    d.replace(FInicio, FDigitos.size(), FDigitos);
    {
      // The field must not read (and clamp) the half-typed date.
      const QSignalBlocker b(lineEdit());
      lineEdit()->setText(ComBarras(d));
      const int pos = FInicio + int(FDigitos.size());
      // Turns a digit position into a text position by adding one for each bar already passed:
      // after 2 digits the cursor goes to 3, after 4 digits to 6.
      lineEdit()->setCursorPosition(pos + (pos >= 2) + (pos >= 4));
    }
    // The end is reached when the last digit of the year is filled: eight digits from the day, six
    // from the month, four from the year.
    if (FInicio + FDigitos.size() >= 8) Concluir();
  }

  void Concluir() {
    if (FDigitos.isEmpty()) return;
    QString d = FBase;
    d.replace(FInicio, FDigitos.size(), FDigitos);
    // Emptied before the date is set or refused, so that a further call, such as the one made when
    // the focus leaves, finds nothing pending and returns at once.
    FDigitos.clear();
    const QDate lida = QDate::fromString(d, QStringLiteral("ddMMyyyy"));
    // A date outside the field's minimum and maximum is refused in the same way as one missing
    // from the calendar, such as 30/02/2026.
    if (lida.isValid() && lida >= minimumDate() && lida <= maximumDate()) {
      setDate(lida);
      return;
    }
    setDate(QDate::fromString(FBase, QStringLiteral("ddMMyyyy")));
    // The typed digits were written straight into the line edit with its signals blocked, so the
    // text is rewritten explicitly; setting a date equal to the current one need not refresh it.
    lineEdit()->setText(date().toString(displayFormat()));
    const QString texto = QStringLiteral("A data %1 não existe: digite uma data válida.").arg(ComBarras(d));
    // The message waits for the event loop, so it does not open inside the key or focus event
    // being handled. With this as the context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, this, [this, texto] { Zelu().Aviso(QStringLiteral("Data inválida"), texto, window()); });
  }

  // The digits typed so far; empty means that no typing is in progress, and then FBase and FInicio
  // have no meaning.
  QString FDigitos;
  QString FBase;
  int FInicio = 0;
};

}  // namespace

QDateEdit* NovaData(QWidget* pai, const QString& nome) {
  auto* d = new TCampoData(pai);
  d->setObjectName(nome);
  // Digitar and ComBarras assume this exact layout of two, two and four digits with bars; another
  // format would put the cursor and the digits in the wrong places.
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setCalendarPopup(true);
  d->setMinimumHeight(28);
  d->setDate(QDate::currentDate());
  return d;
}

QLineEdit* NovoCampo(QWidget* pai, const QString& nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setMinimumHeight(28);
  return e;
}

QLabel* NovaColuna(QHBoxLayout* linha, QWidget* pai, const QString& nome, const QString& texto, QWidget* campo,
                   int largura) {
  auto* l = new QVBoxLayout;
  l->setSpacing(2);
  QLabel* rotulo = Rotulo(pai, nome, texto);
  campo->setFixedWidth(largura);
  l->addWidget(rotulo);
  l->addWidget(campo);
  linha->addLayout(l);
  return rotulo;
}

// The view does not take ownership of the model, which must be kept alive by the caller. Several
// rows can be selected at once, and cells are not edited in place.
QTableView* NovaGrade(QWidget* pai, QAbstractItemModel* modelo) {
  auto* g = new QTableView(pai);
  g->setObjectName(QStringLiteral("DBGridDados"));
  g->setModel(modelo);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::ExtendedSelection);
  g->setAlternatingRowColors(false);
  g->setWordWrap(false);
  g->verticalHeader()->setVisible(false);
  g->verticalHeader()->setDefaultSectionSize(24);
  g->horizontalHeader()->setHighlightSections(false);
  g->horizontalHeader()->setStretchLastSection(false);
  // The header strip past the last column (over the scroll bar) in the
  // grid's colour, not the form's amber.
  QPalette p = g->horizontalHeader()->palette();
  p.setColor(QPalette::Window, kCoresContas.campo);
  p.setColor(QPalette::Button, kCoresContas.cinza);
  g->horizontalHeader()->setPalette(p);
  g->horizontalHeader()->setAutoFillBackground(true);
  return g;
}

TListaImagens* NovasImagens(QWidget* pai) {
  auto* lista = new TListaImagens(QSize(24, 24), pai);
  // The glyphs are drawn for the pixel ratio the parent has at this moment, or 1.0 without a
  // parent; they are not redrawn here if it changes later.
  const qreal escala = pai ? pai->devicePixelRatioF() : 1.0;
  for (const QString& nome : kIcones) lista->Adicionar(IconeContas(nome, Qt::white, escala));
  return lista;
}

TBotao* NovoBotao(QWidget* pai, TListaImagens* imagens, const QString& nome, const QString& legenda,
                  const QString& dica, const QString& aguarde, const QString& icone, int largura) {
  auto* b = new TBotao(legenda, pai);
  b->setObjectName(nome);
  b->setToolTip(dica);
  b->SetTextoAguarde(aguarde.isEmpty() ? QStringLiteral("Aguarde...") : aguarde);
  b->SetImages(imagens);
  b->SetImageIndex(int(kIcones.indexOf(icone)));
  b->setFixedSize(largura, 34);
  return b;
}

void AjustarDestaques(QLabel* total, QLabel* selecionado) {
  for (QLabel* l : {total, selecionado}) {
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(24);
    l->setFont(f);
  }
}

// An empty palette sets no role of its own, so the field goes back to the colours it inherits.
// This undoes CorDeErro without having to remember the former colour.
void CorPadrao(QLineEdit* campo) { campo->setPalette(QPalette()); }

void CorDeErro(QLineEdit* campo) {
  QPalette p = campo->palette();
  p.setColor(QPalette::Base, kCoresContas.erro);
  campo->setPalette(p);
}

void PrepararCampos(QLineEdit* descr, QLineEdit* valor, const QString& texto, TMoeda quantia) {
  CorPadrao(descr);
  CorPadrao(valor);
  descr->setText(texto);
  valor->setText(QString::fromStdString(TextoDoCampo(quantia)));
}

void EsvaziarCampos(QLineEdit* descr, QLineEdit* valor) {
  descr->clear();
  valor->clear();
  CorPadrao(descr);
  CorPadrao(valor);
}

void LimparCampoDescricao(QLineEdit* descr) {
  descr->setText(QString::fromStdString(TEdicaoContas::LimparDescricao(descr->text().toStdString())));
}

void LimparCampoValor(QLineEdit* valor) {
  // A disabled field is neither reformatted nor marked, so leaving it outside an edit cannot turn
  // it red.
  if (!valor->isEnabled()) return;
  if (const auto t = TEdicaoContas::LimparValor(valor->text().toStdString())) {
    valor->setText(QString::fromStdString(*t));
    CorPadrao(valor);
  } else {
    CorDeErro(valor);
  }
}

void AvisarCampo(const TAvisoContas& aviso, QLineEdit* descr, QLineEdit* valor, QWidget* pai) {
  Zelu().Aviso(QString::fromStdString(aviso.titulo), QString::fromStdString(aviso.texto), pai);
  // Every target other than Descricao falls to the amount field.
  QLineEdit* campo = aviso.campo == TCampoContas::Descricao ? descr : valor;
  CorDeErro(campo);
  campo->setFocus();
}

std::optional<TTeclaContas> TeclaContas(int tecla) {
  switch (tecla) {
    case Qt::Key_F1: return TTeclaContas::F1;
    case Qt::Key_F2: return TTeclaContas::F2;
    case Qt::Key_F3: return TTeclaContas::F3;
    case Qt::Key_F4: return TTeclaContas::F4;
    case Qt::Key_F5: return TTeclaContas::F5;
    case Qt::Key_F6: return TTeclaContas::F6;
    case Qt::Key_Escape: return TTeclaContas::Escape;
    default: return std::nullopt;
  }
}

// Tries each size from tamanho down to 9 and settles for 8 even if the text is still too wide.
// Starting again from the full size lets a shorter text grow back after a long one.
void CaberNaLargura(QLabel* rotulo, int largura, int tamanho) {
  QFont f = rotulo->font();
  for (; tamanho > 8; --tamanho) {
    f.setPixelSize(tamanho);
    if (QFontMetrics(f).horizontalAdvance(rotulo->text()) <= largura) break;
  }
  f.setPixelSize(tamanho);
  rotulo->setFont(f);
}

void NovosBotoesDeEdicao(QWidget* janela, QBoxLayout* raiz, TListaImagens* imagens, int largura,
                         const TAcoesEdicao& acoes, QFrame*& painel, QHBoxLayout*& linha,
                         const std::array<TBotao**, 5>& destino) {
  painel = Painel<QFrame>(janela, QStringLiteral("PanelBtn"));
  linha = new QHBoxLayout(painel);
  linha->setContentsMargins(0, 4, 0, 0);
  linha->setSpacing(largura < 120 ? 6 : 8);
  const QString aguarde = QStringLiteral("Aguarde...");
  // The rows must stay in the order of destino: novo, editar, salvar, cancelar, excluir. The loop
  // pairs them by index alone, so a swapped row would hand the caller the wrong button.
  struct {
    const char *nome, *legenda, *dica, *icone;
    QString espera;
    const std::function<void()>* acao;
  } const botoes[] = {
      {"btnNovo", "Novo", "F1 - Novo", "novo", aguarde, &acoes.novo},
      {"btnEditar", "Editar", "F2 - Editar", "editar", aguarde, &acoes.editar},
      {"btnSalvar", "Salvar", "F3 - Salvar", "salvar", QStringLiteral("Salvando..."), &acoes.salvar},
      {"btnCancelar", "Cancelar", "F4 - Cancelar", "cancelar", aguarde, &acoes.cancelar},
      {"btnExcluir", "Excluir", "F5 - Excluir", "excluir", QStringLiteral("Excluindo..."), &acoes.excluir},
  };
  for (size_t i = 0; i < destino.size(); ++i) {
    const auto& b = botoes[i];
    TBotao* botao = NovoBotao(painel, imagens, QString::fromLatin1(b.nome), QString::fromUtf8(b.legenda),
                              QString::fromUtf8(b.dica), b.espera, QString::fromLatin1(b.icone), largura);
    linha->addWidget(botao);
    // connect keeps its own copy of the handler, so acoes need only live through this call. With
    // janela as the context, the connection ends when the window is destroyed.
    QObject::connect(botao, &TBotao::clicked, janela, *b.acao);
    *destino[i] = botao;
  }
  raiz->addWidget(painel, 0, Qt::AlignHCenter);
}

// Both fields are children of the panel but are not yet in the returned row; the caller has to
// place them there, for example through NovaColuna.
QHBoxLayout* NovaFaixaDeCampos(QWidget* janela, QBoxLayout* raiz, QFrame*& painel, QLineEdit*& descr,
                               QLineEdit*& valor) {
  painel = Painel<QFrame>(janela, QStringLiteral("PanelCampos"));
  auto* campos = new QHBoxLayout(painel);
  campos->setContentsMargins(0, 4, 0, 0);
  campos->setSpacing(10);
  descr = NovoCampo(painel, QStringLiteral("EditDescr"));
  valor = NovoCampo(painel, QStringLiteral("EditValor"));
  valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  raiz->addWidget(painel, 0, Qt::AlignHCenter);
  return campos;
}

int LinhaAtualDaGrade(const QTableView* grade) {
  const QModelIndex i = grade->currentIndex();
  if (i.isValid()) return i.row();
  return grade->model() && grade->model()->rowCount() > 0 ? 0 : -1;
}

bool ClicarPelaTecla(int tecla, const TEdicaoContas& edicao, const TBotoesEdicao& b) {
  const std::optional<TTeclaContas> t = TeclaContas(tecla);
  if (!t) return false;
  switch (edicao.AcaoDaTecla(*t)) {
    case TAcaoContas::Novo: b.novo->Click(); break;
    case TAcaoContas::Editar: b.editar->Click(); break;
    case TAcaoContas::Salvar: b.salvar->Click(); break;
    case TAcaoContas::Cancelar:
    case TAcaoContas::Fechar: b.cancelar->Click(); break;
    case TAcaoContas::Excluir: b.excluir->Click(); break;
    case TAcaoContas::Imprimir:
      if (b.imprimir) b.imprimir->Click();
      break;
    // A function key with no action in the current mode does nothing but still returns true, so
    // the caller treats it as handled.
    case TAcaoContas::Nenhuma: break;
  }
  return true;
}

void Habilitar(const THabilitacao& h, QTableView* grade, const TBotoesEdicao& b,
               std::initializer_list<QWidget*> campos) {
  grade->setEnabled(h.grade);
  b.novo->setEnabled(h.novo);
  b.salvar->setEnabled(h.salvar);
  b.cancelar->setEnabled(h.cancelar);
  b.editar->setEnabled(h.editar);
  b.excluir->setEnabled(h.excluir);
  if (b.imprimir) b.imprimir->setEnabled(h.imprimir);
  for (QWidget* w : campos) w->setEnabled(h.campos);
}

// The description is checked first and the first refusal ends the checks, so one message is shown
// at a time. lido is written only on success and otherwise keeps the caller's value.
bool ConferirCampos(const TEdicaoContas& edicao, QLineEdit* descr, QLineEdit* valor, QWidget* pai, TMoeda& lido) {
  if (const auto aviso = edicao.ValidarDescricao(descr->text().toStdString())) {
    AvisarCampo(*aviso, descr, valor, pai);
    return false;
  }
  const TValorCampo v = edicao.LerValor(valor->text().toStdString());
  if (v.aviso) {
    AvisarCampo(*v.aviso, descr, valor, pai);
    return false;
  }
  lido = v.valor;
  return true;
}

void MostrarTotal(QLabel* rotulo, const std::optional<TMoeda>& total) {
  rotulo->setText(total ? QString::fromStdString(TextoEmReais(*total)) : QStringLiteral("grande demais"));
  // The room the group gives it.
  const QWidget* grupo = rotulo->parentWidget();
  // The text is set before this call because the fit is measured on it. A group 220 pixels wide
  // inside leaves 200 for the text; without a parent the label's own width is used.
  CaberNaLargura(rotulo, (grupo ? grupo->contentsRect().width() : rotulo->width()) - 20, 24);
}

// Takes the largest of minima, the title's size hint and each cell's text plus 16 pixels: with 80,
// 95 and a text of 110, the result is 126. It reads the column in every row of the model, so the
// cost grows with the list.
int LarguraParaTextos(QTableView* grade, int coluna, int minima) {
  QAbstractItemModel* m = grade->model();
  if (!m || coluna < 0) return minima;
  // Measured in bold: some rows are.
  QFont negrito = grade->font();
  negrito.setBold(true);
  const QFontMetrics fm(negrito);
  int largura = std::max(minima, grade->horizontalHeader()->sectionSizeHint(coluna));
  for (int i = 0; i < m->rowCount(); ++i)
    largura = std::max(largura, fm.horizontalAdvance(m->index(i, coluna).data().toString()) + 16);
  return largura;
}

// Focus may sit on the line edit inside a combo box or date field, so the search climbs from a
// line edit to its owner. A line edit on its own counts; one inside another kind of spin box does
// not, and any other widget stops the search.
bool EhCampoDeEntrada(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w)) return true;
    if (qobject_cast<QLineEdit*>(w)) {
      if (!qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return true;
      continue;
    }
    return false;
  }
  return false;
}

bool FiltrarTeclaDeValor(QLineEdit* campo, QKeyEvent* e) {
  const QString t = e->text();
  if (t.size() != 1 || t[0].unicode() < 32) return false;  // editing keys pass
  // Zero means the character is refused and the key is swallowed. A different character is
  // inserted in place of the typed one; the same character returns false, so the field handles the
  // key itself.
  const char32_t r = FiltrarTeclaValor(t[0].unicode());
  if (r == 0) return true;
  if (r != t[0].unicode()) {
    campo->insert(QString(QChar(char16_t(r))));
    return true;
  }
  return false;
}

void SelecionarLinha(QTableView* grade, int linha) {
  QAbstractItemModel* m = grade->model();
  if (!m || linha < 0 || linha >= m->rowCount()) return;
  // The current cell must be in a visible column, since scrollTo does nothing for a hidden one.
  // With column 0 hidden, column 1 is used.
  int coluna = 0;
  while (coluna < m->columnCount() && grade->isColumnHidden(coluna)) ++coluna;
  const QModelIndex i = m->index(linha, coluna < m->columnCount() ? coluna : 0);
  grade->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  grade->scrollTo(i);
}

void MostrarErroDoModelo(const std::exception& e, QWidget* pai) {
  MostrarCaixa(TIconeCaixa::Erro, QApplication::applicationName(), QString::fromUtf8(e.what()), pai);
}

// The hook holds a reference, so zebra must outlive the report's drawing. The flag flips only at a
// ShapeZebra object, and starting from false gives white, grey, white.
TRelatorio::TAntesDeDesenhar GanchoZebra(bool& zebra) {
  return [&zebra](TObjetoRelatorio& o) {
    if (o.nome != u"ShapeZebra") return;
    o.corFundo = zebra ? kCoresContas.cinza : QColor(Qt::white);
    zebra = !zebra;
  };
}

}  // namespace zelu

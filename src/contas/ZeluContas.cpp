/*
 * Gives the bills windows their shared services: message boxes, text and number formatting, file
 * digests, extraction, folders and the common look of a form. The text and formatting methods
 * convert Qt strings to UTF-8, call the free function of the same name in the core and convert
 * back, so the rules live there. AjustarTela does its work here: it restyles the children the form
 * has at that moment and attaches a filter that handles keys and centring for as long as the form
 * lives. The override of the bills folder is shared by the whole process in a static string.
 */
#include "contas/ZeluContas.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextEdit>
#include <QValidator>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "contas/CoresContas.h"
#include "contas/Rede.h"
#include "core/contas/Codigo.h"
#include "core/contas/Datas.h"
#include "core/contas/Numeros.h"
#include "core/contas/Padronizar.h"
#include "kit/TPreviaDeTeclas.h"
#include "platform/Caixas.h"
#include "platform/Pastas.h"
#include "platform/Recursos.h"

namespace zelu {
namespace {

// The folder set by DefinirPastaContas; empty means that the default applies. A static inside a
// function is built on first use, whatever the start-up order of other statics.
QString& Pasta() {
  static QString p;
  return p;
}

// An invalid QColor would read as black through rgb(), so it is mapped to kCorPadrao first. The
// mask drops the alpha byte: 0xFF1976D2 becomes 0x1976D2.
TCor Cor(const QColor& c) { return c.isValid() ? static_cast<TCor>(c.rgb() & 0xFFFFFF) : kCorPadrao; }

// Edits take their characters in upper case, pasted text included.
class TValidadorMaiusculas final : public QValidator {
 public:
  using QValidator::QValidator;
  // QLineEdit takes back the text as changed here, which is how typed and pasted letters turn
  // upper case. No input is refused.
  State validate(QString& entrada, int&) const override {
    entrada = entrada.toUpper();
    return Acceptable;
  }
};

// Key preview of the bills windows: Enter in a one-line edit moves on, Escape
// closes; also centres a details window on the main one when shown.
class TFiltroTela final : public QObject {
 public:
  // The form is the parent and so deletes this filter. Without teclas no key preview is created
  // and only the centring remains.
  TFiltroTela(QWidget* form, bool teclas, bool centrar) : QObject(form), FForm(form), FCentrar(centrar) {
    if (teclas)
      FTeclas = std::make_unique<TPreviaDeTeclas>(
          form, [this](QWidget*, QEvent* e) { return Tecla(static_cast<QKeyEvent*>(e)); });
    form->installEventFilter(this);
  }

  // Returning false lets the form handle its own events as usual. Centring happens at each show,
  // because the size may have changed since the last one.
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (alvo == FForm && e->type() == QEvent::Show && FCentrar) Centrar();
    return false;
  }

 private:
  void Centrar() {
    // The parent may be a widget deep inside the main window, so its top-level window is the one
    // to centre on. A form without a parent uses the free area of its screen.
    QWidget* principal = FForm->parentWidget() ? FForm->parentWidget()->window() : nullptr;
    QRect area =
        principal ? principal->frameGeometry() : (FForm->screen() ? FForm->screen()->availableGeometry() : QRect());
    // With no known area the form stays where it is.
    if (area.isEmpty()) return;
    QRect r = FForm->frameGeometry();
    r.moveCenter(area.center());
    FForm->move(r.topLeft());
  }

  bool Tecla(QKeyEvent* k) {
    if (k->key() == Qt::Key_Escape) {
      FForm->close();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      QWidget* foco = QApplication::focusWidget();
      if (qobject_cast<QLineEdit*>(foco) && !qobject_cast<QTextEdit*>(foco) && !qobject_cast<QPlainTextEdit*>(foco)) {
        // A Tab sent to the edit moves the focus the way the user would.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack.
        QApplication::sendEvent(foco, &tab);
        return true;
      }
    }
    return false;
  }

  QPointer<QWidget> FForm;
  bool FCentrar;
  std::unique_ptr<TPreviaDeTeclas> FTeclas;
};

// Carries the text as UTF-8, the encoding TZelu promises for what().
[[noreturn]] void Lancar(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

}  // namespace

TZelu& Zelu() {
  static TZelu instancia;
  return instancia;
}

void TZelu::Aviso(const QString& titulo, const QString& texto, QWidget* pai) const {
  MostrarTarefa(TIconeCaixa::Aviso, QStringLiteral("Aviso:"), titulo, texto, pai);
}

void TZelu::Erro(const QString& titulo, const QString& texto, QWidget* pai) const {
  MostrarTarefa(TIconeCaixa::Erro, QStringLiteral("Erro:"), titulo, texto, pai);
}

bool TZelu::Confirmar(const QString& titulo, const QString& texto, QWidget* pai) const {
  return PerguntarTarefa(QStringLiteral("Confirmação:"), titulo, texto, pai);
}

QString TZelu::PadronizarTexto(const QString& texto, bool maiusculas, int tamanho) const {
  return QString::fromStdString(zelu::PadronizarTexto(texto.toStdString(), maiusculas, tamanho));
}

// Without the zelu:: prefix the name would find this member first and call itself without end.
double TZelu::Arredondar(double valor, int casas) const { return zelu::Arredondar(valor, casas); }

QString TZelu::FormatarValor(int casas, bool milhar, double valor) const {
  return QString::fromStdString(zelu::FormatarValor(casas, milhar, valor));
}

QString TZelu::FormatarValorTexto(const QString& texto, int casas, bool milhar) const {
  return QString::fromStdString(zelu::FormatarValorTexto(texto.toStdString(), casas, milhar));
}

QChar TZelu::FiltrarTeclaValor(QChar tecla) const {
  return QChar(static_cast<char16_t>(zelu::FiltrarTeclaValor(tecla.unicode())));
}

QDate TZelu::PrimeiroDiaDoMes(const QDate& data) const {
  return data.isValid() ? QDate(data.year(), data.month(), 1) : data;
}

QDate TZelu::UltimoDiaDoMes(const QDate& data) const {
  if (!data.isValid()) return data;
  using namespace std::chrono;
  // Only the year and the month matter, so day 1 goes in: 31 January 2024 is passed as 1 January
  // 2024.
  const year_month_day d =
      zelu::UltimoDiaDoMes(year{data.year()} / month{static_cast<unsigned>(data.month())} / day{1});
  return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
               static_cast<int>(static_cast<unsigned>(d.day())));
}

void TZelu::CorLinhaGrade(QStyleOptionViewItem& opcao, const QColor& corFundo, const QColor& corFonte) const {
  const bool selecionada = opcao.state.testFlag(QStyle::State_Selected);
  const TCoresCelula c = zelu::CorLinhaGrade(selecionada, Cor(corFundo), Cor(corFonte));
  // No background means that the option keeps the grid's own colours. When there is one, the font
  // colour is taken as set too.
  if (!c.fundo) return;
  const QColor fundo = Cor(*c.fundo), fonte = Cor(*c.fonte);
  opcao.backgroundBrush = fundo;
  // A grid disabled while a bill is edited keeps colours that can be read.
  for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    opcao.palette.setColor(grupo, QPalette::Base, fundo);
    opcao.palette.setColor(grupo, QPalette::Text, fonte);
    // Highlight gets the same pair as Base, so a selected row shows the colours chosen above and
    // not the style's selection colours.
    opcao.palette.setColor(grupo, QPalette::Highlight, fundo);
    opcao.palette.setColor(grupo, QPalette::HighlightedText, fonte);
  }
}

QString TZelu::ExtraiSha1(const QString& caminho) const {
  QFile f(caminho);  // wide paths on Windows
  if (!f.open(QIODevice::ReadOnly)) Lancar(QStringLiteral("ExtraiSha1: Arquivo não encontrado: %1").arg(caminho));
  QCryptographicHash resumo(QCryptographicHash::Sha1);
  // A read error halfway would otherwise give the digest of only part of the file, which looks as
  // valid as a real one.
  if (!resumo.addData(&f) || f.error() != QFileDevice::NoError)
    Lancar(QStringLiteral("ExtraiSha1: Não foi possível ler o arquivo: %1").arg(caminho));
  return QString::fromLatin1(resumo.result().toHex());
}

void TZelu::Descompactar(const QString& zip, const QString& destino, const TProgresso& progresso) const {
  // The same extraction as the overload below, with the default limits.
  Rede().extrair(zip.toStdString(), destino.toStdString(), progresso, TLimitesZip{});
}

void TZelu::Descompactar(const QString& zip, const QString& destino, const TProgresso& progresso,
                         const TLimitesZip& limites) const {
  Rede().extrair(zip.toStdString(), destino.toStdString(), progresso, limites);
}

void TZelu::ExtrairResource(const QString& caminho) const { SalvarRecursoEmArquivo(caminho); }

void TZelu::AjustarTela(QWidget* form, bool teclasProprias) const {
  if (!form) return;
  QPalette p = form->palette();
  p.setColor(QPalette::Window, kCoresContas.ambar);
  form->setPalette(p);
  form->setAutoFillBackground(true);
  // The main bills window is recognised by its object name, which must therefore stay the same.
  // Any other form is treated as a details window: dialog frame, fixed size, centred when shown.
  const bool detalhe = form->objectName() != QStringLiteral("ContasPagarView");
  if (detalhe) {
    // Changing the flags hides a widget that is already visible, so this belongs before the form
    // is shown.
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
    // Freezes the size the form has now; any resize must come before this call.
    form->setFixedSize(form->size());
  }
  // Owned by the form, so nobody keeps the pointer. The flag is inverted: a form with its own keys
  // gets no key preview.
  new TFiltroTela(form, !teclasProprias, detalhe);

  const QColor campo = kCoresContas.campo, rotulo = kCoresContas.rotulo;
  for (QComboBox* c : form->findChildren<QComboBox*>()) {
    c->setFont(Fonte(0));
    c->setCursor(Qt::PointingHandCursor);
    QPalette pc = c->palette();
    pc.setColor(QPalette::Base, campo);
    pc.setColor(QPalette::Button, campo);
    c->setPalette(pc);
  }
  for (QLabel* l : form->findChildren<QLabel*>()) {
    const bool titulo = l->objectName() == QStringLiteral("LabelTitulo");
    // Other labels keep their point size and change only the face.
    QFont f = titulo ? Fonte(12, QFont::DemiBold) : Fonte(l->font().pointSize());
    l->setFont(f);
    QPalette pl = l->palette();
    pl.setColor(QPalette::WindowText, rotulo);
    l->setPalette(pl);
  }
  for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
    // The line edit inside a combo box or a date picker is not a field of its own.
    if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) continue;
    // A field that already has a validator, such as one for numbers, keeps it and gets no
    // upper-casing from here.
    if (!e->validator()) e->setValidator(new TValidadorMaiusculas(e));
  }
  for (QTableView* g : form->findChildren<QTableView*>()) {
    QPalette pg = g->palette();
    pg.setColor(QPalette::Base, campo);
    // Selection stays visible when the grid loses the focus.
    pg.setColor(QPalette::Inactive, QPalette::Highlight, pg.color(QPalette::Active, QPalette::Highlight));
    pg.setColor(QPalette::Inactive, QPalette::HighlightedText, pg.color(QPalette::Active, QPalette::HighlightedText));
    g->setPalette(pg);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setShowGrid(true);
    // Tab moves from cell to cell inside the grid instead of leaving it.
    g->setTabKeyNavigation(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
}

void TZelu::SelecionarItem(QComboBox* combo, const QString& texto) const {
  if (!combo) return;
  const QString alvo = texto.toUpper();
  for (int i = 0; i < combo->count(); ++i) {
    // The first match wins, so the order of the items matters: with "Pago parcial" before "Pago",
    // the text "pago" selects "Pago parcial".
    if (combo->itemText(i).toUpper().startsWith(alvo)) {
      combo->setCurrentIndex(i);
      return;
    }
  }
}

QString TZelu::Decodificar(const QString& texto) const {
  return QString::fromStdString(zelu::Decodificar(texto.toStdString()));
}

// The result is not kept here; each call asks LerConfiguracao again.
TConfiguracao TZelu::Configuracao() const { return LerConfiguracao(PastaDados() + "/servidor.ini"); }

QString TZelu::PastaContas() { return Pasta().isEmpty() ? QString::fromStdString(zelu::PastaContas()) : Pasta(); }

// An empty pasta brings the default folder back.
void TZelu::DefinirPastaContas(const QString& pasta) { Pasta() = pasta; }

}  // namespace zelu

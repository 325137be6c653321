/*
 * Lays out the reminder form and moves values both ways between its controls and FValores. Novo
 * and Carregar fill FValores and push it out through Aplicar; Ler copies the controls back and
 * returns the result. The repetition kind takes another path: a click on its button writes it
 * straight to FValores, so Ler leaves it alone. FAplicando and FMexido separate values set by code
 * from values set by the user, which decides whether SeguirRelogio may still write the time.
 */
#include "views/lembretes/TPainelEditor.h"

#include "core/lembretes/TextosLembretes.h"
#include "kit/Construtores.h"
#include "kit/Tema.h"
#include "views/lembretes/Controles.h"
#include "views/lembretes/TAlternador.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>

namespace zelu::lembretes {

using namespace controles;

// FCores is held by reference, so the colours passed in must outlive the panel; the scale and the
// clock are kept as its own members.
TPainelEditor::TPainelEditor(const TCoresLembretes& cores, const TEscala& escala, TRelogio relogio, QWidget* pai)
    : QWidget(pai), FCores(cores), FEscala(escala), FRelogio(std::move(relogio)) {
  Pintar(this, FCores.painel);
  setObjectName(QStringLiteral("pnEditor"));
  setFixedHeight(S(300));
  QWidget* ed = this;
  // Positions in this constructor are unscaled units. This helper scales them itself, while edicao
  // and giro hand them on together with FEscala, so don't wrap their arguments in S().
  auto rotulo = [&](const QString& t, int x, int y, QWidget* em, int pontos = 9) {
    return Ajustado(Rotulo(em, {}, t, {FCores.nota, double(pontos)}), S(x), S(y));
  };
  auto edicao = [&](const char* nome, int x, int y, int largura, const QString& dica, QWidget* em) {
    return Edicao(nome, x, y, largura, dica, em, FEscala);
  };
  auto giro = [&](const char* nome, int x, int y, int largura, int minimo, int maximo, int valor, QWidget* em,
                  bool relogio = false) {
    return Giro(nome, x, y, largura, minimo, maximo, valor, em, FEscala, FCores, relogio);
  };

  lbEditorTitulo = Ajustado(
      Rotulo(ed, QStringLiteral("lbEditorTitulo"), QStringLiteral("Novo lembrete"), {FCores.texto, 10, QFont::Bold}),
      S(12), S(8));
  lbEditorTitulo->setFixedWidth(S(300));
  rotulo(QStringLiteral("O que lembrar"), 12, 32, ed);
  edLembrete =
      edicao("edLembrete", 12, 50, 446, QStringLiteral("ex.: tomar o remédio, reunião, tirar o bolo do forno"), ed);
  rotulo(QStringLiteral("Hora"), 12, 86, ed);
  seHora = giro("seHora", 12, 104, 58, 0, 23, 0, ed, true);
  Ajustado(Rotulo(ed, {}, QStringLiteral(":"), {FCores.texto, 11}), S(74), S(108));
  seMinuto = giro("seMinuto", 84, 104, 58, 0, 59, 0, ed, true);
  rotulo(QStringLiteral("Repetir"), 160, 86, ed);
  for (int i = 0; i < 4; ++i) {
    auto* t = new TAlternador(QString::fromUtf8(lembretes::kRepeticoes[i].rotulo), i, 9, FCores, ed);
    t->setObjectName(QStringLiteral("tgRepetir_%1").arg(QLatin1String(lembretes::kRepeticoes[i].chave)));
    t->setGeometry(S(160 + 75 * i), S(104), S(70), S(28));
    // AplicarRepeticao redraws all the kind buttons from FValores, so choosing one also clears the
    // one chosen before.
    connect(t, &TAlternador::clicado, this, [this, i] {
      FValores.repetir = lembretes::kRepeticoes[i].chave;
      AplicarRepeticao();
    });
    FTipos.push_back(t);
  }

  // The three sub-panels share one place; one is shown at a time.
  pnUmaVez = Painel(ed, QStringLiteral("pnUmaVez"), FCores.painel);
  pnUmaVez->setGeometry(0, S(140), S(470), S(76));
  rotulo(QStringLiteral("Dia"), 12, 4, pnUmaVez);
  deData = new QDateEdit(pnUmaVez);
  deData->setObjectName(QStringLiteral("deData"));
  deData->setGeometry(S(12), S(22), S(150), S(28));
  deData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  deData->setCalendarPopup(true);
  ColorirEdicao(deData, FCores);
  for (int tag = 0; tag < 2; ++tag) {
    auto* b = BotaoEm(tag ? QStringLiteral("Amanhã") : QStringLiteral("Hoje"), tag ? "btAmanha" : "btHoje",
                      tag ? 282 : 196, 22, 80, 28, pnUmaVez, FEscala);
    b->setProperty("tag", tag);
    connect(b, &QPushButton::clicked, this, [this, tag] {
      // The clock is read at the click, not when the panel is built, so the day is still right in
      // a window left open past midnight. If the date changes, dateChanged sets FMexido and the
      // clock stops driving the form; clicking the day already shown emits nothing.
      const TDataHora d = SomarDias(FRelogio(), tag);
      deData->setDate(QDate(d.ano, d.mes, d.dia));
    });
  }
  rotulo(QStringLiteral("Se a hora já passou hoje, fica para amanhã."), 12, 54, pnUmaVez, 8);

  pnSemana = Painel(ed, QStringLiteral("pnSemana"), FCores.painel);
  pnSemana->setGeometry(0, S(140), S(470), S(76));
  for (int i = 0; i < 7; ++i) {
    auto* t = new TAlternador(QString::fromUtf8(lembretes::kDiasDaSemana[i]), i, 9, FCores, pnSemana);
    t->setObjectName(QStringLiteral("tgDia%1").arg(i));
    t->setGeometry(S(12 + 64 * i), S(4), S(58), S(28));
    // A day button only flips itself; FValores learns of it at the next Ler.
    connect(t, &TAlternador::clicado, this, [t] { t->DefinirSelecionado(!t->Selecionado()); });
    FDias.push_back(t);
  }
  // Positions in dias match FDias: 1 to 5 are Monday to Friday, so 0 is Sunday and 6 is Saturday.
  const struct {
    const char* texto;
    const char* nome;
    int x;
    std::array<bool, 7> dias;
  } predefinidos[] = {
      {"Seg a Sex", "btSegSex", 12, {false, true, true, true, true, true, false}},
      {"Fim de semana", "btFimDeSemana", 138, {true, false, false, false, false, false, true}},
      {"Todos", "btTodos", 264, {true, true, true, true, true, true, true}},
  };
  int tag = 0;
  for (const auto& pd : predefinidos) {
    auto* b = BotaoEm(QString::fromUtf8(pd.texto), pd.nome, pd.x, 40, 120, 28, pnSemana, FEscala);
    b->setProperty("tag", tag++);
    // The lambda runs long after the local predefinidos table is gone, so it captures its own copy
    // of the days.
    const auto dias = pd.dias;
    connect(b, &QPushButton::clicked, this, [this, dias] {
      for (int i = 0; i < 7; ++i) FDias[i]->DefinirSelecionado(dias[i]);
    });
  }

  pnMes = Painel(ed, QStringLiteral("pnMes"), FCores.painel);
  pnMes->setGeometry(0, S(140), S(470), S(76));
  rotulo(QStringLiteral("Dias do mês (separados por vírgula)"), 12, 4, pnMes);
  edDiasMes = edicao("edDiasMes", 12, 22, 220, QStringLiteral("ex.: 1, 15, 30"), pnMes);
  rotulo(QStringLiteral("Num mês que não tem o dia (31, 30, 29), toca no último dia."), 12, 54, pnMes, 8);

  btSalvarLembrete = BotaoEm(QStringLiteral("Salvar lembrete"), "btSalvarLembrete", 12, 222, 220, 32, ed, FEscala);
  btSalvarLembrete->setFont(FonteComo(font(), 10, QFont::Bold));
  // Disabled (nothing written yet), it must look it.
  btSalvarLembrete->setStyleSheet(EstiloDestaque(FCores) +
                                  QStringLiteral("QPushButton:disabled { background: %1; color: %2; }")
                                      .arg(FCores.caixaEntrada.name(), FCores.apagado.name()));
  connect(btSalvarLembrete, &QPushButton::clicked, this, &TPainelEditor::salvar);
  auto* novo = BotaoEm(QStringLiteral("Novo"), "btNovoLembrete", 238, 222, 110, 32, ed, FEscala);
  connect(novo, &QPushButton::clicked, this, &TPainelEditor::novo);
  rotulo(QStringLiteral("Lembrar daqui a"), 12, 268, ed);
  // From one minute to a whole day (1440 minutes). This box is not part of FValores, so Novo and
  // Carregar leave it as the user set it.
  seDaqui = giro("seDaqui", 120, 262, 64, 1, 1440, 5, ed);
  rotulo(QStringLiteral("min"), 190, 268, ed);
  btLembrar = BotaoEm(QStringLiteral("Lembrar"), "btLembrar", 226, 262, 122, 28, ed, FEscala);
  connect(btLembrar, &QPushButton::clicked, this, &TPainelEditor::lembrar);

  lbNaoSalvo = Rotulo(ed, QStringLiteral("lbNaoSalvo"), QString::fromUtf8(lembretes::kNaoSalvo),
                      {FCores.tocando, 8, QFont::Bold});
  lbNaoSalvo->setGeometry(S(356), S(220), S(108), S(74));
  lbNaoSalvo->setWordWrap(true);
  lbNaoSalvo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbNaoSalvo->hide();

  // Not guarded by FAplicando on purpose: text filled in by Aplicar must update the buttons too.
  // The field starts empty and has emitted nothing yet, hence the direct call at the end of the
  // constructor.
  connect(edLembrete, &QLineEdit::textChanged, this, &TPainelEditor::AtualizarBotoesTexto);
  // Only the hour, minute and date feed this flag. Typing the text or picking a repetition does
  // not stop the form from following the clock.
  auto mexeu = [this] {
    if (!FAplicando) FMexido = true;
  };
  connect(seHora, &QSpinBox::valueChanged, this, mexeu);
  connect(seMinuto, &QSpinBox::valueChanged, this, mexeu);
  connect(deData, &QDateEdit::dateChanged, this, mexeu);
  AtualizarBotoesTexto();
}

void TPainelEditor::AtualizarBotoesTexto() {
  const bool tem = lembretes::TemTexto(edLembrete->text().toStdString());
  for (QPushButton* b : {btSalvarLembrete, btLembrar}) {
    b->setEnabled(tem);
    b->setToolTip(tem ? QString() : QString::fromUtf8(lembretes::kErroSemTexto));
  }
}

// Writes only to the controls; FValores gets the new time at the next Ler. A form showing 14:59
// moves to 15:00 by itself, but once the user sets the minute to 30 it stays there until Novo
// clears FMexido. A reminder being edited (editandoId not 0) keeps its own time.
void TPainelEditor::SeguirRelogio() {
  if (FValores.editandoId != 0 || FMexido) return;
  const TDataHora agora = FRelogio();
  // Without this flag the setters below would fire mexeu, and the first clock update would be
  // taken for a user's change and be the last.
  FAplicando = true;
  seHora->setValue(agora.hora);
  seMinuto->setValue(agora.minuto);
  deData->setDate(QDate(agora.ano, agora.mes, agora.dia));
  FAplicando = false;
}

void TPainelEditor::MostrarNaoSalvo(bool mostrar) { lbNaoSalvo->setVisible(mostrar); }
// Asks relative to the panel, so the answer holds even while the page or window around it is
// hidden.
bool TPainelEditor::NaoSalvoVisivel() const { return lbNaoSalvo->isVisibleTo(this); }

void TPainelEditor::Aplicar() {
  FAplicando = true;
  lbEditorTitulo->setText(Q(FValores.TituloEditor()));
  edLembrete->setText(Q(FValores.texto));
  seHora->setValue(FValores.hora);
  seMinuto->setValue(FValores.minuto);
  // With no date loaded the control keeps the day it already shows.
  if (FValores.dataCarregada) deData->setDate(QDate(FValores.ano, FValores.mes, FValores.dia));
  for (int i = 0; i < 7; ++i) FDias[i]->DefinirSelecionado(FValores.dias[i]);
  edDiasMes->setText(Q(FValores.diasMes));
  FAplicando = false;
  AplicarRepeticao();
  AtualizarBotaoSalvar();
}

// Returns a reference to FValores itself, so a later Ler, Novo or Carregar changes what the caller
// sees; copy it to keep it. repetir and editandoId pass through untouched, having no control to be
// read from here.
const lembretes::TValoresEditor& TPainelEditor::Ler() {
  FValores.texto = edLembrete->text().toStdString();
  FValores.hora = seHora->value();
  FValores.minuto = seMinuto->value();
  const QDate d = deData->date();
  FValores.ano = d.year();
  FValores.mes = d.month();
  FValores.dia = d.day();
  FValores.dataCarregada = true;
  for (int i = 0; i < 7; ++i) FValores.dias[i] = FDias[i]->Selecionado();
  FValores.diasMes = edDiasMes->text().toStdString();
  return FValores;
}

// FMexido is cleared so that the clock drives the form again, and it stays clear because Aplicar
// fills the controls under FAplicando.
void TPainelEditor::Novo() {
  FValores = lembretes::ValoresNovos(FRelogio());
  FMexido = false;
  MostrarNaoSalvo(false);
  Aplicar();
}

// Ler runs first, so ValoresDoItem receives what the controls hold now, not the older values in
// FValores.
void TPainelEditor::Carregar(const lembretes::TItem& item) {
  FValores = lembretes::ValoresDoItem(item, Ler());
  Aplicar();
}

// There are four kinds but three sub-panels: a kind matching none of these keys leaves the shared
// space empty. The strings must stay equal to the chave values in kRepeticoes.
void TPainelEditor::AplicarRepeticao() {
  for (auto* t : FTipos) t->DefinirSelecionado(FValores.repetir == lembretes::kRepeticoes[t->Tag()].chave);
  pnUmaVez->setVisible(FValores.repetir == "uma_vez");
  pnSemana->setVisible(FValores.repetir == "semana");
  pnMes->setVisible(FValores.repetir == "mes");
}

int TPainelEditor::MinutosDaqui() const { return seDaqui->value(); }
QString TPainelEditor::TextoLembrete() const { return edLembrete->text(); }
void TPainelEditor::FocarTexto() { edLembrete->setFocus(); }
void TPainelEditor::AtualizarBotaoSalvar() { btSalvarLembrete->setText(Q(FValores.TextoSalvar())); }

}  // namespace zelu::lembretes

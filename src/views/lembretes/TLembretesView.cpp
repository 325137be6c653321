#include "views/lembretes/TLembretesView.h"

#include "contrato/Mensagens.h"
#include "lembretes/ComandosLembretes.h"
#include "lembretes/TextosLembretes.h"
#include "platform/Caixas.h"
#include "platform/Janelas.h"
#include "views/lembretes/TAlternador.h"
#include "views/lembretes/TDesenhoLinhas.h"
#include "views/lembretes/TGiroDoisDigitos.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace zelu {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Pintar(QWidget* w, const QColor& fundo) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fundo);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QWidget* Painel(const QColor& fundo, QWidget* pai = nullptr) {
  auto* w = new QWidget(pai);
  Pintar(w, fundo);
  return w;
}

// Edits on the edit colour; spins and the date keep the style's own arrows.
QString EstiloEdicoes(const TCoresLembretes& c) {
  return QStringLiteral(
             "QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 0 4px;"
             " selection-background-color: %4; }"
             "QLineEdit:focus { border-color: %4; }")
      .arg(Rgb(c.alternadorDesligado), Rgb(c.texto), Rgb(c.alternadorDesligado.lighter(150)), Rgb(c.alternadorLigado));
}

// Spins and the date are drawn by the style from their palette.
void ColorirEdicao(QWidget* w, const TCoresLembretes& c) {
  QPalette p = w->palette();
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(grupo, QPalette::Base, c.alternadorDesligado);
    p.setColor(grupo, QPalette::Text, c.texto);
    p.setColor(grupo, QPalette::Button, c.alternadorDesligado.lighter(130));
    p.setColor(grupo, QPalette::ButtonText, c.texto);
    p.setColor(grupo, QPalette::Window, c.alternadorDesligado);
    p.setColor(grupo, QPalette::WindowText, c.texto);
    p.setColor(grupo, QPalette::Highlight, c.alternadorLigado);
  }
  w->setPalette(p);
}

QFont Fonte(const QFont& base, int pontos, bool negrito = false) {
  QFont f = base;
  f.setPointSize(pontos);
  f.setBold(negrito);
  return f;
}

}  // namespace

TLembretesView::TLembretesView(const TOpcoesJanela& opcoes, const QString& pasta, TRelogio relogio, QWidget* pai)
    : TJanelaFerramenta(zelu::Ferramenta(TModo::Lembretes), opcoes, pasta, pai), FRelogio(std::move(relogio)) {
  // FormCreate
  if (QScreen* tela = screen()) FEscala = tela->logicalDotsPerInch() / 96.0;
  QFont f = FonteDaJanela();
  f.setPixelSize(S(14));
  setFont(f);
  resize(S(470), S(680));
  setMinimumSize(S(470), S(560));

  QPalette p = palette();
  p.setColor(QPalette::Window, FCores.janela);
  p.setColor(QPalette::WindowText, FCores.texto);
  p.setColor(QPalette::Base, FCores.alternadorDesligado);
  p.setColor(QPalette::AlternateBase, FCores.lista);
  p.setColor(QPalette::Text, FCores.texto);
  p.setColor(QPalette::Button, FCores.alternadorDesligado);
  p.setColor(QPalette::ButtonText, FCores.texto);
  p.setColor(QPalette::Highlight, FCores.alternadorLigado);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::PlaceholderText, FCores.secundario);
  p.setColor(QPalette::ToolTipBase, FCores.painel);
  p.setColor(QPalette::ToolTipText, FCores.texto);
  for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, papel, FCores.apagado);
  setPalette(p);
  setAutoFillBackground(true);
  setStyleSheet(EstiloBotoes(Cores()) + EstiloBarra(Cores()) + EstiloEdicoes(FCores));

  CriarTela();
  NovoLembrete();
  Atualizar(-1, -1);
  // KeyPreview: Enter reaches the window before the focused control.
  qApp->installEventFilter(this);

  Despacho().AoPrefixo(msg::LISTA_, [this](std::string_view payload) { ReceberLista(payload); });
  // After the base's tick has read the datagrams.
  connect(tmTique, &QTimer::timeout, this, &TLembretesView::Piscar);
  Iniciar();
}

TLembretesView::~TLembretesView() { qApp->removeEventFilter(this); }

void TLembretesView::AvisarSemLink(const QString& texto) {
  lbSemLink->setText(texto);
  lbSemLink->setToolTip(texto);
  lbSemLink->show();
}

TColocacao TLembretesView::ColocacaoPadrao(const TRetangulo& area, int32_t largura) const {
  const int32_t l = largura > 0 ? largura : S(470);
  const int32_t h = std::min(S(700), area.Altura() - 40);
  return {l, h, area.direita - l - S(380), area.topo + 20};
}

// ---- building the controls ----

void TLembretesView::CriarTela() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  raiz->addWidget(CriarAlarme());
  raiz->addWidget(CriarAbas());
  raiz->addWidget(CriarPaginaLembretes(), 1);
  raiz->addWidget(CriarPaginaTimer(), 1);
  pnPaginaTimer->hide();
  MostrarAba(tbLembretes);
}

namespace {

QLabel* Rotulo(const QString& texto, int x, int y, int pontos, const QColor& cor, QWidget* pai, bool negrito = false) {
  auto* l = new QLabel(pai);
  // Reminder texts come from the pet: never read as markup.
  l->setTextFormat(Qt::PlainText);
  l->setText(texto);
  l->setFont(Fonte(pai->font(), pontos, negrito));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
  l->move(x, y);
  l->adjustSize();
  return l;
}

}  // namespace

QWidget* TLembretesView::CriarAlarme() {
  pnAlarme = Painel(FCores.alarme1, this);
  pnAlarme->setObjectName(QStringLiteral("pnAlarme"));
  pnAlarme->setFixedHeight(S(124));
  lbAlarmeTitulo = Rotulo(QStringLiteral("LEMBRETE"), S(14), S(8), 9, FCores.tituloAlarme, pnAlarme, true);
  lbAlarmeTitulo->setObjectName(QStringLiteral("lbAlarmeTitulo"));
  lbAlarmeTitulo->setFixedWidth(S(442));
  lbAlarmeTexto = Rotulo(QString(), S(14), S(26), 15, Qt::white, pnAlarme, true);
  lbAlarmeTexto->setObjectName(QStringLiteral("lbAlarmeTexto"));
  lbAlarmeTexto->setWordWrap(true);
  lbAlarmeTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbAlarmeTexto->setGeometry(S(14), S(26), S(442), S(48));
  auto* ok = new QPushButton(QStringLiteral("OK"), pnAlarme);
  ok->setObjectName(QStringLiteral("btOk"));
  ok->setGeometry(S(14), S(80), S(104), S(32));
  ok->setFont(Fonte(font(), 10, true));
  connect(ok, &QPushButton::clicked, this, &TLembretesView::btOkClick);
  int x = 128;
  for (int minutos : lembretes::kSonecas) {
    auto* b = new QPushButton(QStringLiteral("Soneca %1 min").arg(minutos), pnAlarme);
    b->setObjectName(QStringLiteral("btSoneca%1").arg(minutos));
    b->setProperty("tag", minutos);
    b->setGeometry(S(x), S(80), S(104), S(32));
    b->setStyleSheet(QStringLiteral("padding: 0 2px;"));  // "Soneca 15 min" needs the whole width
    connect(b, &QPushButton::clicked, this, [this, minutos] { btSonecaClick(minutos); });
    x += 110;
  }
  pnAlarme->hide();
  return pnAlarme;
}

QWidget* TLembretesView::CriarAbas() {
  pnAbas = Painel(FCores.painel, this);
  pnAbas->setFixedHeight(S(46));
  tbLembretes = new TAlternador(QStringLiteral("Lembretes"), 0, 10, FCores, pnAbas);
  tbLembretes->setObjectName(QStringLiteral("tbLembretes"));
  tbLembretes->setGeometry(S(12), S(8), S(150), S(30));
  tbTimer = new TAlternador(QStringLiteral("Timer"), 1, 10, FCores, pnAbas);
  tbTimer->setObjectName(QStringLiteral("tbTimer"));
  tbTimer->setGeometry(S(168), S(8), S(150), S(30));
  connect(tbLembretes, &TAlternador::clicado, this, [this] { MostrarAba(tbLembretes); });
  connect(tbTimer, &TAlternador::clicado, this, [this] { MostrarAba(tbTimer); });
  lbSemLink = Rotulo(QString(), S(326), S(6), 8, FCores.tocando, pnAbas);
  lbSemLink->setObjectName(QStringLiteral("lbSemLink"));
  lbSemLink->setGeometry(S(326), S(4), S(136), S(38));
  lbSemLink->setWordWrap(true);
  lbSemLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbSemLink->hide();
  return pnAbas;
}

namespace {

QListWidget* ListaDesenhada(const char* nome, QAbstractItemDelegate* desenho, const QColor& fundo, QWidget* pai) {
  auto* l = new QListWidget(pai);
  QPalette p = l->palette();
  p.setColor(QPalette::Base, fundo);
  l->setPalette(p);
  l->setObjectName(QLatin1String(nome));
  l->setFrameShape(QFrame::NoFrame);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setUniformItemSizes(true);
  l->setItemDelegate(desenho);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  return l;
}

QPushButton* BotaoEm(const QString& texto, const char* nome, int x, int y, int w, int h, QWidget* pai, double escala) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  b->setGeometry(qRound(x * escala), qRound(y * escala), qRound(w * escala), qRound(h * escala));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QWidget* Margem(QWidget* dentro, int margem, QWidget* pai) {
  auto* w = new QWidget(pai);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(margem, margem, margem, margem);
  l->addWidget(dentro);
  return w;
}

}  // namespace


QWidget* TLembretesView::CriarPaginaLembretes() {
  pnPaginaLembretes = new QWidget(this);
  pnPaginaLembretes->setObjectName(QStringLiteral("pnPaginaLembretes"));
  auto* v = new QVBoxLayout(pnPaginaLembretes);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  lsLembretes = ListaDesenhada("lsLembretes", new TDesenhoLinhas(FLista, false, FCores, FEscala, this), FCores.lista,
                               pnPaginaLembretes);
  connect(lsLembretes, &QListWidget::itemSelectionChanged, this, &TLembretesView::lsLembretesSelectionChange);
  v->addWidget(Margem(lsLembretes, S(10), pnPaginaLembretes), 1);

  auto* botoes = new QWidget(pnPaginaLembretes);
  botoes->setFixedHeight(S(44));
  btDesligar = BotaoEm(QStringLiteral("Desligar"), "btDesligar", 12, 6, 130, 30, botoes, FEscala);
  btApagar = BotaoEm(QStringLiteral("Apagar"), "btApagar", 148, 6, 110, 30, botoes, FEscala);
  connect(btDesligar, &QPushButton::clicked, this, &TLembretesView::btDesligarClick);
  connect(btApagar, &QPushButton::clicked, this, &TLembretesView::btApagarClick);
  v->addWidget(botoes);
  v->addWidget(CriarEditor(pnPaginaLembretes));
  return pnPaginaLembretes;
}

QWidget* TLembretesView::CriarEditor(QWidget* pai) {
  QWidget* ed = Painel(FCores.painel, pai);
  ed->setObjectName(QStringLiteral("pnEditor"));
  ed->setFixedHeight(S(300));
  auto rotulo = [&](const QString& t, int x, int y, QWidget* em, int pontos = 9) {
    return Rotulo(t, S(x), S(y), pontos, FCores.secundario, em);
  };
  auto edicao = [&](const char* nome, int x, int y, int largura, const QString& dica, QWidget* em) {
    auto* e = new QLineEdit(em);
    e->setObjectName(QLatin1String(nome));
    e->setGeometry(S(x), S(y), S(largura), S(28));
    e->setPlaceholderText(dica);
    return e;
  };
  auto giro = [&](const char* nome, int x, int y, int largura, int minimo, int maximo, int valor, QWidget* em,
                  bool relogio = false) {
    auto* s = relogio ? new TGiroDoisDigitos(em) : new QSpinBox(em);
    s->setObjectName(QLatin1String(nome));
    s->setGeometry(S(x), S(y), S(largura), S(28));
    s->setRange(minimo, maximo);
    s->setValue(valor);
    s->setAlignment(Qt::AlignRight);
    ColorirEdicao(s, FCores);
    return s;
  };

  lbEditorTitulo = Rotulo(QStringLiteral("Novo lembrete"), S(12), S(8), 10, FCores.texto, ed, true);
  lbEditorTitulo->setObjectName(QStringLiteral("lbEditorTitulo"));
  lbEditorTitulo->setFixedWidth(S(300));
  rotulo(QStringLiteral("O que lembrar"), 12, 32, ed);
  edLembrete = edicao("edLembrete", 12, 50, 446, QStringLiteral("ex.: tomar o remédio, reunião, tirar o bolo do forno"), ed);
  rotulo(QStringLiteral("Hora"), 12, 86, ed);
  seHora = giro("seHora", 12, 104, 58, 0, 23, 0, ed, true);
  Rotulo(QStringLiteral(":"), S(74), S(108), 11, FCores.texto, ed);
  seMinuto = giro("seMinuto", 84, 104, 58, 0, 59, 0, ed, true);
  rotulo(QStringLiteral("Repetir"), 160, 86, ed);
  for (int i = 0; i < 4; ++i) {
    auto* t = new TAlternador(QString::fromUtf8(lembretes::kRepeticoes[i].rotulo), i, 9, FCores, ed);
    t->setObjectName(QStringLiteral("tgRepetir_%1").arg(QLatin1String(lembretes::kRepeticoes[i].chave)));
    t->setGeometry(S(160 + 75 * i), S(104), S(70), S(28));
    connect(t, &TAlternador::clicado, this, [this, i] {
      FValores.repetir = lembretes::kRepeticoes[i].chave;
      AplicarRepeticao();
    });
    FTipos.push_back(t);
  }

  // The three sub-panels share one place; one is shown at a time.
  pnUmaVez = Painel(FCores.painel, ed);
  pnUmaVez->setObjectName(QStringLiteral("pnUmaVez"));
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
      const TDataHora d = SomarDias(FRelogio(), tag);
      deData->setDate(QDate(d.ano, d.mes, d.dia));
    });
  }
  rotulo(QStringLiteral("Se a hora já passou hoje, fica para amanhã."), 12, 54, pnUmaVez, 8);

  pnSemana = Painel(FCores.painel, ed);
  pnSemana->setObjectName(QStringLiteral("pnSemana"));
  pnSemana->setGeometry(0, S(140), S(470), S(76));
  for (int i = 0; i < 7; ++i) {
    auto* t = new TAlternador(QString::fromUtf8(lembretes::kDiasDaSemana[i]), i, 9, FCores, pnSemana);
    t->setObjectName(QStringLiteral("tgDia%1").arg(i));
    t->setGeometry(S(12 + 64 * i), S(4), S(58), S(28));
    connect(t, &TAlternador::clicado, this, [t] { t->DefinirSelecionado(!t->Selecionado()); });
    FDias.push_back(t);
  }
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
    const auto dias = pd.dias;
    connect(b, &QPushButton::clicked, this, [this, dias] {
      for (int i = 0; i < 7; ++i) FDias[i]->DefinirSelecionado(dias[i]);
    });
  }

  pnMes = Painel(FCores.painel, ed);
  pnMes->setObjectName(QStringLiteral("pnMes"));
  pnMes->setGeometry(0, S(140), S(470), S(76));
  rotulo(QStringLiteral("Dias do mês (separados por vírgula)"), 12, 4, pnMes);
  edDiasMes = edicao("edDiasMes", 12, 22, 220, QStringLiteral("ex.: 1, 15, 30"), pnMes);
  rotulo(QStringLiteral("Num mês que não tem o dia (31, 30, 29), toca no último dia."), 12, 54, pnMes, 8);

  btSalvarLembrete = BotaoEm(QStringLiteral("Salvar lembrete"), "btSalvarLembrete", 12, 222, 220, 32, ed, FEscala);
  btSalvarLembrete->setFont(Fonte(font(), 10, true));
  btSalvarLembrete->setStyleSheet(EstiloDestaque(Cores()));
  connect(btSalvarLembrete, &QPushButton::clicked, this, &TLembretesView::btSalvarLembreteClick);
  auto* novo = BotaoEm(QStringLiteral("Novo"), "btNovoLembrete", 238, 222, 110, 32, ed, FEscala);
  connect(novo, &QPushButton::clicked, this, &TLembretesView::btNovoLembreteClick);
  rotulo(QStringLiteral("Lembrar daqui a"), 12, 268, ed);
  seDaqui = giro("seDaqui", 120, 262, 64, 1, 1440, 5, ed);
  rotulo(QStringLiteral("min"), 190, 268, ed);
  auto* lembrar = BotaoEm(QStringLiteral("Lembrar"), "btLembrar", 226, 262, 122, 28, ed, FEscala);
  connect(lembrar, &QPushButton::clicked, this, &TLembretesView::btLembrarClick);
  return ed;
}

QWidget* TLembretesView::CriarPaginaTimer() {
  pnPaginaTimer = new QWidget(this);
  pnPaginaTimer->setObjectName(QStringLiteral("pnPaginaTimer"));
  auto* v = new QVBoxLayout(pnPaginaTimer);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  QWidget* topo = Painel(FCores.painel, pnPaginaTimer);
  topo->setObjectName(QStringLiteral("pnTimerTopo"));
  topo->setFixedHeight(S(166));
  auto rotulo = [&](const QString& t, int x, int y) { return Rotulo(t, S(x), S(y), 9, FCores.secundario, topo); };
  auto giro = [&](const char* nome, int x, int maximo, int valor) {
    auto* s = new QSpinBox(topo);
    s->setObjectName(QLatin1String(nome));
    s->setGeometry(S(x), S(80), S(58), S(28));
    s->setRange(0, maximo);
    s->setValue(valor);
    s->setAlignment(Qt::AlignRight);
    ColorirEdicao(s, FCores);
    return s;
  };
  rotulo(QStringLiteral("Nome (opcional)"), 12, 8);
  edNome = new QLineEdit(topo);
  edNome->setObjectName(QStringLiteral("edNome"));
  edNome->setGeometry(S(12), S(26), S(446), S(28));
  edNome->setPlaceholderText(QStringLiteral("ex.: macarrão, pausa do trabalho"));
  rotulo(QStringLiteral("Tempo"), 12, 62);
  seTimerHoras = giro("seTimerHoras", 12, 23, 0);
  rotulo(QStringLiteral("h"), 74, 86);
  seTimerMinutos = giro("seTimerMinutos", 90, 59, 5);
  rotulo(QStringLiteral("min"), 152, 86);
  seTimerSegundos = giro("seTimerSegundos", 184, 59, 0);
  rotulo(QStringLiteral("s"), 246, 86);
  auto* iniciar = BotaoEm(QStringLiteral("▶ Iniciar"), "btIniciar", 290, 78, 168, 32, topo, FEscala);
  iniciar->setFont(Fonte(font(), 10, true));
  iniciar->setStyleSheet(EstiloDestaque(Cores()));
  connect(iniciar, &QPushButton::clicked, this, &TLembretesView::btIniciarClick);
  int i = 0;
  for (int minutos : lembretes::kAtalhosTimer) {
    auto* b = BotaoEm(QStringLiteral("%1 min").arg(minutos), "", 12 + 75 * i, 124, 70, 30, topo, FEscala);
    b->setObjectName(QStringLiteral("btAtalho%1").arg(minutos));
    b->setProperty("tag", minutos);
    connect(b, &QPushButton::clicked, this, [this, minutos] { btAtalhoClick(minutos); });
    ++i;
  }
  v->addWidget(topo);

  lsTimers = ListaDesenhada("lsTimers", new TDesenhoLinhas(FLista, true, FCores, FEscala, this), FCores.lista,
                            pnPaginaTimer);
  connect(lsTimers, &QListWidget::itemSelectionChanged, this, &TLembretesView::AtualizarBotoes);
  v->addWidget(Margem(lsTimers, S(10), pnPaginaTimer), 1);

  auto* botoes = new QWidget(pnPaginaTimer);
  botoes->setFixedHeight(S(44));
  btPausar = BotaoEm(QStringLiteral("Pausar"), "btPausar", 12, 6, 110, 30, botoes, FEscala);
  btZerar = BotaoEm(QStringLiteral("Zerar"), "btZerar", 128, 6, 100, 30, botoes, FEscala);
  btReiniciar = BotaoEm(QStringLiteral("Reiniciar"), "btReiniciar", 234, 6, 110, 30, botoes, FEscala);
  btApagarTimer = BotaoEm(QStringLiteral("Apagar"), "btApagarTimer", 350, 6, 100, 30, botoes, FEscala);
  connect(btPausar, &QPushButton::clicked, this, &TLembretesView::btPausarClick);
  connect(btZerar, &QPushButton::clicked, this, &TLembretesView::btZerarClick);
  connect(btReiniciar, &QPushButton::clicked, this, &TLembretesView::btReiniciarClick);
  connect(btApagarTimer, &QPushButton::clicked, this, &TLembretesView::btApagarTimerClick);
  v->addWidget(botoes);
  return pnPaginaTimer;
}

// ---- the editor ----

void TLembretesView::AplicarValores() {
  lbEditorTitulo->setText(Q(FValores.TituloEditor()));
  edLembrete->setText(Q(FValores.texto));
  seHora->setValue(FValores.hora);
  seMinuto->setValue(FValores.minuto);
  if (FValores.dataCarregada) deData->setDate(QDate(FValores.ano, FValores.mes, FValores.dia));
  for (int i = 0; i < 7; ++i) FDias[i]->DefinirSelecionado(FValores.dias[i]);
  edDiasMes->setText(Q(FValores.diasMes));
  AplicarRepeticao();
}

void TLembretesView::LerValores() {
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
}

void TLembretesView::NovoLembrete() {
  FValores = lembretes::ValoresNovos(FRelogio());
  AplicarValores();
  SelecionarLinha(lsLembretes, -1);
}

void TLembretesView::CarregarLembrete(const lembretes::TItem& item) {
  LerValores();
  FValores = lembretes::ValoresDoItem(item, FValores);
  AplicarValores();
  AtualizarBotoes();
}

void TLembretesView::AplicarRepeticao() {
  for (auto* t : FTipos) t->DefinirSelecionado(FValores.repetir == lembretes::kRepeticoes[t->Tag()].chave);
  pnUmaVez->setVisible(FValores.repetir == "uma_vez");
  pnSemana->setVisible(FValores.repetir == "semana");
  pnMes->setVisible(FValores.repetir == "mes");
}

// ---- the list ----

void TLembretesView::ReceberLista(std::string_view payload) {
  // Selected rows are remembered as positions in the pet's list.
  const int lembrete = lembretes::TListaLembretes::IndiceDaLinha(FLista.LinhasLembretes(), LinhaSelecionada(lsLembretes));
  const int timer = lembretes::TListaLembretes::IndiceDaLinha(FLista.LinhasTimers(), LinhaSelecionada(lsTimers));
  if (FLista.ReceberLista(payload)) Atualizar(lembrete, timer);
}

void TLembretesView::AjustarLinhas(QListWidget* lista, size_t linhas) {
  const int n = static_cast<int>(std::max<size_t>(linhas, 1));
  if (lista->count() == n) return;
  FSelecaoPorCodigo = true;
  lista->clear();
  for (int i = 0; i < n; ++i) lista->addItem(new QListWidgetItem());
  FSelecaoPorCodigo = false;
}

void TLembretesView::SelecionarLinha(QListWidget* lista, int linha) {
  FSelecaoPorCodigo = true;
  if (linha >= 0 && linha < lista->count())
    lista->setCurrentRow(linha);
  else
    lista->clearSelection();
  FSelecaoPorCodigo = false;
}

int TLembretesView::LinhaSelecionada(QListWidget* lista) const {
  const auto sel = lista->selectedItems();
  return sel.isEmpty() ? -1 : lista->row(sel.front());
}

const lembretes::TItem* TLembretesView::LembreteSelecionado() const {
  return FLista.LembreteDaLinha(LinhaSelecionada(lsLembretes));
}

const lembretes::TItem* TLembretesView::TimerSelecionado() const {
  return FLista.TimerDaLinha(LinhaSelecionada(lsTimers));
}

void TLembretesView::Atualizar(int lembrete, int timer) {
  using lembretes::TListaLembretes;
  AjustarLinhas(lsLembretes, FLista.LinhasLembretes().size());
  AjustarLinhas(lsTimers, FLista.LinhasTimers().size());
  SelecionarLinha(lsLembretes, TListaLembretes::LinhaDoIndice(FLista.LinhasLembretes(), lembrete));
  SelecionarLinha(lsTimers, TListaLembretes::LinhaDoIndice(FLista.LinhasTimers(), timer));
  lsLembretes->viewport()->update();
  lsTimers->viewport()->update();
  tbLembretes->setText(Q(FLista.TituloAbaLembretes()));
  tbTimer->setText(Q(FLista.TituloAbaTimer()));
  setWindowTitle(Q(FLista.TituloJanela()));
  AtualizarAlarme();
  AtualizarBotoes();
}

void TLembretesView::AtualizarAlarme() {
  const lembretes::TAlarme a = FLista.AtualizarAlarme();
  pnAlarme->setVisible(a.visivel);
  if (a.visivel) {
    lbAlarmeTitulo->setText(Q(a.titulo));
    MostrarTextoAlarme(Q(a.mensagem), Q(a.sufixo));
  }
  if (a.novoToque) {
    MostrarAba(a.paginaTimer ? tbTimer : tbLembretes);
    TrazerParaFrente(this);
    QApplication::alert(this);
    emit novoToque();
  }
}

void TLembretesView::MostrarTextoAlarme(const QString& texto, const QString& sufixo) {
  // Size 15 as long as the message fits its two lines; a longer one gets a
  // smaller size, and at the smallest it is cut, whole in the tooltip.
  const QRect area(0, 0, lbAlarmeTexto->width(), 100000);
  const int altura = lbAlarmeTexto->height();
  QFont f;
  QString mostrado = texto;
  for (int pontos : {15, 13, 11}) {
    f = Fonte(font(), pontos, true);
    if (QFontMetrics(f).boundingRect(area, Qt::TextWordWrap, texto).height() <= altura) break;
    if (pontos == 11) {
      // The longest beginning that fits with "…" and the "e mais" ending.
      const QFontMetrics fm(f);
      const QString inicio = texto.left(texto.size() - sufixo.size());
      auto cortado = [&](int n) { return inicio.left(n).trimmed() + QChar(0x2026) + sufixo; };
      auto cabe = [&](int n) { return fm.boundingRect(area, Qt::TextWordWrap, cortado(n)).height() <= altura; };
      int dentro = 0, fora = static_cast<int>(inicio.size());
      while (fora - dentro > 1) {
        const int meio = (dentro + fora) / 2;
        (cabe(meio) ? dentro : fora) = meio;
      }
      mostrado = cortado(dentro);
    }
  }
  lbAlarmeTexto->setFont(f);
  lbAlarmeTexto->setText(mostrado);
  lbAlarmeTexto->setToolTip(mostrado == texto ? QString() : Qt::convertFromPlainText(texto));
}

void TLembretesView::Piscar() {
  if (!pnAlarme->isVisibleTo(this)) return;
  ++FPiscar;
  Pintar(pnAlarme, FPiscar % 4 < 2 ? FCores.alarme1 : FCores.alarme2);
}

void TLembretesView::AtualizarBotoes() {
  const lembretes::TItem* l = LembreteSelecionado();
  btApagar->setEnabled(l);
  btDesligar->setEnabled(l);
  btDesligar->setText(l && !l->ativo ? QStringLiteral("Ligar") : QStringLiteral("Desligar"));
  const lembretes::TItem* t = TimerSelecionado();
  for (auto* b : {btPausar, btZerar, btReiniciar, btApagarTimer}) b->setEnabled(t);
  btPausar->setText(t && t->estado != "rodando" ? QStringLiteral("Continuar") : QStringLiteral("Pausar"));
  btSalvarLembrete->setText(Q(FValores.TextoSalvar()));
}

void TLembretesView::MostrarAba(TAlternador* aba) {
  tbLembretes->DefinirSelecionado(aba == tbLembretes);
  tbTimer->DefinirSelecionado(aba == tbTimer);
  pnPaginaLembretes->setVisible(aba == tbLembretes);
  pnPaginaTimer->setVisible(aba == tbTimer);
}

bool TLembretesView::PaginaTimerVisivel() const { return tbTimer->Selecionado(); }

// ---- commands ----

void TLembretesView::Enviar(const std::string& comando) { TJanelaFerramenta::Enviar(comando); }

bool TLembretesView::Reconhecer() {
  if (FLista.Tocando().empty()) return false;
  Enviar(lembretes::ComandoOk(FLista.Tocando().front()));
  return true;
}

void TLembretesView::btOkClick() { Reconhecer(); }

void TLembretesView::btSonecaClick(int minutos) {
  if (!FLista.Tocando().empty()) Enviar(lembretes::ComandoSoneca(FLista.Tocando().front(), minutos));
}

void TLembretesView::lsLembretesSelectionChange() {
  if (!FSelecaoPorCodigo)
    if (const lembretes::TItem* l = LembreteSelecionado()) CarregarLembrete(*l);
  AtualizarBotoes();
}

void TLembretesView::btDesligarClick() {
  if (const lembretes::TItem* l = LembreteSelecionado()) Enviar(lembretes::ComandoAtivar(*l));
}

void TLembretesView::btApagarClick() {
  const lembretes::TItem* l = LembreteSelecionado();
  if (!l) return;
  Enviar(lembretes::ComandoApagar(l->id));
  NovoLembrete();
  AtualizarBotoes();
}

void TLembretesView::btSalvarLembreteClick() {
  LerValores();
  const auto r = lembretes::MontarSalvar(FValores);
  if (!r.ok) {
    MostrarCaixa(TIconeCaixa::Informacao, QString::fromUtf8(lembretes::kTituloValidacao), Q(r.erro), this);
    return;
  }
  Enviar(r.comando);
  NovoLembrete();
  AtualizarBotoes();
}

void TLembretesView::btNovoLembreteClick() {
  NovoLembrete();
  AtualizarBotoes();
  edLembrete->setFocus();
}

void TLembretesView::btLembrarClick() {
  Enviar(lembretes::ComandoDaqui(seDaqui->value(), edLembrete->text().toStdString()));
  NovoLembrete();
  AtualizarBotoes();
}

void TLembretesView::btIniciarClick() {
  const int64_t segundos =
      int64_t{seTimerHoras->value()} * 3600 + seTimerMinutos->value() * 60 + seTimerSegundos->value();
  if (auto c = lembretes::ComandoTimer(segundos, edNome->text().toStdString())) {
    Enviar(*c);
    edNome->clear();
  }
}

void TLembretesView::btAtalhoClick(int minutos) {
  if (auto c = lembretes::ComandoTimer(int64_t{minutos} * 60, edNome->text().toStdString())) Enviar(*c);
  edNome->clear();
}

void TLembretesView::btPausarClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoPausar(*t));
}
void TLembretesView::btZerarClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoZerar(t->id));
}
void TLembretesView::btReiniciarClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoReiniciar(t->id));
}
void TLembretesView::btApagarTimerClick() {
  if (const lembretes::TItem* t = TimerSelecionado()) Enviar(lembretes::ComandoApagar(t->id));
}

// ---- keys ----

bool TLembretesView::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(alvo);
    if (w && w->window() == this) {
      auto* k = static_cast<QKeyEvent*>(e);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Reconhecer()) return true;
    }
  }
  return QWidget::eventFilter(alvo, e);
}

}  // namespace zelu

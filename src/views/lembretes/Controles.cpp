#include "views/lembretes/Controles.h"

#include "views/comum/Tema.h"
#include "views/lembretes/TGiroDoisDigitos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zelu::lembretes::controles {

namespace {
int E(double v, double escala) { return qRound(v * escala); }
}  // namespace

void Pintar(QWidget* w, const QColor& fundo) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fundo);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QWidget* Painel(const QColor& fundo, QWidget* pai) {
  auto* w = new QWidget(pai);
  Pintar(w, fundo);
  return w;
}

QFont Fonte(const QFont& base, int pontos, bool negrito) {
  QFont f = base;
  f.setPointSize(pontos);
  f.setBold(negrito);
  return f;
}

QString EstiloEdicoes(const TCoresLembretes& c) {
  return QStringLiteral(
             "QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 0 4px;"
             " selection-background-color: %4; }"
             "QLineEdit:focus { border-color: %4; }")
      .arg(Rgb(c.alternadorDesligado), Rgb(c.texto), Rgb(c.alternadorDesligado.lighter(150)), Rgb(c.alternadorLigado));
}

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

QLabel* Rotulo(const QString& texto, int x, int y, int pontos, const QColor& cor, QWidget* pai, bool negrito) {
  auto* l = new QLabel(pai);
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

QPushButton* BotaoEm(const QString& texto, const char* nome, int x, int y, int w, int h, QWidget* pai, double escala) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  b->setGeometry(E(x, escala), E(y, escala), E(w, escala), E(h, escala));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QLineEdit* Edicao(const char* nome, int x, int y, int largura, const QString& dica, QWidget* pai, double escala) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setGeometry(E(x, escala), E(y, escala), E(largura, escala), E(28, escala));
  e->setPlaceholderText(dica);
  return e;
}

QSpinBox* Giro(const char* nome, int x, int y, int largura, int minimo, int maximo, int valor, QWidget* pai,
               double escala, const TCoresLembretes& cores, bool relogio) {
  QSpinBox* s = relogio ? new TGiroDoisDigitos(pai) : new QSpinBox(pai);
  s->setObjectName(QLatin1String(nome));
  s->setGeometry(E(x, escala), E(y, escala), E(largura, escala), E(28, escala));
  s->setRange(minimo, maximo);
  s->setValue(valor);
  s->setAlignment(Qt::AlignRight);
  ColorirEdicao(s, cores);
  return s;
}

}  // namespace zelu::lembretes::controles

/*
 * Builds and colours the small input controls. Each builder returns a widget owned by its parent
 * and placed by fixed coordinates, with no layout, so the caller must keep controls from
 * overlapping. Line edits take their colours from the sheet that EstiloEdicoes returns, which the
 * caller has to apply, while Giro colours its spin itself through ColorirEdicao.
 */
#include "views/lembretes/Controles.h"

#include "views/lembretes/TGiroDoisDigitos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zelu::lembretes::controles {

QString EstiloEdicoes(const TCoresLembretes& c) {
  return QStringLiteral(
             "QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 0 4px;"
             " selection-background-color: %4; }"
             "QLineEdit:focus { border-color: %4; }")
      .arg(Rgb(c.caixaEntrada), Rgb(c.texto), Rgb(c.caixaEntrada.lighter(150)), Rgb(c.destaque));
}

void ColorirEdicao(QWidget* w, const TCoresLembretes& c) {
  QPalette p = w->palette();
  // The Disabled group is left alone, so a disabled control keeps the greyed colours it already
  // had.
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(grupo, QPalette::Base, c.caixaEntrada);
    p.setColor(grupo, QPalette::Text, c.texto);
    p.setColor(grupo, QPalette::Button, c.caixaEntrada.lighter(130));
    p.setColor(grupo, QPalette::ButtonText, c.texto);
    p.setColor(grupo, QPalette::Window, c.caixaEntrada);
    p.setColor(grupo, QPalette::WindowText, c.texto);
    p.setColor(grupo, QPalette::Highlight, c.destaque);
  }
  w->setPalette(p);
}

QPushButton* BotaoEm(const QString& texto, const char* nome, int x, int y, int w, int h, QWidget* pai,
                     const TEscala& escala) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  b->setGeometry(escala(x), escala(y), escala(w), escala(h));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QLineEdit* Edicao(const char* nome, int x, int y, int largura, const QString& dica, QWidget* pai,
                  const TEscala& escala) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setGeometry(escala(x), escala(y), escala(largura), escala(28));
  e->setPlaceholderText(dica);
  return e;
}

QSpinBox* Giro(const char* nome, int x, int y, int largura, int minimo, int maximo, int valor, QWidget* pai,
               const TEscala& escala, const TCoresLembretes& cores, bool relogio) {
  // The two-digit variant only overrides a virtual method, so the rest of the setup is the same
  // for both.
  QSpinBox* s = relogio ? new TGiroDoisDigitos(pai) : new QSpinBox(pai);
  s->setObjectName(QLatin1String(nome));
  s->setGeometry(escala(x), escala(y), escala(largura), escala(28));
  // The range goes first: setValue clamps to the current range, which starts as 0 to 99, so a
  // value of 150 set earlier would become 99.
  s->setRange(minimo, maximo);
  s->setValue(valor);
  s->setAlignment(Qt::AlignRight);
  ColorirEdicao(s, cores);
  return s;
}

}  // namespace zelu::lembretes::controles

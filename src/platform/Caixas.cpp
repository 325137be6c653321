/*
 * Shows message boxes and yes/no questions, holding the caller until the user answers.
 * MostrarCaixa, PerguntarSimNao and Tarefa, which serves both task functions, first look at one
 * process-wide hook: when it is set, it receives the texts and no box opens, and its result
 * becomes the answer to a question. Outside Windows, UsarIconesDasCaixas installs an application
 * style that draws the boxes' icons itself and keeps them for reuse.
 */
#include "platform/Caixas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>

namespace zelu {
namespace {
// Created on first use, so the hook can be set or read at any point of the program's start.
TGanchoCaixa& Gancho() {
  static TGanchoCaixa g;
  return g;
}
}  // namespace

// An empty function brings the real boxes back.
void DefinirGanchoCaixa(TGanchoCaixa gancho) { Gancho() = std::move(gancho); }

void MostrarCaixa(TIconeCaixa icone, const QString& titulo, const QString& texto, QWidget* pai) {
  if (Gancho()) {
    Gancho()(icone, titulo, texto);
    return;
  }
  // Stays Information if the value matches no case below.
  QMessageBox::Icon i = QMessageBox::Information;
  switch (icone) {
    case TIconeCaixa::Informacao: i = QMessageBox::Information; break;
    case TIconeCaixa::Aviso: i = QMessageBox::Warning; break;
    case TIconeCaixa::Erro: i = QMessageBox::Critical; break;
    case TIconeCaixa::Pergunta: i = QMessageBox::Question; break;
  }
  QMessageBox caixa(i, titulo, texto, QMessageBox::Ok, pai);
  caixa.exec();
}

namespace {
QMessageBox::Icon IconeQt(TIconeCaixa icone) {
  switch (icone) {
    case TIconeCaixa::Informacao: return QMessageBox::Information;
    case TIconeCaixa::Aviso: return QMessageBox::Warning;
    case TIconeCaixa::Erro: return QMessageBox::Critical;
    case TIconeCaixa::Pergunta: return QMessageBox::Question;
  }
  return QMessageBox::Information;
}

// Returns true just for Yes. A box without a question has only Ok, so it yields false, which
// MostrarTarefa ignores.
bool Tarefa(TIconeCaixa icone, const QString& legenda, const QString& instrucao, const QString& conteudo, bool pergunta,
            QWidget* pai) {
  // The hook gets the instruction as its title; the caption is not passed on.
  if (Gancho()) return Gancho()(icone, instrucao, conteudo);
  QMessageBox caixa(IconeQt(icone), legenda, QString(), pergunta ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    pai);
  // The main instruction stands out above the content, as in a task dialog.
  caixa.setTextFormat(Qt::RichText);
  // The text is read as rich text, so it is escaped first: "a<b" must show as typed and not open a
  // tag.
  caixa.setText(QStringLiteral("<b>%1</b>").arg(instrucao.toHtmlEscaped()));
  // Escaping comes before the <br> tags go in, or they would be escaped too. The pair \r\n is
  // replaced before the single characters, so a Windows line end gives one break and not two.
  caixa.setInformativeText(conteudo.toHtmlEscaped()
                               .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
                               .replace(u'\r', QStringLiteral("<br>"))
                               .replace(u'\n', QStringLiteral("<br>")));
  if (pergunta) {
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    // Both Enter on the fresh box and Escape or closing it answer No, so a yes takes a deliberate
    // choice.
    caixa.setDefaultButton(QMessageBox::No);
    caixa.setEscapeButton(QMessageBox::No);
  }
  return caixa.exec() == QMessageBox::Yes;
}
}  // namespace

void MostrarTarefa(TIconeCaixa icone, const QString& legenda, const QString& instrucao, const QString& conteudo,
                   QWidget* pai) {
  Tarefa(icone, legenda, instrucao, conteudo, false, pai);
}

bool PerguntarTarefa(const QString& legenda, const QString& instrucao, const QString& conteudo, QWidget* pai) {
  return Tarefa(TIconeCaixa::Pergunta, legenda, instrucao, conteudo, true, pai);
}

bool PerguntarSimNao(const QString& titulo, const QString& texto, QWidget* pai) {
  if (Gancho()) return Gancho()(TIconeCaixa::Pergunta, titulo, texto);
  QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
  caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
  caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
  // No default or escape button is named here, unlike in Tarefa. Escape still gives No, since Qt
  // falls back to the sole button with the No role.
  return caixa.exec() == QMessageBox::Yes;
}


#ifndef _WIN32
namespace {

// A 64-pixel icon in the colours of the usual ones: a round sign with a
// white mark (a triangle with a dark one for the warning). Paths, no font.
QIcon DesenharIcone(TIconeCaixa icone) {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Draws a dot centred on x = 32 with whatever pen and brush are current, so the pen must be off
  // or the dot grows by half its width.
  const auto ponto = [&p](double y, double r) { p.drawEllipse(QPointF(32, y), r, r); };
  QPen traco(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (icone) {
    case TIconeCaixa::Aviso: {
      // The 6-wide pen in the fill's colour rounds the corners and adds 3 on each side: x from 5
      // to 59 becomes 2 to 62, inside the 64 pixels.
      p.setPen(QPen(QColor(0xF2, 0xA9, 0x00), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(QColor(0xF2, 0xA9, 0x00));
      p.drawPolygon(QPolygonF({QPointF(32, 6), QPointF(59, 56), QPointF(5, 56)}));
      p.setPen(QPen(QColor(0x30, 0x30, 0x30), 6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(32, 23), QPointF(32, 39));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x30, 0x30, 0x30));
      ponto(48, 3.6);
      break;
    }
    case TIconeCaixa::Erro:
      p.setBrush(QColor(0xD9, 0x30, 0x25));
      p.drawEllipse(QRectF(2, 2, 60, 60));
      p.setPen(traco);
      p.drawLine(QPointF(22, 22), QPointF(42, 42));
      p.drawLine(QPointF(42, 22), QPointF(22, 42));
      break;
    case TIconeCaixa::Informacao:
    case TIconeCaixa::Pergunta: {
      p.setBrush(QColor(0x1E, 0x6F, 0xD9));
      p.drawEllipse(QRectF(2, 2, 60, 60));
      p.setBrush(Qt::white);
      if (icone == TIconeCaixa::Informacao) {
        // The dot comes before the pen is set, as the pen would thicken it.
        ponto(17, 4.5);
        p.setPen(traco);
        p.drawLine(QPointF(32, 28), QPointF(32, 47));
        break;
      }
      ponto(48, 4.5);
      QPainterPath gancho(QPointF(23, 22));
      // The circle has centre (32, 22) and radius 9. The arc starts at 180 degrees, which is (23,
      // 22), the path's own start, so no joining line appears. It runs 270 degrees clockwise over
      // the top and the right to (32, 31), where the stem goes down to 38.
      gancho.arcTo(QRectF(23, 13, 18, 18), 180, -270);
      gancho.lineTo(32, 38);
      p.setPen(traco);
      // The brush is still white from the dot and would fill the inside of the hook.
      p.setBrush(Qt::NoBrush);
      p.drawPath(gancho);
      break;
    }
  }
  // The painter must let go of the pixmap before the icon takes it.
  p.end();
  return QIcon(pm);
}

// Wraps the platform's default style and changes two answers: whether dialog buttons carry icons,
// and the four message box icons. Everything else goes through to the wrapped style.
class TEstiloDasCaixas : public QProxyStyle {
 public:
  // Text-only buttons in boxes and dialogs: each standard button's icon is
  // another icon theme lookup, a fifth of the updater's start.
  int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget,
                QStyleHintReturn* retorno) const override {
    if (dica == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(dica, opcao, widget, retorno);
  }

  QIcon standardIcon(StandardPixmap qual, const QStyleOption* opcao, const QWidget* widget) const override {
    switch (qual) {
      case SP_MessageBoxInformation: return Icone(TIconeCaixa::Informacao);
      case SP_MessageBoxWarning: return Icone(TIconeCaixa::Aviso);
      case SP_MessageBoxCritical: return Icone(TIconeCaixa::Erro);
      case SP_MessageBoxQuestion: return Icone(TIconeCaixa::Pergunta);
      default: return QProxyStyle::standardIcon(qual, opcao, widget);
    }
  }

 private:
  const QIcon& Icone(TIconeCaixa i) const {
    // The enum's value is the index, so TIconeCaixa must stay within 0 to 3 or FIcones must grow
    // with it.
    QIcon& icone = FIcones[static_cast<int>(i)];
    // Drawn at the first request and kept, so a kind that is never shown costs nothing.
    if (icone.isNull()) icone = DesenharIcone(i);
    return icone;
  }
  // Mutable because standardIcon is const yet fills this cache.
  mutable QIcon FIcones[4];
};

}  // namespace

// The style applies to the whole application, including boxes that Qt opens by itself.
void UsarIconesDasCaixas() {
  // The application takes ownership of the style.
  QApplication::setStyle(new TEstiloDasCaixas);
}
#else
// Windows draws the standard icons of its own boxes cheaply.
void UsarIconesDasCaixas() {}
#endif

}  // namespace zelu

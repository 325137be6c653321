#include "platform/Caixas.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace zelu {
namespace {
TGanchoCaixa& Gancho() {
  static TGanchoCaixa g;
  return g;
}
}  // namespace

void DefinirGanchoCaixa(TGanchoCaixa gancho) { Gancho() = std::move(gancho); }

void MostrarCaixa(TIconeCaixa icone, const QString& titulo, const QString& texto, QWidget* pai) {
  if (Gancho()) {
    Gancho()(icone, titulo, texto);
    return;
  }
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

bool Tarefa(TIconeCaixa icone, const QString& legenda, const QString& instrucao, const QString& conteudo, bool pergunta,
            QWidget* pai) {
  if (Gancho()) return Gancho()(icone, instrucao, conteudo);
  QMessageBox caixa(IconeQt(icone), legenda, QString(), pergunta ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    pai);
  // The main instruction stands out above the content, as in a task dialog.
  caixa.setTextFormat(Qt::RichText);
  caixa.setText(QStringLiteral("<b>%1</b>").arg(instrucao.toHtmlEscaped()));
  caixa.setInformativeText(conteudo.toHtmlEscaped()
                               .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
                               .replace(u'\r', QStringLiteral("<br>"))
                               .replace(u'\n', QStringLiteral("<br>")));
  if (pergunta) {
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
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
  return caixa.exec() == QMessageBox::Yes;
}

}  // namespace zelu

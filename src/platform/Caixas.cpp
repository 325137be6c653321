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

bool PerguntarSimNao(const QString& titulo, const QString& texto, QWidget* pai) {
  if (Gancho()) return Gancho()(TIconeCaixa::Pergunta, titulo, texto);
  QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
  caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
  caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
  return caixa.exec() == QMessageBox::Yes;
}

}  // namespace zelu

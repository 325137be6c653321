// The message boxes with the program's style, on the X display: there the
// toolkit's own style would put icons on the buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/Caixas.h"

using namespace zelu;

// The boxes keep their kind of icon (tests of the tools read it), drawn by
// us, and their buttons show only text.
TEST(Caixas, IconesDesenhadosEBotoesSoComTexto) {
  UsarIconesDasCaixas();
  const struct {
    TIconeCaixa icone;
    QMessageBox::Icon qt;
  } casos[] = {{TIconeCaixa::Informacao, QMessageBox::Information},
               {TIconeCaixa::Aviso, QMessageBox::Warning},
               {TIconeCaixa::Erro, QMessageBox::Critical},
               {TIconeCaixa::Pergunta, QMessageBox::Question}};
  for (const auto& c : casos) {
    QMessageBox::Icon visto = QMessageBox::NoIcon;
    bool comDesenho = false, botoesComIcone = true;
    QTimer::singleShot(0, [&] {
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caixa, nullptr);
      visto = caixa->icon();
      comDesenho = !caixa->iconPixmap().isNull();
      botoesComIcone = false;
      for (QAbstractButton* b : caixa->buttons()) botoesComIcone = botoesComIcone || !b->icon().isNull();
      caixa->buttons().front()->click();
    });
    if (c.icone == TIconeCaixa::Pergunta)
      PerguntarTarefa(QStringLiteral("Pergunta"), QStringLiteral("Apagar?"), QStringLiteral("Não tem volta."));
    else
      MostrarTarefa(c.icone, QStringLiteral("Legenda"), QStringLiteral("Instrução"), QStringLiteral("Texto"));
    EXPECT_EQ(visto, c.qt);
    EXPECT_TRUE(comDesenho);
    EXPECT_FALSE(botoesComIcone);
  }
}


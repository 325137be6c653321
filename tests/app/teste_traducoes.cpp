#include "app/TraducoesQt.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>

namespace zelu {
namespace {

// The standard dialogs take their texts from Qt's own catalogue: without it
// the print dialog and the message boxes' buttons are in English.
TEST(TraducoesQt, DialogosPadraoFalamPortugues) {
  QDialogButtonBox antes(QDialogButtonBox::Cancel);
  ASSERT_EQ(antes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

  const QString arquivo = CarregarTraducoesQt();
  ASSERT_FALSE(arquivo.isEmpty()) << "qt_pt_BR.qm em nenhuma de: "
                                  << PastasTraducoesQt().join(QStringLiteral(", ")).toStdString();
  EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("qt_pt_BR"))) << arquivo.toStdString();

  QDialogButtonBox depois(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
  EXPECT_EQ(depois.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  EXPECT_EQ(depois.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
  EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
            QStringLiteral("Visualizar impressão"));
}

}  // namespace
}  // namespace zelu

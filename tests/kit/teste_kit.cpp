/*
 * Drives a key preview and the widget builders with real Qt widgets. In the first test a key goes
 * to the preview's callback, whose answer decides whether the edit still receives it. The second
 * reads fonts, palettes and flags back from the built labels and panels.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "kit/Construtores.h"
#include "kit/TPreviaDeTeclas.h"
#include "kit/Tema.h"

using namespace zelu;

namespace {

// Two windows with an edit each; the first previews its keys.
TEST(PreviaDeTeclas, SoAsDaJanelaEAntesDoControle) {
  QWidget a, b;
  auto* edA = new QLineEdit(&a);
  auto* edB = new QLineEdit(&b);
  a.show();
  b.show();
  std::vector<QWidget*> vistos;
  auto previa = std::make_unique<TPreviaDeTeclas>(&a, [&](QWidget* alvo, QEvent* e) {
    vistos.push_back(alvo);
    // The target is recorded before this answer, so vistos holds refused keys as well as taken
    // ones.
    return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return;
  });
  QSignalSpy enterA(edA, &QLineEdit::returnPressed), enterB(edB, &QLineEdit::returnPressed);
  QTest::keyClick(edA, Qt::Key_Return);
  QTest::keyClick(edA, Qt::Key_X);
  QTest::keyClick(edB, Qt::Key_Return);
  // Two clicks give two entries, so the key releases that keyClick also sends do not reach the
  // callback, nor does the Return typed in b.
  EXPECT_EQ(vistos, (std::vector<QWidget*>{edA, edA}));
  EXPECT_EQ(enterA.count(), 0);  // taken by the preview
  EXPECT_EQ(edA->text(), "x");   // not taken: on to the edit
  EXPECT_EQ(enterB.count(), 1);
  // Destroying the preview gives the keys back to the edit, so the next Return raises enterA from
  // 0 to 1.
  previa.reset();
  QTest::keyClick(edA, Qt::Key_Return);
  EXPECT_EQ(enterA.count(), 1);
}

TEST(Construtores, RotuloDeTextoSimplesEPainel) {
  QWidget pai;
  pai.setFont(FonteDaJanela());
  QLabel* l = Rotulo(&pai, QStringLiteral("lbX"), QStringLiteral("<b>R$ 5</b>"));
  EXPECT_EQ(l->objectName(), "lbX");
  EXPECT_EQ(l->textFormat(), Qt::PlainText);  // a pet's or user's text is never markup
  EXPECT_EQ(l->font(), pai.font());           // nothing asked: the parent's
  QLabel* n = Rotulo(&pai, {}, {}, {Qt::red, 9, QFont::Bold, true});
  EXPECT_EQ(n->font().pointSizeF(), 9);
  EXPECT_TRUE(n->font().bold());
  EXPECT_TRUE(n->font().italic());
  EXPECT_EQ(n->palette().color(QPalette::WindowText), QColor(Qt::red));

  // Read before any panel exists, as the reference for the plain panel's Base below.
  const QColor base = pai.palette().color(QPalette::Base);
  QWidget* so = Painel(&pai, QStringLiteral("pnA"), Qt::blue);
  EXPECT_EQ(so->palette().color(QPalette::Window), QColor(Qt::blue));
  EXPECT_EQ(so->palette().color(QPalette::Base), base);  // fields inside keep theirs
  QFrame* com = Painel<QFrame>(&pai, QStringLiteral("pnB"), Qt::blue, Qt::white);
  EXPECT_EQ(com->palette().color(QPalette::Base), QColor(Qt::blue));
  EXPECT_EQ(com->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(Painel(&pai, {})->autoFillBackground(), false);
}

}  // namespace

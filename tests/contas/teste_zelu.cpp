/*
 * Exercises the application's shared helper object: message boxes, file digests, resource
 * extraction, combo selection, month limits, grid row colours and window set-up. Boxes are tested
 * by two routes: a hook that takes the place of the box and supplies the answer, and the real box,
 * which a timer reads and clicks from inside its own modal loop. The hook is global, so the test
 * that sets it must clear it before the real boxes are tested. File tests work in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "../apoio/Apoio.h"
#include "contas/ZeluContas.h"
#include "platform/Caixas.h"
#include "platform/Recursos.h"

using namespace zelu;

namespace {

struct TCaixaVista {
  TIconeCaixa icone;
  QString titulo, texto;
};

TEST(Caixas, GanchoRecebeTituloETexto) {
  std::vector<TCaixaVista> vistas;
  DefinirGanchoCaixa([&](TIconeCaixa i, const QString& t, const QString& x) {
    vistas.push_back({i, t, x});
    // The value returned here becomes the answer of Confirmar; Aviso and Erro give nothing back.
    return i == TIconeCaixa::Pergunta;
  });
  Zelu().Aviso("Título", "texto do aviso");
  Zelu().Erro("Falhou", "motivo");
  EXPECT_TRUE(Zelu().Confirmar("Excluir?", "a conta"));
  // The hook holds a reference to vistas, so it has to go before that vector does.
  DefinirGanchoCaixa({});
  ASSERT_EQ(vistas.size(), 3u);
  EXPECT_EQ(vistas[0].icone, TIconeCaixa::Aviso);
  EXPECT_EQ(vistas[0].titulo, "Título");
  EXPECT_EQ(vistas[0].texto, "texto do aviso");
  EXPECT_EQ(vistas[1].icone, TIconeCaixa::Erro);
  EXPECT_EQ(vistas[2].icone, TIconeCaixa::Pergunta);
}

// Without a hook the real box opens; a timer reads and answers it.
struct TCaixaAberta {
  QString legenda, padrao;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
};

TEST(Caixas, CaixaDeVerdadeTemLegendaEONaoComoPadrao) {
  for (bool sim : {true, false}) {
    TCaixaAberta vista;
    // The timer is set before Confirmar because that call blocks until the box is answered. The
    // timer then fires inside the box's own loop, when the box is already the active modal widget.
    QTimer::singleShot(0, [&vista, sim] {
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caixa, nullptr);
      vista.legenda = caixa->windowTitle();
      vista.icone = caixa->icon();
      // The button's text is copied now because the box no longer exists when the checks run. The
      // default is "Não" in both passes, so a stray Enter does not confirm.
      vista.padrao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
      caixa->button(sim ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(Zelu().Confirmar("Excluir a conta?", "Não tem volta."), sim);
    EXPECT_EQ(vista.legenda, "Confirmação:");
    EXPECT_EQ(vista.icone, QMessageBox::Question);
    EXPECT_EQ(vista.padrao, "Não");
  }
  TCaixaAberta vista;
  QTimer::singleShot(0, [&vista] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caixa, nullptr);
    vista.legenda = caixa->windowTitle();
    vista.icone = caixa->icon();
    caixa->button(QMessageBox::Ok)->click();
  });
  Zelu().Erro("Falhou", "motivo");
  EXPECT_EQ(vista.legenda, "Erro:");
  EXPECT_EQ(vista.icone, QMessageBox::Critical);
}

TEST(ExtraiSha1, ResumoEmBlocosEArquivoAusente) {
  teste::TPastaTemp pasta;
  std::ofstream(pasta / "abc") << "abc";
  // One million 'a': crosses many 64 KiB blocks (FIPS 180 test vector).
  std::ofstream(pasta / "milhao") << std::string(1000000, 'a');
  // Opening the stream is enough to create an empty file; its digest must be that of zero bytes
  // and not an error.
  std::ofstream(pasta / "vazio");
  EXPECT_EQ(Zelu().ExtraiSha1(QString::fromStdString(pasta / "abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // With blocks of 64 KiB this file takes 15 full ones and a last one of 16,960 bytes, so a
  // partial block at the end is covered too.
  EXPECT_EQ(Zelu().ExtraiSha1(QString::fromStdString(pasta / "milhao")), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  EXPECT_EQ(Zelu().ExtraiSha1(QString::fromStdString(pasta / "vazio")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  const QString falta = QString::fromStdString(pasta / "nada.zip");
  try {
    Zelu().ExtraiSha1(falta);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "ExtraiSha1: Arquivo não encontrado: " + falta);
  }
}

TEST(ExtrairResource, EscreveQuandoFaltaENaoMexeNoQueExiste) {
  teste::TPastaTemp pasta;
  const QString novo = QString::fromStdString(pasta / "respostas.txt");
  Zelu().ExtrairResource(novo);
  QFile f(novo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The resource is chosen by the file's name without folder or extension: respostas.txt receives
  // "respostas", and isql.exe further down fails because there is no "isql".
  EXPECT_EQ(f.readAll(), *Recurso("respostas"));
  f.close();

  const std::string existente = pasta / "intencoes.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ExtrairResource looks for the file.
  std::ofstream(existente) << "meu";
  Zelu().ExtrairResource(QString::fromStdString(existente));
  std::ifstream in(existente);
  std::string conteudo((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(conteudo, "meu");

  try {
    Zelu().ExtrairResource(QString::fromStdString(pasta / "isql.exe"));
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O resource isql não foi encontrado!");
  }
}

TEST(SelecionarItem, PrimeiroQueComecaComOTexto) {
  QComboBox repetir;
  repetir.addItem("Não");
  for (int i = 1; i <= 59; ++i) repetir.addItem(QString("+%1").arg(i));
  repetir.setCurrentIndex(0);
  // "+1" also begins "+10" to "+19", so the result depends on taking the first match in list
  // order. The search for "não" further down shows that case is ignored.
  Zelu().SelecionarItem(&repetir, "+1");
  EXPECT_EQ(repetir.currentText(), "+1");
  Zelu().SelecionarItem(&repetir, "+59");
  EXPECT_EQ(repetir.currentText(), "+59");
  Zelu().SelecionarItem(&repetir, "não");
  EXPECT_EQ(repetir.currentText(), "Não");
  Zelu().SelecionarItem(&repetir, "+60");  // none: nothing changes
  EXPECT_EQ(repetir.currentText(), "Não");
}

TEST(Datas, UltimoDiaSemHora) {
  // 2024 is a leap year, so February must end on the 29th.
  EXPECT_EQ(Zelu().UltimoDiaDoMes(QDate(2024, 2, 3)), QDate(2024, 2, 29));
  EXPECT_EQ(Zelu().PrimeiroDiaDoMes(QDate(2024, 2, 3)), QDate(2024, 2, 1));
}

TEST(CorLinhaGrade, PintaAOpcaoDoDelegado) {
  QStyleOptionViewItem op;
  Zelu().CorLinhaGrade(op, QColor(200, 255, 200), Qt::black);
  EXPECT_EQ(op.backgroundBrush.color(), QColor(200, 255, 200));
  EXPECT_EQ(op.palette.color(QPalette::Text), QColor(Qt::black));
  op.state |= QStyle::State_Selected;
  Zelu().CorLinhaGrade(op, QColor(200, 255, 200), Qt::black);
  // On a selected row the text colour, black, becomes the background and the text turns white, so
  // the selection stands out from the row's own colour.
  EXPECT_EQ(op.backgroundBrush.color(), QColor(Qt::black));
  EXPECT_EQ(op.palette.color(QPalette::HighlightedText), QColor(Qt::white));
  // A fresh option is used because op already carries a brush from the calls above; an invalid
  // colour must leave the background unset.
  QStyleOptionViewItem padrao;
  Zelu().CorLinhaGrade(padrao, QColor(), Qt::black);
  EXPECT_EQ(padrao.backgroundBrush.style(), Qt::NoBrush);
}

TEST(AjustarTela, CoresTeclasEMaiusculas) {
  QWidget principal;
  principal.setObjectName("ContasPagarView");
  principal.resize(600, 400);
  // With Qt::Window the child has a parent but is still a window of its own, so it can be closed
  // while the main one stays open.
  auto* detalhe = new QWidget(&principal, Qt::Window);
  detalhe->setObjectName("ContasPagarDetalheView");
  detalhe->resize(300, 200);
  auto* titulo = new QLabel("Detalhes", detalhe);
  titulo->setObjectName("LabelTitulo");
  auto* rotulo = new QLabel("Valor", detalhe);
  auto* a = new QLineEdit(detalhe);
  auto* b = new QLineEdit(detalhe);
  b->move(0, 40);
  // The names, labels and edits are all in place before these calls, so the adjustments can reach
  // them.
  Zelu().AjustarTela(&principal);
  Zelu().AjustarTela(detalhe);
  EXPECT_EQ(principal.palette().color(QPalette::Window), QColor(255, 187, 8));
  EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(25, 118, 210));
  EXPECT_EQ(titulo->font().pointSize(), 12);
  EXPECT_TRUE(detalhe->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(detalhe->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  // Equal minimum and maximum sizes mean the user cannot resize the detail window.
  EXPECT_EQ(detalhe->minimumSize(), detalhe->maximumSize());

  principal.show();
  detalhe->show();
  QApplication::setActiveWindow(detalhe);
  a->setFocus();
  QTest::keyClicks(a, "conta de luz");
  EXPECT_EQ(a->text(), "CONTA DE LUZ");
  // Return moves the focus on to the next edit, as Tab would, and Escape closes the detail window
  // alone.
  QTest::keyClick(a, Qt::Key_Return);
  EXPECT_TRUE(b->hasFocus());
  QTest::keyClick(b, Qt::Key_Escape);
  EXPECT_FALSE(detalhe->isVisible());
  EXPECT_TRUE(principal.isVisible());
}

}  // namespace

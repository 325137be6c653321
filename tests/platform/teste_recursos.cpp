/*
 * Checks the embedded resources and the message boxes inside a running Qt application. Resource
 * tests look names up, compare bytes with the source tree and write to disk without overwriting.
 * Box tests either answer through a hook or open the real box and inspect it from a timer that
 * fires inside its modal loop. The hook outlives the call that sets it, so a test must clear it
 * before another one needs a real box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>

#include "Apoio.h"
#include "platform/Caixas.h"
#include "platform/Recursos.h"

using namespace zelu;

TEST(Recursos, TodosOsNomesRegistrados) {
  QStringList nomes = {"intencoes", "respostas", "contas_pagar", "qrcode"};
  for (const char* item : {"achocolatado",
                           "agua",
                           "banana",
                           "barra_fixa",
                           "cachorro_quente",
                           "cafe",
                           "cha_gelado",
                           "chocolate",
                           "coxa_frango",
                           "cupcake",
                           "esteira",
                           "futebol",
                           "guarana",
                           "hamburguer",
                           "injecao_adrenalina",
                           "injecao_azul",
                           "injecao_humor",
                           "injecao_magica",
                           "injecao_saciedade",
                           "injecao_verde",
                           "injecao_vermelha",
                           "ioga",
                           "limonada",
                           "maca",
                           "milkshake",
                           "pizza",
                           "poltrona",
                           "pula_pula",
                           "refrigerante",
                           "rosquinha",
                           "suco_laranja",
                           "suco_uva",
                           "video_game"})
    nomes << QStringLiteral("ico_") + item;
  // Four general names plus 33 icons; the count catches an entry dropped from the list by
  // accident.
  ASSERT_EQ(nomes.size(), 37);
  for (const auto& n : nomes) EXPECT_TRUE(Recurso(n).has_value()) << n.toStdString();
  EXPECT_FALSE(Recurso("nao_existe").has_value());
  // A name is a key, not a path, so climbing out of the folder finds nothing.
  EXPECT_FALSE(Recurso("../intencoes").has_value());
  // The lookup returns the embedded bytes themselves.
  QFile f(QStringLiteral(ZELU_FONTE_DIR "/resources/intencoes.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(*Recurso("intencoes"), f.readAll());
}

TEST(Recursos, SalvarEmArquivoSoQuandoFalta) {
  teste::TPastaTemp pasta;
  QString destino = QString::fromStdString(pasta / "contas_pagar.lrf");
  {
    // The inner block closes the file, so "meu" is on disk before the call below looks for it.
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("meu");
  }
  SalvarRecursoEmArquivo(destino);  // exists: left alone
  QFile f(destino);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "meu");
  try {
    // The resource is chosen by the file name without its extension, so "isql.exe" asks for
    // "isql", and the exception carries that name.
    SalvarRecursoEmArquivo(QString::fromStdString(pasta / "isql.exe"));
    FAIL() << "sem exceção";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "O resource isql não foi encontrado!");
  }
  // The failure must not leave an empty file, which a later call would take as already present.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pasta / "isql.exe")));
}

TEST(Caixas, GanchoResponde) {
  QString visto;
  // The hook's return value becomes the answer of the question, so false here comes back as "no".
  DefinirGanchoCaixa([&](TIconeCaixa, const QString& t, const QString& x) {
    visto = t + "|" + x;
    return false;
  });
  EXPECT_FALSE(PerguntarSimNao("Confirmação:", "Apagar?"));
  EXPECT_EQ(visto, "Confirmação:|Apagar?");
  // The lambda holds a reference to a local variable, so it must be removed before this test
  // returns.
  DefinirGanchoCaixa({});
}

// The box's content reads as typed: quotes, "&" and markup-like text are not
// shown as entities or taken as markup, with or without line breaks.
TEST(Caixas, ConteudoApareceComoFoiEscrito) {
  const struct {
    QString escrito, visto;
  } casos[] = {
      {QStringLiteral("O valor \"1.234,50,00\" & <b>x</b> não é um número."),
       QStringLiteral("O valor \"1.234,50,00\" & <b>x</b> não é um número.")},
      {QStringLiteral("Linha \"um\"\r\nLinha & dois"), QStringLiteral("Linha \"um\"\nLinha & dois")},
  };
  for (const auto& c : casos) {
    QString visto;
    // MostrarTarefa blocks until the box closes, so the check is queued first and runs once the
    // box's own event loop starts.
    QTimer::singleShot(0, [&] {
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caixa, nullptr);
      // This is the object name Qt itself gives the label with the informative text.
      auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
      ASSERT_NE(rotulo, nullptr);
      // What the label shows: its text as markup only when it takes it so.
      const bool marcado = rotulo->textFormat() == Qt::RichText ||
                           (rotulo->textFormat() == Qt::AutoText && Qt::mightBeRichText(rotulo->text()));
      // Rendering the markup turns entities back into characters, giving the text a reader would
      // see; a plain label already shows its raw text.
      QTextDocument doc;
      doc.setHtml(rotulo->text());
      visto = marcado ? doc.toPlainText() : rotulo->text();
      // Closing the box lets MostrarTarefa return; without it the test would hang.
      caixa->accept();
    });
    MostrarTarefa(TIconeCaixa::Aviso, QStringLiteral("Aviso"), QStringLiteral("Valor"), c.escrito);
    EXPECT_EQ(visto, c.visto) << c.escrito.toStdString();
  }
}

// These must be set before main runs, since Qt picks its platform plugin when the application
// object is built.
TEST(Apoio, AmbienteDoTesteChegaAoMain) {
  EXPECT_STREQ(getenv("ZELU_TESTE_A"), "1");
  EXPECT_STREQ(getenv("ZELU_TESTE_B"), "dois");
  EXPECT_STREQ(getenv("QT_QPA_PLATFORM"), "offscreen");
}

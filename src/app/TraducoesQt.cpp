#include "app/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelu {

QStringList PastasTraducoesQt() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

QString CarregarTraducoesQt() {
  const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
  for (const QString& pasta : PastasTraducoesQt()) {
    // Owned by the application: it lives as long as the texts are used.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(ptBr, QStringLiteral("qt"), QStringLiteral("_"), pasta) && QCoreApplication::installTranslator(t))
      return t->filePath();
    delete t;
  }
  return {};
}

}  // namespace zelu

/*
 * Serves files compiled into the program through Qt's resource system, by bare name under one
 * prefix. Lookup and listing register the resources themselves, so callers need no setup call
 * first; text reads and saving to disk build on the same lookup.
 */
#include "platform/Recursos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

// Global because Q_INIT_RESOURCE does not work inside a namespace.
inline void IniciarRecursosEmbutidos() { Q_INIT_RESOURCE(recursos); }

namespace zelu {
namespace {
const QString kRaiz = QStringLiteral(":/recursos/");
}

void RegistrarRecursos() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  IniciarRecursosEmbutidos();
}

std::optional<QByteArray> Recurso(const QString& nome) {
  RegistrarRecursos();
  // A name with a separator would reach outside the resource list.
  if (nome.isEmpty() || nome.contains(u'/')) return std::nullopt;
  QFile f(kRaiz + nome);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

std::string RecursoTexto(const QString& nome) {
  auto r = Recurso(nome);
  return r ? r->toStdString() : std::string();
}

QStringList NomesDosRecursos() {
  RegistrarRecursos();
  return QDir(kRaiz).entryList(QDir::Files, QDir::Name);
}

void SalvarRecursoEmArquivo(const QString& arquivo) {
  if (QFileInfo::exists(arquivo)) return;
  // Only the last suffix is dropped: dir/a.b.txt looks up "a.b".
  QString nome = QFileInfo(arquivo).completeBaseName();
  auto dados = Recurso(nome);
  // Checked before the file is opened, so an unknown name leaves no empty file behind.
  if (!dados) throw std::runtime_error(QStringLiteral("O resource %1 não foi encontrado!").arg(nome).toStdString());
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly) || f.write(*dados) != dados->size())
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(arquivo).toStdString());
}

}  // namespace zelu

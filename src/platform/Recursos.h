#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace zelu {

// Registers the embedded resources (once; later calls do nothing).
void RegistrarRecursos();

// The bytes of the embedded resource of that name ("intencoes", "ico_agua", ...);
// nullopt when there is none. Names compare exactly.
std::optional<QByteArray> Recurso(const QString& nome);
std::string RecursoTexto(const QString& nome);  // empty when missing
QStringList NomesDosRecursos();

// Writes the resource named after the file (its name without folder and
// extension) to the file, only when the file does not exist yet. Throws
// std::runtime_error("O resource <name> não foi encontrado!") when missing.
void SalvarRecursoEmArquivo(const QString& arquivo);

}  // namespace zelu

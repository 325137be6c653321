#pragma once

#include <QString>
#include <string>

namespace zelu {

// The bills mode once its lock is held and the application object exists:
// folder, current directory, the report template written afresh, the
// database prepared (downloading the engine with a progress window when it
// is missing), then the bills window until it closes. Returns the exit
// status; a failed preparation shows "Não foi possível preparar o banco de
// dados." with the reason and opens no window (a failed first attach, which
// waits for the window's first paint, shows it over the window and ends).
int PartidaContas(const std::string& pasta, bool pastaPronta);

// The same preparation without any window, then the report of the current
// month's bills written to the PDF file. Failures go to stderr (status 1).
int PartidaContasPdf(const std::string& pasta, bool pastaPronta, const QString& pdf);

// Prepares the bills folder (made the working folder), the report template
// written afresh, and the database with its engine (downloaded, with a progress
// window when `comJanelas`, if neither engine is there); throws
// std::runtime_error with the reason. Without `abrirBanco` the first attach
// (tables checked, linger set) is left to TZeluDB::AbrirBanco.
void PrepararContas(const std::string& pasta, bool pastaPronta, bool comJanelas, bool abrirBanco = true);

// The current month's bills, as the bills window lists them when it opens,
// printed to a PDF file (throws on failure).
void GerarPdfDoMes(const QString& pdf);

}  // namespace zelu

#pragma once

#include <QString>
#include <QStringList>

namespace zelu {

// Folders searched for Qt's own Portuguese catalogue ("qt_pt_BR.qm"): Qt's
// translations folder, then "translations" beside the executable (where a
// Windows install puts it).
QStringList PastasTraducoesQt();

// Loads Qt's own Brazilian Portuguese texts into the running application, so
// that the standard dialogs (print, files, colours) and the buttons of the
// message boxes speak Portuguese. Returns the file loaded, or empty when no
// folder has it (the dialogs then stay in English).
QString CarregarTraducoesQt();

}  // namespace zelu

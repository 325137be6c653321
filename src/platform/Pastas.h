#pragma once

#include <string>

namespace zelu {

// "$APPDATA/Vopel" when APPDATA is set, else "$XDG_DATA_HOME/Vopel"
// (default "~/.local/share/Vopel"). On Windows "%APPDATA%\Vopel", with
// backslashes. No trailing separator.
std::string PastaDados();
std::string PastaContas();     // PastaDados() + "/Contas"
std::string PastaAtualizar();  // PastaDados() + "/Atualizar"

// Creates the folder with all missing parents; true when it exists afterwards.
bool CriarPastas(const std::string& caminho);

// Folder for per-user runtime objects (locks): $XDG_RUNTIME_DIR when it is a
// folder we may write in, else /tmp/vopel-<uid> (created 0700).
std::string PastaExecucao();

// The folder of the running program itself (a link to it, such as
// /usr/bin/ZeluPet, followed). No trailing separator.
std::string PastaDoPrograma();

}  // namespace zelu

#pragma once

#include <string>

namespace zelu::teste {

// A folder engine made from the installed Debian engine: the files the
// download archive carries, under the names the presence check looks for,
// with its own configuration naming the engine module inside the folder.
void MontarMotorNaPasta(const std::string& pasta);
// The same files as a ZIP archive (entries relative to the folder).
void EmpacotarMotor(const std::string& zip);

// True when the running process has mapped a library from that path.
bool BibliotecaCarregada(const std::string& caminho);

}  // namespace zelu::teste

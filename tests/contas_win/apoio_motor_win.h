#pragma once

#include <string>

namespace zelu::teste {

// The engine's 22 files in `pasta` (placeholders: no Windows engine can be had
// here), with `cliente` as fbclient.dll: the path of a stand-in DLL, or, when
// it is not a file, the text written in its place.
void PorMotor(const std::string& pasta, const std::string& cliente);

// A stand-in client built for the tests (fbclient_substituto, ...).
std::string ClienteTeste(const std::string& nome);

}  // namespace zelu::teste

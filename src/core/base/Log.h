#pragma once

// The tools' small log: one line on stderr, "ZeluPet <tool>: <text>". Used
// where something failed that the tool works on without, so it is never silent.

#include <functional>
#include <string>
#include <string_view>

namespace zelu {

// The tool's name in every line ("conversa"); empty gives "ZeluPet: ...".
void DefinirNomeDoLog(std::string nome);
// Writes one line; line breaks inside the text become blanks. Safe from any thread.
void Logar(std::string_view texto);
// Tests catch the lines instead of stderr (an empty function restores it).
void DefinirSaidaDoLog(std::function<void(const std::string& linha)> saida);

}  // namespace zelu

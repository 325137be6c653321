#pragma once

#include <string>
#include <string_view>

namespace zelu {

// Provisional until the shared bills helpers land: trims, folds runs of
// blanks, upper-cases and cuts to `tamanho` characters.
std::string PadronizarTexto(std::string_view texto, bool maiusculas, int tamanho);

}  // namespace zelu

namespace zelu {

// Provisional: the "Aviso:" box of the bills tool.
void AvisoContas(const std::string& titulo, const std::string& texto);

}  // namespace zelu

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelu {

// Whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> LerArquivo(const std::string& caminho);

// Test seam: while set, LerArquivo asks this instead of the disk, so a test can
// make a read fail without relying on file permissions (tests may run as root).
using TLeitorArquivo = std::function<std::optional<std::string>(const std::string&)>;
void DefinirLeitorArquivo(TLeitorArquivo leitor);

// Writes to a temporary file in the same folder, flushes it and renames it over
// the target, so a crash never leaves half a file. Returns false on any failure
// (and leaves no temporary file behind).
bool EscreverArquivoAtomico(const std::string& caminho, std::string_view conteudo);

}  // namespace zelu

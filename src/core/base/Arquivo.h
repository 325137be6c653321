#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zelu {

// A UTF-8 path for std::filesystem: on Windows a plain std::string is read in
// the ANSI code page, which has no room for most of a user's letters.
inline std::filesystem::path CaminhoNativo(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Whole file as bytes; nullopt when it cannot be opened or read, or is not a
// regular file (a FIFO or a device there must not hang the reader).
std::optional<std::string> LerArquivo(const std::string& caminho);

// A read-only descriptor of a regular file, opened without blocking; -1 for
// anything else (missing, a FIFO, a folder, a device).
int AbrirArquivoRegular(const std::string& caminho);

// Test seam: while set, LerArquivo asks this instead of the disk, so a test can
// make a read fail without relying on file permissions (tests may run as root).
using TLeitorArquivo = std::function<std::optional<std::string>(const std::string&)>;
void DefinirLeitorArquivo(TLeitorArquivo leitor);

// Writes to a temporary file in the same folder, flushes it and renames it over
// the target, so a crash never leaves half a file. Returns false on any failure
// (and leaves no temporary file behind). A symbolic link is followed only to a
// regular file or to nothing yet: the file it points to is replaced and the
// link stays. Anything else there (a FIFO, a device, a folder, a link loop) is
// refused with a log line and left alone. An existing file keeps its
// permission bits; a new one gets 0644.
bool EscreverArquivoAtomico(const std::string& caminho, std::string_view conteudo);

// The file a write to `caminho` lands on: symbolic links followed (up to a
// few levels), relative targets taken from the link's folder.
std::string DestinoDaEscrita(const std::string& caminho);

// Removes the temporary files EscreverArquivoAtomico leaves when the process
// dies mid-write ("<nome>.tmpXXXXXX") for the named files of `pasta`. Only for
// files whose writer holds the tool's lock, so no live write is touched.
// Returns how many were removed.
int RemoverTemporarios(const std::string& pasta, std::initializer_list<std::string_view> nomes);

}  // namespace zelu

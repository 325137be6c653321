// Stands in for Vopel-Setup.exe in the installer tests: writes who it is, the
// folder it started in, its own path as it got it and its arguments, one a
// line in UTF-8, to the file named by ZELU_MARCA_INSTALADOR.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string Texto(const fs::path& p) {
  const auto u = p.u8string();
  return std::string(u.begin(), u.end());
}
}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  const wchar_t* marca = _wgetenv(L"ZELU_MARCA_INSTALADOR");
#else
int main(int argc, char** argv) {
  const char* marca = std::getenv("ZELU_MARCA_INSTALADOR");
#endif
  if (!marca) return 2;
  // Written aside and renamed, so a reader never sees half of it.
  const fs::path destino(marca);
  fs::path aparte = destino;
  aparte += ".novo";
  {
    std::ofstream out(aparte, std::ios::binary);
    out << ZELU_IDENTIDADE << '\n' << Texto(fs::current_path()) << '\n';
    for (int i = 0; i < argc; ++i) out << Texto(fs::path(argv[i])) << '\n';
    if (!out) return 1;
  }
  std::error_code e;
  fs::rename(aparte, destino, e);
  return e ? 1 : 0;
}

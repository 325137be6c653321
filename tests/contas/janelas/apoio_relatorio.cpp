/*
 * Runs Linux command-line tools on the tests' files and reads back what they print, and serves
 * report rows held in memory. The PDF helpers go through SaidaDoPrograma, which waits for the
 * tool's output file to get its final name. The page picture is read from a PNG that pdftoppm
 * writes beside the PDF.
 */
#include "apoio_relatorio.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "Apoio.h"

namespace zelu::teste {

QVariant TDadosFixos::ValorCampo(int linha, const QString& campo) const {
  // A row outside the list or a field the row lacks gives an invalid QVariant, not an error.
  if (linha < 0 || linha >= FLinhas.size()) return {};
  auto it = FLinhas[linha].find(campo);
  return it == FLinhas[linha].end() ? QVariant() : it->second;
}

std::string SaidaDoPrograma(const std::string& programa, const std::vector<std::string>& args,
                            const std::vector<std::string>& arquivos, const std::vector<std::string>& fim) {
  // Through sh into a file that gets its name only when whole: under wine a
  // Linux program has neither pipes to the test nor a handle to wait on.
  TPastaTemp pasta;
  const std::string saida = pasta / "saida";
  std::vector<std::string> argv = {ProgramaLinux("/bin/sh"),
                                   "-c",
                                   "s=$1; shift; \"$@\" >\"$s.parcial\" 2>/dev/null; mv \"$s.parcial\" \"$s\"",
                                   "sh",
                                   NomeLinux(saida),
                                   programa};
  argv.insert(argv.end(), args.begin(), args.end());
  for (const auto& a : arquivos) argv.push_back(NomeLinux(a));
  argv.insert(argv.end(), fim.begin(), fim.end());
  TProcessoFilho p(argv);
  // 3000 tries 20 ms apart wait about a minute; after that the result is empty, just as for a
  // program that printed nothing.
  for (int i = 0; i < 3000; ++i) {
    std::ifstream f(saida, std::ios::binary);
    if (f) return std::string(std::istreambuf_iterator<char>(f), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

std::string TextoDoPdf(const std::string& pdf) {
  return SaidaDoPrograma("/usr/bin/pdftotext", {"-layout"}, {pdf}, {"-"});
}

int PaginasDoPdf(const std::string& pdf) {
  std::smatch m;
  const std::string info = SaidaDoPrograma("/usr/bin/pdfinfo", {}, {pdf});
  if (std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) return std::stoi(m[1]);
  return -1;
}

QImage PaginaDoPdf(const std::string& pdf, int pagina) {
  const std::string base = pdf + ".pagina";
  const std::string n = std::to_string(pagina);
  // -singlefile keeps the page number out of the picture's name, so the tool writes exactly base
  // plus ".png".
  SaidaDoPrograma("/usr/bin/pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", n, "-l", n}, {pdf, base});
  return QImage(QString::fromStdString(base + ".png"));
}

}  // namespace zelu::teste

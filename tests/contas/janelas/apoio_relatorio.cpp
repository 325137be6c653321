#include "apoio_relatorio.h"

#include <cstdio>
#include <regex>

namespace zelu::teste {

QVariant TDadosFixos::ValorCampo(int linha, const QString& campo) const {
  if (linha < 0 || linha >= FLinhas.size()) return {};
  auto it = FLinhas[linha].find(campo);
  return it == FLinhas[linha].end() ? QVariant() : it->second;
}

std::string SaidaDoComando(const std::string& comando) {
  std::string saida;
  FILE* p = popen(comando.c_str(), "r");
  if (!p) return saida;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) saida.append(buf, n);
  pclose(p);
  return saida;
}

std::string TextoDoPdf(const std::string& pdf) { return SaidaDoComando("pdftotext -layout '" + pdf + "' -"); }

int PaginasDoPdf(const std::string& pdf) {
  std::smatch m;
  const std::string info = SaidaDoComando("pdfinfo '" + pdf + "'");
  if (std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) return std::stoi(m[1]);
  return -1;
}

QImage PaginaDoPdf(const std::string& pdf, int pagina) {
  const std::string base = pdf + ".pagina";
  const std::string n = std::to_string(pagina);
  SaidaDoComando("pdftoppm -r 96 -png -singlefile -f " + n + " -l " + n + " '" + pdf + "' '" + base + "'");
  return QImage(QString::fromStdString(base + ".png"));
}

}  // namespace zelu::teste

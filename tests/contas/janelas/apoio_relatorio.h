#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>
#include <string>
#include <vector>

#include "contas/relatorio/IDadosRelatorio.h"

namespace zelu::teste {

// Rows of named fields, for feeding a report without a database.
class TDadosFixos : public IDadosRelatorio {
 public:
  explicit TDadosFixos(QString nome) : FNome(std::move(nome)) {}
  void Adicionar(std::map<QString, QVariant> linha) { FLinhas.push_back(std::move(linha)); }
  QString NomeDados() const override { return FNome; }
  int QuantidadeLinhas() const override { return int(FLinhas.size()); }
  QVariant ValorCampo(int linha, const QString& campo) const override;

 private:
  QString FNome;
  QVector<std::map<QString, QVariant>> FLinhas;
};

// Standard output of a Linux program (poppler's) given the test's files:
// `arquivos` go between `args` and `fim`, by their Linux names (under wine
// too).
std::string SaidaDoPrograma(const std::string& programa, const std::vector<std::string>& args,
                            const std::vector<std::string>& arquivos, const std::vector<std::string>& fim = {});
std::string TextoDoPdf(const std::string& pdf);          // pdftotext -layout
int PaginasDoPdf(const std::string& pdf);                // from pdfinfo
QImage PaginaDoPdf(const std::string& pdf, int pagina);  // pdftoppm at 96 dpi

}  // namespace zelu::teste

#pragma once

#include <QString>
#include <string>
#include <vector>

#include "Apoio.h"

namespace zelu::teste {

// A bills folder of its own (APPDATA points at a temporary folder) with a
// prepared database, and the message boxes captured instead of shown.
class TBancoTemp {
 public:
  explicit TBancoTemp(bool preparar = true);
  ~TBancoTemp();
  std::string Pasta() const;
  std::string Banco() const;

  struct TCaixa {
    QString FTitulo;
    QString FTexto;
  };
  std::vector<TCaixa> FCaixas;

 private:
  TPastaTemp FTemp;
  std::string FAppDataAntes;
  bool FTinhaAppData = false;
};

}  // namespace zelu::teste

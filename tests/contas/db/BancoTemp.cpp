/*
 * Gives each test its own APPDATA folder and collects message boxes in a list for as long as the
 * object lives.
 */
#include "BancoTemp.h"

#include <cstdlib>
#include <filesystem>

#include "contas/db/ZeluContasDB.h"
#include "platform/Caixas.h"
#include "platform/Pastas.h"

namespace zelu::teste {

TBancoTemp::TBancoTemp(bool preparar) {
  if (const char* a = std::getenv("APPDATA")) {
    FTinhaAppData = true;
    FAppDataAntes = a;
  }
  setenv("APPDATA", FTemp.Caminho().c_str(), 1);
  CriarPastas(PastaContas());
  // The hook holds this object's address, so the destructor must remove it first.
  DefinirGanchoCaixa([this](TIconeCaixa, const QString& titulo, const QString& texto) {
    FCaixas.push_back({titulo, texto});
    return true;
  });
  if (preparar) TZeluDB::PrepararBanco({});
}

TBancoTemp::~TBancoTemp() {
  DefinirGanchoCaixa({});
  // An APPDATA that was not set before is removed again, not left empty.
  if (FTinhaAppData)
    setenv("APPDATA", FAppDataAntes.c_str(), 1);
  else
    unsetenv("APPDATA");
}

std::string TBancoTemp::Pasta() const { return PastaContas(); }
std::string TBancoTemp::Banco() const { return TZeluDB::CaminhoBanco(); }

}  // namespace zelu::teste

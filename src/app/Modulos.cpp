/*
 * Runs a mode that lives in a shared object. RodarEmModulo finds the mode in kModulos, opens that
 * file from the program's folder and hands the untouched command line to its entry function. A
 * mode without a row gives nullopt, so the caller goes on with its own start-up; a failed load is
 * reported and gives 1.
 */
#include "app/Modulos.h"

#include <dlfcn.h>

#include <QApplication>
#include <QString>
#include <cstdio>
#include <string>

#include "app/Modos.h"
#include "platform/Caixas.h"
#include "platform/Pastas.h"

namespace zelu {
namespace {

struct TModulo {
  TModo modo;
  const char* arquivo;
};

constexpr TModulo kModulos[] = {
    {TModo::Contas, "ZeluPet-contas.so"},
    {TModo::Atualizar, "ZeluPet-atualizar.so"},
};

int FalhaAoAbrir(const std::string& detalhe) {
  std::fprintf(stderr, "ZeluPet: %s\n", detalhe.c_str());
  // Without a display (a report from a terminal) the line above is all.
  if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
      !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    return 1;
  // Builds its own QApplication, so it must run before the normal start-up creates one.
  int argc = 1;
  char nome[] = "ZeluPet";
  char* argv[] = {nome, nullptr};
  QApplication app(argc, argv);
  UsarIconesDasCaixas();
  PrepararCaixas();
  MostrarCaixa(TIconeCaixa::Erro, QStringLiteral("Vopel"),
               QStringLiteral("Esta parte do ZeluPet não pôde ser aberta; reinstale o ZeluPet.\n\n%1")
                   .arg(QString::fromStdString(detalhe)));
  return 1;
}

}  // namespace

std::optional<int> RodarEmModulo(TModo modo, int argc, char** argv) {
  const TModulo* m = nullptr;
  for (const auto& x : kModulos)
    if (x.modo == modo) m = &x;
  if (!m) return std::nullopt;
  const std::string caminho = PastaDoPrograma() + "/" + m->arquivo;
  // Never closed: the module is the rest of the process.
  void* modulo = dlopen(caminho.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!modulo) return FalhaAoAbrir(dlerror());
  using TPrincipal = int (*)(int, char**);
  // Found by its plain name because ModuloEntrada.cpp exports it as extern "C"; the cast checks
  // nothing, so both signatures must change together.
  auto principal = reinterpret_cast<TPrincipal>(dlsym(modulo, "ZeluPetModulo"));
  if (!principal) return FalhaAoAbrir(caminho + ": sem ZeluPetModulo");
  return principal(argc, argv);
}

}  // namespace zelu

// The real support window on a private X desktop (Xvfb + openbox): a second
// start restores the minimised window and brings it to the front.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "../apoio/Apoio.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

std::string Ler(const std::string& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class ApoieX : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string arquivo = FPasta / "tela";
    FX = std::make_unique<teste::TProcessoFilho>(
        std::vector<std::string>{"/bin/bash", ZELU_FONTE_DIR "/tests/tracker/x-privado.sh", arquivo});
    for (int i = 0; i < 200 && Ler(arquivo).empty(); ++i) std::this_thread::sleep_for(50ms);
    FTela = Ler(arquivo);
    while (!FTela.empty() && (FTela.back() == '\n' || FTela.back() == ' ')) FTela.pop_back();
    ASSERT_FALSE(FTela.empty()) << "sem Xvfb";
    FAmbiente = {"DISPLAY=" + FTela, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + FPasta.Caminho(),
                 "APPDATA=" + FPasta.Caminho()};
  }

  // SIGTERM lets the script take Xvfb and openbox down with it.
  void TearDown() override {
    if (FX) FX->Terminar();
  }

  // Output of a shell command on the private desktop.
  std::string X(const std::string& comando) {
    const std::string saida = FPasta / "x.txt";
    teste::TProcessoFilho p({"/bin/sh", "-c", comando + " > \"$0\" 2>/dev/null", saida}, FAmbiente);
    p.Esperar(10s);
    return Ler(saida);
  }

  template <class F>
  bool Esperar(F condicao) {
    for (int i = 0; i < 100; ++i) {
      if (condicao()) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  teste::TPastaTemp FPasta;
  std::unique_ptr<teste::TProcessoFilho> FX;
  std::string FTela;
  std::vector<std::string> FAmbiente;
};

TEST_F(ApoieX, SegundaPartidaRestauraETrazParaFrente) {
  teste::TProcessoFilho primeira({teste::Binario("ZeluPet"), "--apoie"}, FAmbiente);
  std::string janela;
  ASSERT_TRUE(Esperar([&] {
    janela = X("xdotool search --onlyvisible --name '^Apoie o Vopel$' | head -1");
    return !janela.empty();
  }));
  janela.pop_back();
  X("xdotool windowminimize " + janela);
  ASSERT_TRUE(Esperar([&] { return X("xprop -id " + janela + " _NET_WM_STATE").find("HIDDEN") != std::string::npos; }));

  // Until openbox has unmapped it, a restore request would come before the minimising ends.
  ASSERT_TRUE(Esperar([&] { return X("xwininfo -id " + janela).find("IsUnMapped") != std::string::npos; }));
  teste::TProcessoFilho segunda({teste::Binario("ZeluPet"), "--apoie"}, FAmbiente);
  EXPECT_EQ(segunda.Esperar(10s), 0);
  EXPECT_TRUE(Esperar([&] { return X("xprop -id " + janela + " _NET_WM_STATE").find("HIDDEN") == std::string::npos; }));
  EXPECT_TRUE(Esperar([&] { return X("xdotool getactivewindow") == janela + "\n"; }));
  EXPECT_TRUE(primeira.Rodando());
  // Escape on the real desktop closes it.
  X("xdotool key Escape");
  EXPECT_EQ(primeira.Esperar(10s), 0);
}

}  // namespace

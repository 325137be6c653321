#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Apoio.h"
#include "core/base/Arquivo.h"

using namespace zelu;
using namespace std::chrono_literals;

namespace {

// A fresh user: data folder, runtime folder (locks) and offscreen display.
struct TAmbiente {
  teste::TPastaTemp casa;
  std::vector<std::string> Variaveis() const {
    return {"APPDATA=" + casa.Caminho(), "XDG_RUNTIME_DIR=" + casa.Caminho(), "QT_QPA_PLATFORM=offscreen"};
  }
};

}  // namespace

TEST(ConversaE2E, MandaOiENomeESeFechaQuandoOPetTermina) {
  TAmbiente amb;
  std::filesystem::create_directories(amb.casa / "Vopel");
  ASSERT_TRUE(EscreverArquivoAtomico(amb.casa / "Vopel/conversa.ini", "[mente]\nnome=Zelu\n"));
  teste::TSocketUdp pet;
  teste::TProcessoFilho petFalso(teste::PetQueDorme(60));
  const uint16_t porta = teste::PortaLivre();
  teste::TProcessoFilho conversa({teste::Binario("ZeluPet"), "--conversa", "--pid", std::to_string(petFalso.Pid()),
                                  "--porta", std::to_string(porta), "--porta-pet", std::to_string(pet.Porta())},
                                 amb.Variaveis());
  auto oi = pet.Receber(10s);
  ASSERT_TRUE(oi.has_value());
  EXPECT_EQ(*oi, "OI");
  EXPECT_EQ(pet.Receber(2s).value_or(""), "NOME Zelu");

  // A second start exits at once, silently, and sends nothing.
  teste::TProcessoFilho segunda({teste::Binario("ZeluPet"), "--conversa", "--porta",
                                 std::to_string(teste::PortaLivre()), "--porta-pet", std::to_string(pet.Porta())},
                                amb.Variaveis());
  EXPECT_EQ(segunda.Esperar(10s), std::optional<int>(0));
  EXPECT_FALSE(pet.Receber(200ms).has_value());

  // The window answers the pet's raise request and keeps running.
  pet.EnviarPara(porta, "MOSTRAR");
  EXPECT_FALSE(conversa.Esperar(300ms).has_value());

  petFalso.Terminar();
  // The first preparation may still be training the shipped texts; the
  // process ends right after it.
  EXPECT_EQ(conversa.Esperar(90s), std::optional<int>(0));
  auto ini = LerArquivo(amb.casa / "Vopel/conversa.ini");
  ASSERT_TRUE(ini.has_value());
  EXPECT_NE(ini->find("nome=Zelu"), std::string::npos);
  EXPECT_NE(ini->find("largura="), std::string::npos);
}

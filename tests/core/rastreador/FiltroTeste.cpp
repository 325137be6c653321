/*
 * Checks which windows are tracked and how their outer bounds are worked out, using plain data in
 * place of a live desktop. The filter cases start from a window that passes and alter it, so a
 * different decision comes from that alteration. Margins and workspace numbers are optional, and
 * the tests also cover what happens when they are absent.
 */
#include "core/rastreador/Filtro.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

// Comum uses pid 700, which must differ from both of these, or its window would count as the pet's
// or as our own.
constexpr uint32_t kPet = 500, kEu = 600;

// A plain main window of another program, 400×300: tracked.
TDadosJanela Comum() {
  TDadosJanela j;
  j.visivel = true;
  j.temTitulo = true;
  j.pid = 700;
  j.limites = {100, 100, 500, 400};
  return j;
}

// Only a pet window that is still on the taskbar, has no owner and is not minimised gives
// EsconderDaBarra; with any of these changed it is just skipped. A pid of 0 means unknown and does
// not exclude a window.
TEST(FiltrarJanela, CadaRegraPulaAJanela) {
  struct TCaso {
    const char* nome;
    // A plain function pointer: the lambdas in the table convert to it only while they capture
    // nothing.
    void (*mudar)(TDadosJanela&);
    TDecisaoJanela esperada;
  };
  const TCaso casos[] = {
      {"comum", [](TDadosJanela&) {}, TDecisaoJanela::Rastrear},
      {"escondida", [](TDadosJanela& j) { j.visivel = false; }, TDecisaoJanela::Pular},
      {"minimizada", [](TDadosJanela& j) { j.minimizada = true; }, TDecisaoJanela::Pular},
      {"fora do gerenciador", [](TDadosJanela& j) { j.sobrepoe = true; }, TDecisaoJanela::Pular},
      {"do pet", [](TDadosJanela& j) { j.pid = kPet; }, TDecisaoJanela::EsconderDaBarra},
      {"do pet, já fora da barra", [](TDadosJanela& j) { j.pid = kPet, j.foraDaBarra = true; }, TDecisaoJanela::Pular},
      {"do pet, com dono", [](TDadosJanela& j) { j.pid = kPet, j.temDono = true; }, TDecisaoJanela::Pular},
      {"do pet, minimizada", [](TDadosJanela& j) { j.pid = kPet, j.minimizada = true; }, TDecisaoJanela::Pular},
      {"nossa", [](TDadosJanela& j) { j.pid = kEu; }, TDecisaoJanela::Pular},
      {"pid desconhecido", [](TDadosJanela& j) { j.pid = 0; }, TDecisaoJanela::Rastrear},
      {"fora da barra", [](TDadosJanela& j) { j.foraDaBarra = true; }, TDecisaoJanela::Pular},
      {"deixa passar os cliques", [](TDadosJanela& j) { j.entradaVazia = true; }, TDecisaoJanela::Pular},
      {"sem título", [](TDadosJanela& j) { j.temTitulo = false; }, TDecisaoJanela::Pular},
      {"tipo pulado", [](TDadosJanela& j) { j.tipoPulado = true; }, TDecisaoJanela::Pular},
      {"outra mesa", [](TDadosJanela& j) { j.outraMesa = true; }, TDecisaoJanela::Pular},
      {"79 de largura",
       [](TDadosJanela& j) {
         // The smallest tracked size is 80 by 40, both included. The other side stays at 300 in
         // these cases, so only the side being tested can decide.
         j.limites = {0, 0, 79, 300};
       },
       TDecisaoJanela::Pular},
      {"80 de largura",
       [](TDadosJanela& j) {
         j.limites = {0, 0, 80, 300};
       },
       TDecisaoJanela::Rastrear},
      {"39 de altura",
       [](TDadosJanela& j) {
         j.limites = {0, 0, 300, 39};
       },
       TDecisaoJanela::Pular},
      {"40 de altura",
       [](TDadosJanela& j) {
         j.limites = {0, 0, 300, 40};
       },
       TDecisaoJanela::Rastrear},
  };
  for (const TCaso& c : casos) {
    TDadosJanela j = Comum();
    c.mudar(j);
    EXPECT_EQ(FiltrarJanela(j, kPet, kEu), c.esperada) << c.nome;
  }
}

// Here 0 stands both for "no pet" and for an unknown window owner. A bare comparison would find
// them equal and take the window for the pet's.
TEST(FiltrarJanela, SemPetNenhumaJanelaEDele) {
  TDadosJanela j = Comum();
  j.pid = 0;
  EXPECT_EQ(FiltrarJanela(j, 0, kEu), TDecisaoJanela::Rastrear);
}

// Right and bottom are position plus size. A border or frame widens the rectangle and a shadow
// narrows it: x 100 with width 300 becomes 99..401 with border 1, and 110..390 with a shadow of
// 10.
TEST(LimitesDaJanela, BordaMolduraESombra) {
  // Inside at (100, 50), 300×200, border 1: the border surrounds it.
  EXPECT_EQ(LimitesDaJanela(100, 50, 300, 200, 1, std::nullopt, std::nullopt), (TRetangulo{99, 49, 401, 251}));
  // A frame of 4 at the sides, 24 on top, 4 below.
  EXPECT_EQ(LimitesDaJanela(100, 50, 300, 200, 0, TMargens{4, 4, 24, 4}, std::nullopt), (TRetangulo{96, 26, 404, 254}));
  // A client-side shadow of 10 all round is inside the client's area.
  EXPECT_EQ(LimitesDaJanela(100, 50, 300, 200, 0, std::nullopt, TMargens{10, 10, 10, 10}),
            (TRetangulo{110, 60, 390, 240}));
  // Each side its own width: left, right, top, bottom in that order.
  EXPECT_EQ(LimitesDaJanela(0, 0, 100, 100, 0, TMargens{1, 2, 3, 4}, TMargens{0, 0, 0, 0}),
            (TRetangulo{-1, -3, 102, 104}));
}

// A window counts as being elsewhere only when both numbers are known and differ; with either
// unknown it is not excluded.
TEST(EmOutraMesa, SoComAsDuasConhecidas) {
  EXPECT_FALSE(EmOutraMesa(1, 1));
  EXPECT_TRUE(EmOutraMesa(2, 1));
  EXPECT_FALSE(EmOutraMesa(kTodasAsMesas, 1));  // sticky window
  EXPECT_FALSE(EmOutraMesa(2, kTodasAsMesas));  // current workspace unknown
  EXPECT_FALSE(EmOutraMesa(std::nullopt, 1));
}

}  // namespace
}  // namespace zelu

#include <gtest/gtest.h>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/base/Ini.h"
#include "core/conversa/ConfigConversa.h"

using namespace zelu;

namespace {
const TRetangulo kArea{0, 0, 1280, 770};  // a 30-pixel panel below

// What the chat reads from its file at start.
struct TLido {
  TColocacao colocacao;
  TPerfilConversa perfil;
};
TLido Carregar(const std::string& arquivo) {
  TIni ini(arquivo);
  const TColocacao c = LerColocacao(ini, [](int32_t l) { return ColocacaoPadraoConversa(kArea, l); });
  return {ColocacaoAlcancavel(c, kArea), LerPerfil(ini)};
}
// What it writes on closing; the placement only in the normal state.
bool Salvar(const std::string& arquivo, const TColocacao* colocacao, const TPerfilConversa& perfil) {
  TIni ini(arquivo);
  if (colocacao) EscreverColocacao(ini, *colocacao);
  EscreverPerfil(ini, perfil);
  return ini.Salvar();
}
}  // namespace

TEST(ConfigConversa, PadroesSemArquivo) {
  teste::TPastaTemp pasta;
  auto c = Carregar(pasta / "conversa.ini");
  EXPECT_EQ(c.colocacao, (TColocacao{380, 480, 1280 - 380 - 12, 236}));
  EXPECT_EQ(c.perfil, TPerfilConversa{});
}

TEST(ConfigConversa, JanelaForaDaTelaVolta) {
  struct {
    int esquerda, topo, largura;
    int esperadaEsquerda, esperadoTopo;
  } casos[] = {
      {100, 100, 380, 100, 100},               // on screen: kept
      {1201, 100, 380, 1280 - 380 - 12, 100},  // left beyond right - 80
      {1200, 100, 380, 1200, 100},             // exactly at the limit: kept
      {-301, 100, 380, 888, 100},              // right edge left of 80
      {-300, 100, 380, -300, 100},             // right edge exactly at 80: kept
      {100, 711, 380, 100, 236},               // top below bottom - 60
      {100, 710, 380, 100, 710},
      {100, -1, 380, 100, 236},  // above the work area
      {5000, 5000, 500, 1280 - 500 - 12, 236},
  };
  for (const auto& k : casos) {
    TColocacao c{k.largura, 400, k.esquerda, k.topo};
    auto r = ColocacaoAlcancavel(c, kArea);
    EXPECT_EQ(r.esquerda, k.esperadaEsquerda) << k.esquerda << "," << k.topo;
    EXPECT_EQ(r.topo, k.esperadoTopo) << k.esquerda << "," << k.topo;
    EXPECT_EQ(r.largura, k.largura);
  }
  // The rule is applied against the work area's own origin too.
  TRetangulo segunda{1280, 0, 2560, 1024};
  EXPECT_EQ(ColocacaoAlcancavel({380, 480, 100, 100}, segunda).esquerda, 2560 - 380 - 12);
  EXPECT_EQ(ColocacaoAlcancavel({380, 480, 1300, 100}, segunda).esquerda, 1300);
}

TEST(ConfigConversa, GravaELePerfilEColocacao) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "conversa.ini";
  TPerfilConversa p{"Zelu", "Ana", {"pizza", "chá gelado"}, {"jiló"}};
  TColocacao c{400, 500, 20, 30};
  ASSERT_TRUE(Salvar(arq, &c, p));
  auto lido = Carregar(arq);
  EXPECT_EQ(lido.colocacao, c);
  EXPECT_EQ(lido.perfil, p);
  // Minimised or maximised: the placement is left as it was.
  p.usuario = "Bia";
  ASSERT_TRUE(Salvar(arq, nullptr, p));
  lido = Carregar(arq);
  EXPECT_EQ(lido.colocacao, c);
  EXPECT_EQ(lido.perfil.usuario, "Bia");
  EXPECT_NE(LerArquivo(arq)->find("gostos=pizza|chá gelado"), std::string::npos);
}

TEST(ConfigConversa, ValoresInvalidosDaoPadrao) {
  teste::TPastaTemp pasta;
  const std::string arq = pasta / "conversa.ini";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, "[janela]\nlargura=abc\nesquerda=\ntopo=12x\n[mente]\ngostos=|a||b|\n"));
  auto c = Carregar(arq);
  EXPECT_EQ(c.colocacao, (TColocacao{380, 480, 888, 236}));
  EXPECT_EQ(c.perfil.gostos, (TStringArray{"a", "b"}));
}

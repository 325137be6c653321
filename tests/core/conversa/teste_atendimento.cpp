#include <gtest/gtest.h>

#include <filesystem>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/conversa/Atendente.h"

using namespace zelu;

namespace {

TStringArray Notas(const TAtendimento& a) {
  TStringArray r;
  for (const auto& e : a.entradas)
    if (e.ehNota) r.push_back(e.texto);
  return r;
}

TStringArray Falas(const TAtendimento& a) {
  TStringArray r;
  for (const auto& e : a.entradas)
    if (e.dePet && !e.ehNota) r.push_back(e.texto);
  return r;
}

TResposta Com(auto preencher) {
  TResposta r;
  preencher(r);
  return r;
}

}  // namespace

// Each answer of the mind: the datagrams in sending order, what the pet says,
// the notes under it, and what the log and the window's file learn.
TEST(Atendente, DecisaoDeCadaResposta) {
  struct TCaso {
    const char* nome;
    TResposta r;
    TStringArray mensagens, falas, notas;
    bool limpar;
    std::string aprendida;
    bool logada;
  };
  const TCaso casos[] = {
      {"nada", {}, {}, {}, {}, false, "", false},
      {"so_texto", Com([](TResposta& r) { r.texto = "Oi!"; }), {}, {"Oi!"}, {}, false, "", false},
      {"fila_de_dois",
       Com([](TResposta& r) {
         r.texto = "Tá bom: sentar, depois dormir.";
         r.fila = {{"sentar", ""}, {"comer", "pizza"}};
       }),
       {"FILA sentar", "FILA comer pizza"},
       {"Tá bom: sentar, depois dormir."},
       {"2 anotados na fila"},
       false,
       "",
       false},
      {"fila_de_um",
       Com([](TResposta& r) {
         r.fila = {{"dormir", ""}};
       }),
       {"FILA dormir"},
       {},
       {"anotado na fila"},
       false,
       "",
       false},
      {"acao_janela_comando_pose",
       Com([](TResposta& r) {
         r.acao = "banho";
         r.janela = "lembretes";
         r.comando = "LEMBRETE TIMER 300\tchá";
         r.nota = "timer: 5 minutos";
         r.pose = "feliz";
       }),
       {"ACAO banho", "ABRIR lembretes", "LEMBRETE TIMER 300\tchá", "POSE feliz"},
       {},
       {"faz: tomar banho", "abre: lembretes e timer", "timer: 5 minutos"},
       false,
       "",
       false},
      {"detalhe_fechar_limpar",
       Com([](TResposta& r) {
         r.acao = "comer";
         r.item = "cachorro_quente";
         r.janela = "loja pedidos";
         r.fechar = true;
         r.limpar = true;
         r.comando = "DESLIGAR CANCELA";  // an empty note is not shown
       }),
       {"ACAO comer cachorro_quente", "FECHAR loja pedidos", "DESLIGAR CANCELA"},
       {},
       {"faz: comer cachorro quente", "fecha: loja e geladeira, pedidos"},
       true,
       "",
       false},
      {"nao_entendi_vai_para_o_log",
       Com([](TResposta& r) {
         r.intencao = "nao_entendi";
         r.opcao = "fome";
         r.confianca = 0.3f;
         r.texto = "Hã?";
       }),
       {},
       {"Hã?"},
       {},
       false,
       "",
       true},
      {"duvida_vai_para_o_log",
       Com([](TResposta& r) {
         r.intencao = "duvida";
         r.opcao = "dormir";
         r.confianca = 0.5f;
       }),
       {},
       {},
       {},
       false,
       "",
       true},
      {"licao_sai_do_log",
       Com([](TResposta& r) {
         r.intencao = "aprendi";
         r.aprendizado = "quero rango\tfome";
       }),
       {},
       {},
       {},
       false,
       "quero rango",
       false},
  };
  const TPerfilConversa perfil{"Zelu", "Ana", {}, {}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const TAtendimento a = TAtendente::Decidir(c.r, "a frase", perfil, perfil);
    EXPECT_TRUE(a.respondeu);
    EXPECT_EQ(a.mensagens, c.mensagens);
    EXPECT_EQ(Falas(a), c.falas);
    EXPECT_EQ(Notas(a), c.notas);
    EXPECT_EQ(a.limpar, c.limpar);
    EXPECT_EQ(a.aprendida, c.aprendida);
    EXPECT_EQ(a.naoEntendida.empty(), !c.logada);
    if (c.logada) {
      EXPECT_EQ(a.naoEntendida, LinhaNaoEntendida("a frase", c.r.opcao, c.r.confianca));
    }
    EXPECT_FALSE(a.perfilMudou);
  }
}

TEST(Atendente, PerfilNovoGravaENomeNovoVaiAoPetPorUltimo) {
  TResposta r;
  r.texto = "Gostei do nome!";
  r.pose = "feliz";
  const TPerfilConversa antes{"", "Ana", {}, {}};
  TPerfilConversa depois = antes;
  depois.nome = "Mel";
  TAtendimento a = TAtendente::Decidir(r, "seu nome é Mel", antes, depois);
  EXPECT_TRUE(a.perfilMudou);
  EXPECT_EQ(a.mensagens, (TStringArray{"POSE feliz", "NOME Mel"}));
  // A taste changes the file but not the pet's name.
  depois = antes;
  depois.gostos = {"pizza"};
  a = TAtendente::Decidir(r, "eu gosto de pizza", antes, depois);
  EXPECT_TRUE(a.perfilMudou);
  EXPECT_EQ(a.mensagens, TStringArray{"POSE feliz"});
}

TEST(Atendente, RegistroDeNaoEntendidas) {
  TResposta r;
  r.intencao = "nao_entendi";
  EXPECT_TRUE(NaoEntendeu(r));
  r.intencao = "duvida";
  EXPECT_TRUE(NaoEntendeu(r));
  r.intencao = "fome";
  EXPECT_FALSE(NaoEntendeu(r));
  EXPECT_EQ(FraseAprendida("quero rango\tfome"), "quero rango");
  EXPECT_EQ(FraseAprendida("sem tab"), "sem tab");
}

// Without a folder the log cannot be written: the lines wait in memory and
// go to the file, in order, once it can be written.
TEST(Atendente, LogQueNaoGravaFicaNaMemoriaEGravaDepois) {
  teste::TPastaTemp pasta;
  const std::string dados = pasta / "dados";
  TMente mente("", "", "");  // no texts: every phrase is not understood
  TAtendente atendente(mente, dados + "/aprender.txt");
  ASSERT_TRUE(atendente.Atender("blorg").respondeu);
  ASSERT_TRUE(atendente.Atender("xpto").respondeu);
  EXPECT_EQ(atendente.MudancasPendentes(), 2u);
  EXPECT_FALSE(atendente.SalvarPendentes());

  std::filesystem::create_directories(dados);
  EXPECT_TRUE(atendente.SalvarPendentes());
  EXPECT_EQ(atendente.MudancasPendentes(), 0u);
  auto texto = LerArquivo(dados + "/aprender.txt");
  ASSERT_TRUE(texto.has_value());
  const size_t b = texto->find("blorg"), x = texto->find("xpto");
  EXPECT_NE(b, std::string::npos);
  EXPECT_NE(x, std::string::npos);
  EXPECT_LT(b, x);
}

TEST(Atendente, ComentarioDoPedidoFeitoSoComTextoEPose) {
  TMente mente("", "", "");
  TAtendente atendente(mente, "");
  const TAtendimento a = atendente.AtenderFeito("isto não é json");
  EXPECT_TRUE(a.mensagens.empty());
  EXPECT_TRUE(a.entradas.empty());
}

// The note under an action names the catalog's item, not its id.
TEST(Atendente, NotaDaAcaoComONomeDoCatalogo) {
  TMente mente("", "");
  ASSERT_TRUE(mente.AtualizarCatalogo(R"({"alimentos":[{"id":"agua","nome":"Água","tipo":"copo"}]})"));
  const TPerfilConversa perfil;
  struct TCaso {
    const char* item;
    const char* nota;
  };
  const TCaso casos[] = {
      {"agua", "faz: beber água"},
      {"suco_laranja", "faz: beber suco laranja"},  // not in the catalog: its id read as words
      {"", "faz: beber"},
  };
  for (const TCaso& c : casos) {
    TResposta r;
    r.acao = "beber";
    r.item = c.item;
    EXPECT_EQ(Notas(TAtendente::Decidir(r, "bebe", perfil, perfil, &mente)), TStringArray{c.nota}) << c.item;
  }
}

// The edit rules of both bills windows, without any widget.
#include <gtest/gtest.h>

#include "core/contas/EdicaoContas.h"

using namespace zelu;

namespace {

using M = TModoEdicao;
using A = TAcaoContas;
using K = TTeclaContas;

TEdicaoContas Em(TJanelaContas j, M modo, int linhas) {
  TEdicaoContas e(j);
  e.DefinirQuantidade(linhas);
  switch (modo) {
    case M::Incluindo: e.Novo(); break;
    case M::Alterando: e.Editar(); break;
    case M::Excluindo: e.Excluir(); break;
    case M::Navegando: e.Navegar(); break;
  }
  return e;
}

}  // namespace

TEST(EdicaoContas, HabilitacaoEmCadaModo) {
  struct {
    TJanelaContas janela;
    M modo;
    int linhas;
    THabilitacao h;  // grade filtros novo salvar cancelar campos editar excluir detalhar imprimir repetir
  } casos[] = {
      {TJanelaContas::Lista, M::Navegando, 0, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {TJanelaContas::Lista, M::Navegando, 2, {1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0}},
      {TJanelaContas::Lista, M::Incluindo, 2, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1}},
      {TJanelaContas::Lista, M::Alterando, 2, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}},  // no repetition
      {TJanelaContas::Detalhes, M::Navegando, 1, {1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0}},
      {TJanelaContas::Detalhes, M::Incluindo, 1, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : casos) {
    const THabilitacao h = Em(c.janela, c.modo, c.linhas).Habilitacao();
    const bool a[] = {h.grade,  h.filtros, h.novo,     h.salvar,   h.cancelar, h.campos,
                      h.editar, h.excluir, h.detalhar, h.imprimir, h.repetir};
    const bool e[] = {c.h.grade,  c.h.filtros, c.h.novo,     c.h.salvar,   c.h.cancelar, c.h.campos,
                      c.h.editar, c.h.excluir, c.h.detalhar, c.h.imprimir, c.h.repetir};
    for (size_t i = 0; i < std::size(a); ++i)
      EXPECT_EQ(a[i], e[i]) << "janela " << int(c.janela) << " modo " << int(c.modo) << " campo " << i;
  }
}

TEST(EdicaoContas, TeclasEmCadaModo) {
  struct {
    TJanelaContas janela;
    M modo;
    int linhas;
    A f1, f2, f3, f4, f5, f6;
  } casos[] = {
      {TJanelaContas::Lista, M::Navegando, 3, A::Novo, A::Editar, A::Nenhuma, A::Fechar, A::Excluir, A::Imprimir},
      {TJanelaContas::Lista, M::Navegando, 0, A::Novo, A::Nenhuma, A::Nenhuma, A::Fechar, A::Nenhuma, A::Nenhuma},
      {TJanelaContas::Lista, M::Incluindo, 3, A::Nenhuma, A::Nenhuma, A::Salvar, A::Cancelar, A::Nenhuma, A::Nenhuma},
      {TJanelaContas::Lista, M::Alterando, 3, A::Nenhuma, A::Nenhuma, A::Salvar, A::Cancelar, A::Nenhuma, A::Nenhuma},
      {TJanelaContas::Detalhes, M::Navegando, 1, A::Novo, A::Editar, A::Nenhuma, A::Fechar, A::Excluir,
       A::Nenhuma},  // no report here
      {TJanelaContas::Detalhes, M::Alterando, 2, A::Nenhuma, A::Nenhuma, A::Salvar, A::Cancelar, A::Nenhuma,
       A::Nenhuma},
  };
  for (const auto& c : casos) {
    const TEdicaoContas e = Em(c.janela, c.modo, c.linhas);
    const std::string onde = "janela " + std::to_string(int(c.janela)) + " modo " + std::to_string(int(c.modo));
    EXPECT_EQ(e.AcaoDaTecla(K::F1), c.f1) << onde;
    EXPECT_EQ(e.AcaoDaTecla(K::F2), c.f2) << onde;
    EXPECT_EQ(e.AcaoDaTecla(K::F3), c.f3) << onde;
    EXPECT_EQ(e.AcaoDaTecla(K::F4), c.f4) << onde;
    EXPECT_EQ(e.AcaoDaTecla(K::Escape), c.f4) << onde;  // Escape is F4
    EXPECT_EQ(e.AcaoDaTecla(K::F5), c.f5) << onde;
    EXPECT_EQ(e.AcaoDaTecla(K::F6), c.f6) << onde;
  }
}

TEST(EdicaoContas, ModoSegueOsBotoes) {
  TEdicaoContas e(TJanelaContas::Lista);
  EXPECT_TRUE(e.Navegando());
  e.Novo();
  EXPECT_EQ(e.Modo(), M::Incluindo);
  EXPECT_TRUE(e.Editando());
  e.Navegar();
  e.Excluir();
  EXPECT_EQ(static_cast<int>(e.Modo()), 3);  // the model's delete mode
  EXPECT_FALSE(e.Editando());
}

TEST(EdicaoContas, DescricaoVaziaTemSuaMensagemEmCadaJanela) {
  const TEdicaoContas lista(TJanelaContas::Lista), detalhes(TJanelaContas::Detalhes);
  EXPECT_FALSE(lista.ValidarDescricao(" luz "));
  const auto a = lista.ValidarDescricao(" \t ");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->titulo, "TContasPagarView - btnSalvarClick: Linha: 291");
  EXPECT_EQ(a->texto, "Informe a descrição da conta à pagar!");
  EXPECT_EQ(a->campo, TCampoContas::Descricao);
  const auto b = detalhes.ValidarDescricao("");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->titulo, "TContasPagarDetalheView - btnSalvarClick: Linha: 261");
  EXPECT_EQ(b->texto, "Informe a descrição do detalhe!");
}

TEST(EdicaoContas, ValorDeCadaJanela) {
  struct {
    TJanelaContas janela;
    const char* texto;
    std::optional<int64_t> centavos;  // nullopt: refused
    const char* mensagem;
  } casos[] = {
      {TJanelaContas::Lista, "1.234,56", 123456, ""},
      {TJanelaContas::Lista, "0", 0, ""},  // a bill may be 0
      {TJanelaContas::Lista, "9999999999,99", 999999999999, ""},
      {TJanelaContas::Lista, "10000000000", std::nullopt, "O valor da conta à pagar vai até R$ 9.999.999.999,99!"},
      {TJanelaContas::Lista, "-1", std::nullopt, "O valor da conta à pagar não pode ser negativo!"},
      {TJanelaContas::Lista, "1,2,3", std::nullopt,
       "O valor \"1,2,3\" não é um número: informe o valor da conta à pagar!"},
      {TJanelaContas::Detalhes, "0,01", 1, ""},
      {TJanelaContas::Detalhes, "0", std::nullopt, "Informe um valor maior que zero para o detalhe!"},
      {TJanelaContas::Detalhes, "-2", std::nullopt, "Informe um valor maior que zero para o detalhe!"},
      {TJanelaContas::Detalhes, "x", std::nullopt, "Informe um valor maior que zero para o detalhe!"},
      {TJanelaContas::Detalhes, "9.999.999.999,99", 999999999999, ""},
      {TJanelaContas::Detalhes, "9.999.999.999,991", std::nullopt, "O valor do detalhe vai até R$ 9.999.999.999,99!"},
  };
  for (const auto& c : casos) {
    const TValorCampo v = TEdicaoContas(c.janela).LerValor(c.texto);
    if (c.centavos) {
      EXPECT_FALSE(v.aviso) << c.texto;
      EXPECT_EQ(v.valor, TMoeda::DeCentavos(*c.centavos)) << c.texto;
    } else {
      ASSERT_TRUE(v.aviso) << c.texto;
      EXPECT_EQ(v.aviso->texto, c.mensagem);
      EXPECT_EQ(v.aviso->campo, TCampoContas::Valor);
      EXPECT_EQ(v.aviso->titulo, c.janela == TJanelaContas::Lista
                                     ? "TContasPagarView - btnSalvarClick: Linha: 292"
                                     : "TContasPagarDetalheView - btnSalvarClick: Linha: 270");
    }
  }
}

TEST(EdicaoContas, LimpezaDosCampos) {
  EXPECT_EQ(TEdicaoContas::LimparDescricao("  conta  de\tluz – março "), "CONTA DE LUZ - MARÇO");
  struct {
    const char* texto;
    std::optional<std::string> fica;
  } casos[] = {
      {"1.234,5", "1234,50"},
      {"12,345", "12,35"},
      {"9.999.999.999,99", "9999999999,99"},
      {"0", "0,00"},
      {"-5", "-5,00"},
      {"10.000.000.000", std::nullopt},  // kept as typed
      {"900000000000000", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(TEdicaoContas::LimparValor(c.texto), c.fica) << c.texto;
}

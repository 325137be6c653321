/*
 * Decides what a bills window allows from three pieces of state: which window it is, the edit mode
 * and the row count. Habilitacao turns them into switches, and AcaoDaTecla asks those same
 * switches, so a key and its button agree. The row count must be kept current by the caller,
 * because editing and deleting depend on it. The save checks return a notice instead of showing
 * one, leaving the box and the focus to the caller.
 */
#include "core/contas/EdicaoContas.h"

#include "core/contas/Padronizar.h"
#include "core/contas/RegrasContas.h"

namespace zelu {

namespace {

// Blank means no byte above 32, so an empty text counts too. The unsigned cast matters: where char
// is signed, the UTF-8 bytes of "ã" are negative and would pass for blanks.
bool Vazio(std::string_view t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

}  // namespace

std::string TEdicaoContas::Titulo(const char* metodo, const char* linha) const {
  return TituloLocal(FJanela == TJanelaContas::Lista ? "TContasPagarView" : "TContasPagarDetalheView", metodo, linha);
}

THabilitacao TEdicaoContas::Habilitacao() const {
  const bool editando = Editando();
  const bool lista = FJanela == TJanelaContas::Lista;
  // Excluindo does not count as editing, so the grid and the row actions stay on during a
  // deletion.
  const bool linhas = !editando && FQuantidade > 0;
  THabilitacao h{};
  h.grade = !editando;
  h.filtros = lista && !editando;
  h.novo = !editando;
  h.salvar = h.cancelar = h.campos = editando;
  h.editar = h.excluir = linhas;
  h.detalhar = h.imprimir = lista && linhas;
  h.repetir = lista && FModo == TModoEdicao::Incluindo;
  return h;
}

TAcaoContas TEdicaoContas::AcaoDaTecla(TTeclaContas tecla) const {
  const THabilitacao h = Habilitacao();
  switch (tecla) {
    case TTeclaContas::F1: return h.novo ? TAcaoContas::Novo : TAcaoContas::Nenhuma;
    case TTeclaContas::F2: return h.editar ? TAcaoContas::Editar : TAcaoContas::Nenhuma;
    case TTeclaContas::F3: return h.salvar ? TAcaoContas::Salvar : TAcaoContas::Nenhuma;
    case TTeclaContas::F4:
    // With no edit to cancel, both keys fall through to closing the window.
    case TTeclaContas::Escape: return h.cancelar ? TAcaoContas::Cancelar : TAcaoContas::Fechar;
    case TTeclaContas::F5: return h.excluir ? TAcaoContas::Excluir : TAcaoContas::Nenhuma;
    case TTeclaContas::F6: return h.imprimir ? TAcaoContas::Imprimir : TAcaoContas::Nenhuma;
  }
  return TAcaoContas::Nenhuma;
}

std::optional<TAvisoContas> TEdicaoContas::ValidarDescricao(std::string_view descricao) const {
  if (!Vazio(descricao)) return std::nullopt;
  if (FJanela == TJanelaContas::Lista)
    return TAvisoContas{Titulo("btnSalvarClick", "291"), "Informe a descrição da conta à pagar!",
                        TCampoContas::Descricao};
  return TAvisoContas{Titulo("btnSalvarClick", "261"), "Informe a descrição do detalhe!", TCampoContas::Descricao};
}

// On a refusal valor is zero, so aviso must be tested before valor is used. The list accepts zero;
// the details window does not.
TValorCampo TEdicaoContas::LerValor(std::string_view texto) const {
  const bool lista = FJanela == TJanelaContas::Lista;
  const auto aviso = [&](std::string t) {
    return TValorCampo{TMoeda(), TAvisoContas{lista ? Titulo("btnSalvarClick", "292") : Titulo("btnSalvarClick", "270"),
                                              std::move(t), TCampoContas::Valor}};
  };
  const std::optional<TMoeda> v = LerValorDigitado(texto);
  if (lista) {
    if (!v) return aviso("O valor \"" + std::string(texto) + "\" não é um número: informe o valor da conta à pagar!");
    if (v->Negativa()) return aviso("O valor da conta à pagar não pode ser negativo!");
    if (*v > kValorMaximo) return aviso("O valor da conta à pagar vai até " + TextoEmReais(kValorMaximo) + "!");
  } else {
    // The test is on the stored units: "0,00004" rounds to 0 ten-thousandths and is refused
    // although a digit was typed.
    if (!v || v->DezMilesimos() <= 0) return aviso("Informe um valor maior que zero para o detalhe!");
    if (*v > kValorMaximo) return aviso("O valor do detalhe vai até " + TextoEmReais(kValorMaximo) + "!");
  }
  return TValorCampo{*v, std::nullopt};
}

std::string TEdicaoContas::LimparDescricao(std::string_view texto) { return PadronizarTexto(texto, true, 0); }

std::optional<std::string> TEdicaoContas::LimparValor(std::string_view texto) {
  const std::optional<TMoeda> v = LerValorDigitado(texto);
  // Negative amounts pass here down to minus the limit, so "-3" becomes "-3,00" on leaving the
  // field; refusing them is left to LerValor.
  if (!v || *v > kValorMaximo || *v < TMoeda() - kValorMaximo) return std::nullopt;
  return TextoDoCampo(*v);
}

}  // namespace zelu

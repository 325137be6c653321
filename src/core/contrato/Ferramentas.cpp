/*
 * Holds the constant table of tools and looks rows up by mode or by name. The lookups scan
 * linearly and hand out references or pointers into static data, so callers may keep them for the
 * whole run and never free them.
 */
#include "core/contrato/Ferramentas.h"

#include "core/contrato/Mensagens.h"

namespace zelu {
namespace {

using enum TModo;
using enum TSegundaPartida;
using namespace msg;

// Row order is what Ferramentas() exposes as dispatch order, so moving a row changes which mode
// switch wins when several are present. Fields are positional: in the "loja" row the pet's port is
// 47808, its own 47809 and the timer 150 ms.
constexpr TFerramenta kFerramentas[] = {
    {Rastreador, "--rastreador", "rastreador", "Vopel.Rastreador", "", "", TPastaModo::Nenhuma, kPortaPetRastreador,
     kPortaRastreador, Substituir, 33, ""},
    {TModo::Contas, "--contas", "contas", "Vopel.ContasPagar", "Contas à Pagar", "Contas à Pagar - Vopel",
     TPastaModo::Contas, 0, 0, Trazer, 0, ""},
    {Conversa, "--conversa", "conversa", "Vopel.Conversa", "Conversar com ela", "Conversar com ela", TPastaModo::Dados,
     kPortaPetConversa, kPortaConversa, Silenciosa, 100, "conversa.ini"},
    {Pedidos, "--pedidos", "pedidos", "Vopel.Pedidos", "Interações", "Interações", TPastaModo::Dados, kPortaPetPedidos,
     kPortaPedidos, Silenciosa, 100, "interacoes.ini"},
    {Lembretes, "--lembretes", "lembretes", "Vopel.Lembretes", "Lembretes", "Lembretes", TPastaModo::Dados,
     kPortaPetLembretes, kPortaLembretes, Silenciosa, 200, "lembretes.ini"},
    {Loja, "--loja", "loja", "Vopel.Loja", "Loja e geladeira", "Loja e geladeira", TPastaModo::Dados, kPortaPetLoja,
     kPortaLoja, Silenciosa, 150, "loja.ini"},
    {TModo::Atualizar, "--atualizar", "atualizar", "Vopel.Atualizar", "Atualizar o Vopel", "Atualizar o Vopel",
     TPastaModo::Atualizar, kPortaPetAtualizar, 0, Silenciosa, 0, ""},
    {Apoie, "--apoie", "apoie", "Vopel.Apoie", "Apoie o Vopel", "Apoie o Vopel", TPastaModo::Nenhuma, 0, 0, Trazer, 500,
     ""},
};

// Kept outside the table so that neither Ferramentas() nor a search by name meets it, while
// Ferramenta() still has a row to refer to.
constexpr TFerramenta kNenhuma = {TModo::Nenhum, "", "", "", "Vopel", "", TPastaModo::Nenhuma, 0, 0, Silenciosa, 0, ""};

}  // namespace

std::span<const TFerramenta> Ferramentas() { return kFerramentas; }

const TFerramenta& Ferramenta(TModo modo) {
  for (const auto& f : kFerramentas)
    if (f.modo == modo) return f;
  return kNenhuma;
}

const TFerramenta* FerramentaPorNome(std::string_view nome) {
  // The string_view comparison tests the characters, not the pointers, and case counts.
  for (const auto& f : kFerramentas)
    if (nome == f.nome) return &f;
  return nullptr;
}

}  // namespace zelu

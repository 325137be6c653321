#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/contrato/Ferramentas.h"

namespace zelu::pet {

// The tools the pet starts and talks to: the rows of the program's own table.
// Only names from that table ever reach a command line: nothing read from a
// datagram does.
using TFerramenta = zelu::TModo;

const zelu::TFerramenta& Info(TFerramenta f);
std::optional<TFerramenta> FerramentaPorNome(std::string_view nome);
// The tools that have a pet port, in the order the loop binds them.
std::vector<TFerramenta> FerramentasComPorta();

// The table's default ports moved together so the first one is `base`.
uint16_t PortaPet(TFerramenta f, uint16_t base);
uint16_t PortaFerramenta(TFerramenta f, uint16_t base);  // 0: none

// A window named in "ABRIR"/"FECHAR": a tool, the pet's own bars window, and
// for the shop an optional page.
struct TAlvo {
  std::optional<TFerramenta> ferramenta;  // none: the bars window ("barras")
  std::string pagina;                     // "atividade", "comida", "bebida", "remedio" or empty
  bool operator==(const TAlvo&) const = default;
};
// Reads the blank-separated names; unknown words are dropped (counted in
// `ignorados` when given), a name already read is skipped. A shop page may
// follow "loja".
std::vector<TAlvo> LerJanelas(std::string_view texto, int* ignorados = nullptr);
bool PaginaDaLoja(std::string_view pagina);

// The command line that starts a tool: program, switch and its options.
std::vector<std::string> LinhaDeComando(const std::string& programa, TFerramenta f, uint16_t base, uint32_t pid,
                                        const std::string& pagina = {}, bool automatico = false);

}  // namespace zelu::pet

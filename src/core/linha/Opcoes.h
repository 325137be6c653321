#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/contrato/Ferramentas.h"

namespace zelu {

// The command line without the program path (position 1 to the last).
using TArgumentos = std::vector<std::string>;

TArgumentos ArgumentosDe(int argc, const char* const* argv);

// True when any argument equals the switch, ignoring ASCII letter case.
bool TemParametro(const TArgumentos& args, const std::string& chave);

// Options: an argument equal to the name (case counts) followed by one more
// argument takes it as its value, and the value is skipped; the later value
// wins; a value that does not parse gives the default (as each value is
// read with the default as its fallback).
std::string LerOpcaoTexto(const TArgumentos& args, const std::string& nome, const std::string& padrao);
uint16_t LerOpcaoPorta(const TArgumentos& args, const std::string& nome, uint16_t padrao);
uint32_t LerOpcaoPid(const TArgumentos& args, const std::string& nome, uint32_t padrao);

// The options every window that talks to the pet reads.
struct TOpcoesJanela {
  uint32_t pid = 0;
  uint16_t porta = 0;     // own port ("--porta")
  uint16_t portaPet = 0;  // the pet's port ("--porta-pet")
};
TOpcoesJanela LerOpcoesJanela(const TArgumentos& args, uint16_t portaPadrao, uint16_t portaPetPadrao);
// With the tool's default ports from the table.
TOpcoesJanela LerOpcoesJanela(const TArgumentos& args, const TFerramenta& ferramenta);

// The first mode of the table whose switch is present.
TModo ModoPedido(const TArgumentos& args);
const char* ChaveDoModo(TModo modo);  // "--conversa", ...

}  // namespace zelu

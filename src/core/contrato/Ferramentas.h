#pragma once

// The one table of tools: how each is started, locked, titled and reached.
// The launcher, the option reader, the windows and the substitute pet all
// read it; nothing else spells these texts.

#include <cstdint>
#include <span>
#include <string_view>

namespace zelu {

// Mode switches in dispatch order (the first one present wins).
enum class TModo { Nenhum, Rastreador, Contas, Conversa, Pedidos, Lembretes, Loja, Atualizar, Apoie };

enum class TPastaModo { Nenhuma, Dados, Contas, Atualizar };

// What a second start does while the first one runs.
enum class TSegundaPartida {
  Silenciosa,  // exits at once; the pet raises the running one with "MOSTRAR"
  Trazer,      // raises the window captioned `legenda`, then exits
  Substituir,  // the tracker: the newer one takes over
};

struct TFerramenta {
  TModo modo;
  const char* chave;    // mode switch, "--conversa"
  const char* nome;     // the tool's name for the pet ("ABRIR conversa") and in the log
  const char* trava;    // single-instance lock, "Vopel.Conversa"
  const char* titulo;   // application title; "" for none
  const char* legenda;  // the main window's caption; "" for none
  TPastaModo pasta;
  uint16_t portaPet;  // default "--porta-pet" (the tracker's "--porta"); 0: none
  uint16_t porta;     // default own "--porta" (the tracker listens there); 0: none
  TSegundaPartida segunda;
  int tiqueMs;            // timer that tests the pet and drains the link; 0: none
  const char* colocacao;  // placement file in the data folder; "" for none
};

// The options the pet passes (case counts; the next argument is the value,
// except for "--auto").
inline constexpr const char* kOpcaoPid = "--pid";
inline constexpr const char* kOpcaoPorta = "--porta";
inline constexpr const char* kOpcaoPortaPet = "--porta-pet";
inline constexpr const char* kOpcaoFiltro = "--filtro";
inline constexpr const char* kOpcaoAuto = "--auto";

// The named event a newer tracker signals to end the running one.
inline constexpr const char* kEventoFechaRastreador = "Vopel.Rastreador.Fecha";

// Every tool, in dispatch order.
std::span<const TFerramenta> Ferramentas();
// The row of a mode (Nenhum has a row of empty texts).
const TFerramenta& Ferramenta(TModo modo);
// The row whose `nome` is exactly `nome`; nullptr for none.
const TFerramenta* FerramentaPorNome(std::string_view nome);

}  // namespace zelu

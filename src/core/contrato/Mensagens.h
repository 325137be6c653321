#pragma once

#include <cstdint>

// Every word of the pet contract, and the default ports, in one place: no
// other file spells them.
namespace zelu::msg {

// Default ports: the pet's port for each tool and the tool's own port. The
// substitute pet moves them all together from the first one.
inline constexpr uint16_t kPortaBase = 47800;
inline constexpr uint16_t kPortaPetRastreador = 47800;
inline constexpr uint16_t kPortaRastreador = 47801;  // the tracker listens on the pet's port + 1
inline constexpr uint16_t kPortaPetConversa = 47802;
inline constexpr uint16_t kPortaConversa = 47803;
inline constexpr uint16_t kPortaPetPedidos = 47804;
inline constexpr uint16_t kPortaPedidos = 47805;
inline constexpr uint16_t kPortaPetLembretes = 47806;
inline constexpr uint16_t kPortaLembretes = 47807;
inline constexpr uint16_t kPortaPetLoja = 47808;
inline constexpr uint16_t kPortaLoja = 47809;
inline constexpr uint16_t kPortaPetAtualizar = 47812;

// Tool -> pet.
inline constexpr const char* OI = "OI";
inline constexpr const char* NOME = "NOME";
inline constexpr const char* ACAO = "ACAO";
inline constexpr const char* FILA = "FILA";
inline constexpr const char* ABRIR = "ABRIR";
inline constexpr const char* FECHAR = "FECHAR";
inline constexpr const char* POSE = "POSE";
inline constexpr const char* LEMBRETE = "LEMBRETE";
inline constexpr const char* DESLIGAR = "DESLIGAR";
inline constexpr const char* DESLIGAR_CANCELA = "DESLIGAR CANCELA";
inline constexpr const char* SAIR = "SAIR";
inline constexpr const char* PEDIR = "PEDIR";
inline constexpr const char* PARAR = "PARAR";
inline constexpr const char* SUBIR = "SUBIR";
inline constexpr const char* DESCER = "DESCER";
inline constexpr const char* CANCELAR = "CANCELAR";
inline constexpr const char* CANCELAR_TODOS = "CANCELAR_TODOS";
inline constexpr const char* LIMPAR = "LIMPAR";
inline constexpr const char* COMPRAR = "COMPRAR";
inline constexpr const char* COMER = "COMER";
inline constexpr const char* TOMAR = "TOMAR";
inline constexpr const char* NOVA = "NOVA";
inline constexpr const char* PET = "PET";  // first word of the tracker's report

// Second words: "LEMBRETE TIMER|DAQUI|SALVAR ...", "DESLIGAR CANCELA".
inline constexpr const char* TIMER = "TIMER";
inline constexpr const char* DAQUI = "DAQUI";
inline constexpr const char* SALVAR = "SALVAR";
inline constexpr const char* CANCELA = "CANCELA";
inline constexpr const char* LEMBRETE_TIMER_ = "LEMBRETE TIMER ";
inline constexpr const char* LEMBRETE_DAQUI_ = "LEMBRETE DAQUI ";
inline constexpr const char* LEMBRETE_SALVAR_ = "LEMBRETE SALVAR ";
inline constexpr const char* LEMBRETE_ = "LEMBRETE ";
inline constexpr const char* DESLIGAR_ = "DESLIGAR ";
inline constexpr const char* SAIR_ = "SAIR ";

// The reminders window's commands (with SALVAR, DAQUI and TIMER above).
inline constexpr const char* APAGAR = "APAGAR";
inline constexpr const char* ATIVAR = "ATIVAR";
inline constexpr const char* OK = "OK";
inline constexpr const char* SONECA = "SONECA";
inline constexpr const char* PAUSAR = "PAUSAR";
inline constexpr const char* CONTINUAR = "CONTINUAR";
inline constexpr const char* ZERAR = "ZERAR";
inline constexpr const char* REINICIAR = "REINICIAR";

// Pet -> tool. The prefixes include their trailing blank: dispatch compares
// bytes exactly.
inline constexpr const char* ESTADO_ = "ESTADO ";
inline constexpr const char* CATALOGO_ = "CATALOGO ";
inline constexpr const char* LISTA_ = "LISTA ";
inline constexpr const char* PRONTO_ = "PRONTO ";
inline constexpr const char* MOSTRAR = "MOSTRAR";
inline constexpr const char* MOUSE_ = "MOUSE ";
inline constexpr const char* ESTADO = "ESTADO";
inline constexpr const char* CATALOGO = "CATALOGO";
inline constexpr const char* LISTA = "LISTA";
inline constexpr const char* PRONTO = "PRONTO";
inline constexpr const char* MOUSE = "MOUSE";
inline constexpr const char* PET_ = "PET ";

}  // namespace zelu::msg

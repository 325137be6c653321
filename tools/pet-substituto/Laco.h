#pragma once

#include "Ferramentas.h"
#include "PetSubstituto.h"
#include "Registro.h"
#include "Sistema.h"
#include "core/base/Retangulo.h"
#include "core/contrato/Mensagens.h"
#include "platform/LinkPet.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelu::pet {

struct TOpcoes {
  uint16_t base = msg::kPortaPetRastreador;
  std::vector<TFerramenta> abrir;
  bool rastreador = true;
  double velocidade = 1;
  std::string zelupet;
  std::optional<int64_t> dinheiro;
  bool registroCompleto = false;
  double desvioRelogio = 0;     // added to the wall clock (--relogio)
  bool visivel = false;         // she shows on the desktop (--visivel, undone by --sem-janela)
  bool arrumarJanelas = false;  // --arrumar-janelas: lay the windows out on a first run
};

extern const char* kUso;
// The arguments after the program name.
bool LerOpcoes(const std::vector<std::string>& args, TOpcoes& o);

// The pet's side of the ports, the console, the tools it starts and its
// 100 ms tick, around the model. Without a window it runs its own wait
// loop; with one, the window's event loop calls the same steps.
class TLaco {
 public:
  explicit TLaco(TOpcoes o);

  // Binds the ports and starts the first tools; false when a port is taken.
  bool Abrir();
  // With --arrumar-janelas, before Abrir: placement files for the tools to
  // open, when none exists yet (see Arrumacao.h).
  void ArrumarJanelas(const TRetangulo& area, double escala);
  // The headless loop, until the end.
  void Rodar();
  void Fechar();  // logs the end

  // The steps, for a loop of another kind.
  std::vector<std::pair<int, TFerramenta>> Sockets() const;
  void Ler(TFerramenta f);
  bool TemConsole() const { return FConsole; }
  void LerConsole();
  void Tique();  // every 100 ms
  bool Terminou() const;

  TPetSubstituto& Pet() { return FPet; }
  const TOpcoes& Opcoes() const { return FOpcoes; }
  void Executar(TSaidas& s);
  void Registrar(const std::string& linha) const;

 private:
  double Relogio() const;
  TInstante Agora();
  bool RelatorioRepetido(TFerramenta f, std::string_view m);
  // Sends; true when the datagram went out.
  bool Enviar(TFerramenta f, const std::string& texto);
  bool Rodando(TFerramenta f) const { return FFilhos.count(f) > 0; }
  void AbrirFerramenta(TFerramenta f, const std::string& pagina);
  void FecharFerramenta(TFerramenta f);
  void Colher();
  void OlharVencimentos();

  TOpcoes FOpcoes;
  // Agora() runs while FPet is built, so what it touches comes first.
  double FVida = 0;
  std::optional<std::chrono::steady_clock::time_point> FUltimoReal;
  TPetSubstituto FPet;
  std::map<TFerramenta, std::unique_ptr<TLinkPet>> FLinks;
  TFilhos FProcessos;                           // every child, to be reaped
  std::map<TFerramenta, uint32_t> FFilhos;      // the tool windows this pet opened
  std::map<TFerramenta, uint32_t> FLevantando;  // a second start raising a running window
  bool FConsole = true;
  std::string FLinhaConsole;
  std::string FVencimentos;
  std::optional<std::chrono::steady_clock::time_point> FProximaOlhada;
  int64_t FMarcaContas = 0;  // the due-date file's modification time
  int64_t FDiaContas = 0;
  std::string FUltimoRelatorio;
  TMudancas FMudancas;
  bool FAvisouSemContas = false;
};

}  // namespace zelu::pet

#pragma once

#include "Catalogo.h"
#include "EstadoPet.h"
#include "Ferramentas.h"
#include "FilaPedidos.h"
#include "Lembretes.h"
#include "Loja.h"
#include "Vencimentos.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelu::pet {

// Two clocks: the pet's life (which may run faster) and the local wall clock
// on which reminders ring (see RelogioLocal).
struct TInstante {
  double vida = 0;
  double relogio = 0;
};

// What one step of the pet asks the loop to do.
struct TSaidas {
  std::vector<std::pair<TFerramenta, std::string>> envios;
  std::vector<TAlvo> abrir;
  std::vector<TFerramenta> fechar;
  std::vector<std::string> eventos;  // log lines
};

// The pet's side of every tool's messages, without sockets or processes:
// the loop hands it each datagram and each tick, and carries out the outputs.
class TPetSubstituto {
 public:
  explicit TPetSubstituto(TInstante inicio);

  // One datagram from a tool. False when it was ignored (unknown or malformed).
  bool Receber(TFerramenta de, std::string_view mensagem, TInstante agora, TSaidas& s);
  // Time passes: requests, deliveries, rings, drift and the periodic lists.
  void Avancar(TInstante agora, TSaidas& s);
  // A line typed on the console. False when it was not understood.
  bool Console(std::string_view linha, TInstante agora, TSaidas& s);
  // The bills tool's due-date file changed (its whole text).
  void LerVencimentos(std::string_view conteudo, TInstante agora, TSaidas& s);

  // A quit was asked and its delay has passed.
  bool Encerrar() const { return FEncerrar; }
  bool Conectada(TFerramenta f) const { return FConectadas.count(f) > 0; }

  TEstadoPet& Estado() { return FEstado; }
  const TFilaPedidos& Fila() const { return FFila; }
  const TLembretes& Lembretes() const { return FLembretes; }
  const std::vector<TContaAVencer>& Contas() const { return FContas; }

  // Her on the desktop, when she has a window: what the chat last asked her
  // to pose (counted, so the same pose twice is seen twice), the tracker's
  // last report, and the window the console's "mouse 0|1" is about.
  const std::string& Pose() const { return FPose; }
  int Poses() const { return FPoses; }
  const std::string& UltimoRelatorio() const { return FUltimoRelatorio; }
  int Relatorios() const { return FRelatorios; }
  void JanelaPropria(uint32_t janela) { FJanelaPropria = janela; }
  // The console's "andar" and "ficar": counted, and whether to walk.
  int Passeios() const { return FPasseios; }
  bool PasseioAndando() const { return FPasseioAndando; }
  // A click on her opens the chat, as the pet does.
  void Clicada(TSaidas& s);

  std::string DocumentoEstado() const;
  std::string DocumentoCatalogo() const;
  std::string ListaPedidos() const;
  std::string ListaLembretes(double relogio) const;

 private:
  bool ReceberConversa(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s);
  bool ReceberPedidos(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s);
  bool ReceberLoja(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s);
  bool ReceberRastreador(std::string_view mensagem, TSaidas& s);
  bool ReceberAtualizar(std::string_view cmd, std::string_view arg, TInstante agora, TSaidas& s);
  bool Pedido(bool agoraMesmo, std::string_view arg, const std::string& origem, TInstante agora);
  bool Abrir(std::string_view arg, TSaidas& s, bool fechar);
  void Responder(TFerramenta f, TInstante agora, TSaidas& s);
  // How a message goes out: an answer always; an event to a tool that has
  // spoken; a document to a tool that has spoken, when it changed.
  enum class TEnvio { Resposta, Evento, Documento };
  void Enviar(TFerramenta f, std::string texto, TSaidas& s, TEnvio modo);
  void Publicar(TInstante agora, TSaidas& s);
  std::string ResumoBarras() const;

  TCatalogo FCatalogo;
  TEstadoPet FEstado;
  TLoja FLoja;
  TFilaPedidos FFila;
  TLembretes FLembretes;
  std::vector<TContaAVencer> FContas;
  std::vector<std::string> FJanelas;  // the tracker's last report, one line per window
  int FRelatorios = 0;
  std::string FUltimoRelatorio;
  std::string FPose;
  int FPoses = 0;
  uint32_t FJanelaPropria = 0;
  int FPasseios = 0;
  bool FPasseioAndando = false;

  std::map<TFerramenta, bool> FConectadas;
  std::map<std::string, std::string> FUltimo;  // last text of each kind sent to each tool
  TInstante FUltimoAvanco;
  double FUltimoEstado = 0;           // wall clock of the last periodic state
  double FUltimaLista = 0;            // wall clock of the last reminders list
  bool FSujo = true;                  // the state changed since it was last published
  bool FLembretesMudou = true;        // a reminders command was taken
  std::optional<double> FDesligarEm;  // wall clock of a pending shutdown
  std::optional<double> FSairEm;
  bool FEncerrar = false;
};

}  // namespace zelu::pet

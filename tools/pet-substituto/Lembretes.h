#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace zelu::pet {

// One reminder or countdown timer kept by the pet.
struct TLembrete {
  int id = 0;
  std::string tipo = "alarme";  // "timer" or a reminder
  std::string texto;
  std::string hora;                 // "HH:MM"
  std::string repetir = "uma_vez";  // "uma_vez", "todo_dia", "semana", "mes"
  std::string data;                 // "yyyy-mm-dd"
  std::string estado;               // timers: "rodando", "pausado", "parado"
  bool ativo = true;
  bool tocando = false;
  std::vector<int> semana;  // 0 = Sunday
  std::vector<int> mes;     // days of the month
  double proximo = 0;       // next ring, wall-clock seconds; 0: none
  double resta = 0;         // timers
  double duracao = 0;
  double fim = 0;  // running timers: when they ring
  bool EhTimer() const { return tipo == "timer"; }
};

// The reminders and timers, on the local wall clock (see RelogioLocal). Every
// command answers whether it was taken; the caller then publishes the list.
class TLembretes {
 public:
  // Window commands: "SALVAR <json>", "DAQUI <min> <texto>", "APAGAR <id>",
  // "ATIVAR <id> <0|1>", "OK <id>", "SONECA <id> <min>", "TIMER <s> <nome>",
  // "PAUSAR <id>", "CONTINUAR <id>", "ZERAR <id>", "REINICIAR <id>". The chat's
  // "LEMBRETE TIMER/DAQUI/SALVAR ..." carry the same arguments.
  bool Executar(std::string_view comando, double agora);

  int Salvar(std::string_view json, double agora);  // the id, or -1 when refused
  int Daqui(double minutos, std::string_view texto, double agora);
  int Timer(double segundos, std::string_view nome, double agora);

  // Time passes: returns the ids that started ringing now.
  std::vector<int> Avancar(double agora);
  // Something runs or rings: the list must be published every second.
  bool Vivo() const;

  nlohmann::ordered_json Documento(double agora) const;
  const std::vector<TLembrete>& Itens() const { return FItens; }
  const std::vector<int>& Tocando() const { return FTocando; }
  const TLembrete* PorId(int id) const;

  // The next ring of a reminder strictly after `agora`, by its rule; 0 when
  // it has none. A one-time reminder whose moment passed moves to today at
  // its time, or tomorrow when that passed too; a monthly day that a month
  // lacks rings on that month's last day.
  static double ProximoToque(const TLembrete& l, double agora);

  static constexpr size_t kMaxItens = 100;
  static constexpr size_t kMaxTexto = 200;  // bytes: the whole list must fit one datagram

 private:
  TLembrete* Achar(int id);
  void Agendar(TLembrete& l, double agora);
  void PararDeTocar(TLembrete& l);
  bool Ok(int id, double agora);
  bool Soneca(int id, double minutos, double agora);

  std::vector<TLembrete> FItens;
  std::vector<int> FTocando;  // in the order they started
  int FProximoId = 1;
};

}  // namespace zelu::pet

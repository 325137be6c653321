/*
 * Keeps a list of reminders and countdown timers, driven entirely by the time passed in as
 * `agora`. Text commands enter through Executar, which splits them and edits one item. Avancar
 * then compares each silent item with the clock and marks those that start ringing, and Documento
 * turns the list into JSON. A ring is held twice, as the item's `tocando` flag and as its id in
 * FTocando, so the two must change together. A ringing item stays that way until a command stops
 * it; Avancar does not reschedule it.
 */
#include "Lembretes.h"

#include "Calendario.h"
#include "Texto.h"
#include "core/base/Texto.h"
#include "core/base/Unicode.h"
#include "core/contrato/Mensagens.h"

#include <algorithm>
#include <cmath>

namespace zelu::pet {
namespace {

constexpr double kDia = 86400;

// Day numbers count blocks of 86400 s on the local clock: 90000 s falls in day 1, which starts at
// 86400.
double Inicio(int64_t dias) { return static_cast<double>(dias) * kDia; }
int64_t DiaDe(double agora) { return static_cast<int64_t>(std::floor(agora / kDia)); }

// Ids start at 1, because Salvar takes 0 to mean a new reminder.
std::optional<int> LerId(std::string_view s) {
  auto v = LerInteiro(s);
  if (!v || *v < 1 || *v > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int>(*v);
}

std::string TextoLimpo(std::string_view s) { return Cortar(Aparar(s), TLembretes::kMaxTexto); }

// Rounds numbers, then drops those out of range or repeated, without refusing the list: [1, 1.2,
// 9, "2"] with limits 0 to 6 gives [1].
std::vector<int> LerDias(const nlohmann::json& v, int minimo, int maximo) {
  std::vector<int> r;
  if (!v.is_array()) return r;
  for (const auto& e : v) {
    if (!e.is_number()) continue;
    double d = e.get<double>();
    if (!std::isfinite(d)) continue;
    long n = std::lround(d);
    if (n >= minimo && n <= maximo && std::find(r.begin(), r.end(), n) == r.end()) r.push_back(static_cast<int>(n));
  }
  return r;
}

}  // namespace

double TLembretes::ProximoToque(const TLembrete& l, double agora) {
  if (l.EhTimer() || !l.ativo) return 0;
  auto minutos = LerHora(l.hora);
  if (!minutos) return 0;
  const double noDia = *minutos * 60.0;
  const int64_t hoje = DiaDe(agora);
  auto candidato = [&](int64_t dia) { return Inicio(dia) + noDia; };

  if (l.repetir == "todo_dia") return candidato(hoje) > agora ? candidato(hoje) : candidato(hoje + 1);
  if (l.repetir == "semana") {
    // Looks eight days ahead, today included, so a single weekday whose time has passed today is
    // found again at k = 7. An empty list of weekdays gives 0.
    for (int k = 0; k <= 7; ++k)
      if (std::find(l.semana.begin(), l.semana.end(), DiaDaSemana(hoje + k)) != l.semana.end() &&
          candidato(hoje + k) > agora)
        return candidato(hoje + k);
    return 0;
  }
  if (l.repetir == "mes") {
    int ano, mes, dia;
    CivilDeDias(hoje, ano, mes, dia);
    double melhor = 0;
    // This month and the next always hold a later moment for any listed day.
    for (int k = 0; k < 3 && melhor == 0; ++k) {
      // Month arithmetic from zero carries the year: December with k = 1 gives (12 - 1 + 1) / 12 =
      // 1 year more and month 1.
      int a = ano + (mes - 1 + k) / 12, m = (mes - 1 + k) % 12 + 1;
      for (int d : l.mes) {
        if (d < 1 || d > 31) continue;
        // The list may be unsorted and short months fold days together (30 and 31 both become
        // April 30), so the earliest future moment is kept instead of the first found.
        double t = candidato(DiasDeCivil(a, m, std::min(d, DiasNoMes(a, m))));
        if (t > agora && (melhor == 0 || t < melhor)) melhor = t;
      }
    }
    return melhor;
  }
  // Once: on its date; a moment already gone moves to today or tomorrow.
  if (auto data = LerData(l.data); data && candidato(*data) > agora) return candidato(*data);
  return candidato(hoje) > agora ? candidato(hoje) : candidato(hoje + 1);
}

// Writes the chosen day back to a one-time reminder, so its date agrees with its ring: saved at
// 09:00 for 08:00 today, it gets tomorrow's date.
void TLembretes::Agendar(TLembrete& l, double agora) {
  l.proximo = ProximoToque(l, agora);
  if (l.repetir == "uma_vez" && l.proximo > 0) l.data = TextoData(DiaDe(l.proximo));
}

TLembrete* TLembretes::Achar(int id) {
  for (auto& l : FItens)
    if (l.id == id) return &l;
  return nullptr;
}

const TLembrete* TLembretes::PorId(int id) const {
  for (const auto& l : FItens)
    if (l.id == id) return &l;
  return nullptr;
}

// The one place that clears both records of a ring. An id left in FTocando would keep Vivo true.
void TLembretes::PararDeTocar(TLembrete& l) {
  l.tocando = false;
  std::erase(FTocando, l.id);
}

// Creates a reminder, or replaces one whole when a nonzero id is given: fields absent from the
// JSON return to their defaults, and an inactive reminder becomes active again. Text that does not
// parse gives a non-object and is refused without an exception.
int TLembretes::Salvar(std::string_view texto, double agora) {
  auto j = nlohmann::json::parse(texto, nullptr, false);
  if (!j.is_object()) return -1;
  auto texto_ = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : ""; };
  int id = 0;
  if (j.contains("id") && j["id"].is_number()) {
    double v = j["id"].get<double>();
    // The range is checked before rounding, so the result fits an int.
    if (!std::isfinite(v) || v < 0 || v > 0x7FFFFFFF) return -1;
    id = static_cast<int>(std::lround(v));
  }
  TLembrete novo;
  novo.texto = TextoLimpo(texto_("texto"));
  novo.hora = texto_("hora");
  auto minutos = LerHora(novo.hora);
  if (!minutos) return -1;
  novo.hora = TextoHora(*minutos);
  std::string r = texto_("repetir");
  novo.repetir = r == "todo_dia" || r == "semana" || r == "mes" ? r : "uma_vez";
  novo.data = LerData(texto_("data")) ? texto_("data") : TextoData(DiaDe(agora));
  if (j.contains("semana")) novo.semana = LerDias(j["semana"], 0, 6);
  std::sort(novo.semana.begin(), novo.semana.end());
  if (j.contains("mes")) novo.mes = LerDias(j["mes"], 1, 31);

  // Editing comes before the size check, so a full list can still be changed. A timer's id is
  // refused, and nothing is touched until the new content has been read.
  if (id != 0) {
    TLembrete* l = Achar(id);
    if (!l || l->EhTimer()) return -1;
    PararDeTocar(*l);
    novo.id = id;
    *l = std::move(novo);
    Agendar(*l, agora);
    return id;
  }
  if (FItens.size() >= kMaxItens) return -1;
  novo.id = FProximoId++;
  Agendar(novo, agora);
  FItens.push_back(std::move(novo));
  return FItens.back().id;
}

int TLembretes::Daqui(double minutos, std::string_view texto, double agora) {
  // Written as a negation so that NaN is refused too. The ceiling is 365 days in minutes.
  if (!(minutos > 0) || minutos > 525600 || FItens.size() >= kMaxItens) return -1;
  TLembrete l;
  l.id = FProximoId++;
  l.texto = TextoLimpo(texto);
  // Sets the ring directly instead of through Agendar, because `hora` has no seconds: five minutes
  // from 10:00:30 rings at 10:05:30, though the hour shown is 10:05.
  l.proximo = std::floor(agora + minutos * 60);
  l.data = TextoData(DiaDe(l.proximo));
  double noDia = l.proximo - Inicio(DiaDe(l.proximo));
  l.hora = TextoHora(static_cast<int>(noDia / 60));
  FItens.push_back(std::move(l));
  return FItens.back().id;
}

int TLembretes::Timer(double segundos, std::string_view nome, double agora) {
  if (!(segundos >= 1) || segundos > 31536000 || FItens.size() >= kMaxItens) return -1;
  TLembrete t;
  t.id = FProximoId++;
  t.tipo = "timer";
  // Clears the default "uma_vez", which belongs to reminders.
  t.repetir.clear();
  t.texto = TextoLimpo(nome);
  t.estado = "rodando";
  t.duracao = t.resta = std::floor(segundos);
  t.fim = agora + t.duracao;
  FItens.push_back(std::move(t));
  return FItens.back().id;
}

bool TLembretes::Ok(int id, double agora) {
  TLembrete* l = Achar(id);
  if (!l || !l->tocando) return false;
  PararDeTocar(*l);
  if (l->EhTimer()) {
    l->estado = "parado";
    l->resta = l->duracao;
  } else {
    // A one-time reminder stays in the list with no next ring. A repeating one is counted from
    // now, so occurrences missed while it rang are skipped.
    l->proximo = l->repetir == "uma_vez" ? 0 : ProximoToque(*l, agora);
  }
  return true;
}

// Also accepts an item that is not ringing. A timer keeps its `duracao`: one of 600 s snoozed for
// 5 minutes runs 300 s, and Ok then resets it to 600. A reminder keeps its hour and date; only the
// next ring moves.
bool TLembretes::Soneca(int id, double minutos, double agora) {
  TLembrete* l = Achar(id);
  if (!l || !(minutos > 0) || minutos > 1440) return false;
  PararDeTocar(*l);
  if (l->EhTimer()) {
    l->estado = "rodando";
    l->resta = minutos * 60;
    l->fim = agora + l->resta;
  } else {
    l->ativo = true;
    l->proximo = std::floor(agora + minutos * 60);
  }
  return true;
}

bool TLembretes::Executar(std::string_view comando, double agora) {
  auto [cmd, resto] = PrimeiraPalavra(comando);
  if (cmd == msg::SALVAR) return Salvar(resto, agora) > 0;
  if (cmd == msg::DAQUI || cmd == msg::TIMER) {
    auto [numero, texto] = PrimeiraPalavra(resto);
    auto v = LerNumero(numero);
    if (!v) return false;
    return (cmd == msg::DAQUI ? Daqui(*v, texto, agora) : Timer(*v, texto, agora)) > 0;
  }
  // From here on the first argument is an id.
  auto [idTexto, arg] = PrimeiraPalavra(resto);
  auto id = LerId(idTexto);
  if (!id) return false;
  if (cmd == msg::OK) return arg.empty() && Ok(*id, agora);
  if (cmd == msg::SONECA) {
    auto m = LerNumero(arg);
    return m && Soneca(*id, *m, agora);
  }
  TLembrete* l = Achar(*id);
  if (!l) return false;
  if (cmd == msg::APAGAR && arg.empty()) {
    // Must come before the erase, which leaves `l` pointing at another item or past the end. The
    // lambda compares with the local id for the same reason.
    PararDeTocar(*l);
    std::erase_if(FItens, [&](const TLembrete& x) { return x.id == *id; });
    return true;
  }
  if (cmd == msg::ATIVAR && !l->EhTimer() && (arg == "0" || arg == "1")) {
    // Set before Agendar, since ProximoToque answers 0 for an inactive reminder.
    l->ativo = arg == "1";
    PararDeTocar(*l);
    if (l->ativo)
      Agendar(*l, agora);
    else
      l->proximo = 0;
    return true;
  }
  if (!l->EhTimer() || !arg.empty()) return false;
  if (cmd == msg::PAUSAR) {
    if (l->estado != "rodando") return false;
    l->estado = "pausado";
    // Freezes the time left, because `fim` is a fixed moment that goes on approaching during a
    // pause.
    l->resta = std::max(0.0, l->fim - agora);
    return true;
  }
  if (cmd == msg::CONTINUAR) {
    if (l->estado == "rodando") return false;
    PararDeTocar(*l);
    // A timer that ran out has nothing left, so continuing it starts the full duration again.
    if (l->resta <= 0) l->resta = l->duracao;
    l->estado = "rodando";
    l->fim = agora + l->resta;
    return true;
  }
  if (cmd == msg::ZERAR || cmd == msg::REINICIAR) {
    PararDeTocar(*l);
    l->resta = l->duracao;
    l->estado = cmd == msg::ZERAR ? "parado" : "rodando";
    // Harmless for ZERAR, since `fim` is read only while the state is "rodando".
    l->fim = agora + l->duracao;
    return true;
  }
  return false;
}

std::vector<int> TLembretes::Avancar(double agora) {
  std::vector<int> comecaram;
  for (auto& l : FItens) {
    // Skipping ringing items keeps an id from entering FTocando twice, as a reminder's `proximo`
    // stays in the past until it is answered.
    if (l.tocando) continue;
    bool toca = false;
    if (l.EhTimer()) {
      if (l.estado == "rodando") {
        l.resta = std::max(0.0, l.fim - agora);
        if (l.resta <= 0) {
          l.estado = "parado";
          toca = true;
        }
      }
    } else {
      // A moment passed between two calls still rings, late but once.
      toca = l.ativo && l.proximo > 0 && l.proximo <= agora;
    }
    if (toca) {
      l.tocando = true;
      FTocando.push_back(l.id);
      comecaram.push_back(l.id);
    }
  }
  return comecaram;
}

bool TLembretes::Vivo() const {
  // Reminders have an empty `estado`, so one merely waiting for its hour does not count.
  return !FTocando.empty() ||
         std::any_of(FItens.begin(), FItens.end(), [](const TLembrete& l) { return l.estado == "rodando"; });
}

nlohmann::ordered_json TLembretes::Documento(double agora) const {
  using J = nlohmann::ordered_json;
  J itens = J::array();
  for (const auto& l : FItens) {
    J o = {{"id", l.id}, {"tipo", l.tipo}, {"texto", l.texto}};
    if (l.EhTimer()) {
      // Worked out from `fim` here, so the value is right for `agora` even if Avancar has not just
      // run.
      double resta = l.estado == "rodando" ? std::max(0.0, l.fim - agora) : l.resta;
      o["estado"] = l.estado;
      o["tocando"] = l.tocando;
      o["resta"] = std::round(resta * 10) / 10;
      o["duracao"] = l.duracao;
    } else {
      o["hora"] = l.hora;
      o["repetir"] = l.repetir;
      o["data"] = l.data;
      o["ativo"] = l.ativo;
      o["tocando"] = l.tocando;
      o["semana"] = l.semana;
      o["mes"] = l.mes;
      o["proximo"] = l.proximo;
    }
    itens.push_back(std::move(o));
  }
  return J{{"agora", std::floor(agora)}, {"itens", std::move(itens)}, {"tocando", FTocando}};
}

}  // namespace zelu::pet

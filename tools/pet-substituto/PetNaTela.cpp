/*
 * Chooses the picture of a desktop pet from her body's movement, a timed pose, the current action
 * and the clock. Avancar expires the pose, decides whether she is free to stroll, moves the body
 * and stores the resulting picture. ProximaMudanca then tells the caller how long it can wait
 * before the next Avancar, so its rules must mirror those of Avancar and Calcular.
 */
#include "PetNaTela.h"

#include <cmath>
#include <limits>

namespace zelu::pet {
namespace {

constexpr double kPassos = 8;     // leg steps per second
constexpr double kRespira = 1.5;  // "Zzz" steps per second
constexpr double kMordidas = 3;   // bites and sips per second
constexpr double kPiscaCada = 4;  // a blink every few seconds when still
constexpr double kPiscaDura = 0.15;
constexpr double kUmQuadro = 1.0 / 30;

// Index of the animation step at `agora` for steps of `porSegundo`, and
// seconds until the next one.
int Fase(double agora, double porSegundo, int fases) { return int(std::fmod(std::floor(agora * porSegundo), fases)); }
// At 1.05 s with 8 steps per second the current step is 8; step 9 starts at 1.125, so 0.075 s
// remain.
double AteProxima(double agora, double porSegundo) {
  double n = std::floor(agora * porSegundo) + 1;
  return n / porSegundo - agora;
}

}  // namespace

std::optional<TPostura> PosturaDaPose(std::string_view pose) {
  struct {
    std::string_view nome;
    TPostura postura;
  } constexpr kPoses[] = {
      {"Pose_V", TPostura::PoseV},
      {"Pose_V_Um", TPostura::PoseVUm},
      {"Pose_V_Olhos", TPostura::PoseVOlhos},
      {"Pose_Piscadela", TPostura::Piscadela},
      {"Pose_X", TPostura::PoseX},
      {"Pose_Bailarina", TPostura::Bailarina},
      {"Pose_Descanso", TPostura::Descanso},
      {"Tossir", TPostura::Tossir},
  };
  for (const auto& p : kPoses)
    if (p.nome == pose) return p.postura;
  return std::nullopt;
}

std::optional<TPostura> PosturaDaAcao(std::string_view acao) {
  if (acao == "dormir") return TPostura::Dormindo;
  if (acao == "comer") return TPostura::Comendo;
  if (acao == "beber" || acao == "remedio") return TPostura::Bebendo;
  if (acao == "sentar" || acao == "estudar" || acao == "trabalhar" || acao == "jogar" || acao == "relaxar")
    return TPostura::Sentada;
  return std::nullopt;
}

TPetNaTela::TPetNaTela(uint32_t semente, TCorpo::TMedidas medidas) : FCorpo(medidas), FSemente(semente) {}

// A linear congruential generator that relies on unsigned wraparound; the same seed repeats the
// same strolls. The low bits are dropped because they vary least. `faixa` must not be 0.
uint32_t TPetNaTela::Sorteio(uint32_t faixa) {
  FSemente = FSemente * 1664525u + 1013904223u;
  return (FSemente >> 8) % faixa;
}

void TPetNaTela::Pose(std::string_view nome, double agora) {
  auto p = PosturaDaPose(nome);
  if (!p) return;
  FPose = p;
  FPoseAte = agora + kDuracaoPose;
}

void TPetNaTela::Passeio(bool andar, double agora, double segundos) {
  FPasseando = andar;
  FPasseioAte = agora + segundos;
}

// Alternates between walking for 4 to 12 s and standing for 3 to 8 s, drawing a direction at the
// start of each walk.
void TPetNaTela::Passear(double agora) {
  if (agora < FPasseioAte) return;
  FPasseando = !FPasseando;
  if (FPasseando) {
    FRumo = Sorteio(2) ? 1 : -1;
    FPasseioAte = agora + 4 + Sorteio(9);
  } else {
    FPasseioAte = agora + 3 + Sorteio(6);
  }
}

void TPetNaTela::Avancar(double agora) {
  // The first call has no earlier moment to measure from, so no time passes in it.
  double dt = FComecou ? std::min(agora - FAgora, 0.25) : 0;  // a stalled loop is not lived through
  FComecou = true;
  FAgora = agora;
  if (FPose && agora >= FPoseAte) FPose.reset();
  // An action without a posture of its own still keeps her from strolling. The stroll's deadline
  // is not pushed back meanwhile, so it may already be over when she is free.
  bool ocupada = FPose || PosturaDaAcao(FAcao) || !FAcao.empty();
  if (ocupada) {
    FCorpo.Andar(0);
  } else {
    Passear(agora);
    FCorpo.Andar(FPasseando ? FRumo : 0);
  }
  FCorpo.Avancar(dt);
  // Without this, the next Andar would send her back towards the end she has just left.
  if (!ocupada && FPasseando) FRumo = FCorpo.Direcao();  // she turned at an end
  FQuadro = Calcular(agora);
}

// Movement outranks the pose, and the pose outranks the action: asleep but falling, she is shown
// falling.
TQuadro TPetNaTela::Calcular(double agora) const {
  TQuadro q;
  q.direcao = FCorpo.Direcao();
  switch (FCorpo.Movimento()) {
    case TMovimento::Caindo: q.postura = TPostura::Caindo; return q;
    case TMovimento::Segurada: q.postura = TPostura::Segurada; return q;
    case TMovimento::Andando:
      q.postura = TPostura::Andando;
      q.fase = Fase(agora, kPassos, 4);
      return q;
    case TMovimento::Parada: break;
  }
  if (FPose) {
    q.postura = *FPose;
  } else if (auto p = PosturaDaAcao(FAcao)) {
    q.postura = *p;
    if (*p == TPostura::Dormindo) q.fase = Fase(agora, kRespira, 3);
    if (*p == TPostura::Comendo || *p == TPostura::Bebendo) q.fase = Fase(agora, kMordidas, 2);
  } else {
    q.postura = TPostura::EmPe;
    q.fase = std::fmod(agora, kPiscaCada) < kPiscaDura ? 1 : 0;  // eyes shut for a blink
  }
  return q;
}

// Takes the nearest of the pose's end, the stroll's end and the next animation step. A moving body
// needs a new frame every 1/30 s.
double TPetNaTela::ProximaMudanca() const {
  const double infinito = std::numeric_limits<double>::infinity();
  TMovimento m = FCorpo.Movimento();
  if (m == TMovimento::Segurada) return infinito;
  if (m == TMovimento::Caindo || m == TMovimento::Andando) return kUmQuadro;
  double t = infinito;
  if (FPose) t = std::min(t, FPoseAte - FAgora);
  bool ocupada = FPose || PosturaDaAcao(FAcao) || !FAcao.empty();
  if (!ocupada) t = std::min(t, FPasseioAte - FAgora);
  switch (FQuadro.postura) {
    case TPostura::Dormindo: t = std::min(t, AteProxima(FAgora, kRespira)); break;
    case TPostura::Comendo:
    case TPostura::Bebendo: t = std::min(t, AteProxima(FAgora, kMordidas)); break;
    case TPostura::EmPe: {
      double dentro = std::fmod(FAgora, kPiscaCada);
      // Time until the eyes open or shut: 0.05 s into the cycle gives 0.1 s, and 1 s into it gives
      // 3 s.
      t = std::min(t, dentro < kPiscaDura ? kPiscaDura - dentro : kPiscaCada - dentro);
      break;
    }
    default: break;
  }
  // A deadline may already have passed, for instance when an action was cleared after the last
  // Avancar, so the wait is never negative.
  return std::max(t, 0.0);
}

}  // namespace zelu::pet

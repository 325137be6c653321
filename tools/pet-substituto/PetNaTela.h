#pragma once

#include "Corpo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelu::pet {

// What her picture shows.
enum class TPostura {
  EmPe,
  Andando,
  Caindo,
  Segurada,
  Sentada,
  Dormindo,
  Comendo,
  Bebendo,
  // The poses the chat asks for with "POSE".
  PoseV,
  PoseVUm,
  PoseVOlhos,
  Piscadela,
  PoseX,
  Bailarina,
  Descanso,
  Tossir
};

// One picture of her: the posture, the way she faces and the step of its
// little animation (legs, the "Zzz", a blink, a bite).
struct TQuadro {
  TPostura postura = TPostura::EmPe;
  int direcao = 1;
  int fase = 0;
  bool operator==(const TQuadro&) const = default;
};

std::optional<TPostura> PosturaDaPose(std::string_view pose);
// What she looks like doing an action of the queue; nullopt: nothing of its
// own (she just stands while it runs).
std::optional<TPostura> PosturaDaAcao(std::string_view acao);

// Her on the desktop: the body that walks and falls, what she is doing (the
// queue's current action, a pose from the chat) and, when free, her strolls:
// a few seconds still, a few seconds walking one way or the other.
class TPetNaTela {
 public:
  static constexpr double kDuracaoPose = 4;  // seconds a pose is held

  explicit TPetNaTela(uint32_t semente, TCorpo::TMedidas medidas = {});

  TCorpo& Corpo() { return FCorpo; }
  const TCorpo& Corpo() const { return FCorpo; }

  // The action running in the queue now ("" for none).
  void Acao(std::string acao) { FAcao = std::move(acao); }
  // A pose struck now (an unknown name is ignored).
  void Pose(std::string_view nome, double agora);
  // Walks (or stays still) for a while when nothing else keeps her busy.
  void Passeio(bool andar, double agora, double segundos);
  // Time is `agora` (seconds, any steady origin): she moves and the picture follows.
  void Avancar(double agora);

  TQuadro Quadro() const { return FQuadro; }
  // Seconds after the last Avancar until the picture or her place changes by
  // itself; infinity when nothing will until something happens to her.
  double ProximaMudanca() const;

 private:
  uint32_t Sorteio(uint32_t faixa);
  void Passear(double agora);
  TQuadro Calcular(double agora) const;

  TCorpo FCorpo;
  uint32_t FSemente;
  std::string FAcao;
  std::optional<TPostura> FPose;
  double FPoseAte = 0;
  double FAgora = 0;
  bool FComecou = false;
  // The stroll: walking (or still) until FPasseioAte.
  bool FPasseando = false;
  int FRumo = 1;
  double FPasseioAte = 0;
  TQuadro FQuadro;
};

}  // namespace zelu::pet

// Her pictures: every posture drawn, each one clearly its own.

#include "DesenhoPet.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>
#include <vector>

namespace zelu::pet {
namespace {

QImage Desenho(const TQuadro& q) {
  QImage img(kLadoDesenho, kLadoDesenho, QImage::Format_ARGB32_Premultiplied);
  // QImage does not clear its memory, so without this the comparison would count leftover pixels.
  img.fill(Qt::transparent);
  QPainter p(&img);
  DesenharPet(p, q);
  return img;
}

// Pixels whose colour or cover differs clearly between two pictures.
int Diferentes(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // Sums the differences of the four channels, 0 to 1020. The limit of 96 lets slight shading
      // pass: 24 in each channel gives 96 and does not count, 25 gives 100 and does.
      int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
              std::abs(qAlpha(p) - qAlpha(q));
      n += d > 96;
    }
  return n;
}

struct TCaso {
  const char* nome;
  TQuadro quadro;
};

// Only the postures listed here are compared, so a new one needs an entry. The list is built once,
// and its order is also that of the pictures in the test below, which finds names by index.
const std::vector<TCaso>& Casos() {
  static const std::vector<TCaso> c = {
      {"em_pe", {TPostura::EmPe, 1, 0}},
      {"andando_direita", {TPostura::Andando, 1, 0}},
      {"andando_esquerda", {TPostura::Andando, -1, 0}},
      {"caindo", {TPostura::Caindo, 1, 0}},
      {"segurada", {TPostura::Segurada, 1, 0}},
      {"sentada", {TPostura::Sentada, 1, 0}},
      {"dormindo", {TPostura::Dormindo, 1, 2}},
      {"comendo", {TPostura::Comendo, 1, 0}},
      {"bebendo", {TPostura::Bebendo, 1, 0}},
      {"pose_v", {TPostura::PoseV, 1, 0}},
      {"pose_v_um", {TPostura::PoseVUm, 1, 0}},
      {"pose_v_olhos", {TPostura::PoseVOlhos, 1, 0}},
      {"piscadela", {TPostura::Piscadela, 1, 0}},
      {"pose_x", {TPostura::PoseX, 1, 0}},
      {"bailarina", {TPostura::Bailarina, 1, 0}},
      {"descanso", {TPostura::Descanso, 1, 0}},
      {"tossir", {TPostura::Tossir, 1, 0}},
  };
  return c;
}

TEST(Desenho, CadaPosturaEhVisivelmenteDiferente) {
  std::vector<QImage> imagens;
  const char* pasta = std::getenv("ZELU_DESENHOS");  // to look at them
  for (const auto& c : Casos()) {
    imagens.push_back(Desenho(c.quadro));
    if (pasta) imagens.back().save(QString("%1/%2.png").arg(pasta, c.nome));
  }
  // Takes each pair once: 17 cases give 17 x 16 / 2 = 136 comparisons, walking right against
  // walking left among them.
  for (size_t i = 0; i < imagens.size(); ++i)
    for (size_t j = i + 1; j < imagens.size(); ++j)
      EXPECT_GT(Diferentes(imagens[i], imagens[j]), 40) << Casos()[i].nome << " vs " << Casos()[j].nome;
}

// Her feet touch the bottom of the square, in the middle, and she is about
// 96 pixels tall standing.
TEST(Desenho, PesNoFundoEAlturaDeUns96) {
  QImage img = Desenho({TPostura::EmPe, 1, 0});
  // Rows are scanned downwards, so the first hit sets topo and the last one fundo. With no solid
  // pixel in the bottom row, esquerda and direita keep these start values and the checks at the
  // end fail.
  int topo = -1, fundo = -1, esquerda = kLadoDesenho, direita = -1;
  for (int y = 0; y < kLadoDesenho; ++y)
    for (int x = 0; x < kLadoDesenho; ++x)
      if (qAlpha(img.pixel(x, y)) > 128) {
        if (topo < 0) topo = y;
        fundo = y;
        if (y == kLadoDesenho - 1) esquerda = std::min(esquerda, x), direita = std::max(direita, x);
      }
  EXPECT_EQ(fundo, kLadoDesenho - 1);
  // Both end rows belong to her, hence + 1; the height may lie from 88 to 104.
  EXPECT_NEAR(fundo - topo + 1, 96, 8);
  EXPECT_LT(esquerda, kLadoDesenho / 2);
  EXPECT_GT(direita, kLadoDesenho / 2);
}

TEST(Desenho, AndarTemPassosDiferentes) {
  // Posture and direction are the same in both, so just the third value, the step, makes the
  // difference.
  QImage a = Desenho({TPostura::Andando, 1, 0}), b = Desenho({TPostura::Andando, 1, 2});
  EXPECT_GT(Diferentes(a, b), 20);
  QImage z1 = Desenho({TPostura::Dormindo, 1, 0}), z3 = Desenho({TPostura::Dormindo, 1, 2});
  EXPECT_GT(Diferentes(z1, z3), 40) << "the Zzz grows";
}

}  // namespace
}  // namespace zelu::pet

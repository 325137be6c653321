/*
 * Renders the shop window to a picture file from a state document that a substitute pet makes in
 * process; the window's subclass collects outgoing messages in a list instead of sending them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "PetSubstituto.h"
#include "views/loja/TCartaoLoja.h"
#include "views/loja/TLojaView.h"

using namespace zelu;

namespace {

class TLojaTeste : public TLojaView {
 public:
  using TLojaView::FLinhas;
  std::vector<std::string> enviados;
  void Enviar(const std::string& m) override { enviados.push_back(m); }
};

std::string EstadoDoPet() {
  pet::TPetSubstituto p({0, 0});
  return p.DocumentoEstado();
}

}  // namespace

TEST(LojaView, Captura) {
  TLojaTeste v;
  v.resize(650, 740);
  v.ReceberEstado(EstadoDoPet());
  v.show();
  v.grab().save("/tmp/loja_teste.png");
}

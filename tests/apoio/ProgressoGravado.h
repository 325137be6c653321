/*
 * Records what a long operation reports through IZeluProgresso, so that a test can run it and
 * afterwards look for a title or detail, or read the reports in order.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/contas/IZeluProgresso.h"

namespace zelu::teste {

struct TRelato {
  std::string titulo, detalhe;
  int64_t total, posicao;
};

// Keeps every progress report of a long operation, in order.
class TProgressoGravado final : public IZeluProgresso {
 public:
  void Informar(const std::string& t, const std::string& d, int64_t total, int64_t pos) override {
    relatos.push_back({t, d, total, pos});
  }
  // Compares the whole title, not a part; without reports it is false.
  bool TemTitulo(const std::string& t) const {
    return std::any_of(relatos.begin(), relatos.end(), [&](const TRelato& r) { return r.titulo == t; });
  }
  bool TemDetalhe(const std::string& d) const {
    return std::any_of(relatos.begin(), relatos.end(), [&](const TRelato& r) { return r.detalhe == d; });
  }
  std::vector<TRelato> relatos;
};

}  // namespace zelu::teste

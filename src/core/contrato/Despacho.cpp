/*
 * Keeps handlers in registration order and gives each message to the first entry that matches, so
 * where two texts overlap the one registered earlier wins.
 */
#include "core/contrato/Despacho.h"

namespace zelu {

void TDespacho::AoPrefixo(std::string prefixo, TTratador tratador) {
  FEntradas.push_back({TTipo::Prefixo, std::move(prefixo), std::move(tratador)});
}

void TDespacho::AoInteiro(std::string palavra, TTratador tratador) {
  FEntradas.push_back({TTipo::Inteiro, std::move(palavra), std::move(tratador)});
}

void TDespacho::AoComeco(std::string palavra, TTratador tratador) {
  FEntradas.push_back({TTipo::Comeco, std::move(palavra), std::move(tratador)});
}

bool TDespacho::Despachar(std::string_view m) const {
  for (const auto& e : FEntradas) {
    switch (e.tipo) {
      case TTipo::Prefixo:
        if (m.size() >= e.texto.size() && m.compare(0, e.texto.size(), e.texto) == 0) {
          // The argument is a view into the caller's message, not a copy; a handler that keeps it
          // past the call must copy it.
          e.tratador(m.substr(e.texto.size()));
          return true;
        }
        break;
      case TTipo::Inteiro:
        if (m == e.texto) {
          e.tratador({});
          return true;
        }
        break;
      case TTipo::Comeco:
        // "MOSTRAR x" passes "x"; "MOSTRAR" alone passes an empty view, since substr(8) on 7
        // characters would throw.
        if (m.size() >= e.texto.size() && m.compare(0, e.texto.size(), e.texto) == 0) {
          // The argument starts after one more character (the blank).
          e.tratador(m.size() > e.texto.size() + 1 ? m.substr(e.texto.size() + 1) : std::string_view{});
          return true;
        }
        break;
    }
  }
  return false;
}

}  // namespace zelu

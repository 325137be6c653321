#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelu {

// Dispatch of one received message by its beginning, bytes compared exactly.
class TDespacho {
 public:
  using TTratador = std::function<void(std::string_view argumento)>;
  // Prefix including its trailing blank ("ESTADO "): the argument is the rest.
  void AoPrefixo(std::string prefixo, TTratador tratador);
  // The whole message must equal the word ("MOSTRAR"); the argument is empty.
  void AoInteiro(std::string palavra, TTratador tratador);
  // The first characters must equal the word (the shop's "MOSTRAR"); the
  // argument is what follows after one more character (may be empty).
  void AoComeco(std::string palavra, TTratador tratador);
  // Calls the first matching handler; false when nothing matched (dropped).
  bool Despachar(std::string_view mensagem) const;

 private:
  enum class TTipo { Prefixo, Inteiro, Comeco };
  struct TEntrada {
    TTipo tipo;
    std::string texto;
    TTratador tratador;
  };
  std::vector<TEntrada> FEntradas;
};

}  // namespace zelu

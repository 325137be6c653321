#pragma once

// The chat window's model: the entries it shows, their layout, and every text
// rule the window shows. No widgets here: the window measures text for the
// layout and paints what the model laid out.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Retangulo.h"
#include "core/base/Tipos.h"

namespace zelu {

// One chat entry: the user's phrase, the pet's answer (dePet) or a centred
// note about what was sent to the pet (ehNota).
struct TEntradaChat {
  bool dePet = false;
  bool ehNota = false;
  std::string texto;
  TRetangulo retangulo;
};

struct TTamanhoTexto {
  int32_t largura = 0, altura = 0;
};

// Measures `texto` word-wrapped (edit-control breaking: a word wider than the
// box breaks inside it) in a box `largura` wide; notes use the note font and
// are centred.
using TMedidorTexto = std::function<TTamanhoTexto(const std::string& texto, int32_t largura, bool nota)>;

class TModeloConversa {
 public:
  const std::vector<TEntradaChat>& Mensagens() const { return FMensagens; }
  int32_t LarguraFeita() const { return FLarguraFeita; }
  int32_t Altura() const { return FAltura; }

  // Appends the entry; the caller lays out again.
  void AdicionarMensagem(bool dePet, bool ehNota, std::string texto);
  void Limpar() {
    FMensagens.clear();
    FMedidas.clear();
  }

  // Lays every entry out for a paint box `largura` wide. Below 50 pixels the
  // old layout stays (false). Otherwise true; Altura() is the paint box height.
  bool Diagramar(int32_t largura, const TMedidorTexto& medir);

  // Width of the text inside a bubble for a paint box that wide.
  static int32_t LarguraDoBalao(int32_t largura);

 private:
  // Entries never change once added: each keeps its last measure, so adding
  // a message to a long conversation measures only the new one.
  struct TMedida {
    int32_t caixa = -1;
    TTamanhoTexto tamanho;
  };
  std::vector<TEntradaChat> FMensagens;
  std::vector<TMedida> FMedidas;
  int32_t FLarguraFeita = 0;
  int32_t FAltura = 0;
};

// ---- Texts the window shows ----

// The greeting, with the user's name when known.
std::string Saudacao(const std::string& usuario);
// The window caption.
std::string TituloConversa(const std::string& nomeDoPet);
// "faz: " note text for an action and its detail.
std::string DescreverAcao(const std::string& acao, const std::string& item);
// The windows among blank-separated names, in a fixed order, joined by ", ".
std::string DescreverJanelas(std::string_view nomes);
// "anotado na fila" for one, "<n> anotados na fila" for more, empty for none.
std::string NotaFila(size_t quantos);

inline constexpr const char* kStatusInicial = "Peça e ela faz";
inline constexpr const char* kStatusAcordando = "Acordando...";
inline constexpr const char* kStatusPronta = "Pronta";
inline constexpr const char* kStatusAprendendo = "Aprendendo...";
inline constexpr const char* kStatusAprendeu = "Aprendeu!";

}  // namespace zelu

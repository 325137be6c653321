#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/contas/Moeda.h"

namespace zelu {

// The edit rules both bills windows share, without widgets: the mode, what
// is enabled in each, what each function key does, the checks of a save
// with their messages and the clean-up of the fields.

enum class TModoEdicao { Navegando = 0, Incluindo = 1, Alterando = 2, Excluindo = 3 };
enum class TJanelaContas { Lista, Detalhes };
enum class TTeclaContas { F1, F2, F3, F4, F5, F6, Escape };
enum class TAcaoContas { Nenhuma, Novo, Editar, Salvar, Cancelar, Excluir, Imprimir, Fechar };
enum class TCampoContas { Descricao, Valor };

// A refused save: the box's title and text, and the field to mark and focus.
struct TAvisoContas {
  std::string titulo;
  std::string texto;
  TCampoContas campo;
};

// What is enabled; filtros, detalhar, imprimir and repetir exist only in the
// list window.
struct THabilitacao {
  bool grade, filtros, novo, salvar, cancelar, campos, editar, excluir, detalhar, imprimir, repetir;
};

// An amount field read for a save.
struct TValorCampo {
  TMoeda valor;
  std::optional<TAvisoContas> aviso;
};

class TEdicaoContas {
 public:
  explicit TEdicaoContas(TJanelaContas janela) : FJanela(janela) {}

  TModoEdicao Modo() const { return FModo; }
  bool Editando() const { return FModo == TModoEdicao::Incluindo || FModo == TModoEdicao::Alterando; }
  bool Navegando() const { return FModo == TModoEdicao::Navegando; }
  int Quantidade() const { return FQuantidade; }
  void DefinirQuantidade(int n) { FQuantidade = n; }

  void Novo() { FModo = TModoEdicao::Incluindo; }
  void Editar() { FModo = TModoEdicao::Alterando; }
  void Excluir() { FModo = TModoEdicao::Excluindo; }
  void Navegar() { FModo = TModoEdicao::Navegando; }

  THabilitacao Habilitacao() const;
  // The key's action in the current mode; Nenhuma when its button is off.
  // F4 and Escape cancel an edit and close the window while browsing.
  TAcaoContas AcaoDaTecla(TTeclaContas tecla) const;

  // The checks of Salvar, in order; the first that fails, or nothing.
  std::optional<TAvisoContas> ValidarDescricao(std::string_view descricao) const;
  TValorCampo LerValor(std::string_view texto) const;

  // The fields' clean-up on leaving them.
  static std::string LimparDescricao(std::string_view texto);
  // The amount reformatted ("1.234,5" -> "1234,50"); nullopt when it is not
  // one the ledger takes, and the text stays as typed.
  static std::optional<std::string> LimparValor(std::string_view texto);

 private:
  std::string Titulo(const char* metodo, const char* linha) const;

  TJanelaContas FJanela;
  TModoEdicao FModo = TModoEdicao::Navegando;
  int FQuantidade = 0;
};

}  // namespace zelu

#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

#include "contas/db/IContaPagar.h"
#include "contas/db/IContaPagarModel.h"
#include "contas/relatorio/TRelatorio.h"
#include "core/contas/EdicaoContas.h"
#include "core/contas/Moeda.h"

class QAbstractItemModel;
class QDateEdit;
class QFrame;
class QGroupBox;
class QBoxLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace zelu {

class TBotao;
class TListaImagens;

// What both bills windows share: the record and model factories, dates and
// amounts, how their controls are made, and the report's zebra rows.

PContaPagar NovaContaPagar();
IContaPagarModel& ContaPagarModel();  // the shared model, made on first use

QDate Hoje();
std::chrono::year_month_day ParaData(const QDate& data);
QDate DeData(std::chrono::year_month_day data);

double EmReais(TMoeda valor);
// An amount typed the Brazilian way ("1234,50", "1.234,5", "-3"); nullopt
// when the text is not a number.
std::optional<TMoeda> LerMoeda(const QString& texto);
TMoeda ValorDoCampo(const QString& texto);  // 0 when not a number

QGroupBox* NovoGrupo(QWidget* pai, const QString& nome, const QString& titulo);
QDateEdit* NovaData(QWidget* pai, const QString& nome);
QLineEdit* NovoCampo(QWidget* pai, const QString& nome);
// A field of an edit strip: its label above it, `largura` wide, added to the
// strip's row; returns the label.
QLabel* NovaColuna(QHBoxLayout* linha, QWidget* pai, const QString& nome, const QString& texto, QWidget* campo,
                   int largura);
QTableView* NovaGrade(QWidget* pai, QAbstractItemModel* modelo);
// The 24 x 24 glyphs of the buttons, one list per window.
TListaImagens* NovasImagens(QWidget* pai);
TBotao* NovoBotao(QWidget* pai, TListaImagens* imagens, const QString& nome, const QString& legenda,
                  const QString& dica, const QString& aguarde, const QString& icone, int largura = 120);

// The totals: bold, 24 pixels (after the common look).
void AjustarDestaques(QLabel* total, QLabel* selecionado);
void CorPadrao(QLineEdit* campo);
void CorDeErro(QLineEdit* campo);  // light red, for a refused field

// The edit fields of both windows: filled for an edit (colours back to
// normal), emptied, cleaned up on leaving them (an amount the ledger does not
// take stays as typed, marked light red), and a refused save shown with its
// field marked and focused.
void PrepararCampos(QLineEdit* descr, QLineEdit* valor, const QString& texto, TMoeda quantia);
void EsvaziarCampos(QLineEdit* descr, QLineEdit* valor);
void LimparCampoDescricao(QLineEdit* descr);
void LimparCampoValor(QLineEdit* valor);
void AvisarCampo(const TAvisoContas& aviso, QLineEdit* descr, QLineEdit* valor, QWidget* pai);
// The function keys and Escape; nullopt for any other key.
std::optional<TTeclaContas> TeclaContas(int tecla);
// The buttons a function key clicks (imprimir may be missing).
struct TBotoesEdicao {
  TBotao *novo, *editar, *salvar, *cancelar, *excluir, *imprimir;
};
// The Novo, Editar, Salvar, Cancelar and Excluir buttons of a bills window
// in a new panel "PanelBtn" (added to `raiz`), `largura` wide each, wired to
// the handlers; `linha` gets the panel's row for any further buttons.
struct TAcoesEdicao {
  std::function<void()> novo, editar, salvar, cancelar, excluir;
};
// The buttons go to `destino` (its imprimir stays as it was).
void NovosBotoesDeEdicao(QWidget* janela, QBoxLayout* raiz, TListaImagens* imagens, int largura,
                         const TAcoesEdicao& acoes, QFrame*& painel, QHBoxLayout*& linha,
                         const std::array<TBotao**, 5>& destino);
// The edit strip "PanelCampos" (added to `raiz`) with its description and
// amount fields; the caller adds the dates after them.
QHBoxLayout* NovaFaixaDeCampos(QWidget* janela, QBoxLayout* raiz, QFrame*& painel, QLineEdit*& descr,
                               QLineEdit*& valor);
// The grid's current row, or the first when none is current; -1 when empty.
int LinhaAtualDaGrade(const QTableView* grade);
// Clicks the button of the key's action in the current mode (Fechar is the
// disabled Cancelar's click); true when the key is one of the function keys.
bool ClicarPelaTecla(int tecla, const TEdicaoContas& edicao, const TBotoesEdicao& botoes);
// What the mode enables, on the grid, the edit buttons (imprimir too when
// given) and the fields.
void Habilitar(const THabilitacao& h, QTableView* grade, const TBotoesEdicao& botoes,
               std::initializer_list<QWidget*> campos);
// The checks of Salvar on the two fields; false after the message, with the
// field marked and focused.
bool ConferirCampos(const TEdicaoContas& edicao, QLineEdit* descr, QLineEdit* valor, QWidget* pai, TMoeda& lido);
// "R$ " and a total, in a font that fits the label's width (the bold 24
// pixels when it fits); a sum too large to add up says so.
void MostrarTotal(QLabel* rotulo, const std::optional<TMoeda>& total);
// The label's font at `tamanho` pixels, or smaller until its text fits.
void CaberNaLargura(QLabel* rotulo, int largura, int tamanho);
// A grid column as wide as its widest text (title included), at least
// `minima` pixels.
int LarguraParaTextos(QTableView* grade, int coluna, int minima);

// Enter moves on from these.
bool EhCampoDeEntrada(QWidget* w);
// Key filter of an amount field; true when the key was swallowed or replaced.
bool FiltrarTeclaDeValor(QLineEdit* campo, QKeyEvent* e);
void SelecionarLinha(QTableView* grade, int linha);

// A model error, shown as the toolkit shows an exception: the application's
// title as caption and the error's text.
void MostrarErroDoModelo(const std::exception& e, QWidget* pai);

// Alternating row shading of the printed list: white first, then light grey.
TRelatorio::TAntesDeDesenhar GanchoZebra(bool& zebra);

}  // namespace zelu

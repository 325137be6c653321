#pragma once

#include <QColor>
#include <QDate>
#include <QString>

#include "contas/Descompactar.h"
#include "core/contas/Configuracao.h"
#include "core/contas/IZeluProgresso.h"

class QComboBox;
class QStyleOptionViewItem;
class QWidget;

namespace zelu {

// What the bills windows, the bills database and the download and update
// tools share. Stateless; everyone uses the one instance from Zelu().
// Failures are thrown as std::runtime_error (or a subclass) whose what() is
// the UTF-8 text to show.
class TZelu {
 public:
  // Boxes with the captions "Aviso:", "Erro:" and "Confirmação:"; titulo is
  // the main instruction, texto the content. Confirmar defaults to No.
  void Aviso(const QString& titulo, const QString& texto, QWidget* pai = nullptr) const;
  void Erro(const QString& titulo, const QString& texto, QWidget* pai = nullptr) const;
  bool Confirmar(const QString& titulo, const QString& texto, QWidget* pai = nullptr) const;

  QString SeTexto(bool condicao, const QString& a, const QString& b) const { return condicao ? a : b; }
  QString PadronizarTexto(const QString& texto, bool maiusculas, int tamanho) const;
  double Arredondar(double valor, int casas) const;
  QString FormatarValor(int casas, bool milhar, double valor) const;
  QString FormatarValorTexto(const QString& texto, int casas, bool milhar) const;
  QChar FiltrarTeclaValor(QChar tecla) const;
  QDate PrimeiroDiaDoMes(const QDate& data) const;
  QDate UltimoDiaDoMes(const QDate& data) const;

  // Row colours of the bills grids, for an item delegate's paint: an invalid
  // corFundo leaves the grid's own colours.
  void CorLinhaGrade(QStyleOptionViewItem& opcao, const QColor& corFundo, const QColor& corFonte) const;

  // SHA-1 of the file in 40 lower-case hex digits, read in 64 KiB blocks.
  QString ExtraiSha1(const QString& caminho) const;

  // Extracts every entry of the archive into destino, reporting to progresso
  // (may be empty) with total 100 and a whole percentage. An archive with an
  // entry that is absolute or would land outside destino (also through its
  // own symbolic links, however chained), or that is larger than the limits,
  // is refused before anything is written. The archive is unpacked into a
  // private folder inside destino and moved into place only when all of it
  // came out; a failure leaves nothing of it behind.
  void Descompactar(const QString& zip, const QString& destino, const TProgresso& progresso) const;
  void Descompactar(const QString& zip, const QString& destino, const TProgresso& progresso,
                    const TLimitesZip& limites) const;

  // Writes the embedded resource named after the file (no folder, no
  // extension) to caminho, unless the file exists already.
  void ExtrairResource(const QString& caminho) const;

  // The common look and keys of the bills windows; call once the form's
  // children exist. teclasProprias: the form handles Enter and Escape itself.
  void AjustarTela(QWidget* form, bool teclasProprias = false) const;

  // Selects the first item whose upper-case text starts with the upper-case
  // texto; nothing changes when none does.
  void SelecionarItem(QComboBox* combo, const QString& texto) const;

  QString Decodificar(const QString& texto) const;

  // servidor.ini in the data folder with the environment's overrides.
  TConfiguracao Configuracao() const;

  // The bills data folder; the bills start-up sets it before anything else,
  // tests point it at a temporary folder. Defaults to Vopel/Contas.
  static QString PastaContas();
  static void DefinirPastaContas(const QString& pasta);
};

TZelu& Zelu();

}  // namespace zelu

#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zelu {

enum class TIconeCaixa { Informacao, Aviso, Erro, Pergunta };

// Message boxes. Tests install an answer hook so no dialog ever blocks them;
// the hook receives the icon, caption and text and returns the button:
// true = OK/Yes, false = No/Cancel.
using TGanchoCaixa = std::function<bool(TIconeCaixa, const QString& titulo, const QString& texto)>;
void DefinirGanchoCaixa(TGanchoCaixa gancho);  // empty function removes it

void MostrarCaixa(TIconeCaixa icone, const QString& titulo, const QString& texto, QWidget* pai = nullptr);
bool PerguntarSimNao(const QString& titulo, const QString& texto, QWidget* pai = nullptr);

// A task-dialog style box: window caption `legenda`, main instruction
// `instrucao` and the content below it. The hook sees (icon, instrucao,
// conteudo). The question form has Yes and No with No as the default button.
void MostrarTarefa(TIconeCaixa icone, const QString& legenda, const QString& instrucao, const QString& conteudo,
                   QWidget* pai = nullptr);
bool PerguntarTarefa(const QString& legenda, const QString& instrucao, const QString& conteudo, QWidget* pai = nullptr);

// On Linux, the application's style draws the message boxes' icons itself
// and gives their buttons none: the icon theme lookups of the standard ones
// are a good part of a first box's start. Called once, after the
// QApplication and before any widget.
void UsarIconesDasCaixas();

}  // namespace zelu

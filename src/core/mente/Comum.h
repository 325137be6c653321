#pragma once

// Small text helpers shared by the mind's source files.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/Texto.h"
#include "core/base/Tipos.h"

namespace zelu::mente {

using zelu::Aparado;
using zelu::ComecaCom;
using zelu::TerminaCom;
// Every occurrence, left to right, without rescanning what was put in.
std::string TrocarTodos(std::string_view s, std::string_view de, std::string_view para);
// Length in bytes of the UTF-8 sequence that starts with this byte (1 for junk).
size_t TamanhoUtf8(unsigned char c);
std::string PrimeiraMinuscula(std::string_view s);
// First character upper-cased, the rest lower-cased.
std::string Capitalizar(std::string_view s);
// First character upper-cased, the rest as it is.
std::string PrimeiraMaiuscula(std::string_view s);
// The user's words as the pet says them back: "minha mãe" becomes "sua mãe",
// "eu" "você", "me" "te" and "te" "me" (each word once, case of its first letter kept).
std::string NaVozDela(std::string_view s);
// " s ": a blank on each side.
std::string EntreBrancos(std::string_view s);
// "a, b e c"
std::string JuntarComE(const TStringArray& itens);
bool IguaisSemCaixa(std::string_view a, std::string_view b);
// A whole number as int64, saturated at its limits (documents may hold anything); NaN gives 0.
int64_t Inteiro64(double v);
// Its decimal text.
std::string TextoInteiro(double v);

// "tchau, vou trabalhar", "não consigo dormir": the user speaking of his own
// plans (first person, nothing said to her).
bool FalaDoPlanoDele(const TStringArray& palavras);

// "desculpa te acordar", "foi mal": an apology, whatever verb follows it.
bool PedidoDeDesculpas(const TStringArray& palavras);
// "quer ver um filme comigo mais tarde?": an invitation to do something
// together, not a step for her queue.
bool Convite(const TStringArray& palavras);

// A phrase quoted in her bubble: itself when short, else its first words and "…".
std::string Citacao(const std::string& frase, size_t maxPalavras, size_t maxBytes);

// The canonical words that split a message into steps and mark a step for
// later ("depois", "em seguida", ...). Defined with those tables.
const TStringArray& PalavrasDePasso();

}  // namespace zelu::mente

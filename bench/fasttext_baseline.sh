#!/bin/bash
# Trains Debian's fastText and our intent network on the same data and prints
# both times and accuracies side by side.
#
#   bench/fasttext_baseline.sh [TEXTO | --gerado]
#   bench/fasttext_baseline.sh --avaliacao [FRASES] [TEXTO]
#
# The first form holds out 15% of every intent of the training text (TEXTO,
# default resources/intencoes.txt; --gerado uses the generated set of the
# benchmarks). The second trains on the whole text and tests on the phrases
# written apart from it (FRASES, default bench/avaliacao/frases.txt); fastText
# runs twice there, as it comes (25 epochs) and tuned (word bigrams, character
# n-grams 2-5, 100 epochs, learning rate 1.0: the best of 0.1, 0.5 and 1.0
# on this set), and our line is the network's top-1 as the mind
# uses it. ZELU_BUILD picks the build folder (default build/); FASTTEXT_OPCOES
# adds options to fastText's training.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELU_BUILD:-$raiz/build}
precisao="$build/bench/precisao_rede"
epocas=25

avaliacao=""
if [[ "${1:-}" == "--avaliacao" ]]; then
  shift
  avaliacao=${1:-$raiz/bench/avaliacao/frases.txt}
  [[ $# -gt 0 ]] && shift
fi
entrada=${1:-$raiz/resources/intencoes.txt}

if [[ ! -x "$precisao" ]]; then
  echo "falta $precisao (compile o alvo precisao_rede)" >&2
  exit 1
fi
if ! command -v fasttext > /dev/null; then
  echo "falta o fasttext (apt-get install fasttext)" >&2
  exit 1
fi

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

if [[ -n "$avaliacao" ]]; then
  "$precisao" --exportar "$pasta" --avaliacao "$avaliacao" "$entrada" > "$pasta/nosso.txt"
elif [[ "$entrada" == "--gerado" ]]; then
  "$precisao" --exportar "$pasta" --gerado > /dev/null
else
  "$precisao" --exportar "$pasta" "$entrada" > /dev/null
fi

agora() { date +%s.%N; }

# fastText: whole process (reading, training, writing the model). Prints the
# time and the top-1 accuracy.
fasttext_rodada() {
  local inicio fim
  inicio=$(agora)
  # shellcheck disable=SC2086
  fasttext supervised -input "$pasta/treino.txt" -output "$pasta/modelo" -epoch "$epocas" -thread 1 \
    -verbose 0 "$@" ${FASTTEXT_OPCOES:-}
  fim=$(agora)
  awk -v a="$inicio" -v b="$fim" 'BEGIN {printf "%.3f ", b - a}'
  fasttext test "$pasta/modelo.bin" "$pasta/teste.txt" | awk '/^P@1/ {print $2}'
}

treino=$(wc -l < "$pasta/treino.txt")
teste=$(wc -l < "$pasta/teste.txt")

if [[ -n "$avaliacao" ]]; then
  read -r ft_tempo ft_precisao < <(fasttext_rodada)
  read -r aj_tempo aj_precisao < <(fasttext_rodada -epoch 100 -lr 1.0 -wordNgrams 2 -minn 2 -maxn 5)
  nosso_treino=$(awk '/^treino:/ {print $(NF-1)}' "$pasta/nosso.txt")
  nosso_precisao=$(awk '/^rede:/ {print $3}' "$pasta/nosso.txt")
  nosso_nao=$(awk '/^rede:/ {print $6}' "$pasta/nosso.txt")
  mente_precisao=$(awk '/^mente:/ {print $3}' "$pasta/nosso.txt")
  mente_nao=$(awk '/^mente:/ {print $6}' "$pasta/nosso.txt")
  echo "frases: $treino de treino (o texto inteiro), $teste de avaliacao; 1 thread"
  printf '%-18s %12s %10s %12s\n' "" "treino(s)" "precisao" "nao_entendi"
  printf '%-18s %12.3f %10s %12s\n' "fasttext" "$ft_tempo" "$ft_precisao" "-"
  printf '%-18s %12.3f %10s %12s\n' "fasttext ajustado" "$aj_tempo" "$aj_precisao" "-"
  printf '%-18s %12s %10s %12s\n' "ZeluRede" "$nosso_treino" "$nosso_precisao" "$nosso_nao"
  printf '%-18s %12s %10s %12s\n' "mente (regras)" "-" "$mente_precisao" "$mente_nao"
  awk -v n="$nosso_precisao" -v f="$aj_precisao" 'BEGIN {printf "ZeluRede - fasttext ajustado: %+.2f pontos\n", 100 * (n - f)}'
  exit 0
fi

read -r ft_tempo ft_precisao < <(fasttext_rodada)

# Ours: whole process too, and the training alone as it reports it.
inicio=$(agora)
"$precisao" --epocas "$epocas" --treino "$pasta/treino.txt" --teste "$pasta/teste.txt" > "$pasta/nosso.txt"
fim=$(agora)
nosso_tempo=$(awk -v a="$inicio" -v b="$fim" 'BEGIN {print b - a}')
nosso_treino=$(awk '/^tempo de treino:/ {print $4}' "$pasta/nosso.txt")
nosso_precisao=$(awk '/^precisao:/ {print $2}' "$pasta/nosso.txt")

echo "frases: $treino de treino, $teste de teste; $epocas epocas, 1 thread"
printf '%-10s %12s %12s %10s\n' "" "processo(s)" "treino(s)" "precisao"
printf '%-10s %12.3f %12s %10s\n' "fasttext" "$ft_tempo" "-" "$ft_precisao"
printf '%-10s %12.3f %12s %10s\n' "ZeluRede" "$nosso_tempo" "$nosso_treino" "$nosso_precisao"

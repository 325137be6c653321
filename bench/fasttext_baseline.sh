#!/bin/bash
# Trains Debian's fastText and our intent network on the same split of the
# training text (15% of every intent held out) and prints both times and
# accuracies side by side.
#
#   bench/fasttext_baseline.sh [TEXTO | --gerado]
#
# TEXTO defaults to resources/intencoes.txt; --gerado uses the generated set of
# the benchmarks. ZELU_BUILD picks the build folder (default build/);
# FASTTEXT_OPCOES adds options to fastText's training.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELU_BUILD:-$raiz/build}
precisao="$build/bench/precisao_rede"
epocas=25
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

if [[ "$entrada" == "--gerado" ]]; then
  "$precisao" --exportar "$pasta" --gerado > /dev/null
else
  "$precisao" --exportar "$pasta" "$entrada" > /dev/null
fi

agora() { date +%s.%N; }

# fastText: whole process (reading, training, writing the model).
inicio=$(agora)
# shellcheck disable=SC2086
fasttext supervised -input "$pasta/treino.txt" -output "$pasta/modelo" -epoch "$epocas" -thread 1 \
  -verbose 0 ${FASTTEXT_OPCOES:-}
fim=$(agora)
ft_tempo=$(awk -v a="$inicio" -v b="$fim" 'BEGIN {print b - a}')
ft_precisao=$(fasttext test "$pasta/modelo.bin" "$pasta/teste.txt" | awk '/^P@1/ {print $2}')

# Ours: whole process too, and the training alone as it reports it.
inicio=$(agora)
"$precisao" --epocas "$epocas" --treino "$pasta/treino.txt" --teste "$pasta/teste.txt" > "$pasta/nosso.txt"
fim=$(agora)
nosso_tempo=$(awk -v a="$inicio" -v b="$fim" 'BEGIN {print b - a}')
nosso_treino=$(awk '/^tempo de treino:/ {print $4}' "$pasta/nosso.txt")
nosso_precisao=$(awk '/^precisao:/ {print $2}' "$pasta/nosso.txt")

treino=$(wc -l < "$pasta/treino.txt")
teste=$(wc -l < "$pasta/teste.txt")
echo "frases: $treino de treino, $teste de teste; $epocas epocas, 1 thread"
printf '%-10s %12s %12s %10s\n' "" "processo(s)" "treino(s)" "precisao"
printf '%-10s %12.3f %12s %10s\n' "fasttext" "$ft_tempo" "-" "$ft_precisao"
printf '%-10s %12.3f %12s %10s\n' "ZeluRede" "$nosso_tempo" "$nosso_treino" "$nosso_precisao"

#!/bin/sh
# Process start to "OI" of the chat mode with a valid rede.bin (target: 300 ms).
# Run from the build folder: bench/medir_inicio_conversa.sh
cd "$(dirname "$0")" && exec ./bench_conversa_inicio --benchmark_counters_tabular=true "$@"

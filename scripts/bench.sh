#!/usr/bin/env bash
# Builds the benchmarks in Release (build-release/) and runs them: every case
# in interleaved rounds, then the comparisons with their ratios and targets.
# Not part of `make test`. The results also go to build-release/bench-results/.
#
#   scripts/bench.sh                      all programs
#   scripts/bench.sh ini_bench            one program
#   BENCH_REPETITIONS=15 scripts/bench.sh more rounds (of BENCH_MIN_TIME seconds)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-test-deps.sh
bash scripts/install-bench-deps.sh

programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(ini_bench ledger_bench window_bench standings_bench)
repetitions=${BENCH_REPETITIONS:-9}
min_time=${BENCH_MIN_TIME:-0.1}

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DJANSETTLE_BENCH=ON >/dev/null
cmake --build build-release -j"$(nproc)" --target "${programs[@]}"

results=build-release/bench-results
mkdir -p "$results"
# Qt wants a private runtime directory; the window benchmarks run offscreen.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //');" \
    "temporary files on $(df -T "${TMPDIR:-/tmp}" | awk 'NR==2 {print $2 " (" $1 ")"}')" |
    tee "$results/machine.txt"
for program in "${programs[@]}"; do
    echo
    echo "== $program"
    "build-release/bench/$program" \
        --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
        --benchmark_enable_random_interleaving=true \
        --benchmark_out="$results/$program.json" --benchmark_out_format=json |
        tee "$results/$program.txt"
done

#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures: run.sh BUILD.
set -euo pipefail
build=${1:?build folder}
bench="$build/bench/score_bench"
[ -x "$bench" ] || { echo "bench: $bench is not built (Google Benchmark missing?)" >&2; exit 1; }
"$bench" --benchmark_min_time=0.5

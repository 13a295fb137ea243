#!/usr/bin/env bash
# Builds the ghost-reader fuzzer with clang and runs it on the seed corpus.
#   scripts/run-fuzz.sh [SECONDS]   (default 60)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"
"$root/scripts/setup.sh" "$build" RelWithDebInfo -DSPLITSLOPE_FUZZ=ON -DSPLITSLOPE_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" --target fuzz_ghost
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root"/tests/fuzz/corpus/* "$work"/
# -rss_limit_mb catches allocations that the input cannot justify.
"$build/tests/fuzz/fuzz_ghost" -max_total_time="$seconds" -rss_limit_mb=512 -max_len=65536 \
  -timeout=5 -print_final_stats=1 "$work"

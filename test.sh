#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test.
#   ./test.sh            all tests of the Release build
#   ./test.sh --sanitize also the unit tests under AddressSanitizer and UBSan (build-asan/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"
"$root/scripts/setup.sh" "$root/build" Release
cmake --build "$root/build" -j "$jobs"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

if [ "${1:-}" = "--sanitize" ]; then
  "$root/scripts/setup.sh" "$root/build-asan" Debug -DSPLITSLOPE_SANITIZE=ON -DSPLITSLOPE_BENCH=OFF
  cmake --build "$root/build-asan" -j "$jobs"
  (cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" -L unit --timeout 600)
fi

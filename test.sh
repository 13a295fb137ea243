#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test.
#   ./test.sh            all tests of the Release build, then its Debian package
#                        (scripts/check-package.sh: lintian, a staged install that races)
#   ./test.sh --sanitize also the unit tests under AddressSanitizer and UBSan (build-asan/)
# The online service's PostgreSQL cases (label online-pg) run in a throw-away
# cluster made by pg_virtualenv (Debian's postgresql-common; the cluster runs as
# the postgres user even when this script runs as root) and removed afterwards.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"
"$root/scripts/setup.sh" "$root/build" Release
cmake --build "$root/build" -j "$jobs"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 600 -LE online-pg)
if command -v pg_virtualenv >/dev/null 2>&1; then
  (cd "$root/build" && pg_virtualenv -t env SPLITSLOPE_TEST_POSTGRESQL=postgresql:// \
    ctest --output-on-failure -j "$jobs" --timeout 600 -L online-pg)
else
  echo "test.sh: pg_virtualenv not found (package postgresql-common); the PostgreSQL tests did not run" >&2
  exit 1
fi
"$root/scripts/check-package.sh" "$root/build"

if [ "${1:-}" = "--sanitize" ]; then
  "$root/scripts/setup.sh" "$root/build-asan" Debug -DSPLITSLOPE_SANITIZE=ON -DSPLITSLOPE_BENCH=OFF
  cmake --build "$root/build-asan" -j "$jobs"
  (cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" -L unit --timeout 600)
fi

#!/usr/bin/env bash
# Installs the browser tests' npm packages (playwright-core only) from the lock
# file into DEST, once: nothing happens when DEST already holds the locked set.
#   tests/web/install-playwright.sh DEST
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dest="$1"
mkdir -p "$dest"
if cmp -s "$here/package-lock.json" "$dest/package-lock.json" && [ -f "$dest/node_modules/playwright-core/package.json" ]; then
  echo "playwright-core already installed in $dest"
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dest/"
cd "$dest"
# Only the packages of the lock file; no browser download (playwright-core has none).
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
echo "installed playwright-core in $dest"

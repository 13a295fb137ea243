#!/usr/bin/env bash
# The Debian package as a person gets it, from a finished build folder: cpack
# makes it, lintian must find no error in it, then it is unpacked into a staging
# root, where its menu entry and metainfo are validated, its manual pages read,
# and the staged game races with the staged data folder and serves the staged
# phone pages.
#   scripts/check-package.sh [BUILD_DIR]      (default: build/, a Release build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
say() { echo "check-package: $*"; }

mkdir -p "$build/package"
rm -f "$build"/package/splitslope_*.deb
if ! (cd "$build" && cpack -G DEB >"$build/package/cpack.log" 2>&1); then
  cat "$build/package/cpack.log" >&2
  exit 1
fi
deb="$(ls "$build"/package/splitslope_*.deb)"
say "built $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

# Errors fail the check (lintian also says it would rather not run as root, as CI does).
lintian --fail-on error --info "$deb"
say "lintian: no errors"

stage="$(mktemp -d "${TMPDIR:-/tmp}/splitslope-stage-XXXXXX")"
trap 'rm -rf "$stage"' EXIT
dpkg-deb -x "$deb" "$stage"
desktop-file-validate "$stage/usr/share/applications/splitslope.desktop"
# The metainfo, and with it the menu entry and icon it names, as software centres read the tree.
appstreamcli validate-tree --no-net "$stage"
for size in 16 32 48 64 128 256; do
  test -f "$stage/usr/share/icons/hicolor/${size}x${size}/apps/splitslope.png"
done
for page in man6/splitslope.6.gz man8/splitslope-online.8.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$stage/usr/share/man/$page" 2>&1 >/dev/null)"
  if [ -n "$warnings" ]; then
    echo "$page: $warnings" >&2
    exit 1
  fi
done
# The game's page names the files a person may look for, the console's settings among them.
for file in splitslope.sqlite settings.json online-console.json; do
  zcat "$stage/usr/share/man/man6/splitslope.6.gz" | grep -q "splitslope/$file" ||
    { echo "man6/splitslope.6.gz: FILES does not name $file" >&2; exit 1; }
done
grep -qx "Exec=/usr/games/splitslope" "$stage/usr/share/applications/splitslope.desktop"
grep -qx "ExecStart=/usr/sbin/splitslope-online --config /etc/splitslope-online/splitslope-online.json" \
  "$stage/usr/lib/systemd/system/splitslope-online.service"
test -f "$stage/etc/splitslope-online/splitslope-online.json"
say "menu entry, metainfo, icons, manual pages and service unit are in place"

# The staged game finds the staged data folder from its own place.
data="$stage/usr/share/splitslope/data"
log="$stage/race.log"
if ! "$stage/usr/games/splitslope" --headless --bots 2 --mode single_race_mode --races 1 --seed 3 \
     --state-dir "$stage/state" --report "$stage/report.json" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
grep -qF "Data folder: $data" "$log" || { cat "$log" >&2; say "the staged game did not use $data"; exit 1; }
python3 - "$stage/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
races = report.get("races", [])
assert len(races) == 1 and len(races[0]["results"]) == 2, "the staged race did not finish: %s" % races
assert report["states"][-1] == "END", report["states"]
PY
say "the staged game raced with $data"

# ... and the staged phone pages (a run that serves phones does not start without them).
if ! "$stage/usr/games/splitslope" --headless --listen 127.0.0.1:0 --frames 30 --state-dir "$stage/state" \
     >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
"$stage/usr/sbin/splitslope-online" levels --game-data "$data" >/dev/null
say "the staged phone server started; the staged online service reads the staged data"
